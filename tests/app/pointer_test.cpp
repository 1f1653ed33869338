/*
 * Feeds presses, moves and releases to the app's mouse handlers on a 256 x 256 white canvas and
 * checks what they leave behind: pixels, undo slots, the status text and the stored range. A fake
 * host answers the prompts, and an observer set before the form is shown collects the repaint
 * rectangles and pointer jumps. Expected pixel counts rest on one rule: a line leaves out its end
 * point, so a drag from x 10 to x 100 paints 90 pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "fake_host.h"
#include "app/app.h"

namespace kolvi {
namespace {

constexpr gdi::Color kWhite = gdi::RGB(255, 255, 255);
constexpr gdi::Color kBlack = gdi::RGB(0, 0, 0);

// The lists only grow, so a test that looks at one move has to clear repaints just before it.
struct Recorder : CanvasObserver {
  std::vector<gdi::Rect> repaints;
  std::vector<gdi::Point> pointerMoves;
  int replaced = 0;
  void Repaint(const gdi::Rect& r) override { repaints.push_back(r); }
  void CanvasReplaced() override { ++replaced; }
  void MovePointerTo(int x, int y) override { pointerMoves.push_back({x, y}); }
};

class Pointer : public ::testing::Test {
 protected:
  // The host has to be declared before the app, which is constructed with it; k is a reference
  // into the app, so it comes after.
  test::FakeHost host;
  App app{host, DataPaths{}};
  Kolvi& k = app.doc;
  Recorder view;
  void SetUp() override {
    k.SetObserver(&view);
    app.FormShow();
  }
  // A left drag through the given points (press at the first, release at
  // the last).
  void Drag(std::initializer_list<gdi::Point> pts, ShiftState s = 0) {
    // The list must not be empty. The moves start again at the first point, so each drag begins
    // with a move of zero length, and after the loop the iterator steps back to the last point for
    // the release.
    auto it = pts.begin();
    app.MouseDown(MouseButton::Left, s | ssLeft, it->x, it->y);
    for (; it != pts.end(); ++it) app.MouseMove(s | ssLeft, it->x, it->y);
    --it;
    app.MouseUp(MouseButton::Left, s, it->x, it->y);
  }
  int CountColor(gdi::Color c) const {
    int n = 0;
    for (int y = 0; y < k.canvas.Height(); ++y)
      for (int x = 0; x < k.canvas.Width(); ++x) n += k.canvas.GetPixel(x, y) == c;
    return n;
  }
};

TEST_F(Pointer, LineDragDrawsTheLineAndLeavesNoRubberBand) {
  Drag({{10, 10}, {40, 80}, {60, 30}, {100, 10}});
  // A horizontal line from x 10 to 99 (the end point is left out).
  EXPECT_EQ(CountColor(kBlack), 90);
  EXPECT_EQ(k.canvas.GetPixel(10, 10), kBlack);
  EXPECT_EQ(k.canvas.GetPixel(99, 10), kBlack);
  EXPECT_EQ(k.canvas.GetPixel(100, 10), kWhite);
  // The two counts fill the whole canvas, so no band pixel of a third colour is left from the
  // moves through (40, 80) and (60, 30).
  EXPECT_EQ(CountColor(kWhite) + CountColor(kBlack), 256 * 256);
  EXPECT_FALSE(app.tools.drag.Drawing);
  EXPECT_EQ(k.Status(2), "x=100 y=10 w=90 h=0");
  app.MouseMove(0, 7, 8);
  EXPECT_EQ(k.Status(2), "x=7 y=8");
}

TEST_F(Pointer, RubberBandRestoresThePixelsUnderIt) {
  // Red is x and green is y, so no two pixels are alike and a band put back with a wrong or
  // shifted colour shows up.
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) k.canvas.SetPixel(x, y, gdi::RGB(x, y, (x * y) & 255));
  const gdi::Bitmap before = k.canvas;
  for (const char* tool : {"line", "snapshot"}) {
    k.dc.pen.color = gdi::RGB(200, 30, 90);
    app.tools.DrawMode = tool;
    app.MouseDown(MouseButton::Left, ssLeft, 20, 30);
    app.MouseMove(ssLeft, 120, 70);
    EXPECT_FALSE(k.canvas == before) << tool;
    app.MouseMove(ssLeft, 60, 200);
    app.MouseMove(ssLeft, 20, 30);  // back onto the start: nothing drawn
    EXPECT_TRUE(k.canvas == before) << tool;
    app.MouseMove(ssLeft, 250, 5);
    app.MouseMove(ssLeft, 20, 30);
    EXPECT_TRUE(k.canvas == before) << tool;
    // The copy in before was taken once, so the second tool's comparisons also need this
    // zero-length release of the line to leave no pixel.
    app.MouseUp(MouseButton::Left, 0, 20, 30);
    EXPECT_EQ(k.dc.rop2, gdi::R2_COPYPEN);
  }
}

TEST_F(Pointer, RubberBandRepaintsOnlyWhatItTouched) {
  app.MouseDown(MouseButton::Left, ssLeft, 10, 10);
  app.MouseMove(ssLeft, 20, 15);
  // From here on only the second move counts: it has to erase the band to (20, 15) and draw the
  // one to (30, 12).
  view.repaints.clear();
  app.MouseMove(ssLeft, 30, 12);
  ASSERT_FALSE(view.repaints.empty());
  gdi::Rect all = view.repaints[0];
  long long area = 0;
  for (const gdi::Rect& r : view.repaints) {
    all = gdi::Rect{std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                    std::max(all.bottom, r.bottom)};
    // Overlapping pieces count twice, so repainting the same place over and over also breaks the
    // limit of 800.
    area += (long long)r.Width() * r.Height();
  }
  EXPECT_LE(all.left, 10);
  EXPECT_LE(all.top, 10);
  // One past x 30, the far end of the new band; the bottom bound of 16 is one past row 15, where
  // the old band ended.
  EXPECT_GE(all.right, 31);
  EXPECT_GE(all.bottom, 16);
  EXPECT_LT(area, 40 * 20);
  EXPECT_EQ(view.replaced, 0);
}

TEST_F(Pointer, RepaintedPiecesCoverEveryChangedPixel) {
  // A fixed seed keeps failures repeatable. The unsigned product may wrap, and the shift drops the
  // low bits, which vary least in such a generator.
  std::uint32_t seed = 12345;
  auto next = [&](int n) {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 8) % unsigned(n));
  };
  for (int round = 0; round < 60; ++round) {
    // Set afresh each round because finishing a "snapshot" drag clears the tool.
    app.tools.DrawMode = round % 3 == 0 ? "snapshot" : "line";
    k.dc.pen.width = 1 + next(7);
    app.MouseDown(MouseButton::Left, ssLeft, next(400) - 70, next(400) - 70);
    for (int move = 0; move < 4; ++move) {
      const gdi::Bitmap before = k.canvas;
      view.repaints.clear();
      // About half the moves go up to 2,000,000 pixels sideways, so the pieces must also be right
      // for bands cut off far outside the canvas.
      int x = next(2) ? next(400) - 70 : next(4000000) - 2000000, y = next(400) - 70;
      app.MouseMove(ssLeft, x, y);
      for (int py = 0; py < 256; ++py)
        for (int px = 0; px < 256; ++px) {
          if (k.canvas.GetPixel(px, py) == before.GetPixel(px, py)) continue;
          bool covered = false;
          for (const gdi::Rect& r : view.repaints) covered = covered || r.Contains(px, py);
          ASSERT_TRUE(covered) << "round " << round << " pixel " << px << "," << py;
        }
    }
    app.MouseUp(MouseButton::Left, 0, app.tools.drag.LastX, app.tools.drag.LastY);
  }
}

TEST_F(Pointer, LongRubberBandsRepaintLittleOfTheCanvas) {
  host.answers = {"1000", "1000"};
  app.Run("&File > &New");
  for (const char* tool : {"line", "snapshot"}) {
    app.tools.DrawMode = tool;
    app.MouseDown(MouseButton::Left, ssLeft, 0, 0);
    view.repaints.clear();
    app.MouseMove(ssLeft, 999, 999);
    long long area = 0;
    for (const gdi::Rect& r : view.repaints) area += (long long)r.Width() * r.Height();
    // The box round this diagonal is the whole canvas of 1,000,000 pixels, so a single bounding
    // rectangle fails; the band has to be reported in pieces below 200,000 in all.
    EXPECT_LT(area, 1000 * 1000 / 5) << tool;
    app.MouseUp(MouseButton::Left, 0, 999, 999);
  }
}

TEST_F(Pointer, ThreeLinesAndThreeUndosGiveTheWhiteStart) {
  const gdi::Bitmap start = k.canvas;
  Drag({{10, 10}, {200, 10}});
  Drag({{10, 20}, {200, 20}});
  Drag({{10, 30}, {200, 30}});
  EXPECT_EQ(CountColor(kBlack), 3 * 190);
  // Each press stores the canvas before its own line, so the undos show two lines, one, none, and
  // then the start image.
  const int expectBlack[] = {2 * 190, 190, 0, 0};
  for (int n : expectBlack) {
    k.goUndoClick();
    EXPECT_EQ(CountColor(kBlack), n);
  }
  EXPECT_TRUE(k.canvas == start);  // slot 1 holds the start image too
}

TEST_F(Pointer, ElevenDragsOverwriteTheFirstPush) {
  // Drag i draws a line in row i; the press before it pushes the canvas
  // with rows 0 .. i - 1.
  for (int i = 0; i < 11; ++i) Drag({{0, i}, {50, i}});
  for (int back = 1; back <= 10; ++back) {
    k.goUndoClick();
    // Press i stores i lines of 50 pixels. The first undo gives press 10's image, 500 pixels, and
    // the tenth gives press 1's, 50; the blank image of press 0 is gone.
    EXPECT_EQ(CountColor(kBlack), 50 * (11 - back)) << back;
  }
  k.goUndoClick();  // wraps to the newest slot
  EXPECT_EQ(CountColor(kBlack), 50 * 10);
}

TEST_F(Pointer, UndoAfterAnImageCommandGoesBackBeforeTheLastPress) {
  Drag({{10, 10}, {100, 10}});
  const gdi::Bitmap beforePress = k.canvas;
  Drag({{10, 50}, {100, 50}});
  app.Run("Size Spin > Up");
  EXPECT_EQ(k.canvas.Width(), 320);
  k.goUndoClick();
  // One undo takes back both the resize and the second line.
  EXPECT_TRUE(k.canvas == beforePress);
}

TEST_F(Pointer, PressesStoreUndoImagesWhateverTheTool) {
  const struct {
    const char* tool;
    int pushes;
  } cases[] = {{"line", 2}, {"", 2}, {"snapshot", 1}};
  // "snapshot" gets a single press because its release clears the tool.
  for (const auto& c : cases) {
    app.tools.DrawMode = c.tool;
    int before = k.UndoIndex;
    for (int i = 0; i < c.pushes; ++i) {
      app.MouseDown(MouseButton::Left, ssLeft, 5, 5);
      app.MouseUp(MouseButton::Left, 0, 5, 5);
    }
    // The index runs from 1 to 10 and wraps: from 9, two pushes give (9 - 1 + 2) % 10 + 1 = 1.
    EXPECT_EQ((before - 1 + c.pushes) % 10 + 1, k.UndoIndex) << c.tool;
  }
  // Right clicks and Ctrl+Alt presses store none.
  int before = k.UndoIndex;
  app.MouseDown(MouseButton::Right, ssRight, 5, 5);
  app.MouseDown(MouseButton::Left, ssLeft | ssCtrl | ssAlt, 5, 5);
  EXPECT_EQ(k.UndoIndex, before);
}

TEST_F(Pointer, RangeIsStoredAsDragged) {
  const struct {
    gdi::Point from, to;
  } cases[] = {{{200, 150}, {20, 10}}, {{5, 100}, {90, 3}}, {{7, 7}, {7, 7}}, {{-30, 10}, {300, 400}}};
  for (const auto& c : cases) {
    const gdi::Bitmap before = k.canvas;
    // A width and brush unlike the band's own needs, so that settings not put back after the drag
    // are noticed.
    k.dc.pen.width = 5;
    k.SetBrushColor(gdi::RGB(10, 20, 30));
    app.tools.DrawMode = "snapshot";
    Drag({c.from, {100, 100}, c.to});
    // The corners are not sorted: the first case keeps left 200 and right 20.
    EXPECT_EQ(k.RangeRect, (gdi::Rect{c.from.x, c.from.y, c.to.x, c.to.y}));
    EXPECT_EQ(app.tools.DrawMode, "");
    EXPECT_TRUE(k.canvas == before);
    EXPECT_EQ(k.dc.pen.width, 5);
    EXPECT_EQ(k.dc.pen.style, gdi::PenStyle::Solid);
    EXPECT_EQ(k.dc.brush.style, gdi::BrushStyle::Solid);
  }
  // With no tool, a drag still shows its size and draws nothing.
  const gdi::Bitmap before = k.canvas;
  app.MouseDown(MouseButton::Left, ssLeft, 10, 10);
  app.MouseMove(ssLeft, 13, 5);
  EXPECT_EQ(k.Status(2), "x=13 y=5 w=3 h=5");
  app.MouseUp(MouseButton::Left, 0, 13, 5);
  EXPECT_TRUE(k.canvas == before);
}

TEST_F(Pointer, CtrlShiftPressJumpsToTheAnchorOfTheLastRightClick) {
  app.MouseDown(MouseButton::Right, ssRight, 33, 44);
  EXPECT_EQ(app.tools.AnchorX, 33);
  EXPECT_EQ(app.tools.AnchorY, 44);
  app.MouseDown(MouseButton::Left, ssLeft | ssCtrl | ssShift, 100, 100);
  ASSERT_EQ(view.pointerMoves.size(), 1u);
  EXPECT_EQ(view.pointerMoves[0], (gdi::Point{33, 44}));
  app.MouseMove(ssLeft, 33, 100);
  app.MouseUp(MouseButton::Left, 0, 33, 100);
  EXPECT_EQ(k.canvas.GetPixel(33, 44), kBlack);
  EXPECT_EQ(k.canvas.GetPixel(33, 99), kBlack);
  // The line runs from the anchor's y 44 to 99, 56 pixels, and not from the pressed point (100,
  // 100).
  EXPECT_EQ(CountColor(kBlack), 56);
}

TEST_F(Pointer, CtrlAltPassesThePointToTheScriptAndLeavesTheStatus) {
  std::vector<gdi::Point> inserted;
  app.tools.insertCoordinates = [&](int x, int y) { inserted.push_back({x, y}); };
  app.MouseMove(0, 1, 2);
  app.MouseDown(MouseButton::Left, ssLeft | ssCtrl | ssAlt, 9, 8);
  app.MouseMove(ssCtrl | ssAlt, 50, 60);
  // Still the text of the plain move to (1, 2), although CurX below has followed the pointer.
  EXPECT_EQ(k.Status(2), "x=1 y=2");
  EXPECT_EQ(app.tools.drag.CurX, 50);
  EXPECT_FALSE(app.tools.drag.Drawing);
  ASSERT_EQ(inserted.size(), 1u);
  EXPECT_EQ(inserted[0], (gdi::Point{9, 8}));
}

TEST_F(Pointer, NotXorPenLeavesTheLastRubberBandAsTheFigure) {
  k.dc.rop2 = gdi::R2_NOTXORPEN;
  Drag({{10, 10}, {50, 10}});
  // With this mode black on white gives black, and a second pass gives white again. A figure drawn
  // over the last band at release would wipe it out, so 40 pixels mean it was left alone.
  EXPECT_EQ(CountColor(kBlack), 40);
  EXPECT_EQ(k.dc.rop2, gdi::R2_NOTXORPEN);
}

TEST_F(Pointer, FinishedMultiClickToolsRestartAtThePress) {
  const struct {
    const char* done;
    const char* first;
  } cases[] = {{"chord3", "chord"}, {"pie3", "pie"}, {"arc3", "arc"}, {"bezier3", "bezier"},
               {"skewrect2", "skewrect"}, {"triangle2", "triangle"}, {"cube2", "cube"}, {"chord1", "chord1"}};
  // The last pair is a tool still between its clicks, which a press must not restart.
  for (const auto& c : cases) {
    app.tools.DrawMode = c.done;
    app.MouseDown(MouseButton::Left, ssLeft, 1, 1);
    EXPECT_EQ(app.tools.DrawMode, c.first);
  }
}

TEST_F(Pointer, PointsFarOutsideTheCanvasAreClipped) {
  // Two such points lie 4,000,000,000 apart, more than a 32-bit int holds, so differences need
  // wider arithmetic.
  const int big = 2000000000;
  for (const char* tool : {"line", "snapshot"}) {
    app.tools.DrawMode = tool;
    Drag({{-big, -big}, {big, 100}, {-big, 100}, {big, big}});
    app.MouseMove(0, -big, big);
  }
  EXPECT_EQ(k.RangeRect, (gdi::Rect{-big, -big, big, big}));
  // The line from (-big, -big) to (big, big) crossed the canvas.
  EXPECT_EQ(k.canvas.GetPixel(128, 128), kBlack);
  EXPECT_EQ(k.Status(2), "x=-2000000000 y=2000000000");
}

}  // namespace
}  // namespace kolvi
