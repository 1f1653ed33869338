// The mirror tools, the spray, the two clone tools, the flood fill, the
// pick and the tool bar's two range fills.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "shape_test_util.h"

namespace kolvi {
namespace {

using test::Background;
using test::kBlack;
using test::kWhite;

constexpr gdi::Color kRed = gdi::RGB(255, 0, 0), kBlue = gdi::RGB(0, 0, 255), kGreen = gdi::RGB(0, 160, 0);

class MirrorFill : public test::ShapeTools {
 protected:
  void NewCanvas(int w, int h) {
    host.answers = {std::to_string(h), std::to_string(w)};
    ASSERT_TRUE(app.Run("&File > &New"));
  }
  // The pixels that differ between two pictures of one size.
  static std::vector<gdi::Point> Differ(const gdi::Bitmap& a, const gdi::Bitmap& b) {
    std::vector<gdi::Point> out;
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x)
        if (a.GetPixel(x, y) != b.GetPixel(x, y)) out.push_back({x, y});
    return out;
  }
};

struct Segment {
  int x0, y0, x1, y1;
};

// On 200 x 100 a stroke from (10, 10) to (20, 20) and its reflections in
// x = 100 and y = 50, each a line of its own.
TEST_F(MirrorFill, MirrorToolsDrawTheStrokeAndItsReflections) {
  NewCanvas(200, 100);
  const struct {
    const char* tool;
    std::vector<Segment> segments;
  } cases[] = {
      {"hmirror", {{10, 90, 20, 80}, {10, 10, 20, 20}}},
      {"vmirror", {{190, 10, 180, 20}, {10, 10, 20, 20}}},
      {"cmirror", {{190, 90, 180, 80}, {10, 10, 20, 20}}},
      {"mirror4", {{190, 90, 180, 80}, {190, 10, 180, 20}, {10, 90, 20, 80}, {10, 10, 20, 20}}},
  };
  for (const auto& c : cases) {
    for (int rop : {gdi::R2_COPYPEN, gdi::R2_XORPEN}) {
      PaintBackground();
      const gdi::Bitmap before = k.canvas;
      k.dc.rop2 = rop;
      k.dc.pen.width = 3;
      app.tools.DrawMode = c.tool;
      Press(10, 10);
      EXPECT_TRUE(k.canvas == before) << c.tool;  // the press draws nothing
      Move(20, 20);
      Release(20, 20);
      const gdi::Bitmap want = Expected(before, rop, [&](gdi::DC& dc) {
        for (const Segment& s : c.segments) {
          gdi::MoveTo(dc, s.x0, s.y0);
          gdi::LineTo(dc, s.x1, s.y1);
        }
      });
      EXPECT_TRUE(k.canvas == want) << c.tool << " rop " << rop;
      EXPECT_EQ(k.dc.rop2, rop);
    }
  }
  // Strokes go on from the previous pointer position; points off the
  // canvas are clipped.
  k.canvas.Fill(kWhite);
  k.dc.rop2 = gdi::R2_COPYPEN;
  k.dc.pen.width = 1;
  app.tools.DrawMode = "mirror4";
  Drag({{5, 5}, {30, 5}, {30, -400}, {5000, 5000}});
  EXPECT_EQ(k.canvas.GetPixel(20, 5), kBlack);
  EXPECT_EQ(k.canvas.GetPixel(180, 95), kBlack);
  EXPECT_EQ(k.canvas.GetPixel(30, 2), kBlack);
  EXPECT_EQ(k.canvas.GetPixel(170, 98), kBlack);
}

TEST_F(MirrorFill, SprayScattersTenDotsOfTheBrushColour) {
  k.canvas.Fill(kWhite);
  k.SetBrushColor(kRed);
  k.dc.rop2 = gdi::R2_NOT;  // pen width and mode take no part
  k.dc.pen.width = 30;
  app.tools.DrawMode = "spray";
  auto spray = [&](std::uint32_t seed, gdi::Point at) {
    k.canvas.Fill(kWhite);
    gdi::RandSeed(seed);
    Press(at.x, at.y);
    Move(at.x, at.y);
    Release(at.x, at.y);
    return k.canvas;
  };
  const gdi::Bitmap first = spray(42, {100, 100});
  const std::vector<gdi::Point> dots = Differ(first, gdi::Bitmap(256, 256, 24, kWhite));
  EXPECT_GE(dots.size(), 7u);  // ten draws, some may fall on one pixel
  EXPECT_LE(dots.size(), 10u);
  for (const gdi::Point& p : dots) {
    EXPECT_EQ(first.GetPixel(p.x, p.y), kRed);
    EXPECT_GE(p.x, 85);
    EXPECT_LE(p.x, 114);
    EXPECT_GE(p.y, 85);
    EXPECT_LE(p.y, 114);
  }
  // The one generator: the same seed sprays the same dots.
  gdi::RandSeed(42);
  std::set<std::pair<int, int>> want;
  for (int i = 0; i < 10; ++i) {
    const int dx = gdi::Random(30) - 15, dy = gdi::Random(30) - 15;
    want.insert({100 + dx, 100 + dy});
  }
  std::set<std::pair<int, int>> got;
  for (const gdi::Point& p : dots) got.insert({p.x, p.y});
  EXPECT_EQ(got, want);
  EXPECT_TRUE(spray(42, {100, 100}) == first);
  EXPECT_FALSE(spray(43, {100, 100}) == first);
  // At the corners only the dots on the picture land.
  for (gdi::Point at : {gdi::Point{0, 0}, gdi::Point{255, 255}, gdi::Point{-14, 270}, gdi::Point{-100, -100}}) {
    const gdi::Bitmap b = spray(7, at);
    for (const gdi::Point& p : Differ(b, gdi::Bitmap(256, 256, 24, kWhite))) {
      EXPECT_LE(std::abs(p.x - at.x), 15) << at.x;
      EXPECT_LE(std::abs(p.y - at.y), 15) << at.x;
    }
  }
}

// A right click sets the anchor; a press 100 pixels to its right makes
// the strokes copy from 100 pixels to the left of the pointer.
TEST_F(MirrorFill, CloneAllCopiesFromTheAnchor) {
  PaintBackground();
  RightClick(50, 50);
  EXPECT_EQ(app.tools.AnchorX, 50);
  EXPECT_EQ(app.tools.AnchorY, 50);
  const gdi::Bitmap before = k.canvas;
  k.copyMode = gdi::SRCINVERT;
  k.dc.pen.width = 5;
  app.tools.DrawMode = "cloneall";
  Press(150, 50);
  EXPECT_TRUE(k.canvas == before);
  Move(160, 60);
  Move(170, 62);
  Release(170, 62);
  EXPECT_EQ(k.copyMode, std::uint32_t(gdi::SRCCOPY));  // and it stays so
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const bool first = x >= 160 && x < 165 && y >= 60 && y < 65;
      const bool second = x >= 170 && x < 175 && y >= 62 && y < 67;
      const gdi::Color want = first || second ? before.GetPixel(x - 100, y) : before.GetPixel(x, y);
      if (k.canvas.GetPixel(x, y) != want) ADD_FAILURE() << x << "," << y;
    }
  // A source off the picture copies nothing; a square over the edge is cut.
  PaintBackground();
  const gdi::Bitmap edge = k.canvas;
  RightClick(0, 0);
  Press(100, 100);
  Move(50, 50);
  Move(2, 90);
  Release(2, 90);
  EXPECT_TRUE(k.canvas == edge);
  RightClick(10, 10);
  Press(20, 20);
  Move(253, 254);
  Release(253, 254);
  for (const gdi::Point& p : Differ(k.canvas, edge)) {
    EXPECT_GE(p.x, 253);
    EXPECT_GE(p.y, 254);
    EXPECT_EQ(k.canvas.GetPixel(p.x, p.y), edge.GetPixel(p.x - 10, p.y - 10));
  }
}

