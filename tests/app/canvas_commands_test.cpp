/*
 * Runs menu commands and document helpers on a complete App and checks the canvas, drawing state,
 * clip image and undo slots afterwards. A scripted host replaces the dialogs: a test queues
 * answers before a command, then reads back the prompts and messages it caused. Each test starts
 * from a fresh App that has gone through FormShow. RangeRect is read in two ways here: the sizing
 * commands leave right and bottom one past the canvas, while the clip helpers count both edges as
 * inside.
 */
#include <gtest/gtest.h>

#include "fake_host.h"
#include "app/app.h"

namespace kolvi {
namespace {

constexpr gdi::Color kWhite = gdi::RGB(255, 255, 255);

bool AllWhite(const gdi::Bitmap& b) {
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.GetPixel(x, y) != kWhite) return false;
  return true;
}

// Up to 256 x 256 every pixel gets its own colour, so a copied pixel tells where it came from;
// blue 7 keeps them all from being white.
void Paint(gdi::Bitmap& b) {
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) b.SetPixel(x, y, gdi::RGB(x & 255, y & 255, 7));
}

class Commands : public ::testing::Test {
 protected:
  // Keep this order: members are built top down, app takes host and k refers into app.
  test::FakeHost host;
  App app{host, DataPaths{}};
  Kolvi& k = app.doc;
  void SetUp() override { app.FormShow(); }
};

TEST_F(Commands, StartsWithTheDefaults) {
  EXPECT_EQ(k.canvas.Width(), 256);
  EXPECT_EQ(k.canvas.Height(), 256);
  EXPECT_TRUE(AllWhite(k.canvas));
  EXPECT_EQ(k.dc.pen.color, gdi::RGB(0, 0, 0));
  EXPECT_EQ(k.dc.pen.width, 1);
  EXPECT_EQ(k.dc.rop2, gdi::R2_COPYPEN);
  EXPECT_EQ(k.dc.brush.style, gdi::BrushStyle::Clear);
  EXPECT_EQ(k.dc.brush.color, kWhite);
  EXPECT_EQ(k.dc.font.face, "Arial");
  EXPECT_EQ(app.tools.DrawMode, "line");
  EXPECT_EQ(k.RangeRect, (gdi::Rect{0, 0, 0, 0}));
  EXPECT_EQ(k.UndoIndex, 2);  // FormShow pushed slot 1
  EXPECT_EQ(k.UndoImages[1].Width(), 250);
  EXPECT_EQ(k.Status(1), "Pen=Copy");
  EXPECT_EQ(app.tools.Timer1.Interval(), 60);
  EXPECT_FALSE(app.tools.Timer1.Enabled());
}

TEST_F(Commands, NewAsksHeightThenWidth) {
  const struct {
    const char* name;
    std::optional<std::string> h, w;
    int expectW, expectH;
  } cases[] = {
      {"typed", "50", "80", 80, 50},
      {"not a number gives 100", "abc", "", 100, 100},
      {"cancel gives the default", std::nullopt, "30", 30, 100},
  };
  for (const auto& c : cases) {
    host.asked.clear();
    host.answers = {c.h, c.w};
    k.dc.brush.style = gdi::BrushStyle::Clear;
    Paint(k.canvas);
    k.SetStatus(0, "old.bmp");
    app.Run("&File > &New");
    ASSERT_EQ(host.asked.size(), 2u) << c.name;
    EXPECT_EQ(host.asked[0].title, "Kolvi");
    EXPECT_EQ(host.asked[0].prompt, "Image height:");
    EXPECT_EQ(host.asked[0].defaultText, "100");
    EXPECT_EQ(host.asked[1].prompt, "Image width:");
    EXPECT_EQ(k.canvas.Width(), c.expectW) << c.name;
    EXPECT_EQ(k.canvas.Height(), c.expectH) << c.name;
    EXPECT_TRUE(AllWhite(k.canvas)) << c.name;  // also with a Clear brush
    EXPECT_EQ(k.dc.brush.color, kWhite);
    EXPECT_EQ(k.Status(0), "");
    for (const auto& u : k.UndoImages) EXPECT_EQ(u.Width(), c.expectW);
  }
  // A cancel or text that is no number falls back to a default silently, whereas a size outside
  // the limits brings a message in the next test.
  EXPECT_TRUE(host.messages.empty());
}

