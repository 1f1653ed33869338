// The line tool ("line"): a line rubber band while dragging, the line
// itself at the release with the user's pen mode.
#include "gdi/draw.h"
#include "shell/kolvi.h"
#include "tools/rubber_band.h"
#include "tools/tool_families.h"

namespace kolvi {

void RegisterLineTool(ToolTable& t) {
  RegisterRubberBand(t, Figure::Line, {"line"});
  t.OnUp(up_step::Lines, {"line"}, [](Kolvi& k, const PointerEvent& e) {
    gdi::MoveTo(k.dc, k.tool.StartX, k.tool.StartY);
    // With NotXor the last rubber band already is the line.
    if (k.tool.SavedPenMode == gdi::R2_NOTXORPEN) return;
    k.RequireState();
    gdi::LineTo(k.dc, e.x, e.y);
    InvalidateLine(k, k.tool.StartX, k.tool.StartY, e.x, e.y);
  });
}

}  // namespace kolvi