TEST_F(MirrorFill, CloneNotTargetLeavesOutTheAnchorColour) {
  // White on the left with a black cross; red on the right to copy onto.
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) k.canvas.SetPixel(x, y, x < 128 ? kWhite : kRed);
  for (int i = 20; i < 40; ++i) {
    k.canvas.SetPixel(30, i, kBlack);
    k.canvas.SetPixel(i, 30, kBlack);
  }
  RightClick(10, 10);  // on white
  k.dc.pen.width = 21;
  app.tools.DrawMode = "clonenottarget";
  Press(160, 10);
  Move(170, 20);  // the source square (20, 20) to (41, 41), stretched to 22 x 22
  Release(170, 20);
  EXPECT_EQ(k.ClipImage.Width(), 22);
  EXPECT_EQ(k.ClipImage.Height(), 22);
  int black = 0;
  for (int y = 0; y < 256; ++y)
    for (int x = 128; x < 256; ++x) {
      const gdi::Color p = k.canvas.GetPixel(x, y);
      EXPECT_TRUE(p == kRed || p == kBlack) << x << "," << y;
      black += p == kBlack;
      if (p == kBlack) {
        EXPECT_GE(x, 170);
        EXPECT_LT(x, 192);
        EXPECT_GE(y, 20);
        EXPECT_LT(y, 42);
      }
    }
  EXPECT_GE(black, 40);  // the cross, a little stretched
  auto black2 = [&](int x0, int y0, int x1, int y1) {
    return k.canvas.GetPixel(x0, y0) == kBlack || k.canvas.GetPixel(x1, y1) == kBlack;
  };
  EXPECT_TRUE(black2(175, 30, 175, 31));  // the cross's bar, source row 30
  EXPECT_TRUE(black2(180, 25, 181, 25));  // its upright, source column 30
  EXPECT_EQ(k.canvas.GetPixel(175, 25), kRed);  // white in the source: left out

  // With the anchor on black the white around the cross is copied instead.
  RightClick(30, 30);
  for (int y = 0; y < 256; ++y)
    for (int x = 128; x < 256; ++x) k.canvas.SetPixel(x, y, kRed);
  Press(180, 30);  // the same offset from the new anchor
  Move(170, 20);
  Release(170, 20);
  EXPECT_EQ(k.canvas.GetPixel(175, 25), kWhite);
  EXPECT_FALSE(black2(175, 30, 175, 31));
  EXPECT_EQ(CountColor(kBlack), 39);  // only the source's cross is left
  // A source square over the picture's edge leaves the canvas as it was
  // where the source is missing; nothing is written off the picture.
  PaintBackground();
  RightClick(250, 250);
  const gdi::Bitmap before = k.canvas;
  Press(10, 10);
  Move(0, 0);
  Release(0, 0);
  for (const gdi::Point& p : Differ(k.canvas, before)) {
    EXPECT_LT(p.x, 22);
    EXPECT_LT(p.y, 22);
  }
  EXPECT_GT(Differ(k.canvas, before).size(), 200u);
  EXPECT_EQ(k.canvas.GetPixel(21, 21), before.GetPixel(21, 21));  // from (260, 260), off the picture
  Drag({{10, 10}, {255, 255}, {-300, 40}});
  // A pen far wider than the picture: the square is cut to the picture,
  // both ways round; a white anchor leaves the white out.
  for (const char* tool : {"clonenottarget", "cloneall"}) {
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) k.canvas.SetPixel(x, y, x < 100 ? kBlue : kWhite);
    app.tools.DrawMode = tool;
    k.dc.pen.width = 20000;
    RightClick(200, 10);
    Press(150, 10);  // the source is 50 to the right
    Move(0, 0);
    Release(0, 0);
    EXPECT_EQ(k.canvas.GetPixel(60, 5), std::string(tool) == "cloneall" ? kWhite : kBlue) << tool;
    EXPECT_EQ(k.canvas.GetPixel(45, 200), kBlue) << tool;   // from (95, 200)
    EXPECT_EQ(k.canvas.GetPixel(230, 200), kWhite) << tool;  // from off the picture: as it was
  }
}