// Covers zero, a negative width, one very long side, 10000 x 10000 with its hundred million
// pixels, and the lowest 32-bit int, whose negation overflows.
TEST_F(Commands, SizesOutsideTheLimitsAreRefusedAndChangeNothing) {
  const struct {
    const char* h;
    const char* w;
  } bad[] = {{"0", "10"}, {"10", "-5"}, {"100000", "10"}, {"10000", "10000"}, {"-2147483648", "1"}};
  Paint(k.canvas);
  gdi::Bitmap before = k.canvas;
  gdi::Rect range{1, 2, 3, 4};
  k.RangeRect = range;
  for (const auto& c : bad) {
    host.messages.clear();
    host.answers = {c.h, c.w};
    app.Run("&File > &New");
    EXPECT_EQ(host.messages.size(), 1u) << c.h << " x " << c.w;
    host.answers = {c.h, c.w};
    app.Run("&Image > Resize > Canvas...");
    EXPECT_EQ(host.messages.size(), 2u) << c.h << " x " << c.w;
    EXPECT_TRUE(k.canvas == before);
    EXPECT_EQ(k.RangeRect, range);
    // A successful New gives every slot the new width, so slot 5 still being 250 wide shows that
    // the refused commands left it alone.
    EXPECT_EQ(k.UndoImages[5].Width(), 250);
  }
}

TEST_F(Commands, NewBannerKeepsTheTopLeftOfThePicture) {
  Paint(k.canvas);
  gdi::Bitmap old = k.canvas;
  app.Run("&File > New &Banner");
  ASSERT_EQ(k.canvas.Width(), 468);
  ASSERT_EQ(k.canvas.Height(), 60);
  // The old 256 x 256 and the new 468 x 60 canvas share columns 0 to 255 and rows 0 to 59, so
  // (255, 59) is the last kept pixel and column 256 the first new one.
  EXPECT_EQ(k.canvas.GetPixel(255, 59), old.GetPixel(255, 59));
  EXPECT_EQ(k.canvas.GetPixel(10, 3), old.GetPixel(10, 3));
  EXPECT_EQ(k.canvas.GetPixel(256, 0), kWhite);
  EXPECT_EQ(k.canvas.GetPixel(467, 59), kWhite);
  EXPECT_EQ(k.RangeRect, (gdi::Rect{0, 0, 468, 60}));
  EXPECT_EQ(k.dc.brush.color, kWhite);
  EXPECT_EQ(k.dc.brush.style, gdi::BrushStyle::Solid);
  for (const auto& u : k.UndoImages) EXPECT_EQ(u.Height(), 60);
}

TEST_F(Commands, CanvasResizeStartsFromTheCurrentSize) {
  Paint(k.canvas);
  gdi::Bitmap old = k.canvas;
  // "x" is no number, so the width falls back to the offered 256; only the height grows, with row
  // 255 the last kept and row 256 the first new.
  host.answers = {"300", "x"};
  app.Run("&Image > Resize > Canvas...");
  ASSERT_EQ(host.asked.size(), 2u);
  EXPECT_EQ(host.asked[0].prompt, "Enter height:");
  EXPECT_EQ(host.asked[0].defaultText, "256");
  EXPECT_EQ(host.asked[1].prompt, "Enter width:");
  EXPECT_EQ(host.asked[1].defaultText, "256");
  EXPECT_EQ(k.canvas.Width(), 256);
  EXPECT_EQ(k.canvas.Height(), 300);
  EXPECT_EQ(k.canvas.GetPixel(200, 255), old.GetPixel(200, 255));
  EXPECT_EQ(k.canvas.GetPixel(200, 256), kWhite);
  EXPECT_EQ(k.RangeRect, (gdi::Rect{0, 0, 256, 300}));
  EXPECT_EQ(k.UndoImages[0].Height(), 300);
}

