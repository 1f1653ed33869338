// The Image menu's colour, tone and pattern commands and the frames, run
// by their paths on real pixels: the formats they leave, the clip image and
// range they leave, the prompts, the patterns' counts, the frame markers
// over the canvas and the frames written as files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "effects/image_colours.h"
#include "fake_host.h"
#include "formats/imagefile.h"

namespace kolvi {
namespace {

namespace fs = std::filesystem;
constexpr gdi::Color kWhite = gdi::RGB(255, 255, 255);
constexpr gdi::Color kBlack = 0;

gdi::Color Colour(int x, int y) { return gdi::RGB((x * 7) & 255, (y * 5) & 255, (x ^ y) & 255); }

class ColourMenu : public ::testing::Test {
 protected:
  test::FakeHost host;
  App app{host, DataPaths{}};
  Kolvi& k = app.doc;
  void SetUp() override { app.FormShow(); }

  void Picture(int w, int h) {
    host.answers = {std::to_string(h), std::to_string(w)};
    ASSERT_TRUE(app.Run("&File > &New"));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) k.canvas.SetPixel(x, y, Colour(x, y));
  }
  void Plain(int w, int h, gdi::Color c) {
    k.canvas = gdi::Bitmap(w, h, 24, c);
    k.CanvasReplaced();
  }
  void Run(const std::string& path) { ASSERT_TRUE(app.Run(path)) << path; }
  int Count(gdi::Color c) const {
    int n = 0;
    for (int y = 0; y < k.canvas.Height(); ++y)
      for (int x = 0; x < k.canvas.Width(); ++x) n += k.canvas.GetPixel(x, y) == c;
    return n;
  }
};

TEST_F(ColourMenu, InvertTwiceGivesThePictureBackInItsOwnFormat) {
  Picture(37, 21);
  const gdi::Bitmap start = k.canvas;
  Run("&Image > &Invert");
  EXPECT_EQ(k.canvas.GetPixel(3, 4), kWhite ^ Colour(3, 4));
  Run("&Image > &Invert");
  EXPECT_EQ(k.canvas, start);
  // A palette picture: the indices are complemented and the palette kept.
  Run("&Image > Pixel Format > 8 bit");
  const gdi::Bitmap eight = k.canvas;
  Run("&Image > &Invert");
  EXPECT_EQ(k.canvas.Bpp(), 8);
  EXPECT_EQ(k.canvas.GetPalette(), eight.GetPalette());
  EXPECT_EQ(k.canvas.GetIndex(5, 6), 255 - eight.GetIndex(5, 6));
  Run("&Image > &Invert");
  EXPECT_EQ(k.canvas, eight);
}

TEST_F(ColourMenu, GrayscaleOfThePrimariesAndWhatItLeaves) {
  k.canvas = gdi::Bitmap(4, 1, 8);  // a palette picture becomes 24 bits
  k.canvas.SetPixel(0, 0, gdi::RGB(255, 0, 0));
  k.canvas.SetPixel(1, 0, gdi::RGB(0, 255, 0));
  k.canvas.SetPixel(2, 0, gdi::RGB(0, 0, 255));
  k.canvas.SetPixel(3, 0, kWhite);
  k.RangeRect = gdi::Rect{1, 2, 3, 4};
  Run("&Image > Effects > &Grayscale");
  EXPECT_EQ(k.canvas.Bpp(), 24);
  EXPECT_EQ(k.canvas.GetPixel(0, 0), gdi::RGB(76, 76, 76));
  EXPECT_EQ(k.canvas.GetPixel(1, 0), gdi::RGB(150, 150, 150));
  EXPECT_EQ(k.canvas.GetPixel(2, 0), gdi::RGB(28, 28, 28));
  EXPECT_EQ(k.canvas.GetPixel(3, 0), kWhite);
  EXPECT_EQ(k.ClipImage, k.canvas);  // the clip image keeps the grey picture
  EXPECT_EQ(k.RangeRect, (gdi::Rect{1, 2, 3, 4}));
}

TEST_F(ColourMenu, ChannelMovesStayAtTwentyFourBits) {
  Plain(3, 1, kWhite);
  k.canvas.SetPixel(0, 0, gdi::RGB(0, 0, 255));  // blue
  k.canvas.SetPixel(1, 0, gdi::RGB(255, 0, 0));  // red
  k.canvas.SetPixel(2, 0, gdi::RGB(10, 20, 30));
  Run("&Image > Colors > Swap RG");
  EXPECT_EQ(k.canvas.Bpp(), 24);
  EXPECT_EQ(k.canvas.GetPixel(0, 0), gdi::RGB(0, 255, 0));  // blue became green
  EXPECT_EQ(k.canvas.GetPixel(1, 0), gdi::RGB(255, 0, 0));  // red stays
  EXPECT_EQ(k.canvas.GetPixel(2, 0), gdi::RGB(10, 30, 20));
  Run("&Image > Colors > Roll RGB");
  EXPECT_EQ(k.canvas.GetPixel(2, 0), gdi::RGB(20, 10, 30));  // new red = old blue ...
  Run("&Image > Colors > Swap GB");
  EXPECT_EQ(k.canvas.GetPixel(2, 0), gdi::RGB(10, 20, 30));
  Run("&Image > Colors > Swap RB");
  EXPECT_EQ(k.canvas.GetPixel(2, 0), gdi::RGB(30, 20, 10));
}

TEST_F(ColourMenu, ShadowsAndAPictureTooSmallForThem) {
  Plain(12, 12, kWhite);
  k.canvas.SetPixel(6, 6, kBlack);
  Run("&Image > Shadow > Down Right");
  EXPECT_EQ(k.canvas.GetPixel(10, 10), gdi::RGB(1, 1, 1));
  // Under 5 pixels across: unchanged, but 24 bits.
  Picture(4, 30);
  Run("&Image > Pixel Format > 8 bit");
  gdi::Bitmap want = k.canvas;
  want.Convert(24);
  for (const char* dir : {"Up Left", "Up Right", "Down Left", "Down Right"}) Run(std::string("&Image > Shadow > ") + dir);
  EXPECT_EQ(k.canvas, want);
}

TEST_F(ColourMenu, TraceIntensitiesAndItsPrompts) {
  // Black bars on white, 8 bits as the trace source sees them.
  auto bars = [&] {
    Plain(40, 30, kWhite);
    for (int y = 5; y < 25; ++y)
      for (int x = 10; x < 20; ++x) k.canvas.SetPixel(x, y, kBlack);
  };
  bars();
  Run("&Image > &Trace > &Trace");
  const gdi::Bitmap one = k.canvas;
  EXPECT_EQ(one.Bpp(), 24);
  EXPECT_GT(Count(kBlack), 200);  // marked with TraceValue 0
  host.answers = {std::string("2")};
  Run("&Image > &Trace > Intensity");
  EXPECT_EQ(host.asked.back().title, "Kolvi Trace");
  EXPECT_EQ(host.asked.back().prompt, "Enter Trace Intensity (1..15)");
  EXPECT_EQ(host.asked.back().defaultText, "1");
  bars();
  Run("&Image > &Trace > &Trace");
  const gdi::Bitmap two = k.canvas;
  host.answers = {std::string("15")};
  Run("&Image > &Trace > Intensity");
  bars();
  Run("&Image > &Trace > &Trace");
  EXPECT_EQ(k.canvas, two);
  // Out of range and not a number: nothing changes.
  host.answers = {std::string("16"), std::string("x")};
  Run("&Image > &Trace > Intensity");
  Run("&Image > &Trace > Intensity");
  EXPECT_EQ(app.image.TraceIntensity, 15);
  // The marks' grey: "Color Byte".
  host.answers = {std::string("200"), std::string("256"), std::string("no")};
  Run("&Image > &Trace > Color Byte");
  EXPECT_EQ(host.asked.back().prompt, "Enter Color Byte (0..255)");
  EXPECT_EQ(host.asked.back().defaultText, "0");
  Run("&Image > &Trace > Color Byte");
  Run("&Image > &Trace > Color Byte");
  EXPECT_EQ(app.image.TraceValue, 200);
  bars();
  Run("&Image > &Trace > &Trace");
  EXPECT_GE(Count(gdi::RGB(200, 200, 200)), 56);  // round the 10 x 20 bar
  // A picture of one colour changes no pixel.
  Plain(20, 20, gdi::RGB(9, 99, 199));
  Run("&Image > &Trace > Trace 5");
  EXPECT_EQ(Count(gdi::RGB(9, 99, 199)), 400);
}

TEST_F(ColourMenu, TraceRangeTouchesOnlyTheRange) {
  Picture(60, 40);
  for (int y = 10; y < 30; ++y)
    for (int x = 20; x < 40; ++x) k.canvas.SetPixel(x, y, (x / 5 + y / 5) % 2 ? kBlack : kWhite);
  Run("&Image > Pixel Format > 8 bit");
  const gdi::Bitmap start = k.canvas;
  k.RangeRect = gdi::Rect{39, 29, 20, 10};  // dragged from the bottom right
  host.answers = {std::string("128")};
  Run("&Image > &Trace > Color Byte");
  Run("&Image > &Trace > Trace &Range");
  EXPECT_EQ(k.canvas.Bpp(), 8);
  int inside = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) {
      const bool in = x >= 20 && x <= 39 && y >= 10 && y <= 29;
      if (!in) ASSERT_EQ(k.canvas.GetIndex(x, y), start.GetIndex(x, y)) << x << "," << y;
      else inside += k.canvas.GetIndex(x, y) != start.GetIndex(x, y);
    }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(k.ClipImage.Width(), 20);
  EXPECT_EQ(k.ClipImage.Bpp(), 24);
}

