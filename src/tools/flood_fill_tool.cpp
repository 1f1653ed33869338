// The flood-fill tool ("floodfill", the tool bar's "Floodfill"): at the
// release the brush fills the area round the point, with Alt held out to
// the pixels of the pen colour (a border fill), otherwise the connected
// pixels of the colour under the pointer (a surface fill).  A Clear brush
// fills nothing; a point off the picture fills nothing.
#include "gdi/draw.h"
#include "shell/kolvi.h"
#include "tools/tool_families.h"

namespace kolvi {
namespace {

void FloodFillUp(Kolvi& k, ToolsState&, const PointerEvent& e) {
  if (!k.canvas.Contains(e.x, e.y) || k.dc.brush.style == gdi::BrushStyle::Clear) return;
  k.RequireState();
  const bool filled = (e.shift & ssAlt)
                          ? gdi::ExtFloodFill(k.dc, e.x, e.y, k.dc.pen.color, gdi::FloodFillType::Border)
                          : gdi::ExtFloodFill(k.dc, e.x, e.y, k.canvas.GetPixel(e.x, e.y), gdi::FloodFillType::Surface);
  if (filled) k.InvalidateAll();
}

}  // namespace

void RegisterFloodFillTool(ToolTable& table) { table.OnUp(UpStep::ClickTools, {"floodfill"}, FloodFillUp); }

}  // namespace kolvi
