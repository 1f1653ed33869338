/*
 * Checks the tools that need several drags or clicks for one figure: simulated mouse input draws
 * on the canvas, and the result is compared with a reference picture drawn straight through gdi
 * calls or with sampled and counted pixels. DrawMode also holds the step, as in "bezier",
 * "bezier1", "bezier2", while app.tools.drag keeps the points gathered so far, so the steps of a
 * figure must run in order. Unfinished curves and ellipses stay on the canvas in R2_NOTXORPEN,
 * where drawing the same outline again restores the pixels. References are therefore built from a
 * copy of the canvas taken before the first drag.
 */
#include <array>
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

class MultiClick : public test::ShapeTools {
 protected:
  // Builds the reference for a single curve: p holds the start, the two control points and the
  // end, in PolyBezier's order. Feeding a result back in as before stacks a second drawing on the
  // first.
  gdi::Bitmap WithCurve(const gdi::Bitmap& before, int rop2, const std::array<gdi::Point, 4>& p) const {
    return Expected(before, rop2, [&](gdi::DC& dc) { gdi::PolyBezier(dc, p.data(), 4); });
  }
};

TEST_F(MultiClick, BezierTakesEndPointsThenBothControlPoints) {
  // The two modes end differently: a copy pen needs a final drawing in its own mode, while for
  // NotXor the last rubber band is already the finished curve.
  for (int rop2 : {gdi::R2_COPYPEN, gdi::R2_NOTXORPEN}) {
    PaintBackground();
    const gdi::Bitmap before = k.canvas;
    k.dc.rop2 = rop2;
    app.tools.DrawMode = "bezier";
    Drag({{20, 100}, {120, 100}, {200, 100}});
    EXPECT_EQ(app.tools.DrawMode, "bezier1");
    // After the first drag each control point lies on its nearer end point, so the curve is a
    // straight line from (20, 100) to (200, 100).
    const std::array<gdi::Point, 4> straight{{{20, 100}, {20, 100}, {200, 100}, {200, 100}}};
    EXPECT_EQ(app.tools.drag.BezierPts, straight);
    EXPECT_TRUE(k.canvas == WithCurve(before, gdi::R2_NOTXORPEN, straight)) << rop2;  // the rubber band stays

    // Only the release point counts: (70, 20) becomes P1 here, and (140, 190) becomes P2 in the
    // next drag.
    Drag({{60, 20}, {65, 30}, {70, 20}});
    EXPECT_EQ(app.tools.DrawMode, "bezier2");
    EXPECT_EQ(app.tools.drag.BezierPts[1], (gdi::Point{70, 20}));
    Drag({{150, 180}, {145, 170}, {140, 190}});
    EXPECT_EQ(app.tools.DrawMode, "bezier");  // ready for the next curve
    const std::array<gdi::Point, 4> curve{{{20, 100}, {70, 20}, {140, 190}, {200, 100}}};
    EXPECT_EQ(app.tools.drag.BezierPts, curve);
    // With NotXor the third release draws nothing more; otherwise the curve
    // is drawn over its last rubber band.
    gdi::Bitmap expect = WithCurve(before, gdi::R2_NOTXORPEN, curve);
    // Drawing the curve a second time in NotXor would erase it, so that mode gets one drawing
    // only.
    if (rop2 != gdi::R2_NOTXORPEN) expect = WithCurve(expect, rop2, curve);
    EXPECT_TRUE(k.canvas == expect) << rop2;
    EXPECT_EQ(k.dc.rop2, rop2);

    // A new first drag must replace all that the finished curve left behind, starting with P0.
    Drag({{10, 10}, {50, 10}});
    EXPECT_EQ(app.tools.DrawMode, "bezier1") << rop2;
    EXPECT_EQ(app.tools.drag.BezierPts[0], (gdi::Point{10, 10}));
  }
}

