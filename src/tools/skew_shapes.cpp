// The skew rectangle and triangle tools: the first drag draws an edge,
// the second drag moves the free corner with an outline rubber band and
// its release draws the closed outline (no fill).
#include <string>

#include "gdi/draw.h"
#include "shell/kolvi.h"
#include "tools/rubber_band.h"
#include "tools/shape_figures.h"
#include "tools/tool_families.h"

namespace kolvi {
namespace {

struct SkewShape {
  std::string name;
  std::size_t corners;  // 4: parallelogram, 3: triangle
};

std::span<const gdi::Point> Corners(ToolsState& t, const SkewShape& s) {
  return std::span(t.drag.ShapePts.data(), s.corners);
}

// Q2 follows the pointer; the parallelogram's fourth corner Q3 follows Q2.
void MoveCorner(ToolsState& t, const SkewShape& s, int x, int y) {
  auto& q = t.drag.ShapePts;
  q[2] = gdi::Point{x, y};
  if (s.corners == 4) q[3] = gdi::Point{q[2].x + q[0].x - q[1].x, q[2].y + q[0].y - q[1].y};
}

void RegisterSkewShape(ToolTable& table, const SkewShape& s) {
  const std::string s1 = s.name + "1", s2 = s.name + "2";
  RegisterRubberBand(table, Figure::Line, {s.name.c_str()});
  table.OnMove({s1.c_str()}, [s](Kolvi& k, ToolsState& t, const PointerEvent& e) {
    DrawNotXorOutline(k, Corners(t, s));
    MoveCorner(t, s, e.x, e.y);
    DrawNotXorOutline(k, Corners(t, s));
  });
  // The second state first, so one release advances one state.
  table.OnUp(UpStep::SkewTriangle, {s1.c_str()}, [s, s2](Kolvi& k, ToolsState& t, const PointerEvent&) {
    if (t.drag.SavedPenMode != gdi::R2_NOTXORPEN) DrawOutline(k, Corners(t, s));
    t.DrawMode = s2;
  });
  table.OnUp(UpStep::SkewTriangle, {s.name.c_str()}, [s, s1](Kolvi& k, ToolsState& t, const PointerEvent& e) {
    FinalLine(k, t, e.x, e.y);
    auto& q = t.drag.ShapePts;
    q[0] = gdi::Point{t.drag.StartX, t.drag.StartY};
    q[1] = q[2] = gdi::Point{e.x, e.y};
    if (s.corners == 4) q[3] = q[0];
    t.DrawMode = s1;
  });
}

}  // namespace

void RegisterSkewShapes(ToolTable& table) {
  RegisterSkewShape(table, {"skewrect", 4});
  RegisterSkewShape(table, {"triangle", 3});
}

}  // namespace kolvi
