// The Range menu on real pixels: transitions, erase, invert and logic,
// masks (and the Image > Mask commands), tiles and borders, and the
// commands that reshape the range or its picture; reversed ranges and
// ranges off the canvas.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <fstream>

#include "app/app.h"
#include "effects/distort.h"
#include "fake_host.h"
#include "formats/bmpfile.h"
#include "shell/range.h"

namespace kolvi {
namespace {

constexpr gdi::Color kWhite = gdi::RGB(255, 255, 255), kBlack = gdi::RGB(0, 0, 0);

// A fake host whose colour dialog answers from a list (then cancels).
class ColorHost : public test::FakeHost {
 public:
  std::deque<gdi::Color> colors;
  std::vector<gdi::Color> shown;
  std::optional<gdi::Color> PickColor(gdi::Color current) override {
    shown.push_back(current);
    if (colors.empty()) return std::nullopt;
    gdi::Color c = colors.front();
    colors.pop_front();
    return c;
  }
};

// Every pixel different from its neighbours.
void Paint(gdi::Bitmap& b) {
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) b.SetPixel(x, y, gdi::RGB((x * 7 + y) & 255, (y * 5 + 3 * x) & 255, (x ^ y) & 255));
}

class RangeCommands : public ::testing::Test {
 protected:
  ColorHost host;
  App app{host, DataPaths{}};
  Kolvi& k = app.doc;
  RangeState& s = app.range;