TEST_F(ColourMenu, GrabbingCommandsLeaveTheRangeOnTheWholeCanvas) {
  for (const char* path : {"&Image > Blur > Gaussian Blur", "&Image > Blur > Normal Blur", "Effects > Lighter",
                           "Effects > Darker", "Effects > More Contrast"}) {
    Picture(30, 20);
    Run("&Image > Pixel Format > 4 bit");
    k.RangeRect = gdi::Rect{3, 3, 4, 4};
    Run(path);
    EXPECT_EQ(k.RangeRect, (gdi::Rect{0, 0, 29, 19})) << path;
    EXPECT_EQ(k.canvas.Bpp(), 24) << path;
    EXPECT_EQ(k.ClipImage, k.canvas) << path;
  }
  // Lighter, Darker and More Contrast with amount 20 on grey 100.
  const struct {
    const char* path;
    int want;
  } tones[] = {{"Effects > Lighter", 100 + 20 * 155 / 255}, {"Effects > Darker", 100 - 20 * 100 / 255},
               {"Effects > More Contrast", 100 - 27 * 20 / 255}};
  for (const auto& t : tones) {
    Plain(8, 8, gdi::RGB(100, 100, 100));
    Run(t.path);
    EXPECT_EQ(k.canvas.GetPixel(4, 4), gdi::RGB(t.want, t.want, t.want)) << t.path;
  }
  // Normal Blur: the ring of 16 around a black dot on white leaves the dot
  // white and darkens the ring.
  Plain(9, 9, kWhite);
  k.canvas.SetPixel(4, 4, kBlack);
  Run("&Image > Blur > Normal Blur");
  EXPECT_EQ(k.canvas.GetPixel(4, 4), kWhite);
  EXPECT_EQ(k.canvas.GetPixel(3, 3), kWhite);
  EXPECT_EQ(k.canvas.GetPixel(2, 2), gdi::RGB(239, 239, 239));  // 15 * 255 / 16
  // The tool bar's Effects drop-down.
  bool found = false;
  for (const ToolBarItem& i : app.ToolBar()) found = found || (i.name == "Effects" && i.menu == "Effects");
  EXPECT_TRUE(found);
}