TEST_F(MirrorFill, FloodFillSurfaceAndBorder) {
  auto picture = [&] {
    k.canvas.Fill(kWhite);
    k.dc.pen.color = kBlack;
    k.dc.brush.style = gdi::BrushStyle::Clear;
    gdi::Rectangle(k.dc, 50, 50, 150, 150);  // the black outline
    k.canvas.SetPixel(100, 100, kBlue);      // a dot of another colour inside
    k.SetBrushColor(kRed);
  };
  picture();
  app.tools.DrawMode = "floodfill";
  const int undo = k.UndoIndex;
  Click(60, 60);
  EXPECT_EQ(k.UndoIndex, undo + 1);  // the press stored an undo image
  EXPECT_EQ(k.canvas.GetPixel(60, 60), kRed);
  EXPECT_EQ(k.canvas.GetPixel(148, 148), kRed);
  EXPECT_EQ(k.canvas.GetPixel(100, 100), kBlue);  // another colour: not of the surface
  EXPECT_EQ(k.canvas.GetPixel(50, 50), kBlack);
  EXPECT_EQ(k.canvas.GetPixel(10, 10), kWhite);
  EXPECT_EQ(CountColor(kRed), 98 * 98 - 1);
  EXPECT_EQ(app.tools.DrawMode, "floodfill");
  // Alt: a border fill up to the pen colour, whatever is inside.
  picture();
  Press(60, 60, ssAlt);
  Release(60, 60, ssAlt);
  EXPECT_EQ(k.canvas.GetPixel(100, 100), kRed);
  EXPECT_EQ(CountColor(kRed), 98 * 98);
  EXPECT_EQ(k.canvas.GetPixel(10, 10), kWhite);
  // With a blue pen the border is blue: the fill runs over the black
  // outline to the whole picture but the dot.
  picture();
  k.dc.pen.color = kBlue;
  Press(10, 10, ssAlt);
  Release(10, 10, ssAlt);
  EXPECT_EQ(CountColor(kRed), 256 * 256 - 1);
  // A hatch brush paints its lines only.
  picture();
  k.SetBrushStyle(gdi::BrushStyle::Horizontal);
  Click(60, 60);
  EXPECT_GT(CountColor(kRed), 500);
  EXPECT_GT(CountColor(kWhite), 256 * 256 - 100 * 100);
  // Off the picture, or with a Clear brush: nothing.
  for (gdi::Point p : {gdi::Point{-1, 60}, gdi::Point{60, 256}, gdi::Point{100000, -100000}}) {
    picture();
    const gdi::Bitmap before = k.canvas;
    Click(p.x, p.y);
    Press(p.x, p.y, ssAlt);
    Release(p.x, p.y, ssAlt);
    EXPECT_TRUE(k.canvas == before) << p.x;
  }
  picture();
  k.SetBrushStyle(gdi::BrushStyle::Clear);
  const gdi::Bitmap before = k.canvas;
  Click(60, 60);
  EXPECT_TRUE(k.canvas == before);
  // Undo gives back the picture before the fill.
  k.SetBrushColor(kRed);
  Click(60, 60);
  EXPECT_EQ(k.canvas.GetPixel(60, 60), kRed);
  ASSERT_TRUE(app.Run("Undo"));
  EXPECT_TRUE(k.canvas == before);
}