TEST_F(Commands, ClearImagePaintsWhiteAndLeavesAClearBrush) {
  Paint(k.canvas);
  k.dc.pen.style = gdi::PenStyle::Dash;
  // Pen style, brush colour and range all differ from the values expected below, so the command
  // itself has to set them.
  k.SetBrushColor(gdi::RGB(1, 2, 3));
  app.Run("Clear Image");
  EXPECT_TRUE(AllWhite(k.canvas));
  EXPECT_EQ(k.dc.brush.style, gdi::BrushStyle::Clear);
  EXPECT_EQ(k.dc.brush.color, kWhite);
  EXPECT_EQ(k.dc.pen.style, gdi::PenStyle::Solid);
  EXPECT_EQ(k.RangeRect, (gdi::Rect{0, 0, 256, 256}));
}

TEST_F(Commands, PixelFormatConvertsTheCanvas) {
  Paint(k.canvas);
  for (int bpp : {4, 8, 24}) {
    PixelFormatClick(k, app.shell, bpp);
    EXPECT_EQ(k.canvas.Bpp(), bpp);
    EXPECT_EQ(app.shell.pixelFormat, bpp);
  }
  k.PushImage();
  PixelFormatClick(k, app.shell, 4);
  k.goUndoClick();
  EXPECT_EQ(k.canvas.Bpp(), 24);  // the slot keeps the format it was pushed with
}

TEST_F(Commands, UndoRingWrapsAndHasNoRedo) {
  // Ten pushes of numbered canvases fill every slot; the ring then walks
  // back through them and wraps from the oldest to the newest.
  for (int i = 0; i < 10; ++i) {
    k.canvas.Fill(gdi::RGB(i, 0, 0));
    k.PushImage();
  }
  // This 99 is never pushed: the first undo replaces it with 9, and the eleventh wraps to 9 again
  // instead of bringing 99 back.
  k.canvas.Fill(gdi::RGB(99, 0, 0));
  for (int i = 9; i >= 0; --i) {
    k.goUndoClick();
    EXPECT_EQ(k.canvas.GetPixel(0, 0), gdi::RGB(i, 0, 0));
  }
  k.goUndoClick();
  EXPECT_EQ(k.canvas.GetPixel(0, 0), gdi::RGB(9, 0, 0));
  // A push after undo overwrites the slot the last undo restored.
  k.canvas.Fill(gdi::RGB(50, 0, 0));
  k.PushImage();
  k.goUndoClick();
  EXPECT_EQ(k.canvas.GetPixel(0, 0), gdi::RGB(50, 0, 0));
}