TEST_F(ColourMenu, PatternsCountBlockSizeAndEndOnTheSecondColour) {
  k.picker.SetColors(gdi::RGB(255, 0, 0), gdi::RGB(0, 0, 255));
  app.tools.shapes.BlockSize = 32;
  // Dartboard: 16 rings, the outermost in the second colour; on a 256
  // square each ring is 8 pixels wide.
  Plain(256, 256, kWhite);
  Run("&Image > Effects > Dartboard");
  for (int i = 0; i < 16; ++i) EXPECT_EQ(k.canvas.GetPixel(i * 8 + 4, 128), i % 2 ? gdi::RGB(255, 0, 0) : gdi::RGB(0, 0, 255)) << i;
  EXPECT_EQ(k.canvas.GetPixel(0, 0), kWhite);
  EXPECT_EQ(k.dc.brush.color, gdi::RGB(0, 0, 255));
  EXPECT_EQ(k.dc.pen.style, gdi::PenStyle::Solid);  // restored
  // BlockSize 3: one ellipse over the whole control, in the second colour.
  app.tools.shapes.BlockSize = 3;
  Plain(100, 60, kWhite);
  Run("&Image > Effects > Dartboard");
  EXPECT_EQ(k.canvas.GetPixel(50, 30), gdi::RGB(0, 0, 255));
  EXPECT_EQ(k.canvas.GetPixel(50, 3), gdi::RGB(0, 0, 255));
  EXPECT_EQ(Count(gdi::RGB(255, 0, 0)), 0);
  EXPECT_EQ(k.canvas.GetPixel(1, 1), kWhite);
  // Checkerboard with 10 cells on 105 x 52: cells 10 x 5, the first in the
  // first colour; a strip at the right and at the bottom stays.
  app.tools.shapes.BlockSize = 10;
  Plain(105, 52, kWhite);
  Run("&Image > Effects > Checkerboard");
  EXPECT_EQ(k.canvas.GetPixel(0, 0), gdi::RGB(255, 0, 0));
  EXPECT_EQ(k.canvas.GetPixel(10, 0), gdi::RGB(0, 0, 255));
  EXPECT_EQ(k.canvas.GetPixel(10, 5), gdi::RGB(255, 0, 0));
  EXPECT_EQ(k.canvas.GetPixel(99, 49), gdi::RGB(255, 0, 0));  // cell (9, 9)
  EXPECT_EQ(k.canvas.GetPixel(99, 44), gdi::RGB(0, 0, 255));
  EXPECT_EQ(k.canvas.GetPixel(100, 20), kWhite);
  EXPECT_EQ(k.canvas.GetPixel(20, 50), kWhite);
  EXPECT_EQ(k.dc.brush.color, gdi::RGB(0, 0, 255));
  // A control smaller than the count: cells and bars of no size paint
  // nothing, every ring takes the whole control (the last in the second
  // colour), and nothing divides by zero.
  Plain(7, 7, kWhite);
  for (const char* p : {"Checkerboard", "Dartboard", "Rectangles", "Round Rectangles", "Bars > Horizontal", "Bars > Vertical"})
    Run(std::string("&Image > Effects > ") + p);
  EXPECT_EQ(Count(gdi::RGB(255, 0, 0)), 0);
  // Bars: 10 across 100 pixels, the first in the second colour.
  Plain(100, 20, kWhite);
  Run("&Image > Effects > Bars > Vertical");
  EXPECT_EQ(k.canvas.GetPixel(5, 10), gdi::RGB(0, 0, 255));
  EXPECT_EQ(k.canvas.GetPixel(15, 10), gdi::RGB(255, 0, 0));
  Run("&Image > Effects > Bars > Horizontal");
  EXPECT_EQ(k.canvas.GetPixel(50, 0), gdi::RGB(0, 0, 255));
  EXPECT_EQ(k.canvas.GetPixel(50, 2), gdi::RGB(255, 0, 0));
}