  void SetUp() override { app.FormShow(); }
  void Canvas(int w, int h, bool painted = true) {
    ASSERT_TRUE(k.SetCanvasSize(w, h));
    k.canvas = gdi::Bitmap(w, h, 24, kWhite);
    if (painted) Paint(k.canvas);
  }
  void Run(const std::string& path) { ASSERT_TRUE(app.Run(path)) << path; }
  gdi::Color At(int x, int y) const { return k.canvas.GetPixel(x, y); }
};

TEST_F(RangeCommands, TheMenuHoldsEveryCommandButTheFloats) {
  const CommandRegistry& r = app.Commands();
  const std::vector<std::string> roots = r.Roots();
  auto at = [&](const char* m) { return std::find(roots.begin(), roots.end(), m) - roots.begin(); };
  EXPECT_EQ(at("&Range"), at("&Image") + 1);
  for (const char* p : {"&Range > &Transition > &Bands...", "&Range > Square > to Width", "&Range > &Whirl > Whirl Double",
                        "&Range > &Logic > &Xor > &User", "&Range > &Mask > Octagon", "&Range > Split > Set &Offset...",
                        "&Image > Mask > from File...", "&Range > &Border > &All"})
    EXPECT_NE(r.Find(p), nullptr) << p;
  EXPECT_EQ(r.Find("&Range > &Float Full"), nullptr);
  EXPECT_EQ(r.Find("&Range > &Select All")->shortcut, "Ctrl+A");
  EXPECT_EQ(r.Find("&Range > &Select All")->scope, ShortcutScope::Window);
  EXPECT_EQ(r.Find("&Script > &Select All")->scope, ShortcutScope::ShownOnly);
}

// Defaults (black to navy, 20 bands): 20 stripes 10 wide, stripe k with
// blue Round(128 k / 20); columns right of the stripes keep the picture.
TEST_F(RangeCommands, HorizontalTransitionWithTheDefaults) {
  Canvas(300, 100);
  const gdi::Bitmap before = k.canvas;
  k.RangeRect = {10, 20, 214, 69};  // 205 x 50
  Run("&Range > &Transition > &Horizontal");
  const int blues[] = {0, 6, 13, 19, 26, 32, 38, 45, 51, 58, 64, 70, 77, 83, 90, 96, 102, 109, 115, 122};
  for (int band = 0; band < 20; ++band)
    for (int x : {10 + 10 * band, 19 + 10 * band})
      for (int y : {20, 69}) EXPECT_EQ(At(x, y), gdi::RGB(0, 0, blues[band])) << band;
  for (int x = 210; x <= 214; ++x) EXPECT_EQ(At(x, 40), before.GetPixel(x, 40));
  EXPECT_EQ(At(9, 40), before.GetPixel(9, 40));
  EXPECT_EQ(At(100, 19), before.GetPixel(100, 19));
  EXPECT_EQ(At(100, 70), before.GetPixel(100, 70));
  EXPECT_EQ(s.trans.TransBands, 20);
  EXPECT_EQ(k.UndoIndex, 2);  // no undo image of its own
}

TEST_F(RangeCommands, SmallRangesLowerTheBandsForGood) {
  Canvas(300, 100);
  const gdi::Bitmap before = k.canvas;
  k.RangeRect = {0, 0, 99, 14};  // 15 high
  Run("&Range > &Transition > &Vertical");
  EXPECT_EQ(s.trans.TransBands, 14);
  // The stripes of that run still stepped by 1/20 of the way: band 13 of
  // 14 (one row each) has blue Round(128 * 13 / 20) = 83.
  EXPECT_EQ(At(5, 13), gdi::RGB(0, 0, 83));
  EXPECT_EQ(At(5, 14), before.GetPixel(5, 14));  // below the bands: the picture
  // A wide range then uses 14 bands of W div 14, stepping 1/14 of the way.
  k.RangeRect = {0, 20, 139, 60};
  Run("&Range > &Transition > &Horizontal");
  EXPECT_EQ(At(135, 30), gdi::RGB(0, 0, 119));  // Round(128 * 13 / 14)
  EXPECT_EQ(At(125, 30), gdi::RGB(0, 0, 110));  // Round(128 * 12 / 14)
  // One pixel high: never fewer than one band.
  for (const char* style : {"&Conical", "&Vertical", "&Elliptical", "&Rounded"}) {
    s.trans.TransBands = 20;
    k.RangeRect = {0, 80, 99, 80};
    Run(std::string("&Range > &Transition > ") + style);
    EXPECT_EQ(s.trans.TransBands, 1) << style;
  }
  // A small range only ever lowers the count: 8 bands stay 8 on a range
  // 15 high (raising them would run past the end colour).
  s.trans.TransBands = 8;
  k.RangeRect = {0, 0, 99, 14};
  Run("&Range > &Transition > &Vertical");
  EXPECT_EQ(s.trans.TransBands, 8);
}

TEST_F(RangeCommands, NestedStylesUseTheSmallerInset) {
  Canvas(300, 300);
  // 200 x 200: the automatic inset is (200 div 20) div 2 = 5.
  const struct {
    int xstep, inset;
  } cases[] = {{0, 5}, {3, 3}, {8, 5}};
  for (const auto& c : cases) {
    s.trans.TransXStep = c.xstep;
    k.RangeRect = {0, 0, 199, 199};
    Run("&Range > &Transition > &Conical");
    EXPECT_EQ(At(c.inset - 1, 100), kBlack) << c.xstep;
    EXPECT_EQ(At(c.inset, 100), gdi::RGB(0, 0, 6)) << c.xstep;
    EXPECT_EQ(At(2 * c.inset, 100), gdi::RGB(0, 0, 13)) << c.xstep;
    EXPECT_EQ(At(100, 4), kBlack) << c.xstep;  // the vertical inset stays 5
    EXPECT_EQ(At(100, 5), gdi::RGB(0, 0, 6)) << c.xstep;
  }
  // The elliptical bands leave the corners of the range as they were and
  // clear the clip image's pen for good.
  Canvas(300, 300);
  const gdi::Bitmap before = k.canvas;
  k.RangeRect = {0, 0, 199, 199};
  Run("&Range > &Transition > &Elliptical");
  EXPECT_EQ(At(0, 0), before.GetPixel(0, 0));
  EXPECT_EQ(At(100, 100), gdi::RGB(0, 0, 122));
  EXPECT_EQ(s.clipPen.style, gdi::PenStyle::Clear);
}

TEST_F(RangeCommands, TransitionPrompts) {
  const struct {
    const char* path;
    std::optional<std::string> answer;
    int TransitionSettings::*field;
    int before, after;
  } cases[] = {
      {"&Range > &Transition > &Bands...", "abc", &TransitionSettings::TransBands, 12, 20},
      {"&Range > &Transition > &Bands...", "7", &TransitionSettings::TransBands, 12, 12},
      {"&Range > &Transition > &Bands...", "41", &TransitionSettings::TransBands, 12, 12},
      {"&Range > &Transition > &Bands...", " 40 ", &TransitionSettings::TransBands, 12, 40},
      {"&Range > &Transition > &Bands...", "8", &TransitionSettings::TransBands, 12, 8},
      {"&Range > &Transition > &Bands...", std::nullopt, &TransitionSettings::TransBands, 12, 12},
      {"&Range > &Transition > Xstep...", "25", &TransitionSettings::TransXStep, 4, 25},
      {"&Range > &Transition > Xstep...", "26", &TransitionSettings::TransXStep, 4, 4},
      {"&Range > &Transition > Xstep...", "-1", &TransitionSettings::TransXStep, 4, 4},
      {"&Range > &Transition > Xstep...", "x", &TransitionSettings::TransXStep, 4, 0},
      {"&Range > &Transition > Xstep...", std::nullopt, &TransitionSettings::TransXStep, 4, 0},  // the box shows "0"
      {"&Range > &Transition > Ystep...", "2.5", &TransitionSettings::TransYStep, 4, 0},
      {"&Range > &Transition > Ystep...", "9", &TransitionSettings::TransYStep, 4, 9},
  };
  for (const auto& c : cases) {
    s.trans.*c.field = c.before;
    host.answers = {c.answer};
    host.asked.clear();
    Run(c.path);
    EXPECT_EQ(s.trans.*c.field, c.after) << c.path << " " << c.answer.value_or("(cancel)");
    ASSERT_EQ(host.asked.size(), 1u);
    EXPECT_EQ(host.asked[0].title, "Kolvi Transitions");
  }
  s.trans.TransBands = 33;
  s.trans.TransXStep = 7;
  Run("&Range > &Transition > &Bands...");
  Run("&Range > &Transition > Xstep...");
  Run("&Range > &Transition > Ystep...");
  EXPECT_EQ(host.asked[host.asked.size() - 3].prompt, "Enter Number of Bands (8..40):");
  EXPECT_EQ(host.asked[host.asked.size() - 3].defaultText, "33");
  EXPECT_EQ(host.asked[host.asked.size() - 2].prompt, "Enter Xstep (0..25)");
  EXPECT_EQ(host.asked[host.asked.size() - 2].defaultText, "0");
  EXPECT_EQ(host.asked.back().prompt, "Enter Ystep (0..25)");
  // The colours come from the colour dialog; Cancel keeps them.
  host.colors = {gdi::RGB(200, 0, 0)};
  Run("&Range > &Transition > &Start Color...");
  Run("&Range > &Transition > &End Color...");
  EXPECT_EQ(s.trans.TransStartColor, gdi::RGB(200, 0, 0));
  EXPECT_EQ(s.trans.TransEndColor, gdi::RGB(0, 0, 128));
  EXPECT_EQ(host.shown.back(), gdi::RGB(0, 0, 128));
}

TEST_F(RangeCommands, InvertAndXorTwiceGiveTheRangeBack) {
  Canvas(120, 80);
  const gdi::Bitmap before = k.canvas;
  k.RangeRect = {10, 10, 70, 50};
  Run("&Range > &Invert");
  EXPECT_EQ(At(10, 10), before.GetPixel(10, 10) ^ 0xFFFFFFu);
  EXPECT_EQ(At(70, 50), before.GetPixel(70, 50) ^ 0xFFFFFFu);  // Right and Bottom are in the range
  EXPECT_EQ(At(71, 50), before.GetPixel(71, 50));
  Run("&Range > &Invert");
  EXPECT_TRUE(k.canvas == before);
  Run("&Range > &Logic > &Xor > &Green");
  EXPECT_EQ(At(20, 20), before.GetPixel(20, 20) ^ gdi::RGB(0, 128, 0));
  Run("&Range > &Logic > &Xor > &Green");
  EXPECT_TRUE(k.canvas == before);
}

TEST_F(RangeCommands, AndOrAndTheUserColour) {
  Canvas(60, 40);
  const gdi::Bitmap before = k.canvas;
  k.RangeRect = {0, 0, 29, 39};
  Run("&Range > &Logic > &And > &Red");
  for (int x : {0, 17, 29}) EXPECT_EQ(At(x, 9), before.GetPixel(x, 9) & 0xFFu);
  EXPECT_EQ(At(30, 9), before.GetPixel(30, 9));
  // Or Blue on white: not white is black, or blue is blue.
  k.canvas.Fill(kWhite);
  Run("&Range > &Logic > &Or > &Blue");
  EXPECT_EQ(At(5, 5), gdi::RGB(0, 0, 255));
  EXPECT_EQ(At(45, 5), kWhite);
  // User: the colour dialog's answer; Cancel changes nothing.
  k.canvas.Fill(gdi::RGB(255, 255, 255));
  host.colors = {gdi::RGB(0, 255, 0)};
  Run("&Range > &Logic > &And > &User");
  EXPECT_EQ(At(5, 5), gdi::RGB(0, 255, 0));
  Run("&Range > &Logic > &And > &User");  // cancelled
  EXPECT_EQ(At(5, 5), gdi::RGB(0, 255, 0));
  EXPECT_EQ(host.shown.back(), gdi::RGB(0, 255, 0));
  // Erase fills with the brush colour.
  k.SetBrushColor(gdi::RGB(9, 8, 7));
  Run("&Range > Erase");
  EXPECT_EQ(At(29, 39), gdi::RGB(9, 8, 7));
  EXPECT_EQ(At(30, 39), kWhite);
}

// A range dragged up and to the left is the same range.
TEST_F(RangeCommands, ReversedRangesWorkAsOrderedOnes) {
  const char* paths[] = {"&Range > &Transition > &Conical", "&Range > &Transition > &Rounded", "&Range > Erase",
                         "&Range > &Invert", "&Range > &Whirl > Whirl In", "&Range > Magnify",
                         "&Range > &Logic > &Or > &Red", "&Range > &Mask > &Oval", "&Range > &Mask > &Squares",
                         "&Range > &Tile > &Diagonal", "&Range > &Border > &All", "&Range > Mirror",
                         "&Range > Stretch", "&Range > Reduce", "&Range > Split > &Vertical",
                         "&Range > Square > to Height"};
  for (const char* p : paths) {
    Canvas(90, 70);
    k.RangeRect = {12, 9, 50, 40};
    Run(p);
    const gdi::Bitmap ordered = k.canvas;
    const gdi::Rect orderedRange = k.RangeRect;
    Canvas(90, 70);
    s.trans.TransBands = 20;
    k.RangeRect = {50, 40, 12, 9};
    Run(p);
    EXPECT_TRUE(k.canvas == ordered) << p;
    EXPECT_EQ(NormalRange(k.RangeRect), orderedRange) << p;
    EXPECT_TRUE(host.messages.empty()) << p;
  }
}

TEST_F(RangeCommands, RangesOffTheCanvasWorkOnTheirVisiblePart) {
  // Partly outside: the same as the part on the canvas.
  const char* paths[] = {"&Range > &Transition > &Horizontal", "&Range > &Invert", "&Range > &Tile > &All",
                         "&Range > &Border > &Horizontal", "&Range > &Mask > &Diamond", "&Range > &Whirl > Whirl Out",
                         "&Range > Stretch", "&Range > Reduce", "&Range > Magnify"};
  for (const char* p : paths) {
    Canvas(80, 60);
    k.RangeRect = {0, 0, 29, 19};
    Run(p);
    const gdi::Bitmap visible = k.canvas;
    Canvas(80, 60);
    k.RangeRect = {-40, -1000, 29, 19};
    Run(p);
    EXPECT_TRUE(k.canvas == visible) << p;
    EXPECT_EQ(k.RangeRect, (gdi::Rect{-40, -1000, 29, 19})) << p;  // kept as it was set
  }
  // Wholly outside: "no selection", and nothing changes.
  for (const char* p : paths) {
    Canvas(80, 60);
    const gdi::Bitmap before = k.canvas;
    host.messages.clear();
    k.RangeRect = {100, 5, 300, 50};
    Run(p);
    EXPECT_TRUE(k.canvas == before) << p;
    ASSERT_EQ(host.messages.size(), 1u) << p;
    EXPECT_EQ(host.messages[0], "no selection");
  }
}

TEST_F(RangeCommands, OctagonAndDiamondMasks) {
  Canvas(150, 150);
  const gdi::Bitmap before = k.canvas;
  // 101 wide: s = Round(50 * 0.76537) = 38, c = 31, at the top and at the sides.
  k.RangeRect = {0, 0, 100, 100};
  Run("&Range > &Mask > Octagon");
  EXPECT_EQ(At(50, 50), before.GetPixel(50, 50));
  EXPECT_EQ(At(31, 5), before.GetPixel(31, 5));  // inside the cut x + y = 31
  EXPECT_EQ(At(20, 5), kWhite);                  // beyond it
  EXPECT_EQ(At(5, 95), kWhite);                  // beyond the cut (0, 69) - (31, 100)
  EXPECT_EQ(At(10, 75), before.GetPixel(10, 75));
  EXPECT_EQ(At(50, 0), kWhite);  // the black outline of the clip image's pen
  EXPECT_EQ(At(101, 50), before.GetPixel(101, 50));
  Canvas(150, 150);
  k.RangeRect = {0, 0, 100, 100};
  Run("&Range > &Mask > &Diamond");
  EXPECT_EQ(At(20, 20), kWhite);
  EXPECT_EQ(At(50, 50), k.canvas.GetPixel(50, 50));
}

// The strip right of and below the 16 x 16 cells keeps the picture, even
// when the clip image held something else before.
TEST_F(RangeCommands, SquaresMaskClearsTheStrip) {
  Canvas(60, 60, false);
  k.canvas.Fill(kBlack);
  k.RangeRect = {0, 0, 34, 34};  // 35 x 35: cells of 2 x 2 up to 32
  Run("&Range > &Mask > &Oval");  // leaves black corners in the clip image
  k.canvas.Fill(kBlack);
  Run("&Range > &Mask > &Squares");
  EXPECT_EQ(At(0, 0), kBlack);   // white cell: kept
  EXPECT_EQ(At(2, 0), kWhite);   // black cell: white
  EXPECT_EQ(At(2, 2), kBlack);   // the next row starts black
  EXPECT_EQ(At(31, 31), kBlack);
  for (int i = 32; i <= 34; ++i) {
    EXPECT_EQ(At(i, 34), kBlack);
    EXPECT_EQ(At(34, i - 30), kBlack);
  }
}

TEST_F(RangeCommands, UserMaskAndTheImageMaskCommands) {
  Canvas(40, 40);
  const gdi::Bitmap before = k.canvas;
  k.RangeRect = {0, 0, 19, 19};
  Run("&Range > &Mask > &User Mask");  // empty: the range stays
  EXPECT_TRUE(k.canvas == before);
  // from Image: the canvas picture, stretched over the range.
  gdi::Bitmap maskPicture(40, 40, 24, kWhite);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 20; ++x) maskPicture.SetPixel(x, y, kBlack);
  k.canvas = maskPicture;
  Run("&Image > Mask > from Image");
  EXPECT_TRUE(s.MaskImage == maskPicture);
  k.canvas = before;
  Run("&Range > &Mask > &User Mask");
  EXPECT_EQ(At(3, 3), kWhite);                     // the mask's black left half
  EXPECT_EQ(At(15, 3), before.GetPixel(15, 3));    // its white right half
  EXPECT_EQ(At(30, 3), before.GetPixel(30, 3));    // outside the range
  // Brush: white where the canvas has the brush colour, black elsewhere.
  k.canvas.Convert(8);
  k.canvas.Fill(kBlack);
  k.canvas.SetPixel(1, 1, gdi::RGB(255, 0, 0));
  k.SetBrushColor(kBlack);
  Run("&Image > Mask > Brush");
  EXPECT_EQ(k.canvas.Bpp(), 24);
  EXPECT_EQ(At(0, 0), kWhite);
  EXPECT_EQ(At(1, 1), kBlack);
}

