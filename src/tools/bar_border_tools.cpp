// The bar ("bars") and the border ("border"), both dragged with the dotted
// rectangle rubber band, which the release erases before it fills with the
// brush.
//
// Bar: the full width of the image control from the press row to the
// release row; a press within 10 pixels of the top starts at the top, a
// release within 10 pixels of the bottom ends at the bottom.
//
// Border: a frame round the whole control as thick as the dragged
// rectangle, its width on the left and right, its height at the top and
// bottom.  The thickness is the drag's size whichever way it was dragged.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "gdi/draw.h"
#include "shell/kolvi.h"
#include "tools/rubber_band.h"
#include "tools/tool_families.h"

namespace kolvi {
namespace {

// A rectangle given bottom to top fills the rows after its bottom up to
// its top one, so one more row and column is marked either way.
void Fill(Kolvi& k, const gdi::Rect& r) {
  gdi::FillRect(k.dc, r);
  const gdi::Rect n = r.Normalized();
  k.Invalidate(gdi::Rect{n.left, n.top, n.right == INT_MAX ? n.right : n.right + 1,
                         n.bottom == INT_MAX ? n.bottom : n.bottom + 1});
}

void EraseBand(Kolvi& k, const ToolsState& t) {
  DrawNotXorFigure(k, Figure::DottedRectangle, t.drag.StartX, t.drag.StartY, t.drag.LastX, t.drag.LastY);
  k.dc.rop2 = t.drag.SavedPenMode;
  k.RequireState();
}

void BarUp(Kolvi& k, ToolsState& t, const PointerEvent& e) {
  EraseBand(k, t);
  const int w = k.mypaint.width, h = k.mypaint.height;
  const int top = t.drag.StartY < 10 ? 0 : t.drag.StartY;
  const int bottom = e.y > h - 10 ? h : e.y;
  Fill(k, gdi::Rect{0, top, w, bottom});
}

void BorderUp(Kolvi& k, ToolsState& t, const PointerEvent& e) {
  EraseBand(k, t);
  const int w = k.mypaint.width, h = k.mypaint.height;
  auto thickness = [](int a, int b) { return int(std::min<long long>(std::llabs((long long)b - a), 1ll << 30)); };
  const int dx = thickness(t.drag.StartX, e.x), dy = thickness(t.drag.StartY, e.y);
  Fill(k, gdi::Rect{0, 0, w, dy});
  Fill(k, gdi::Rect{0, h - dy, w, h});
  Fill(k, gdi::Rect{0, 0, dx, h});
  Fill(k, gdi::Rect{w - dx, 0, w, h});
}

}  // namespace

void RegisterBarBorderTools(ToolTable& table) {
  RegisterRubberBand(table, Figure::DottedRectangle, {"bars", "border"});
  table.OnUp(UpStep::ClickTools, {"bars"}, BarUp);
  table.OnUp(UpStep::ClickTools, {"border"}, BorderUp);
}

}  // namespace kolvi