TEST_F(ColourMenu, ClipShapesWhitenTheCorners) {
  Picture(41, 31);
  const gdi::Bitmap start = k.canvas;
  Run("&Image > Clip > Ellipse");
  EXPECT_EQ(k.canvas.GetPixel(0, 0), kWhite);
  EXPECT_EQ(k.canvas.GetPixel(40, 30), kWhite);
  EXPECT_EQ(k.canvas.GetPixel(20, 15), start.GetPixel(20, 15));
  Picture(41, 31);
  Run("&Image > Clip > Diamond");
  EXPECT_EQ(k.canvas.GetPixel(5, 5), kWhite);
  EXPECT_EQ(k.canvas.GetPixel(20, 15), start.GetPixel(20, 15));
  EXPECT_EQ(k.canvas.GetPixel(20, 2), start.GetPixel(20, 2));
}

TEST_F(ColourMenu, SprayAndAntiAliasGiveTwentyFourBits) {
  Picture(30, 30);
  Run("&Image > Pixel Format > 8 bit");
  Run("&Image > Effects > &Anti Alias");
  EXPECT_EQ(k.canvas.Bpp(), 24);
  Run("&Image > Pixel Format > 8 bit");
  gdi::RandSeed(1);
  Run("&Image > Effects > &Spray");
  EXPECT_EQ(k.canvas.Bpp(), 24);
}

