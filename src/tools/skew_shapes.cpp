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

std::span<const gdi::Point> Corners(Kolvi& k, const SkewShape& s) {
  return std::span(k.tool.ShapePts.data(), s.corners);
}

// Q2 follows the pointer; the parallelogram's fourth corner Q3 follows Q2.
void MoveCorner(Kolvi& k, const SkewShape& s, int x, int y) {
  auto& q = k.tool.ShapePts;
  q[2] = gdi::Point{x, y};
  if (s.corners == 4) q[3] = gdi::Point{q[2].x + q[0].x - q[1].x, q[2].y + q[0].y - q[1].y};
}

void RegisterSkewShape(ToolTable& t, const SkewShape& s) {
  const std::string s1 = s.name + "1", s2 = s.name + "2";
  RegisterRubberBand(t, Figure::Line, {s.name.c_str()});
  t.OnMove({s1.c_str()}, [s](Kolvi& k, const PointerEvent& e) {
    DrawNotXorOutline(k, Corners(k, s));
    MoveCorner(k, s, e.x, e.y);
    DrawNotXorOutline(k, Corners(k, s));
  });
  // The second state first, so one release advances one state.
  t.OnUp(up_step::SkewTriangle, {s1.c_str()}, [s, s2](Kolvi& k, const PointerEvent&) {
    if (k.tool.SavedPenMode != gdi::R2_NOTXORPEN) DrawOutline(k, Corners(k, s));
    k.st.DrawMode = s2;
  });
  t.OnUp(up_step::SkewTriangle, {s.name.c_str()}, [s, s1](Kolvi& k, const PointerEvent& e) {
    FinalLine(k, e.x, e.y);
    auto& q = k.tool.ShapePts;
    q[0] = gdi::Point{k.tool.StartX, k.tool.StartY};
    q[1] = q[2] = gdi::Point{e.x, e.y};
    if (s.corners == 4) q[3] = q[0];
    k.st.DrawMode = s1;
  });
}

}  // namespace

void RegisterSkewShapes(ToolTable& t) {
  RegisterSkewShape(t, {"skewrect", 4});
  RegisterSkewShape(t, {"triangle", 3});
}

}  // namespace kolvi
