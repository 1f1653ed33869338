// The paste tools, the floating range and the commands that choose them,
// on small pictures pixel by pixel.
#include <gtest/gtest.h>

#include "gdi/blit.h"
#include "gdi/region.h"
#include "shape_test_util.h"

namespace kolvi {
namespace {

using test::kBlack;
using test::kWhite;

constexpr gdi::Color kRed = gdi::RGB(255, 0, 0);

// A colour per pixel, never white or black.
gdi::Color Colour(int x, int y) { return gdi::RGB(10 + x, 20 + y, 99); }

class PasteTools : public test::ShapeTools {
 protected:
  void SetUp() override {
    ShapeTools::SetUp();
    ASSERT_TRUE(k.SetCanvasSize(160, 130));
    for (int y = 0; y < 130; ++y)
      for (int x = 0; x < 160; ++x) k.canvas.SetPixel(x, y, Colour(x, y));
    picture = k.canvas;
  }
  void Tool(const char* name) { app.tools.DrawMode = name; }
  gdi::Color At(int x, int y) const { return k.canvas.GetPixel(x, y); }
  // Pixels outside r that differ from the picture.
  int ChangedOutside(const gdi::Rect& r) const {
    return Count(k.canvas, [&](int x, int y, gdi::Color c) { return !r.Contains(x, y) && c != picture.GetPixel(x, y); });
  }
  gdi::Bitmap picture;
};

TEST_F(PasteTools, PasteCopiesTheRangeToTheReleasePointWhicheverWayItWasDragged) {
  for (const gdi::Rect range : {gdi::Rect{10, 10, 30, 20}, gdi::Rect{30, 20, 10, 10}, gdi::Rect{30, 10, 10, 20}}) {
    k.canvas = picture;
    k.RangeRect = range;
    Tool("paste");
    Click(100, 100);
    // The 20 x 10 area to (100, 100)-(120, 110).
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x) ASSERT_EQ(At(100 + x, 100 + y), Colour(10 + x, 10 + y)) << x << "," << y;
    EXPECT_EQ(ChangedOutside(gdi::Rect{100, 100, 120, 110}), 0);
    EXPECT_EQ(app.tools.DrawMode, "paste");  // each release pastes again
  }
  // Empty or without width or height: nothing.
  for (const gdi::Rect range : {gdi::Rect{0, 0, 0, 0}, gdi::Rect{10, 10, 10, 40}, gdi::Rect{10, 10, 40, 10}}) {
    k.canvas = picture;
    k.RangeRect = range;
    for (const char* tool : {"paste", "pastemask", "pastecolor", "pastecolorx", "transcopy", "rangemove"}) {
      Tool(tool);
      Drag({{50, 50}, {60, 60}});
      EXPECT_EQ(ChangedOutside(gdi::Rect{}), 0) << tool;
    }
  }
}

TEST_F(PasteTools, PasteWithShiftStampsAlongTheDragInTheCopyMode) {
  k.RangeRect = gdi::Rect{0, 0, 4, 4};
  Tool("paste");
  Press(50, 50, ssShift);
  Move(60, 50, ssShift);
  Move(70, 50);  // without Shift: no stamp
  Move(80, 50, ssShift);
  Release(90, 50);
  for (int x : {60, 80, 90}) EXPECT_EQ(At(x + 1, 51), Colour(1, 1)) << x;
  EXPECT_EQ(At(71, 51), picture.GetPixel(71, 51));
  // The copy mode applies: source invert.
  k.canvas = picture;
  k.copyMode = gdi::SRCINVERT;
  Click(100, 100);
  EXPECT_EQ(At(101, 102), Colour(1, 2) ^ Colour(101, 102));
  k.copyMode = gdi::SRCCOPY;
}

TEST_F(PasteTools, PasteCopiesOnlyTheRangesPartAsCopyingTheWholePictureDoes) {
  // The canvas drawn onto itself from a copy of the whole picture, as the
  // graphics layer does it, against the paste: ranges partly or wholly off
  // the picture, overlapping the target, operations with and without the
  // source, 8-bit pictures, and a clip region on the canvas.
  const struct {
    gdi::Rect range;
    int x, y;
    std::uint32_t mode;
    int bpp;
    bool clip;
  } cases[] = {
      {{10, 10, 30, 20}, 100, 100, gdi::SRCCOPY, 24, false},  {{-15, -5, 30, 20}, 20, 12, gdi::SRCCOPY, 24, false},
      {{140, 120, 190, 150}, 3, 4, gdi::SRCINVERT, 24, false}, {{40, 40, 90, 80}, 60, 55, gdi::SRCAND, 24, false},
      {{200, 10, 230, 40}, 10, 10, gdi::SRCCOPY, 24, false},  {{200, 10, 230, 40}, 10, 10, gdi::DSTINVERT, 24, false},
      {{5, 5, 60, 50}, -20, 90, gdi::SRCPAINT, 8, false},     {{-30, 100, 20, 140}, 120, -10, gdi::SRCCOPY, 8, true},
      {{30, 20, 80, 70}, 50, 40, gdi::PATINVERT, 24, true},   {{0, 0, 160, 130}, 7, 9, gdi::NOTSRCCOPY, 24, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.range.left << "," << c.range.top << " to " << c.x << "," << c.y);
    k.canvas = picture;
    k.canvas.Convert(c.bpp);
    k.copyMode = c.mode;
    k.RangeRect = c.range;
    gdi::Region clip = gdi::Region::FromRect(gdi::Rect{15, 10, 120, 100});
    k.dc.SelectClip(c.clip ? &clip : nullptr);
    k.RequireState();
    gdi::Bitmap want = k.canvas;
    {
      gdi::DC dc = k.dc;
      dc.SetTarget(&want);
      const gdi::Rect r = c.range;
      gdi::StretchDraw(dc, c.x, c.y, r.Width(), r.Height(), want, r.left, r.top, r.Width(), r.Height(), c.mode);
    }
    Tool("paste");
    Click(c.x, c.y);
    EXPECT_TRUE(k.canvas == want);
  }
  k.dc.SelectClip(nullptr);
  k.copyMode = gdi::SRCCOPY;
}

TEST_F(PasteTools, PasteMaskPaintsTheSecondColourInTheBackgroundAndTheRestInTheFontColour) {
  const gdi::Color key = gdi::RGB(0, 200, 0);
  for (int x = 12; x < 18; ++x) k.canvas.SetPixel(x, 14, key);
  picture = k.canvas;
  k.RangeRect = gdi::Rect{30, 20, 10, 10};  // reversed: the same 20 x 10 range
  k.picker.SetSecondColor(key);             // the brush becomes it too, Solid
  k.dc.textColor = gdi::RGB(0, 0, 128);
  Tool("pastemask");
  Click(100, 100);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool keyed = y == 4 && x >= 2 && x < 8;
      ASSERT_EQ(At(100 + x, 100 + y), keyed ? key : gdi::RGB(0, 0, 128)) << x << "," << y;
    }
  EXPECT_EQ(ChangedOutside(gdi::Rect{100, 100, 120, 110}), 0);
  // A Clear brush: the white bits take the brush colour inverted.
  k.canvas = picture;
  k.dc.brush.style = gdi::BrushStyle::Clear;
  Click(100, 100);
  EXPECT_EQ(At(103, 104), key ^ 0xFFFFFFu);
  EXPECT_EQ(At(110, 101), gdi::RGB(0, 0, 128));
}

