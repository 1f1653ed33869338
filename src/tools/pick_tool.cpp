// The pick tool ("paintpick", the tool bar's "Pick Brush"), one shot: at
// the release the brush takes the colour under the pointer (with Alt held
// the mix of the pixels 5 to the left and 5 to the right), the picker's
// second colour takes the brush colour, which sets the pen to the first
// colour as every picker change does, and no tool is left chosen.  A point
// off the picture reads the nearest edge pixel.
#include "shell/kolvi.h"
#include "tools/gradient_fill.h"
#include "tools/tool_families.h"

namespace kolvi {
namespace {

void PickUp(Kolvi& k, ToolsState& t, const PointerEvent& e) {
  const gdi::Bitmap& b = k.canvas;
  const long long x = e.x, y = e.y;
  k.SetBrushColor((e.shift & ssAlt) ? MixColors(CanvasSample(b, x - 5, y), CanvasSample(b, x + 5, y))
                                    : CanvasSample(b, x, y));
  k.picker.SetSecondColor(k.dc.brush.color);
  t.DrawMode.clear();
}

}  // namespace

void RegisterPickTool(ToolTable& table) { table.OnUp(UpStep::ClickTools, {"paintpick"}, PickUp); }

}  // namespace kolvi
