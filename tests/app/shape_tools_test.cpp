/*
 * Drives the shape tools through pointer events and checks the canvas they leave. A test picks a
 * tool through DrawMode, sets its options and the drawing state, sends drags or clicks, then
 * compares the canvas with a directly drawn picture, with an earlier copy, or with pixel counts.
 * gtest builds a new fixture for each test, but the cases of one loop share it, so a case must
 * repaint the canvas and set what it depends on. Copies are taken before the next drag, which
 * draws on the same bitmap.
 */
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "shape_test_util.h"
#include "shell/pen_brush_settings.h"

namespace kolvi {
namespace {

using test::Background;
using test::Inverted;
using test::kBlack;
using test::kWhite;

class Shapes : public test::ShapeTools {};

// Draws the reference figure straight through gdi, with no pointer events. A name other than the
// first two falls through to the ellipse, so a new box tool needs its own branch here.
void DrawBoxShape(gdi::DC& dc, const std::string& tool, int l, int t, int r, int b, int rounding) {
  if (tool == "rectangle") gdi::Rectangle(dc, l, t, r, b);
  else if (tool == "roundrect") gdi::RoundRect(dc, l, t, r, b, rounding, rounding);
  else gdi::Ellipse(dc, l, t, r, b);
}

// The final-figure rule: with NotXor the figure is exactly the last rubber
// band (inverted pixels); with another mode the figure is drawn over it.
TEST_F(Shapes, BoxToolsEndAsTheLastRubberBandOnlyWithNotXor) {
  const struct {
    const char* tool;
    int rop2;
  } cases[] = {
      {"rectangle", gdi::R2_NOTXORPEN}, {"rectangle", gdi::R2_COPYPEN}, {"roundrect", gdi::R2_NOTXORPEN},
      {"roundrect", gdi::R2_COPYPEN},   {"ellipse", gdi::R2_NOTXORPEN}, {"ellipse", gdi::R2_COPYPEN},
  };
  for (const auto& c : cases) {
    const std::string name = std::string(c.tool) + (c.rop2 == gdi::R2_COPYPEN ? " copy" : " notxor");
    PaintBackground();
    const gdi::Bitmap before = k.canvas;
    k.dc.rop2 = c.rop2;
    // Black matters: NotXor with a black pen turns each pixel into its exact inverse, which the
    // Inverted() check below counts on.
    k.dc.pen.color = kBlack;
    app.tools.DrawMode = c.tool;
    // The figure is fixed by the first and last points, (20, 30) and (150, 120). The two between
    // make rubber bands that have to be gone again at the end, or the comparison fails.
    Drag({{20, 30}, {200, 40}, {60, 220}, {150, 120}});
    // The bands are drawn in NotXor whatever the case's mode is, so the mode must be back in place
    // after the drag.
    EXPECT_EQ(k.dc.rop2, c.rop2) << name;
    gdi::Bitmap expect = Expected(before, gdi::R2_NOTXORPEN,
                                  [&](gdi::DC& dc) { DrawBoxShape(dc, c.tool, 20, 30, 150, 120, app.tools.shapes.Rounding); });
    // Copy mode needs a second pass, over the band rather than over the background, in the order
    // the tool works.
    if (c.rop2 == gdi::R2_COPYPEN)
      expect = Expected(expect, c.rop2, [&](gdi::DC& dc) { DrawBoxShape(dc, c.tool, 20, 30, 150, 120, app.tools.shapes.Rounding); });
    EXPECT_TRUE(k.canvas == expect) << name;
    // Every changed pixel is an inverted one (NotXor) or the pen colour.
    const gdi::Color mark = c.rop2 == gdi::R2_COPYPEN ? kBlack : 0;
    const int wrong = Count(k.canvas, [&](int x, int y, gdi::Color p) {
      if (p == Background(x, y)) return false;
      return c.rop2 == gdi::R2_COPYPEN ? p != mark : p != Inverted(Background(x, y));
    });
    EXPECT_EQ(wrong, 0) << name;
    // Keeps an empty canvas from passing the check above. The rectangle's outline, for one, has 2
    // * 130 + 2 * 90 - 4 = 436 pixels.
    EXPECT_GT(Changed(), 300) << name;
    EXPECT_EQ(k.canvas.GetPixel(85, 75), Background(85, 75)) << name;  // the Clear brush leaves the inside
  }
}

// The expected insets are the side div (2 * count), truncated before it is multiplied: 100 div 6 =
// 16 and 60 div 6 = 10, so the third box starts at (32, 20), not at x = 33. With 5 copies on 4
// pixels the inset is 4 div 10 = 0, and a single outline is expected.
TEST_F(Shapes, ConcentricCopiesShrinkTowardTheCentre) {
  struct Box {
    int l, t, r, b;
  };
  const struct {
    const char* name;
    gdi::Point from, to;
    int count, rop2;
    std::vector<Box> boxes;  // every rectangle outline on the canvas
  } cases[] = {
      {"three", {0, 0}, {100, 60}, 3, gdi::R2_COPYPEN, {{0, 0, 100, 60}, {16, 10, 84, 50}, {32, 20, 68, 40}}},
      {"right to left", {100, 60}, {0, 0}, 3, gdi::R2_COPYPEN, {{0, 0, 100, 60}, {16, 10, 84, 50}, {32, 20, 68, 40}}},
      {"one", {10, 10}, {50, 50}, 1, gdi::R2_COPYPEN, {{10, 10, 50, 50}}},
      {"copies also with NotXor", {0, 0}, {100, 60}, 3, gdi::R2_NOTXORPEN,
       {{0, 0, 100, 60}, {16, 10, 84, 50}, {32, 20, 68, 40}}},
      {"more copies than pixels", {0, 0}, {4, 4}, 5, gdi::R2_COPYPEN, {{0, 0, 4, 4}}},
  };
  for (const auto& c : cases) {
    k.canvas.Fill(kWhite);
    app.tools.shapes.ShapeCount = c.count;
    k.dc.rop2 = c.rop2;
    app.tools.DrawMode = "rectangle";
    Drag({c.from, c.to});
    int outline = 0;
    for (const Box& b : c.boxes) {
      // The four corners belong to two sides each, hence the - 4: 316 pixels for the 100 by 60
      // box. Adding the boxes up works because their outlines don't touch.
      outline += 2 * (b.r - b.l) + 2 * (b.b - b.t) - 4;
      for (gdi::Point p : {gdi::Point{b.l, b.t}, gdi::Point{b.r - 1, b.b - 1}, gdi::Point{b.l, b.b - 1}})
        EXPECT_EQ(k.canvas.GetPixel(p.x, p.y), kBlack) << c.name << " " << p.x << "," << p.y;
      // The right and bottom bounds are exclusive, so the pixel at (r, b) stays white.
      EXPECT_EQ(k.canvas.GetPixel(b.r, b.b), kWhite) << c.name;
    }
    EXPECT_EQ(CountColor(kBlack), outline) << c.name;
    // Rules out a third colour, and holds only on the 256 by 256 canvas the fixture starts with.
    EXPECT_EQ(CountColor(kBlack) + CountColor(kWhite), 256 * 256) << c.name;
  }
}

TEST_F(Shapes, PatternedPensDrawSolidWhenWide) {
  const gdi::PenStyle styles[] = {gdi::PenStyle::Dash, gdi::PenStyle::Dot, gdi::PenStyle::DashDot,
                                  gdi::PenStyle::DashDotDot};
  // Returns a copy of the canvas, so earlier results stay valid for comparison while k.canvas
  // holds the latest drawing.
  auto draw = [&](gdi::PenStyle style, int width, const char* tool) {
    k.canvas.Fill(kWhite);
    SetPenStyle(k, style);
    SetLineWidth(k, width);
    app.tools.DrawMode = tool;
    Drag({{30, 40}, {200, 170}});
    return k.canvas;
  };
  for (const char* tool : {"line", "rectangle", "ellipse"}) {
    const gdi::Bitmap solid5 = draw(gdi::PenStyle::Solid, 5, tool);
    const gdi::Bitmap solid1 = draw(gdi::PenStyle::Solid, 1, tool);
    for (gdi::PenStyle s : styles) {
      EXPECT_TRUE(draw(s, 5, tool) == solid5) << tool << " style " << int(s);
      const gdi::Bitmap thin = draw(s, 1, tool);
      EXPECT_FALSE(thin == solid1) << tool << " style " << int(s);
      // CountColor reads the live canvas, so the thin drawing must be the last one made before
      // this line. The gaps of the pattern leave fewer black pixels than the solid line has.
      EXPECT_LT(CountColor(kBlack), Count(solid1, [](int, int, gdi::Color p) { return p == kBlack; }));
    }
  }
}

TEST_F(Shapes, BrushStylesFillTheInside) {
  // Its blue is 50 while Background() has 100 everywhere, so a brushed pixel can't be mistaken for
  // a kept one.
  const gdi::Color brush = gdi::RGB(200, 0, 50);
  const struct {
    gdi::BrushStyle style;
    bool someBrush, someKept;
  } cases[] = {
      {gdi::BrushStyle::Clear, false, true},     {gdi::BrushStyle::Solid, true, false},
      {gdi::BrushStyle::Horizontal, true, true}, {gdi::BrushStyle::Vertical, true, true},
      {gdi::BrushStyle::FDiagonal, true, true},  {gdi::BrushStyle::BDiagonal, true, true},
      {gdi::BrushStyle::Cross, true, true},      {gdi::BrushStyle::DiagCross, true, true},
  };
  for (const auto& c : cases) {
    PaintBackground();
    k.dc.brush.color = brush;
    brushset(k, c.style);
    // Left out for Clear, because setting a colour can make the brush fill: RightClickClosesOrEnds
    // gets a blue inside from this call alone.
    if (c.style != gdi::BrushStyle::Clear) k.SetBrushColor(brush);
    app.tools.DrawMode = "rectangle";
    Drag({{20, 20}, {120, 100}});
    int brushed = 0, kept = 0, other = 0;
    // Covers x 21 to 118 and y 21 to 98, the inside without the one-pixel outline, whose far sides
    // lie at x = 119 and y = 99.
    for (int y = 21; y < 99; ++y)
      for (int x = 21; x < 119; ++x) {
        const gdi::Color p = k.canvas.GetPixel(x, y);
        if (p == brush) ++brushed;
        else if (p == Background(x, y)) ++kept;
        else ++other;
      }
    const int style = int(c.style);
    EXPECT_EQ(other, 0) << style;  // the gaps of a hatch keep their colours
    EXPECT_EQ(brushed > 0, c.someBrush) << style;
    EXPECT_EQ(kept > 0, c.someKept) << style;
    EXPECT_EQ(k.canvas.GetPixel(20, 20), kBlack) << style;  // the outline
  }
}

TEST_F(Shapes, RoundingAnyIntegerDrawsARoundRect) {
  auto draw = [&](int rounding) {
    k.canvas.Fill(kWhite);
    app.tools.shapes.Rounding = rounding;
    app.tools.DrawMode = "roundrect";
    Drag({{40, 40}, {90, 70}, {160, 140}});
    return k.canvas;
  };
  const gdi::Bitmap r30 = draw(30);
  EXPECT_EQ(r30.GetPixel(40, 40), kWhite);  // the corner is cut off
  EXPECT_EQ(r30.GetPixel(100, 40), kBlack);
  EXPECT_TRUE(draw(-30) == r30);  // the corner size counts without its sign
  const gdi::Bitmap zero = draw(0);
  k.canvas.Fill(kWhite);
  app.tools.DrawMode = "rectangle";
  Drag({{40, 40}, {160, 140}});
  EXPECT_TRUE(zero == k.canvas);
  // Corner sizes far beyond the 120 by 100 box. min() has no positive counterpart in int, so
  // dropping its sign by plain negation would overflow.
  for (int r : {-100000, 100000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    const gdi::Bitmap b = draw(r);
    // Nothing may be drawn outside the box, whose last column is 159 and last row 139.
    EXPECT_EQ(Count(b, [](int x, int y, gdi::Color p) { return p != kWhite && (x < 40 || y < 40 || x >= 160 || y >= 140); }), 0) << r;
    EXPECT_GT(Count(b, [](int, int, gdi::Color p) { return p == kBlack; }), 100) << r;
  }
}

// Points far off the canvas (a drag that leaves the window) reach the
// figures as they are; the rubber bands still restore every pixel.
TEST_F(Shapes, FarPointsAreClippedAndRubberBandsRestore) {
  const int far = 100'000;
  for (const char* tool : {"rectangle", "roundrect", "ellipse", "chord", "bezier", "polygon", "skewrect"}) {
    PaintBackground();
    const gdi::Bitmap before = k.canvas;
    app.tools.DrawMode = tool;
    Press(-far, 40);
    Move(far, far);
    Move(-far, -far);
    Move(30, -far);
    // Back at the press point the figure has no extent, so once the earlier bands are erased the
    // canvas must equal its copy. This is checked before the release, which draws the final
    // figure.
    Move(-far, 40);
    EXPECT_TRUE(k.canvas == before) << tool;
    Move(far, 80);
    Release(far, 80);
    EXPECT_FALSE(k.canvas == before) << tool;
    // Ends what a tool of several steps still has open, such as the polygon's vertex list, so that
    // the next tool starts afresh.
    RightClick(0, 0);
  }
}

// "sline": horizontal and vertical segments from the press point; the axis
// turns when the pointer strays past the tolerance from the segment.
TEST_F(Shapes, StraightLineFollowsThePointerInSegments) {
  struct Seg {
    gdi::Point a, b;  // inclusive ends of a horizontal or vertical run
  };
  // In the second case (90, 57) is 7 off the row y = 50, more than 5, so the line turns at (90,
  // 50) and runs down to y = 56, leaving out its end. In the fourth, (100, 60) is 10 past the last
  // point both ways; the axis ends as "h" and the run reaches x = 99 on row 50.
  const struct {
    const char* name;
    int tolerance;
    std::vector<gdi::Point> moves;  // after a press at (50, 50)
    const char* axis;
    std::vector<Seg> black;
  } cases[] = {
      {"within the tolerance stays horizontal", 5, {{90, 47}}, "h", {{{50, 50}, {89, 50}}}},
      {"then down switches to vertical", 5, {{90, 47}, {90, 57}}, "v", {{{50, 50}, {90, 50}}, {{90, 51}, {90, 56}}}},
      {"steeper first move is vertical", 5, {{53, 90}}, "v", {{{50, 50}, {50, 89}}}},
      {"past both ways ends on h", 5, {{90, 50}, {100, 60}}, "h", {{{50, 50}, {99, 50}}}},
      {"a wide tolerance keeps the axis", 50, {{90, 50}, {120, 80}}, "h", {{{50, 50}, {119, 50}}}},
  };
  for (const auto& c : cases) {
    k.canvas.Fill(kWhite);
    app.tools.shapes.LineTolerance = c.tolerance;
    app.tools.DrawMode = "sline";
    Press(50, 50);
    for (gdi::Point p : c.moves) Move(p.x, p.y);
    EXPECT_EQ(app.tools.drag.LineAxis, c.axis) << c.name;
    const gdi::Point end = c.moves.back();
    Release(end.x, end.y);
    int n = 0;
    for (const Seg& s : c.black)
      for (int y = s.a.y; y <= s.b.y; ++y)
        for (int x = s.a.x; x <= s.b.x; ++x, ++n) EXPECT_EQ(k.canvas.GetPixel(x, y), kBlack) << c.name << " " << x << "," << y;
    // n counts the expected pixels, so equality means there are no others. A corner must therefore
    // appear in one segment only: the second run of the turning case starts at y = 51.
    EXPECT_EQ(CountColor(kBlack), n) << c.name;
  }
}

TEST_F(Shapes, FreehandJoinsTheMoves) {
  app.tools.DrawMode = "freehand";
  Press(10, 10);
  Move(60, 10);
  Move(60, 40);
  Release(60, 40);
  // Row 10 gives x 10 to 59 and column 60 gives y 10 to 39; the corner (60, 10) comes from the
  // second move.
  EXPECT_EQ(CountColor(kBlack), 50 + 30);
  EXPECT_EQ(k.canvas.GetPixel(10, 10), kBlack);
  EXPECT_EQ(k.canvas.GetPixel(60, 39), kBlack);
  EXPECT_EQ(k.canvas.GetPixel(60, 40), kWhite);  // a line leaves out its end
  // With Xor the path inverts what it crosses.
  k.dc.rop2 = gdi::R2_XORPEN;
  k.dc.pen.color = kWhite;
  Press(30, 0);
  Move(30, 20);
  Release(30, 20);
  // The white Xor pen crosses the first stroke here and turns its black to white; on the bare
  // white canvas it leaves black.
  EXPECT_EQ(k.canvas.GetPixel(30, 10), kWhite);
  EXPECT_EQ(k.canvas.GetPixel(30, 5), kBlack);
}

class Polygons : public test::ShapeTools {
 protected:
  // Moves to each point before clicking it, so the press comes where the pointer already is.
  void Clicks(const std::vector<gdi::Point>& pts) {
    for (gdi::Point p : pts) {
      Move(p.x, p.y);
      Click(p.x, p.y);
    }
  }
};

TEST_F(Polygons, RightClickClosesOrEnds) {
  const gdi::Point a{20, 20}, b{200, 30}, c{100, 180};
  const struct {
    const char* name;
    const char* tool;
    std::vector<gdi::Point> clicks;
    // True when the right click should add the closing edge and fill the figure; two vertices are
    // too few for that.
    bool closes;
  } cases[] = {
      {"polygon ABC", "polygon", {a, b, c}, true},
      {"polygon of two draws nothing more", "polygon", {a, b}, false},
      {"polyline ends", "polyline", {a, b, c}, false},
  };
  for (const auto& cs : cases) {
    app.tools.DrawMode = cs.tool;
    RightClick(0, 0);  // forget what the last case left
    k.canvas.Fill(kWhite);
    k.SetBrushColor(gdi::RGB(0, 0, 255));
    Clicks(cs.clicks);
    EXPECT_TRUE(app.tools.drag.Drawing) << cs.name;
    // An ASSERT, since the loop below indexes PolyPoints by the number of clicks.
    ASSERT_EQ(app.tools.drag.PolyCount, int(cs.clicks.size())) << cs.name;
    for (std::size_t i = 0; i < cs.clicks.size(); ++i) EXPECT_EQ(app.tools.drag.PolyPoints[i], cs.clicks[i]) << cs.name;
    EXPECT_EQ(k.canvas.GetPixel(110, 25), kBlack) << cs.name;  // segment AB
    const gdi::Bitmap before = k.canvas;
    RightClick(5, 5);
    EXPECT_EQ(app.tools.drag.PolyCount, 0) << cs.name;
    EXPECT_FALSE(app.tools.drag.Drawing) << cs.name;
    if (!cs.closes) {
      EXPECT_TRUE(k.canvas == before) << cs.name;
      continue;
    }
    EXPECT_EQ(k.canvas.GetPixel(60, 100), kBlack) << cs.name;  // the closing edge CA
    EXPECT_EQ(k.canvas.GetPixel(100, 60), gdi::RGB(0, 0, 255)) << cs.name;  // the brush inside
    // A new first click starts a new list.
    Click(70, 70);
    EXPECT_EQ(app.tools.drag.PolyCount, 1) << cs.name;
  }
}

TEST_F(Polygons, KeepsTheFirstHundredVertices) {
  std::vector<gdi::Point> pts;
  // Coordinates stay within 10 to 239, on the canvas, and no point repeats in 150 steps because 37
  // and 230 share no factor.
  for (int i = 0; i < 150; ++i) pts.push_back({10 + (i * 37) % 230, 10 + (i * 53) % 230});
  app.tools.DrawMode = "polygon";
  Clicks(pts);
  EXPECT_EQ(app.tools.drag.PolyCount, 100);
  EXPECT_EQ(app.tools.drag.PolyPoints[99], pts[99]);
  EXPECT_EQ(app.tools.drag.PolyPoints[100], pts[149]);  // the spare slot
  EXPECT_GT(CountColor(kBlack), 150 * 20);      // every segment drawn as made
  const gdi::Bitmap before = k.canvas;
  RightClick(0, 0);
  // The closing polygon uses the first 100 vertices and goes over the traces of all 150 clicks.
  const gdi::Bitmap expect = Expected(before, gdi::R2_COPYPEN, [&](gdi::DC& dc) { gdi::Polygon(dc, pts.data(), 100); });
  EXPECT_TRUE(k.canvas == expect);
}

TEST_F(Polygons, FirstStepAsADragStoresItsPressPoint) {
  app.tools.DrawMode = "polygon";
  Drag({{30, 30}, {80, 30}});
  // The release point (80, 30) isn't stored by the first drag; later drags store their release
  // point, as the second one shows.
  EXPECT_EQ(app.tools.drag.PolyCount, 1);
  EXPECT_EQ(app.tools.drag.PolyPoints[0], (gdi::Point{30, 30}));
  EXPECT_EQ(k.canvas.GetPixel(60, 30), kBlack);  // its segment is drawn
  Drag({{80, 30}, {80, 90}});
  EXPECT_EQ(app.tools.drag.PolyCount, 2);
  EXPECT_EQ(app.tools.drag.PolyPoints[1], (gdi::Point{80, 90}));
}

}  // namespace
}  // namespace kolvi