TEST_F(RangeCommands, MaskFromFile) {
  const std::string good = ::testing::TempDir() + "range_mask.bmp", bad = ::testing::TempDir() + "range_mask.txt";
  gdi::Bitmap m(4, 3, 24, gdi::RGB(1, 2, 3));
  const formats::Bytes bytes = formats::WriteBmp(m);
  std::ofstream(good, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  std::ofstream(bad) << "not a picture";
  host.fileNames = {good, bad, std::nullopt};
  Run("&Image > Mask > from File...");
  EXPECT_EQ(host.filters.back().rfind("Bitmaps (*.bmp)|*.bmp|", 0), 0u);  // chosen first
  EXPECT_TRUE(s.MaskImage == m);
  Run("&Image > Mask > from File...");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].rfind("Cannot open \"range_mask.txt\": ", 0), 0u) << host.messages[0];
  EXPECT_TRUE(s.MaskImage == m);
  Run("&Image > Mask > from File...");  // cancelled
  EXPECT_TRUE(s.MaskImage == m);
  std::remove(good.c_str());
  std::remove(bad.c_str());
}

TEST_F(RangeCommands, TilesAndBorders) {
  Canvas(35, 25);
  const gdi::Bitmap before = k.canvas;
  k.RangeRect = {0, 0, 9, 9};
  Run("&Range > &Tile > &All");
  for (int y : {0, 13, 24})
    for (int x : {0, 11, 34}) EXPECT_EQ(At(x, y), before.GetPixel(x % 10, y % 10)) << x << "," << y;
  Canvas(35, 25);
  k.RangeRect = {5, 5, 14, 14};
  Run("&Range > &Tile > &Diagonal");
  EXPECT_EQ(At(0, 0), before.GetPixel(5, 5));
  EXPECT_EQ(At(19, 19), before.GetPixel(14, 14));
  EXPECT_EQ(At(20, 20), before.GetPixel(5, 5));   // the third copy
  EXPECT_EQ(At(29, 24), before.GetPixel(14, 9));
  EXPECT_EQ(At(30, 20), before.GetPixel(30, 20));
  EXPECT_EQ(At(0, 12), before.GetPixel(0, 12));   // off the diagonal
  Canvas(35, 25);
  k.RangeRect = {0, 0, 9, 4};
  Run("&Range > &Border > &Horizontal");
  EXPECT_EQ(At(33, 1), before.GetPixel(3, 1));
  EXPECT_EQ(At(33, 21), before.GetPixel(3, 1));  // bottom edge at 25 - 5
  EXPECT_EQ(At(33, 10), before.GetPixel(33, 10));
  // "All": the vertical borders copy the range again after the horizontal
  // ones were drawn.
  Canvas(35, 25);
  k.RangeRect = {0, 0, 9, 4};
  Run("&Range > &Border > &All");
  EXPECT_EQ(At(3, 21), before.GetPixel(3, 1));
  EXPECT_EQ(At(28, 6), before.GetPixel(3, 1));  // right edge at 35 - 10
}

