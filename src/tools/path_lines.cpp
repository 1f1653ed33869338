// Lines that draw while the pointer moves: freehand, and the straight
// line ("sline"), a path of horizontal and vertical segments that turns
// when the pointer strays past LineTolerance from the current segment.
#include <cstdlib>

#include "gdi/draw.h"
#include "shell/kolvi.h"
#include "tools/rubber_band.h"
#include "tools/tool_families.h"

namespace kolvi {
namespace {

void LineFromPen(Kolvi& k, int x, int y) {
  const gdi::Point from = k.dc.pos;
  k.RequireState();
  gdi::LineTo(k.dc, x, y);
  k.Invalidate(FigureBounds(k, from.x, from.y, x, y));
}

void StraightLineMove(Kolvi& k, ToolsState& t, int x, int y) {
  DragState& s = t.drag;
  if (s.LineAxis == "none") s.LineAxis = std::abs(x - s.StartX) < std::abs(y - s.StartY) ? "v" : "h";
  // Both checks run in turn, so a move past the tolerance both ways ends
  // on "h".
  if (s.LineAxis == "h" && std::abs(y - s.LastY) > t.shapes.LineTolerance) s.LineAxis = "v";
  if (s.LineAxis == "v" && std::abs(x - s.LastX) > t.shapes.LineTolerance) s.LineAxis = "h";
  if (s.LineAxis == "h") {
    LineFromPen(k, x, s.LastY);
    s.LastX = x;
  } else {
    LineFromPen(k, s.LastX, y);
    s.LastY = y;
  }
}

}  // namespace

void RegisterPathLines(ToolTable& table) {
  table.OnMove({"freehand"}, [](Kolvi& k, ToolsState&, const PointerEvent& e) { LineFromPen(k, e.x, e.y); });
  table.OnMove({"sline"}, [](Kolvi& k, ToolsState& t, const PointerEvent& e) { StraightLineMove(k, t, e.x, e.y); });
}

}  // namespace kolvi