TEST_F(Commands, ClipHelpersCopyTheRangeOneToOne) {
  Paint(k.canvas);
  k.GrabCanvas();
  EXPECT_EQ(k.RangeRect, (gdi::Rect{0, 0, 255, 255}));
  EXPECT_TRUE(k.ClipImage == k.canvas);
  // A range dragged right to left, partly outside the canvas: the part
  // outside stays white.
  k.RangeRect = gdi::Rect{258, 20, 250, 10};
  // Both edges count, so the clip is 258 - 250 + 1 = 9 wide and 20 - 10 + 1 = 11 high. Clip column
  // 5 is canvas column 255, the last one; column 6 would be 256 and stays white.
  k.RangeClip();
  ASSERT_EQ(k.ClipImage.Width(), 9);
  ASSERT_EQ(k.ClipImage.Height(), 11);
  EXPECT_EQ(k.ClipImage.GetPixel(0, 0), k.canvas.GetPixel(250, 10));
  EXPECT_EQ(k.ClipImage.GetPixel(5, 10), k.canvas.GetPixel(255, 20));
  EXPECT_EQ(k.ClipImage.GetPixel(6, 10), kWhite);
  EXPECT_EQ(k.RangeRect, (gdi::Rect{258, 20, 250, 10}));
  // clipmirror: the bottom half becomes the top half upside down.
  k.clipmirror();
  // Of the 11 rows, row r in the lower half takes row 10 - r: row 10 shows canvas row 10, row 6
  // shows row 14, and the middle row 5 keeps row 15.
  EXPECT_EQ(k.ClipImage.GetPixel(2, 10), k.canvas.GetPixel(252, 10));
  EXPECT_EQ(k.ClipImage.GetPixel(2, 6), k.canvas.GetPixel(252, 14));
  EXPECT_EQ(k.ClipImage.GetPixel(2, 5), k.canvas.GetPixel(252, 15));
  // pasteclip draws it back at the range's top-left.
  k.ClipImage.Fill(gdi::RGB(9, 9, 9));
  // The range spans only 6 x 6 pixels, but the clip is drawn at its own 9 x 11, so (8, 10) is its
  // last pixel and column 9 keeps the old picture.
  k.RangeRect = gdi::Rect{5, 5, 0, 0};
  k.pasteclip();
  EXPECT_EQ(k.canvas.GetPixel(0, 0), gdi::RGB(9, 9, 9));
  EXPECT_EQ(k.canvas.GetPixel(8, 10), gdi::RGB(9, 9, 9));
  EXPECT_EQ(k.canvas.GetPixel(9, 0), gdi::RGB(9, 0, 7));
  // A 4-bit canvas is copied as 24 bits.
  PixelFormatClick(k, app.shell, 4);
  k.GrabCanvas();
  EXPECT_EQ(k.ClipImage.Bpp(), 24);
  EXPECT_EQ(k.ClipImage.GetPixel(0, 0), k.canvas.GetPixel(0, 0));
  // copyclip alone after the range changed: the clip image takes the new
  // range's size and holds all of it.
  k.RangeRect = gdi::Rect{7, 5, 3, 4};
  // 7 - 3 + 1 = 5 wide and 5 - 4 + 1 = 2 high.
  k.copyclip();
  ASSERT_EQ(k.ClipImage.Width(), 5);
  ASSERT_EQ(k.ClipImage.Height(), 2);
  EXPECT_EQ(k.ClipImage.GetPixel(4, 1), k.canvas.GetPixel(7, 5));
  // A range too large for a clip image is refused.
  host.messages.clear();
  // The width is 4000000001, more than a 32-bit int holds, so measuring it in int would overflow
  // before a limit could refuse it.
  k.RangeRect = gdi::Rect{-2000000000, 0, 2000000000, 5};
  k.RangeClip();
  EXPECT_EQ(host.messages.size(), 1u);
}

TEST_F(Commands, CopyclipCombinesTheRangeByTheClipCopyMode) {
  // The range is the source and c the destination. The two give a different result in each mode:
  // 35C60F copied, 3A365A inverted, 05C005 for merge copy and CFF9F5 for merge paint, written as
  // red, green, blue.
  const gdi::Color range = gdi::RGB(0x35, 0xC6, 0x0F), c = gdi::RGB(0x0F, 0xF0, 0x55);
  const struct {
    const char* name;
    std::uint32_t mode;
    gdi::Color expect;
  } cases[] = {
      {"source copy", gdi::SRCCOPY, range},
      {"source invert", gdi::SRCINVERT, (range ^ c) & 0xFFFFFF},
      {"merge copy", gdi::MERGECOPY, range & c},
      {"merge paint", gdi::MERGEPAINT, (~range | c) & 0xFFFFFF},
  };
  k.canvas.Fill(range);
  for (const auto& t : cases) {
    k.RangeRect = gdi::Rect{10, 10, 19, 14};
    k.ClipCopyMode = t.mode;
    k.setclip(c);
    k.copyclip();
    ASSERT_EQ(k.ClipImage.Width(), 10) << t.name;
    ASSERT_EQ(k.ClipImage.Height(), 5) << t.name;
    EXPECT_EQ(k.ClipImage.GetPixel(0, 0), t.expect) << t.name;
    EXPECT_EQ(k.ClipImage.GetPixel(9, 4), t.expect) << t.name;
    EXPECT_EQ(k.ClipImage.Bpp(), 24);
  }
  // pasteclip draws through the canvas copy mode.
  k.RangeRect = gdi::Rect{0, 0, 9, 4};
  // ClipCopyMode is still MERGEPAINT from the last case, yet RangeClip takes a plain copy:
  // inverting the canvas with it gives 0, as a colour XOR itself does.
  k.RangeClip();
  k.copyMode = gdi::SRCINVERT;
  k.pasteclip();
  EXPECT_EQ(k.canvas.GetPixel(0, 0), gdi::RGB(0, 0, 0));
  EXPECT_EQ(k.canvas.GetPixel(10, 0), range);
}

}  // namespace
}  // namespace kolvi