// The pick sets the brush and the picker's second colour; the picker's
// change puts its first colour into the pen; no tool is left.
TEST_F(MirrorFill, PickSetsBrushPenAndPicker) {
  k.canvas.Fill(kWhite);
  k.canvas.SetPixel(95, 50, kBlack);
  k.canvas.SetPixel(100, 50, kBlue);
  k.canvas.SetPixel(0, 255, kGreen);
  k.picker.SetFirstColor(kRed);
  int told = 0;
  k.picker.onChange = [&] { ++told; };
  const struct {
    gdi::Point at;
    ShiftState shift;
    gdi::Color want;
  } cases[] = {
      {{100, 50}, 0, kBlue},
      {{100, 50}, ssAlt, gdi::RGB(127, 127, 127)},  // black at 95 and white at 105
      {{-40, 300}, 0, kGreen},                      // off the picture: the nearest pixel
      {{200, 200}, 0, kWhite},
  };
  for (const auto& c : cases) {
    k.dc.pen.color = kGreen;  // a pen colour set elsewhere
    k.dc.brush.style = gdi::BrushStyle::Clear;
    app.tools.DrawMode = "paintpick";
    told = 0;
    Press(c.at.x, c.at.y, c.shift);
    Release(c.at.x, c.at.y, c.shift);
    EXPECT_EQ(k.dc.brush.color, c.want) << c.at.x;
    EXPECT_EQ(k.dc.brush.style, gdi::BrushStyle::Solid) << c.at.x;
    EXPECT_EQ(k.picker.SecondColor(), c.want) << c.at.x;
    EXPECT_EQ(k.picker.FirstColor(), kRed) << c.at.x;
    EXPECT_EQ(k.dc.pen.color, kRed) << c.at.x;
    EXPECT_EQ(told, 1) << c.at.x;
    EXPECT_EQ(app.tools.DrawMode, "") << c.at.x;
  }
  // The next press draws nothing until a tool is chosen.
  const gdi::Bitmap before = k.canvas;
  Drag({{10, 10}, {100, 100}});
  EXPECT_TRUE(k.canvas == before);
  // The tool bar's buttons choose the tools.
  EXPECT_TRUE(app.Run("Pick Brush"));
  EXPECT_EQ(app.tools.DrawMode, "paintpick");
  EXPECT_TRUE(app.Run("Floodfill"));
  EXPECT_EQ(app.tools.DrawMode, "floodfill");
}