class Frames : public ColourMenu {
 protected:
  fs::path dir;
  void SetUp() override {
    ColourMenu::SetUp();
    dir = fs::temp_directory_path() / ("kolvi-frames-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    ::chmod(dir.c_str(), 0755);
    fs::remove_all(dir);
  }
  void SetCount(int n) {
    host.answers = {std::to_string(n)};
    Run("&Image > Frames > &Set...");
  }
  void Go(const std::string& answer) {
    host.answers = {answer};
    Run("&Image > Frames > &Go");
  }
};

TEST_F(Frames, GoPutsTheMarkersOverTheCanvas) {
  Plain(200, 50, kWhite);
  SetCount(4);
  EXPECT_EQ(host.asked.back().title, "Kolvi Frames");
  EXPECT_EQ(host.asked.back().prompt, "Enter number of Frames (1-50):");
  Go("3");
  EXPECT_EQ(host.asked.back().prompt, "Goto Frame Nr:");
  EXPECT_EQ(host.asked.back().defaultText, "1");
  EXPECT_EQ(app.image.FrameIndex, 3);
  EXPECT_TRUE(app.image.BOF.Visible());
  EXPECT_EQ(app.image.BOF.Bounds(), (gdi::Rect{100, 0, 102, 50}));
  EXPECT_EQ(app.image.EOF_.Bounds(), (gdi::Rect{150, 0, 152, 50}));
  EXPECT_EQ(app.image.BOF.hint, "3");
  // The markers are overlays: they paint over the view, not the picture.
  EXPECT_EQ(app.overlays.At(100, 10), &app.image.BOF);
  gdi::Bitmap view(200, 50, 24, kWhite);
  app.overlays.Paint(view, gdi::Rect{0, 0, 200, 50});
  EXPECT_EQ(view.GetPixel(101, 20), gdi::RGB(128, 128, 128));
  EXPECT_EQ(view.GetPixel(102, 20), kWhite);
  EXPECT_EQ(k.canvas.GetPixel(101, 20), kWhite);
  // Frame 5 of 4, frame 0: nothing; a non-number goes to frame 1.
  Go("5");
  Go("0");
  EXPECT_EQ(app.image.FrameIndex, 3);
  Go("x");
  EXPECT_EQ(app.image.FrameIndex, 1);
  EXPECT_EQ(app.image.BOF.x, 0);
  Run("&Image > Frames > &Hide");
  EXPECT_FALSE(app.image.BOF.Visible());
  EXPECT_FALSE(app.image.EOF_.Visible());
  EXPECT_EQ(app.image.FrameIndex, 1);
  // "&Set...": out of range changes nothing, no number counts as 1.
  SetCount(51);
  EXPECT_EQ(app.image.FrameCount, 4);
  host.answers = {std::string("many")};
  Run("&Image > Frames > &Set...");
  EXPECT_EQ(app.image.FrameCount, 1);
  EXPECT_EQ(app.Commands().Find("&Image > Frames > &Go")->shortcut, "Ctrl+G");
}

TEST_F(Frames, ClipAndPasteClipCopyOneFrameOntoAnother) {
  Plain(90, 20, kWhite);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) k.canvas.SetPixel(x, y, Colour(x, y));
  SetCount(3);
  Run("&Image > Frames > Clip");  // no current frame yet: nothing
  EXPECT_EQ(k.RangeRect, (gdi::Rect{0, 0, 0, 0}));
  Go("1");
  Run("&Image > Frames > Clip");
  EXPECT_EQ(k.RangeRect, (gdi::Rect{0, 0, 30, 20}));
  Go("3");
  Run("&Image > Frames > Paste Clip");
  for (int y = 0; y < 20; y += 3)
    for (int x = 0; x < 30; x += 2) ASSERT_EQ(k.canvas.GetPixel(60 + x, y), Colour(x, y)) << x << "," << y;
  EXPECT_EQ(k.canvas.GetPixel(45, 5), kWhite);
}

