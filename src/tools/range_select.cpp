// The range-select tool ("snapshot"): a dotted rubber band; the release
// stores the range as dragged and leaves no tool chosen.
#include "gdi/draw.h"
#include "shell/kolvi.h"
#include "tools/rubber_band.h"
#include "tools/tool_families.h"

namespace kolvi {

void RegisterRangeSelect(ToolTable& t) {
  t.OnDown(down_step::Snapshot, {"snapshot"}, [](Kolvi& k, const PointerEvent&) {
    k.tool.SavedBrushStyle = k.dc.brush.style;
    k.dc.brush.style = gdi::BrushStyle::Clear;
    k.tool.SavedPenWidth = k.dc.pen.width;
    k.dc.pen.width = 1;
  });
  RegisterRubberBand(t, Figure::DottedRectangle, {"snapshot"});
  t.OnUp(up_step::ClickTools, {"snapshot"}, [](Kolvi& k, const PointerEvent& e) {
    DrawNotXorFigure(k, Figure::DottedRectangle, k.tool.StartX, k.tool.StartY, e.x, e.y);
    k.st.RangeRect = gdi::Rect{k.tool.StartX, k.tool.StartY, e.x, e.y};
    k.dc.brush.style = k.tool.SavedBrushStyle;
    k.dc.pen.width = k.tool.SavedPenWidth;
    k.SetDrawMode("");
  });
}

}  // namespace kolvi