TEST_F(MirrorFill, FloodFillRangeFillsTheRangeWithTheBrush) {
  PaintBackground();
  const gdi::Bitmap start = k.canvas;
  const int undo = k.UndoIndex;
  k.RangeRect = gdi::Rect{10, 20, 30, 25};
  ASSERT_TRUE(app.Run("FloodFill Range "));
  EXPECT_TRUE(k.canvas == start);  // the start brush is Clear
  k.SetBrushColor(kRed);
  const struct {
    gdi::Rect range;
    gdi::Rect filled;  // half-open
  } cases[] = {
      {{10, 20, 30, 25}, {10, 20, 30, 25}},
      {{30, 25, 10, 20}, {11, 21, 31, 26}},  // dragged backwards: the platform's mirrored fill
      {{0, 0, 256, 256}, {0, 0, 256, 256}},
      {{-50, 250, 5, 9000}, {0, 250, 5, 256}},
      {{5, 5, 5, 9}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    PaintBackground();
    k.RangeRect = c.range;
    ASSERT_TRUE(app.Run("FloodFill Range "));
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        const gdi::Color want = c.filled.Contains(x, y) ? kRed : Background(x, y);
        if (k.canvas.GetPixel(x, y) != want) ADD_FAILURE() << c.range.left << " " << x << "," << y;
      }
  }
  EXPECT_EQ(k.UndoIndex, undo);  // no undo image
}

// Mask Clip: the range's pixels of the second colour take the background
// colour (the brush), the others the font colour (black).
TEST_F(MirrorFill, MaskClipKeepsTheSecondColour) {
  auto picture = [&] {
    k.canvas.Fill(kWhite);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; x += 3) k.canvas.SetPixel(x, y, kBlue);
  };
  picture();
  k.picker.SetSecondColor(kBlue);  // the brush becomes Solid blue
  k.RangeRect = gdi::Rect{10, 10, 40, 30};
  const int undo = k.UndoIndex;
  ASSERT_TRUE(app.Run("FloodFill Range  > Mask Clip"));
  EXPECT_EQ(k.UndoIndex, undo);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const bool in = x >= 10 && x < 40 && y >= 10 && y < 30;
      const gdi::Color was = x % 3 == 0 ? kBlue : kWhite;
      const gdi::Color want = !in ? was : was == kBlue ? kBlue : kBlack;
      if (k.canvas.GetPixel(x, y) != want) ADD_FAILURE() << x << "," << y;
    }
  // Another brush colour paints the kept pixels; a hatch brush its colour
  // inverted; a backwards range the same area.
  const struct {
    gdi::BrushStyle style;
    gdi::Color brush, kept;
    gdi::Rect range;
  } cases[] = {
      {gdi::BrushStyle::Solid, kGreen, kGreen, {10, 10, 40, 30}},
      {gdi::BrushStyle::Cross, kGreen, gdi::RGB(255, 95, 255), {40, 30, 10, 10}},
  };
  for (const auto& c : cases) {
    picture();
    k.SetBrushColor(c.brush);
    k.dc.brush.style = c.style;
    k.RangeRect = c.range;
    ASSERT_TRUE(app.Run("FloodFill Range  > Mask Clip"));
    EXPECT_EQ(k.canvas.GetPixel(12, 12), c.kept);
    EXPECT_EQ(k.canvas.GetPixel(13, 12), kBlack);
    EXPECT_EQ(k.canvas.GetPixel(40, 12), kWhite);
    EXPECT_EQ(k.canvas.GetPixel(38, 29), kBlack);
    EXPECT_EQ(k.canvas.GetPixel(39, 29), c.kept);
    EXPECT_EQ(k.canvas.GetPixel(9, 12), kBlue);
  }
  // A range off the picture or empty changes nothing.
  for (gdi::Rect r : {gdi::Rect{300, 300, 400, 400}, gdi::Rect{5, 5, 5, 50}, gdi::Rect{-9, -9, -1, -1}}) {
    picture();
    const gdi::Bitmap before = k.canvas;
    k.RangeRect = r;
    ASSERT_TRUE(app.Run("FloodFill Range  > Mask Clip"));
    EXPECT_TRUE(k.canvas == before);
  }
}

}  // namespace
}  // namespace kolvi
