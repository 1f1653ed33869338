// The range-select tool ("snapshot"): a dotted rubber band; the release
// stores the range as dragged and leaves no tool chosen.
#include "gdi/draw.h"
#include "shell/kolvi.h"
#include "tools/rubber_band.h"
#include "tools/tool_families.h"

namespace kolvi {

void RegisterRangeSelect(ToolTable& table) {
  table.OnDown(DownStep::Snapshot, {"snapshot"}, [](Kolvi& k, ToolsState& t, const PointerEvent&) {
    t.drag.SavedBrushStyle = k.dc.brush.style;
    k.dc.brush.style = gdi::BrushStyle::Clear;
    t.drag.SavedPenWidth = k.dc.pen.width;
    k.dc.pen.width = 1;
  });
  RegisterRubberBand(table, Figure::DottedRectangle, {"snapshot"});
  table.OnUp(UpStep::ClickTools, {"snapshot"}, [](Kolvi& k, ToolsState& t, const PointerEvent& e) {
    DrawNotXorFigure(k, Figure::DottedRectangle, t.drag.StartX, t.drag.StartY, e.x, e.y);
    k.RangeRect = gdi::Rect{t.drag.StartX, t.drag.StartY, e.x, e.y};
    k.dc.brush.style = t.drag.SavedBrushStyle;
    k.dc.pen.width = t.drag.SavedPenWidth;
    t.DrawMode.clear();
  });
}

}  // namespace kolvi
