// The line tool ("line"): a line rubber band while dragging, the line
// itself at the release with the user's pen mode.
#include "gdi/draw.h"
#include "shell/kolvi.h"
#include "tools/rubber_band.h"
#include "tools/tool_families.h"

namespace kolvi {

void RegisterLineTool(ToolTable& table) {
  RegisterRubberBand(table, Figure::Line, {"line"});
  table.OnUp(UpStep::Lines, {"line"}, [](Kolvi& k, ToolsState& t, const PointerEvent& e) {
    gdi::MoveTo(k.dc, t.drag.StartX, t.drag.StartY);
    // With NotXor the last rubber band already is the line.
    if (t.drag.SavedPenMode == gdi::R2_NOTXORPEN) return;
    k.RequireState();
    gdi::LineTo(k.dc, e.x, e.y);
    InvalidateLine(k, t.drag.StartX, t.drag.StartY, e.x, e.y);
  });
}

}  // namespace kolvi
