// The 3D Shapes: outline figures with depth.
//
// Cube ("cube", "cube1", "cube2"): the first drag shows a rectangle rubber
// band and its release sets the front face Q0..Q3 (Q4, the depth point,
// on Q2) and draws it; the second drag moves the depth point with the cube
// outline as rubber band, and its release draws the outline with the
// user's pen mode; the next press starts a new cube.  The outline is the
// front face and the depth edges that face the depth offset d = Q4 - Q2.
//
// Globe ("globe", an ellipse rubber band): at the release the ellipse,
// then ten meridians and ten parallels, each inset by a twentieth of the
// box more than the one before.
//
// Cone ("cone", a line rubber band): at the release the rubber band is
// erased and eleven lines run from the drag's top row to its bottom row,
// spread about the canvas's vertical centre line, with the top and bottom
// edges; the cone is always symmetric about that line.
#include <algorithm>
#include <array>

#include "gdi/draw.h"
#include "shell/kolvi.h"
#include "tools/rubber_band.h"
#include "tools/shape_figures.h"
#include "tools/tool_families.h"

namespace kolvi {
namespace {

gdi::Point Plus(gdi::Point p, gdi::Point d) { return gdi::Point{p.x + d.x, p.y + d.y}; }

// CubeOutline: the cube of ShapePts with the current pen and pen mode.
void CubeOutline(Kolvi& k, const std::array<gdi::Point, 5>& q) {
  k.RequireState();
  const gdi::Point face[5] = {q[0], q[1], q[2], q[3], q[0]};
  gdi::Polyline(k.dc, face, 5);
  const gdi::Point d{q[4].x - q[2].x, q[4].y - q[2].y};
  auto at = [&](int i) { return Plus(q[std::size_t(i)], d); };
  std::array<gdi::Point, 5> path;
  int count = 5;
  int extra = -1;  // the corner whose depth edge is drawn on its own
  if (d.x >= 0 && d.y <= 0) {  // right and up
    path = {q[0], at(0), at(1), at(2), q[2]};
    extra = 1;
  } else if (d.x >= 0) {  // right and down
    path = {q[1], at(1), at(2), at(3), q[3]};
    extra = 2;
  } else if (d.y > 0) {  // left and down
    path = {q[0], at(0), at(3), at(2), q[2]};
    extra = 3;
  } else if (d.y < 0) {  // left and up
    path = {q[1], at(1), at(0), at(3), q[3]};
    extra = 0;
  } else {
    // Straight left: the top and bottom faces are seen edge-on, so only
    // the left face's three outer edges are added, in one stroke.
    path = {q[0], at(0), at(3), q[3], q[3]};
    count = 4;
  }
  gdi::Polyline(k.dc, path.data(), count);
  if (extra >= 0) {
    gdi::MoveTo(k.dc, q[std::size_t(extra)].x, q[std::size_t(extra)].y);
    gdi::LineTo(k.dc, at(extra).x, at(extra).y);
  }
  const std::array<gdi::Point, 8> all = {q[0], q[1], q[2], q[3], at(0), at(1), at(2), at(3)};
  InvalidatePoints(k, all);
}

void Line(Kolvi& k, long long x0, long long y0, long long x1, long long y1) {
  auto c = [](long long v) { return int(std::clamp<long long>(v, -(1ll << 30), 1ll << 30)); };
  gdi::MoveTo(k.dc, c(x0), c(y0));
  gdi::LineTo(k.dc, c(x1), c(y1));
  InvalidateLine(k, c(x0), c(y0), c(x1), c(y1));
}

void RegisterCube(ToolTable& table) {
  RegisterRubberBand(table, Figure::Rectangle, {"cube"});
  table.OnMove({"cube1"}, [](Kolvi& k, ToolsState& t, const PointerEvent& e) {
    k.dc.rop2 = gdi::R2_NOTXORPEN;
    CubeOutline(k, t.drag.ShapePts);
    t.drag.ShapePts[4] = gdi::Point{e.x, e.y};
    CubeOutline(k, t.drag.ShapePts);
  });
  // The second state first, so one release advances one state.
  table.OnUp(UpStep::Cube1, {"cube1"}, [](Kolvi& k, ToolsState& t, const PointerEvent&) {
    // With NotXor the last rubber band already is the cube.
    if (t.drag.SavedPenMode != gdi::R2_NOTXORPEN) CubeOutline(k, t.drag.ShapePts);
    t.DrawMode = "cube2";
  });
  table.OnUp(UpStep::Cube, {"cube"}, [](Kolvi& k, ToolsState& t, const PointerEvent& e) {
    auto& q = t.drag.ShapePts;
    q[0] = gdi::Point{t.drag.StartX, t.drag.StartY};
    q[2] = gdi::Point{e.x, e.y};
    q[1] = gdi::Point{q[2].x, q[0].y};
    q[3] = gdi::Point{q[0].x, q[2].y};
    q[4] = q[2];
    CubeOutline(k, q);
    t.DrawMode = "cube1";
  });
}

void RegisterGlobe(ToolTable& table) {
  table.OnMove({"globe"}, [](Kolvi& k, ToolsState& t, const PointerEvent& e) {
    DrawNotXorBox(k, BoxShape::Ellipse, t.drag.StartX, t.drag.StartY, t.drag.LastX, t.drag.LastY);
    DrawNotXorBox(k, BoxShape::Ellipse, t.drag.StartX, t.drag.StartY, e.x, e.y);
  });
  table.OnUp(UpStep::Shapes, {"globe"}, [](Kolvi& k, ToolsState& t, const PointerEvent& e) {
    const int sx = t.drag.StartX, sy = t.drag.StartY;
    // With NotXor the last rubber band already is the outer ellipse.
    if (t.drag.SavedPenMode != gdi::R2_NOTXORPEN) DrawBox(k, BoxShape::Ellipse, sx, sy, e.x, e.y);
    const long long dx = ((long long)e.x - sx) / 20, dy = ((long long)e.y - sy) / 20;
    for (int i = 1; i <= 10; ++i) {
      DrawBox(k, BoxShape::Ellipse, int(sx + i * dx), sy, int(e.x - i * dx), e.y);
      DrawBox(k, BoxShape::Ellipse, sx, int(sy + i * dy), e.x, int(e.y - i * dy));
    }
  });
}

void RegisterCone(ToolTable& table) {
  RegisterRubberBand(table, Figure::Line, {"cone"});
  table.OnUp(UpStep::Lines, {"cone"}, [](Kolvi& k, ToolsState& t, const PointerEvent& e) {
    const int sx = t.drag.StartX, sy = t.drag.StartY;
    DrawNotXorFigure(k, Figure::Line, sx, sy, e.x, e.y);
    k.dc.rop2 = t.drag.SavedPenMode;
    k.RequireState();
    const long long W = k.canvas.Width();
    const long long a = (W - 2 * (long long)sx) / 20, b = (W - 2 * (long long)e.x) / 20, c = W / 2;
    for (long long i = 0; i <= 10; ++i) {
      Line(k, c + i * a, sy, c + i * b, e.y);
      Line(k, c - i * a, sy, c - i * b, e.y);
    }
    Line(k, c + 10 * a, sy, c - 10 * a, sy);
    Line(k, c + 10 * b, e.y, c - 10 * b, e.y);
  });
}

}  // namespace

void RegisterSolidShapes(ToolTable& table) {
  RegisterCube(table);
  RegisterGlobe(table);
  RegisterCone(table);
}

}  // namespace kolvi