TEST_F(PasteTools, PasteBrushKeepsTheBrushColourAndPasteExcludeLeavesItOut) {
  for (int x = 12; x < 18; ++x) k.canvas.SetPixel(x, 14, kRed);
  k.canvas.SetPixel(20, 15, kBlack);
  picture = k.canvas;
  k.RangeRect = gdi::Rect{10, 10, 30, 20};  // the clip is 21 x 11
  k.SetBrushColor(kRed);
  Tool("pastecolor");
  Click(100, 100);
  for (int y = 0; y <= 10; ++y)
    for (int x = 0; x <= 20; ++x) {
      const bool red = y == 4 && x >= 2 && x < 8;
      ASSERT_EQ(At(100 + x, 100 + y), red ? kRed : picture.GetPixel(100 + x, 100 + y)) << x << "," << y;
    }
  EXPECT_FALSE(k.ClipImage.transparent);  // made opaque again
  k.canvas = picture;
  Tool("pastecolorx");
  Click(100, 100);
  for (int y = 0; y <= 10; ++y)
    for (int x = 0; x <= 20; ++x) {
      const bool left = (y == 4 && x >= 2 && x < 8) || (x == 10 && y == 5);  // red, and the black pixel
      ASSERT_EQ(At(100 + x, 100 + y), left ? picture.GetPixel(100 + x, 100 + y) : Colour(10 + x, 10 + y))
          << x << "," << y;
    }
  EXPECT_EQ(ChangedOutside(gdi::Rect{100, 100, 121, 111}), 0);
}

