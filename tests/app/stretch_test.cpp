/*
 * Checks SmoothStretch against values worked out by hand, then the two ways a user resizes the
 * canvas: the size spin and dragging in the scroll box. The canvas tests run menu commands and
 * pointer handlers on an App with a fake host, which supplies dialog answers and collects
 * messages. A drag depends on order: pointer-down with Ctrl or Shift starts it, moves resize the
 * canvas, and pointer-up ends it.
 */
#include <gtest/gtest.h>

#include "fake_host.h"
#include "app/app.h"
#include "gdi/smooth_stretch.h"

namespace kolvi {
namespace {

// Takes the values row by row; the list must hold at least w * h of them, as the iterator isn't
// checked against its end.
gdi::Bitmap Gray(int w, int h, std::initializer_list<int> values) {
  gdi::Bitmap b(w, h, 24);
  auto it = values.begin();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x, ++it) b.SetPixel(x, y, gdi::RGB(*it, *it, *it));
  return b;
}

// Reads back in the order Gray() writes. Red alone is enough for grey pictures, whose channels are
// equal.
std::vector<int> Reds(const gdi::Bitmap& b) {
  std::vector<int> v;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) v.push_back(gdi::GetRValue(b.GetPixel(x, y)));
  return v;
}

// The step is (source size - 1) / target size, so the last source pixel is approached but not
// reached. Shrinking 3 to 2 steps by exactly one pixel and gives 10 and 20, never 30.
TEST(SmoothStretch, MatchesHandComputedFixedPoint) {
  struct Case {
    const char* name;
    gdi::Bitmap src;
    int tw, th;
    std::vector<int> expect;
  } cases[] = {
      // xstep = 32768 / 4: weights 0, 1/4, 1/2, 3/4 of the right pixel, truncated.
      {"one row widened", Gray(2, 1, {0, 255}), 4, 1, {0, 63, 127, 191}},
      // Same size still samples half way: (0 + 100) / 2, (0 + 200) / 2, the mean of four.
      {"2x2 onto 2x2", Gray(2, 2, {0, 100, 200, 40}), 2, 2, {0, 50, 100, 85}},
      {"one pixel everywhere", Gray(1, 1, {77}), 3, 2, {77, 77, 77, 77, 77, 77}},
      {"one column", Gray(1, 2, {0, 200}), 1, 2, {0, 100}},
      {"shrink", Gray(3, 1, {10, 20, 30}), 2, 1, {10, 20}},
  };
  for (Case& c : cases) {
    gdi::Bitmap t(c.tw, c.th, 24);
    SmoothStretch(c.src, t);
    EXPECT_EQ(Reds(t), c.expect) << c.name;
  }
}

TEST(SmoothStretch, ChannelsStayApartAndPaletteSourcesAreRead) {
  gdi::Bitmap src(2, 1, 24);
  src.SetPixel(0, 0, gdi::RGB(255, 0, 0));
  src.SetPixel(1, 0, gdi::RGB(0, 0, 255));
  gdi::Bitmap t(2, 1, 24);
  SmoothStretch(src, t);
  // Halfway between red and blue: 255 / 2 truncates to 127 in both channels, and green stays 0.
  EXPECT_EQ(t.GetPixel(1, 0), gdi::RGB(127, 0, 127));
  gdi::Bitmap pal = src;
  // Just the source becomes a palette bitmap; the target t8 keeps 24 bits.
  pal.Convert(8);
  gdi::Bitmap t8(2, 1, 24);
  SmoothStretch(pal, t8);
  EXPECT_EQ(t8.GetPixel(0, 0), gdi::RGB(255, 0, 0));
}

class CanvasStretch : public ::testing::Test {
 protected:
  test::FakeHost host;
  App app{host, DataPaths{}};
  Kolvi& k = app.doc;
  void SetUp() override { app.FormShow(); }
  void Canvas(int w, int h) {
    // The height comes first in the list, the width second.
    host.answers = {std::to_string(h), std::to_string(w)};
    app.Run("&File > &New");
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) k.canvas.SetPixel(x, y, gdi::RGB(x * 2, y * 2, 100));
  }
};