TEST_F(MultiClick, ArcChordAndPieTakeABoxAndTwoRays) {
  using Figure = void (*)(gdi::DC&, int, int, int, int, int, int, int, int);
  // The box (40, 40) to (200, 160) has its centre at (120, 100). The rays to (200, 100) and (120,
  // 40) point right and straight up from there; those to (40, 160) and (200, 40) point in opposite
  // directions and cut the ellipse in half.
  const struct {
    const char* tool;
    Figure figure;
    gdi::Point ray3, ray4;
  } cases[] = {
      {"chord", gdi::Chord, {200, 100}, {120, 40}},
      {"pie", gdi::Pie, {200, 100}, {120, 40}},
      {"arc", gdi::Arc, {200, 100}, {120, 40}},
      {"pie", gdi::Pie, {40, 160}, {200, 40}},
  };
  for (const auto& c : cases) {
    const std::string tool = c.tool;
    PaintBackground();
    const gdi::Bitmap before = k.canvas;
    k.SetBrushColor(gdi::RGB(0, 0, 255));
    app.tools.DrawMode = tool;
    Drag({{40, 40}, {120, 90}, {200, 160}});
    EXPECT_EQ(app.tools.DrawMode, tool + "1");
    const gdi::Bitmap ellipse = Expected(before, gdi::R2_NOTXORPEN, [](gdi::DC& dc) { gdi::Ellipse(dc, 40, 40, 200, 160); });
    EXPECT_TRUE(k.canvas == ellipse) << tool;
    // The clicks draw no rubber band.
    Press(c.ray3.x, c.ray3.y);
    // The pointer strays far off between press and release, which would show up in the comparison
    // below if this step drew a rubber band.
    Move(10, 220);
    Release(c.ray3.x, c.ray3.y);
    EXPECT_EQ(app.tools.DrawMode, tool + "2");
    EXPECT_TRUE(k.canvas == ellipse) << tool;
    Click(c.ray4.x, c.ray4.y);
    EXPECT_EQ(app.tools.DrawMode, tool + "3");
    // ArcPts holds the two corners of the box, then the two ray points in the order they were
    // clicked.
    const std::array<gdi::Point, 4> arc{{{40, 40}, {200, 160}, c.ray3, c.ray4}};
    EXPECT_EQ(app.tools.drag.ArcPts, arc);
    // The ellipse is gone and the figure drawn with the pen mode.
    const gdi::Bitmap expect = Expected(before, gdi::R2_COPYPEN, [&](gdi::DC& dc) {
      c.figure(dc, 40, 40, 200, 160, c.ray3.x, c.ray3.y, c.ray4.x, c.ray4.y);
    });
    EXPECT_TRUE(k.canvas == expect) << tool;
    // Guards against a figure that draws nothing, which would match an equally empty reference.
    EXPECT_FALSE(k.canvas == before) << tool;
    // The next press starts a new figure.
    Press(60, 60);
    // The press itself drops the suffix, before any movement; the release then brings back step 1.
    EXPECT_EQ(app.tools.DrawMode, tool) << tool;
    Move(90, 80);
    Release(90, 80);
    EXPECT_EQ(app.tools.DrawMode, tool + "1");
    k.SetBrushStyle(gdi::BrushStyle::Clear);
  }
}

TEST_F(MultiClick, ArcWithEqualRaysIsTheWholeEllipse) {
  app.tools.DrawMode = "arc";
  Drag({{30, 50}, {220, 150}});
  Click(100, 20);
  Click(100, 20);
  // The arc runs all the way round: the ellipse outline, at most its end
  // pixel left out.
  const gdi::Bitmap white(256, 256, 24, kWhite);
  const gdi::Bitmap ellipse = Expected(white, gdi::R2_COPYPEN, [](gdi::DC& dc) { gdi::Ellipse(dc, 30, 50, 220, 150); });
  const int outline = Count(ellipse, [](int, int, gdi::Color p) { return p == kBlack; });
  // The pixels that differ must be exactly as many as the black ones missing. One missing and one
  // stray black pixel would leave the counts equal but make two pixels differ, so this also rules
  // out strays.
  EXPECT_EQ(Count(k.canvas, [&](int x, int y, gdi::Color p) { return p != ellipse.GetPixel(x, y); }),
            outline - CountColor(kBlack));
  EXPECT_LE(outline - CountColor(kBlack), 1);
  EXPECT_GT(outline, 400);
}