TEST_F(PasteTools, TransparentCopyPaintsTheTransparentColourWithTheBrush) {
  for (int x = 12; x < 18; ++x) k.canvas.SetPixel(x, 14, kWhite);
  picture = k.canvas;
  k.RangeRect = gdi::Rect{10, 10, 30, 20};  // the clip is 21 x 11, drawn into 20 x 10
  k.SetBrushColor(kRed);
  Tool("transcopy");
  Click(100, 100);
  EXPECT_EQ(At(103, 104), kRed);
  EXPECT_EQ(At(100, 100), Colour(10, 10));
  EXPECT_EQ(ChangedOutside(gdi::Rect{100, 100, 120, 110}), 0);
  int red = 0;
  for (int x = 100; x < 120; ++x) red += At(x, 104) == kRed;
  EXPECT_GE(red, 5);
  EXPECT_FALSE(app.tools.drag.Drawing);
  // The colour comes from Range > Copy Transparent > "Color...".
  host.colors = {gdi::RGB(12, 34, 56)};
  ASSERT_TRUE(app.Run("&Range > Copy Transparent > Color..."));
  EXPECT_EQ(app.tools.brushes.TransColor, gdi::RGB(12, 34, 56));
  EXPECT_EQ(host.colorsAsked.back(), kWhite);
  ASSERT_TRUE(app.Run("&Range > Copy Transparent > Color..."));  // cancelled: kept
  EXPECT_EQ(app.tools.brushes.TransColor, gdi::RGB(12, 34, 56));
  ASSERT_TRUE(app.Run("&Range > Copy Transparent > &Copy"));
  EXPECT_EQ(app.tools.DrawMode, "transcopy");
}

TEST_F(PasteTools, TheFloatingRangeFollowsThePointerAndSmearLeavesATrail) {
  k.canvas.Fill(kWhite);
  for (int y = 10; y < 20; ++y)
    for (int x = 10; x < 30; ++x) k.canvas.SetPixel(x, y, Colour(x, y));
  picture = k.canvas;
  k.RangeRect = gdi::Rect{10, 10, 29, 19};  // the clip: 20 x 10, the range itself
  ASSERT_TRUE(app.Run("&Range > Move"));
  EXPECT_EQ(app.tools.DrawMode, "rangemove");
  Press(50, 60);
  auto shows = [&](int x0, int y0) {
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x)
        if (At(x0 + x, y0 + y) != Colour(10 + x, 10 + y)) return false;
    return true;
  };
  EXPECT_TRUE(shows(50, 60));  // over white: the range's own colours
  Move(80, 90);
  Move(110, 100);
  EXPECT_TRUE(shows(110, 100));
  Release(110, 100);
  EXPECT_EQ(ChangedOutside(gdi::Rect{110, 100, 130, 110}), 0);  // the source stays, the old places are back
  EXPECT_EQ(k.copyMode, gdi::SRCINVERT);

  k.canvas = picture;
  k.copyMode = gdi::SRCCOPY;
  ASSERT_TRUE(app.Run("&Range > Smear"));
  Press(50, 60);
  Move(80, 90);
  Move(110, 100);
  Release(110, 100);
  EXPECT_TRUE(shows(50, 60));  // every place stays
  EXPECT_TRUE(shows(80, 90));
  EXPECT_TRUE(shows(110, 100));
  EXPECT_EQ(k.copyMode, gdi::SRCINVERT);
  k.copyMode = gdi::SRCCOPY;
}

TEST_F(PasteTools, TheCopySelectionButtonChoosesThePasteMode) {
  std::vector<std::string> items;
  for (const CommandRegistry::Entry& e : app.Commands().Children("Copy Selection"))
    items.push_back(e.command ? std::string(e.command->Caption()) : e.path);
  ASSERT_GE(items.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + 5),
            (std::vector<std::string>{"Paste", "Paste Mask", "Paste Brush", "Paste Exclude Brush", "-"}));
  EXPECT_EQ(items[5], "Copy");  // the copy modes below
  Tool("line");
  ASSERT_TRUE(app.Run("Copy Selection"));
  EXPECT_EQ(app.tools.DrawMode, "paste");
  ASSERT_TRUE(app.Run("Copy Selection > Paste Mask"));
  EXPECT_EQ(app.tools.DrawMode, "paste");  // the mode only
  EXPECT_TRUE(app.Commands().Find("Copy Selection > Paste Mask")->IsChecked());
  EXPECT_FALSE(app.Commands().Find("Copy Selection > Paste")->IsChecked());
  ASSERT_TRUE(app.Run("Copy Selection"));
  EXPECT_EQ(app.tools.DrawMode, "pastemask");
  ASSERT_TRUE(app.Run("Copy Selection > Paste Brush"));
  EXPECT_EQ(app.tools.DrawMode, "pastecolor");
  ASSERT_TRUE(app.Run("Copy Selection > Paste Exclude Brush"));
  EXPECT_EQ(app.tools.DrawMode, "pastecolorx");
  EXPECT_EQ(app.Commands().Find("Copy Selection")->hint, "Copy Selection");
}

}  // namespace
}  // namespace kolvi