TEST_F(Frames, SaveAsBmpsWritesEveryFrame) {
  Plain(90, 20, kWhite);
  for (int y = 0; y < 20; ++y)
    for (int x = 30; x < 60; ++x) k.canvas.SetPixel(x, y, gdi::RGB(0, 200, 0));
  SetCount(3);
  host.fileNames = {(dir / "anim.bmp").string()};
  Run("&Image > Frames > Save As BMP's...");
  EXPECT_TRUE(host.messages.empty());
  for (int i = 1; i <= 3; ++i) {
    gdi::Bitmap b;
    ASSERT_TRUE(formats::OpenImageFile((dir / ("anim" + std::to_string(i) + ".bmp")).string(), b).ok) << i;
    EXPECT_EQ(b.Width(), 30);
    EXPECT_EQ(b.Height(), 20);
    EXPECT_EQ(b.GetPixel(10, 10), i == 2 ? gdi::RGB(0, 200, 0) : kWhite) << i;
  }
  EXPECT_FALSE(fs::exists(dir / "anim4.bmp"));
  // One frame: the whole canvas in base1.bmp.
  SetCount(1);
  host.fileNames = {(dir / "one.gif").string()};
  Run("&Image > Frames > Save As BMP's...");
  gdi::Bitmap whole;
  ASSERT_TRUE(formats::OpenImageFile((dir / "one1.bmp").string(), whole).ok);
  EXPECT_EQ(whole.Width(), 90);
  // Cancel: nothing.
  host.fileNames = {std::nullopt};
  Run("&Image > Frames > Save As BMP's...");
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(Frames, AFailedSaveIsSaidAndStopsTheSeries) {
  Plain(90, 20, kWhite);
  SetCount(3);
  // The second frame's name is taken by a folder.
  fs::create_directories(dir / "anim2.bmp");
  host.fileNames = {(dir / "anim.bmp").string()};
  Run("&Image > Frames > Save As BMP's...");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("anim2.bmp"), std::string::npos) << host.messages[0];
  EXPECT_TRUE(fs::exists(dir / "anim1.bmp"));
  EXPECT_FALSE(fs::exists(dir / "anim3.bmp"));
  // Frames of no width: said, nothing written, nothing divided by zero.
  Plain(3, 20, kWhite);
  SetCount(5);
  Go("4");
  EXPECT_EQ(app.image.BOF.x, 0);
  Run("&Image > Frames > Clip");
  Run("&Image > Frames > Paste Clip");
  host.messages.clear();
  host.fileNames = {(dir / "thin.bmp").string()};
  Run("&Image > Frames > Save As BMP's...");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("0 pixels wide"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "thin1.bmp"));
}

}  // namespace
}  // namespace kolvi