TEST_F(CanvasStretch, SizeSpinScalesTheControlAndGrabsTheCanvas) {
  const struct {
    bool up;
    int w, h;
  } steps[] = {{true, 125, 125}, {false, 88, 88}, {false, 62, 62}, {true, 78, 78}};
  Canvas(100, 100);
  for (const auto& s : steps) {
    // Taken before the command, because RangeRect is expected to span the old size, with inclusive
    // right and bottom edges.
    int oldW = k.canvas.Width(), oldH = k.canvas.Height();
    if (s.up) app.Run("Size Spin > Up"); else app.Run("Size Spin > Down");
    EXPECT_EQ(k.canvas.Width(), s.w);
    EXPECT_EQ(k.canvas.Height(), s.h);
    EXPECT_EQ(k.mypaint.width, s.w);
    EXPECT_FALSE(k.mypaint.autoSize);
    EXPECT_TRUE(k.mypaint.stretch);
    EXPECT_EQ(k.RangeRect, (gdi::Rect{0, 0, oldW - 1, oldH - 1}));
  }
  Canvas(100, 100);
  app.Run("Size Spin > Down");
  EXPECT_EQ(k.canvas.Width(), 70);
  EXPECT_EQ(k.canvas.Height(), 70);
  // Up then down does not give the pixels back.
  Canvas(100, 100);
  gdi::Bitmap before = k.canvas;
  app.Run("Size Spin > Up");
  app.Run("Size Spin > Down");
  EXPECT_EQ(k.canvas.Width(), 88);
  Canvas(80, 80);
  before = k.canvas;
  app.Run("Size Spin > Up");
  app.Run("Size Spin > Down");
  // 80 * 1.25 = 100, and 100 * 0.7 = 70, so the two commands don't undo each other.
  ASSERT_EQ(k.canvas.Width(), 70);
  EXPECT_FALSE(k.canvas == before);
}

TEST_F(CanvasStretch, ShiftDragKeepsTheProportionsTakenAtPointerDown) {
  Canvas(200, 100);
  app.ScrollBoxDown(MouseButton::Left, ssShift | ssLeft, 250, 120);
  // The new width is the pointer's x less 3, wherever the drag began. With Shift the height
  // follows from the width, 400 * 100 / 200 = 200, and the pointer's y is ignored.
  app.ScrollBoxMove(ssShift | ssLeft, 403, 10);
  EXPECT_EQ(k.canvas.Width(), 400);
  EXPECT_EQ(k.canvas.Height(), 200);
  EXPECT_EQ(k.Status(3), "W=400  H=200");
  app.ScrollBoxMove(ssShift | ssLeft, 104, 999);
  EXPECT_EQ(k.canvas.Width(), 101);
  EXPECT_EQ(k.canvas.Height(), 50);  // round(100 / 200 * 101) = round(50.5), ties to even
  // Each step resamples the copy taken at pointer-down, not the last result.
  gdi::Bitmap direct(101, 50, 24);
  SmoothStretch(k.ClipImage, direct);
  EXPECT_TRUE(k.canvas == direct);
  // The modifier is read at each move: with Ctrl, width and height follow the pointer separately,
  // 53 - 3 and 33 - 3.
  app.ScrollBoxMove(ssCtrl | ssLeft, 53, 33);
  EXPECT_EQ(k.canvas.Width(), 50);
  EXPECT_EQ(k.canvas.Height(), 30);
  app.ScrollBoxUp(MouseButton::Left, 0, 53, 33);
  // After pointer-up a move with Ctrl held no longer resizes.
  app.ScrollBoxMove(ssCtrl | ssLeft, 300, 300);
  EXPECT_EQ(k.canvas.Width(), 50);
  // Without Ctrl or Shift nothing starts.
  app.ScrollBoxDown(MouseButton::Left, ssLeft, 100, 100);
  app.ScrollBoxMove(ssCtrl | ssLeft, 300, 300);
  EXPECT_EQ(k.canvas.Width(), 50);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(CanvasStretch, StretchBelowOnePixelIsRefusedOnce) {
  Canvas(40, 40);
  gdi::Bitmap before = k.canvas;
  app.ScrollBoxDown(MouseButton::Left, ssCtrl | ssLeft, 100, 100);
  // 3 - 3 gives a width of 0, which is refused with a message; the next move asks for -1 and must
  // not add a second one.
  app.ScrollBoxMove(ssCtrl | ssLeft, 3, 50);
  app.ScrollBoxMove(ssCtrl | ssLeft, 2, 50);
  EXPECT_EQ(host.messages.size(), 1u);
  EXPECT_TRUE(k.canvas == before);
  EXPECT_TRUE(k.mypaint.autoSize);
}

}  // namespace
}  // namespace kolvi
