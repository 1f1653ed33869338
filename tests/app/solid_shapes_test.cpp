// The cube, the globe and the cone through the pointer handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ornament_test_util.h"

namespace kolvi {
namespace {

using test::kBlack;
using test::kWhite;

class SolidShapes : public test::Ornaments {
 protected:
  // The two drags of a cube: the front face from (x0, y0) to (x2, y2),
  // then the depth point dragged from there to (x2 + dx, y2 + dy).
  void Cube(int x0, int y0, int x2, int y2, int dx, int dy) {
    Tool("cube");
    Drag({{x0, y0}, {(x0 + x2) / 2, (y0 + y2) / 2}, {x2, y2}});
    ASSERT_EQ(app.tools.DrawMode, "cube1");
    Drag({{x2, y2}, {x2 + dx / 2, y2 + dy / 2}, {x2 + dx, y2 + dy}});
    ASSERT_EQ(app.tools.DrawMode, "cube2");
  }
  // True when the pixel halfway along the edge a-b is drawn.
  bool Drawn(gdi::Point a, gdi::Point b) const { return At((a.x + b.x) / 2, (a.y + b.y) / 2) == kBlack; }
};

TEST_F(SolidShapes, CubeShowsTheDepthEdgesFacingTheDepthOffset) {
  // Edges: the four back-face edges and the four depth edges, named by
  // their corners ("0d" is Q0 + d).
  const struct {
    const char* name;
    int dx, dy;
    std::vector<std::string> visible;
  } cases[] = {
      {"right and up", 16, -12, {"0-0d", "0d-1d", "1d-2d", "2d-2", "1-1d"}},
      {"right and down", 16, 12, {"1-1d", "1d-2d", "2d-3d", "3d-3", "2-2d"}},
      {"left and down", -16, 12, {"0-0d", "0d-3d", "3d-2d", "2d-2", "3-3d"}},
      {"left and up", -16, -12, {"1-1d", "1d-0d", "0d-3d", "3d-3", "0-0d"}},
      // The original draws only the front face here; the cube shows its
      // left face.
      {"straight left", -16, 0, {"0-0d", "0d-3d", "3d-3"}},
  };
  for (const auto& c : cases) {
    Canvas(140, 120);
    Cube(40, 40, 90, 80, c.dx, c.dy);
    const gdi::Point d{c.dx, c.dy};
    const gdi::Point q[4] = {{40, 40}, {90, 40}, {90, 80}, {40, 80}};
    auto corner = [&](const std::string& s) {
      const gdi::Point p = q[s[0] - '0'];
      return s.size() > 1 ? gdi::Point{p.x + d.x, p.y + d.y} : p;
    };
    // The front face, whole.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Drawn(q[i], q[(i + 1) % 4])) << c.name << " front " << i;
    const char* edges[] = {"0-0d", "1-1d", "2-2d", "3-3d", "0d-1d", "1d-2d", "2d-3d", "3d-0d"};
    for (const char* e : edges) {
      const std::string s = e;
      const std::string a = s.substr(0, s.find('-')), b = s.substr(s.find('-') + 1);
      bool want = false;
      for (const std::string& v : c.visible)
        want = want || v == s || v == b + "-" + a;
      // Straight left, the horizontal edges lie along the front face's.
      if (c.dy == 0 && (s == "1-1d" || s == "2-2d" || s == "0d-1d" || s == "2d-3d")) continue;
      EXPECT_EQ(Drawn(corner(a), corner(b)), want) << c.name << " edge " << s;
    }
  }
}

TEST_F(SolidShapes, CubeStepsThroughItsStatesAndRestarts) {
  Canvas(120, 100);
  Tool("cube");
  Drag({{10, 10}, {50, 40}});
  EXPECT_EQ(app.tools.DrawMode, "cube1");
  const auto& q = app.tools.drag.ShapePts;
  EXPECT_EQ(q[0], (gdi::Point{10, 10}));
  EXPECT_EQ(q[1], (gdi::Point{50, 10}));
  EXPECT_EQ(q[2], (gdi::Point{50, 40}));
  EXPECT_EQ(q[3], (gdi::Point{10, 40}));
  EXPECT_EQ(q[4], (gdi::Point{50, 40}));
  EXPECT_EQ(At(30, 10), kBlack);  // the front face is drawn at once
  Drag({{50, 40}, {60, 30}});
  EXPECT_EQ(app.tools.DrawMode, "cube2");
  EXPECT_EQ(q[4], (gdi::Point{60, 30}));
  Press(70, 70);
  EXPECT_EQ(app.tools.DrawMode, "cube");  // the next press starts a new cube
  Move(90, 90);
  Release(90, 90);
  EXPECT_EQ(app.tools.DrawMode, "cube1");
}

TEST_F(SolidShapes, CubeWithNotXorEndsAsItsLastRubberBand) {
  Canvas(120, 100);
  k.dc.rop2 = gdi::R2_NOTXORPEN;
  Tool("cube");
  Drag({{10, 10}, {50, 40}});
  Press(50, 40);
  Move(55, 35);
  Move(62, 28);
  const gdi::Bitmap last = k.canvas;
  Release(62, 28);
  EXPECT_TRUE(k.canvas == last);
  EXPECT_EQ(k.dc.rop2, gdi::R2_NOTXORPEN);
}

TEST_F(SolidShapes, GlobeMeridiansAreInsetByATwentiethEach) {
  Canvas(120, 120);
  Tool("globe");
  Drag({{10, 10}, {80, 80}, {110, 110}});
  // Along the equator: the outer ellipse and the meridians inset by 5, 10,
  // ..., 45 from the left side, white between them.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(At(10 + 5 * i, 60), kBlack) << i;
    EXPECT_EQ(At(12 + 5 * i, 60), kWhite) << i;
  }
  // The parallels: inset by 5, 10, ... from the top on the centre line.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(At(60, 10 + 5 * i), kBlack) << i;
    EXPECT_EQ(At(60, 12 + 5 * i), kWhite) << i;
  }
  EXPECT_EQ(At(10, 45), kWhite);  // the first rubber band is gone
}

TEST_F(SolidShapes, ConeIsMirroredAboutTheCanvasCentreLine) {
  Canvas(100, 80);
  Tool("cone");
  Drag({{20, 10}, {60, 50}, {35, 70}});
  // a = (100 - 40) div 20 = 3, b = (100 - 70) div 20 = 1, c = 50: the top
  // edge from 20 to 80, the bottom edge from 60 to 40 (lines leave out
  // their end point).
  for (int x = 0; x < 100; ++x) {
    EXPECT_EQ(At(x, 10) == kBlack, x >= 20 && x <= 80) << x;
    EXPECT_EQ(At(x, 70) == kBlack, x > 40 && x <= 60) << x;
  }
  // Between them each row's outermost pixels are mirrored about x = 50,
  // up to the lines' rounding.
  for (int y = 11; y < 70; ++y) {
    int left = -1, right = -1;
    for (int x = 0; x < 100; ++x)
      if (At(x, y) == kBlack) {
        if (left < 0) left = x;
        right = x;
      }
    EXPECT_LE(std::abs(left + right - 100), 1) << y;
  }
  EXPECT_EQ(At(49, 40), kWhite);  // the rubber bands are erased
  EXPECT_EQ(At(27, 40), kWhite);
}

}  // namespace
}  // namespace kolvi