TEST_F(MultiClick, AnotherToolMidSequenceLeavesTheInvertedOutline) {
  const struct {
    const char* tool;
    gdi::Point to;
    std::function<void(gdi::DC&)> outline;
  } cases[] = {
      {"bezier", {220, 60},
       [](gdi::DC& dc) {
         const gdi::Point p[4] = {{20, 60}, {20, 60}, {220, 60}, {220, 60}};
         gdi::PolyBezier(dc, p, 4);
       }},
      {"chord", {220, 160}, [](gdi::DC& dc) { gdi::Ellipse(dc, 20, 60, 220, 160); }},
  };
  for (const auto& c : cases) {
    PaintBackground();
    const gdi::Bitmap before = k.canvas;
    app.tools.DrawMode = c.tool;
    Drag({{20, 60}, {100, 100}, c.to});
    app.tools.DrawMode = "line";
    Drag({{0, 250}, {100, 250}});
    // The abandoned outline comes first and the line goes over it, in the order the tools drew
    // them.
    gdi::Bitmap expect = Expected(before, gdi::R2_NOTXORPEN, c.outline);
    expect = Expected(expect, gdi::R2_COPYPEN, [](gdi::DC& dc) {
      gdi::MoveTo(dc, 0, 250);
      gdi::LineTo(dc, 100, 250);
    });
    EXPECT_TRUE(k.canvas == expect) << c.tool;
    // A black pen in NotXor inverts what it crosses. The bezier's flat outline alone spans about
    // 200 pixels, so the limit of 150 proves the outline is really there.
    EXPECT_GT(Count(k.canvas, [](int x, int y, gdi::Color p) { return p == Inverted(Background(x, y)); }), 150) << c.tool;
    EXPECT_EQ(app.tools.drag.Drawing, false);
  }
}

TEST_F(MultiClick, SkewRectangleAndTriangleDrawClosedOutlines) {
  const struct {
    const char* tool;
    // The first drag gives Q0 and Q1, the second release Q2. The skewed rectangle derives Q3 as Q0
    // + Q2 - Q1: (40 + 170 - 140, 40 + 120 - 40) = (70, 120). The points in onEdges are the
    // midpoints of the sides, the closing side included.
    std::vector<gdi::Point> corners;  // Q0 .. Q3 after the second drag
    std::vector<gdi::Point> onEdges;
  } cases[] = {
      {"skewrect", {{40, 40}, {140, 40}, {170, 120}, {70, 120}}, {{90, 40}, {155, 80}, {120, 120}, {55, 80}}},
      {"triangle", {{40, 40}, {140, 40}, {170, 120}}, {{90, 40}, {155, 80}, {105, 80}}},
  };
  for (const auto& c : cases) {
    const std::string tool = c.tool;
    k.canvas.Fill(kWhite);
    k.SetBrushColor(gdi::RGB(0, 0, 255));
    app.tools.DrawMode = tool;
    Drag({{40, 40}, {90, 60}, {140, 40}});
    EXPECT_EQ(app.tools.DrawMode, tool + "1");
    EXPECT_EQ(app.tools.drag.ShapePts[0], (gdi::Point{40, 40}));
    EXPECT_EQ(app.tools.drag.ShapePts[1], (gdi::Point{140, 40}));
    EXPECT_EQ(app.tools.drag.ShapePts[2], (gdi::Point{140, 40}));
    EXPECT_EQ(k.canvas.GetPixel(90, 40), kBlack) << tool;
    // The line covers x = 40 to 139, as LineTo leaves out its end pixel. A second line back from
    // (140, 40) would make it 101.
    EXPECT_EQ(CountColor(kBlack), 100) << tool;
    Drag({{150, 100}, {160, 110}, {170, 120}});
    EXPECT_EQ(app.tools.DrawMode, tool + "2");
    for (std::size_t i = 0; i < c.corners.size(); ++i) EXPECT_EQ(app.tools.drag.ShapePts[i], c.corners[i]) << tool << i;
    for (gdi::Point p : c.onEdges) EXPECT_EQ(k.canvas.GetPixel(p.x, p.y), kBlack) << tool << " " << p.x << "," << p.y;
    // (100, 70) lies inside both shapes, so the blue brush would show here if the outline were
    // filled.
    EXPECT_EQ(k.canvas.GetPixel(100, 70), kWhite) << tool;  // no fill
    EXPECT_EQ(CountColor(kBlack) + CountColor(kWhite), 256 * 256) << tool;
    Press(10, 10);
    EXPECT_EQ(app.tools.DrawMode, tool) << tool;
    Release(10, 10);
    k.SetBrushStyle(gdi::BrushStyle::Clear);
  }
}