TEST_F(RangeCommands, SquareSelectAllAndMirror) {
  Canvas(200, 150);
  k.RangeRect = {50, 40, 10, 20};  // dragged up and left
  Run("&Range > Square > to Height");
  EXPECT_EQ(k.RangeRect, (gdi::Rect{10, 20, 50, 60}));
  k.RangeRect = {10, 20, 50, 30};
  Run("&Range > Square > to Width");
  EXPECT_EQ(k.RangeRect, (gdi::Rect{10, 20, 20, 30}));
  Run("&Range > &Select All");
  EXPECT_EQ(k.RangeRect, (gdi::Rect{0, 0, 200, 150}));

  // (0, 0, 100, 50) grows to (0, 0, 100, 100); rows 0..49 land on 100..51
  // and row 50 stays.
  const gdi::Bitmap before = k.canvas;
  k.RangeRect = {0, 0, 100, 50};
  Run("&Range > Mirror");
  EXPECT_EQ(k.RangeRect, (gdi::Rect{0, 0, 100, 100}));
  EXPECT_EQ(k.ClipImage.Height(), 101);
  for (int x : {0, 100}) {
    EXPECT_EQ(At(x, 100), before.GetPixel(x, 0));
    EXPECT_EQ(At(x, 51), before.GetPixel(x, 49));
    EXPECT_EQ(At(x, 50), before.GetPixel(x, 50));
    EXPECT_EQ(At(x, 49), before.GetPixel(x, 49));
  }
  EXPECT_EQ(At(101, 100), before.GetPixel(101, 100));
  // Repeated, the range stops at the canvas's last row and never makes a
  // clip image larger than the canvas.
  for (int i = 0; i < 10; ++i) Run("&Range > Mirror");
  EXPECT_EQ(k.RangeRect, (gdi::Rect{0, 0, 100, 149}));
  EXPECT_EQ(k.ClipImage.Height(), 150);
  // Select All's range, one past the last row, neither grows nor shrinks.
  Run("&Range > &Select All");
  Run("&Range > Mirror");
  EXPECT_EQ(k.RangeRect, (gdi::Rect{0, 0, 200, 150}));
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(RangeCommands, StretchReduceAndMagnify) {
  Canvas(40, 20, false);
  k.canvas.SetPixel(0, 0, gdi::RGB(255, 0, 0));
  k.canvas.SetPixel(1, 1, gdi::RGB(0, 0, 255));
  k.RangeRect = {0, 0, 1, 1};
  Run("&Range > Stretch");  // 2 x 2 over the whole canvas
  EXPECT_EQ(At(0, 0), gdi::RGB(255, 0, 0));
  EXPECT_EQ(At(19, 9), gdi::RGB(255, 0, 0));
  EXPECT_EQ(At(20, 10), gdi::RGB(0, 0, 255));
  EXPECT_EQ(At(39, 19), gdi::RGB(0, 0, 255));
  EXPECT_EQ(At(25, 5), kWhite);
  // Reduce: the whole picture shrunk into the range, the rest unchanged.
  k.RangeRect = {0, 0, 19, 9};
  Run("&Range > Reduce");
  EXPECT_EQ(At(0, 0), gdi::RGB(255, 0, 0));
  EXPECT_EQ(At(19, 9), gdi::RGB(0, 0, 255));
  EXPECT_EQ(At(25, 15), gdi::RGB(0, 0, 255));
  EXPECT_EQ(k.RangeRect, (gdi::Rect{0, 0, 19, 9}));
  // Magnify: the middle half of the range twice as large.
  Canvas(100, 100);
  const gdi::Bitmap before = k.canvas;
  k.copyMode = gdi::SRCINVERT;
  k.RangeRect = {0, 0, 99, 99};
  Run("&Range > Magnify");
  EXPECT_EQ(k.copyMode, gdi::SRCCOPY);  // and stays so
  EXPECT_EQ(k.ClipImage.Width(), 50);
  EXPECT_EQ(At(0, 0), before.GetPixel(24, 24));
  EXPECT_EQ(At(99, 99), before.GetPixel(75, 75));
}

TEST_F(RangeCommands, SplitAndItsOffset) {
  Canvas(60, 30);
  const gdi::Bitmap before = k.canvas;
  k.SetBrushStyle(gdi::BrushStyle::Clear);
  host.answers = {"5"};
  Run("&Range > Split > Set &Offset...");
  EXPECT_EQ(s.SplitOffset, 5);
  EXPECT_EQ(host.asked.back().title, "Kolvi Range");
  EXPECT_EQ(host.asked.back().prompt, "Enter Split Offset (1..50):");
  EXPECT_EQ(host.asked.back().defaultText, "20");
  k.RangeRect = {10, 0, 29, 9};  // m = 10 + 20 div 2 = 20
  Run("&Range > Split > &Horizontal");
  EXPECT_EQ(At(19, 5), before.GetPixel(19, 5));
  for (int x = 20; x < 25; ++x) EXPECT_EQ(At(x, 5), kWhite);
  EXPECT_EQ(At(25, 5), before.GetPixel(20, 5));
  EXPECT_EQ(At(34, 9), before.GetPixel(29, 9));
  EXPECT_EQ(At(35, 5), before.GetPixel(35, 5));
  EXPECT_EQ(At(25, 10), before.GetPixel(25, 10));
  EXPECT_EQ(k.dc.brush.style, gdi::BrushStyle::Clear);  // the brush is put back
  k.RangeRect = {0, 10, 9, 19};  // m = 15
  Run("&Range > Split > &Vertical");
  EXPECT_EQ(At(3, 15), kWhite);
  EXPECT_EQ(At(3, 20), before.GetPixel(3, 15));
  for (const auto& [answer, value] : std::vector<std::pair<std::string, int>>{
           {"0", 5}, {"51", 5}, {"1", 1}, {"50", 50}, {"abc", 20}, {"1.5", 20}}) {
    host.answers = {answer};
    Run("&Range > Split > Set &Offset...");
    EXPECT_EQ(s.SplitOffset, value) << answer;
  }
}

TEST_F(RangeCommands, WhirlOfTheRangeMakesTheCanvas24Bit) {
  Canvas(90, 60);
  k.canvas.Convert(8);
  gdi::Bitmap clip(41, 31, 24);
  for (int y = 0; y < 31; ++y)
    for (int x = 0; x < 41; ++x) clip.SetPixel(x, y, k.canvas.GetPixel(20 + x, 10 + y));
  k.RangeRect = {20, 10, 60, 40};
  Run("&Range > &Whirl > Whirl Double");
  EXPECT_EQ(k.canvas.Bpp(), 24);
  const gdi::Bitmap turned = effects::WhirlBitmap(clip, 20, 15, effects::kDoubleWhirl);
  for (int y = 0; y < 31; y += 3)
    for (int x = 0; x < 41; x += 4) EXPECT_EQ(At(20 + x, 10 + y), turned.GetPixel(x, y));
}

}  // namespace
}  // namespace kolvi