TEST_F(MultiClick, PolyBezierFollowsThePointerWithLocks) {
  PaintBackground();
  const gdi::Bitmap before = k.canvas;
  app.tools.DrawMode = "polybezier";
  Press(20, 200);
  Move(100, 100);
  Move(150, 50);
  Release(150, 50);
  EXPECT_TRUE(app.tools.drag.Drawing);
  // Free control points follow from the ends: P1 is (P0.x, P3.y) = (20, 50) and P2 is (P3.x, P0.y)
  // = (150, 200).
  const std::array<gdi::Point, 4> first{{{20, 200}, {20, 50}, {150, 200}, {150, 50}}};
  EXPECT_EQ(app.tools.drag.BezierPts, first);
  EXPECT_TRUE(k.canvas == WithCurve(before, gdi::R2_NOTXORPEN, first));
  EXPECT_EQ(k.dc.rop2, gdi::R2_COPYPEN);

  // Ctrl locks P1, Shift locks P2 where the pointer is; the curve keeps
  // following the pointer without a button.
  const struct {
    gdi::Point at;
    ShiftState shift;
    gdi::Point p1, p2;
    bool lock1, lock2;
  } moves[] = {
      {{180, 60}, ssCtrl, {180, 60}, {180, 200}, true, false},
      {{200, 80}, 0, {180, 60}, {200, 200}, true, false},
      {{210, 90}, ssShift, {180, 60}, {210, 90}, true, true},
      {{230, 100}, 0, {180, 60}, {210, 90}, true, true},
  };
  for (const auto& m : moves) {
    app.MouseMove(m.shift, m.at.x, m.at.y);
    EXPECT_EQ(app.tools.drag.BezierPts[3], m.at);
    EXPECT_EQ(app.tools.drag.BezierPts[1], m.p1) << m.at.x;
    EXPECT_EQ(app.tools.drag.BezierPts[2], m.p2) << m.at.x;
    EXPECT_EQ(app.tools.drag.BezierLock1, m.lock1);
    EXPECT_EQ(app.tools.drag.BezierLock2, m.lock2);
    // Comparing with the untouched background shows that each move removed the previous curve
    // before drawing the next.
    EXPECT_TRUE(k.canvas == WithCurve(before, gdi::R2_NOTXORPEN, app.tools.drag.BezierPts)) << m.at.x;
  }
  // The first curve now stays for good, so the second is expected on top of this picture and not
  // on the background.
  const gdi::Bitmap kept = k.canvas;
  // A right click frees the points and starts the next curve there.
  RightClick(230, 100);
  EXPECT_FALSE(app.tools.drag.BezierLock1);
  EXPECT_FALSE(app.tools.drag.BezierLock2);
  EXPECT_TRUE(app.tools.drag.Drawing);
  app.MouseMove(0, 100, 220);
  // The new curve starts at the old end (230, 100), and with the locks gone both control points
  // are derived from the ends again.
  const std::array<gdi::Point, 4> second{{{230, 100}, {230, 220}, {100, 100}, {100, 220}}};
  EXPECT_EQ(app.tools.drag.BezierPts, second);
  EXPECT_TRUE(k.canvas == WithCurve(kept, gdi::R2_NOTXORPEN, second));
  // With Alt the right click ends the chain.
  RightClick(100, 220, ssAlt);
  EXPECT_FALSE(app.tools.drag.Drawing);
  const gdi::Bitmap done = k.canvas;
  // With Drawing off, a move must neither draw a new curve nor erase the last one.
  app.MouseMove(0, 10, 10);
  EXPECT_TRUE(k.canvas == done);
}

}  // namespace
}  // namespace kolvi
