// The generated figures: stars and polygons, spirals, the spirograph, the
// maze, blocks, bars, borders and the symmetric tool, with their Options
// entries and prompts.
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/bmpfile.h"
#include "formats/fileio.h"
#include "shape_test_util.h"
#include "tools/figure_geometry.h"
#include "tools/figure_settings.h"
#include "tools/tool_families.h"

namespace kolvi {
namespace {

using test::Background;
using test::kBlack;
using test::kWhite;

constexpr gdi::Color kRed = gdi::RGB(255, 0, 0);

class Figures : public test::ShapeTools {
 protected:
  void NewCanvas(int w, int h) {
    host.answers = {std::to_string(h), std::to_string(w)};
    ASSERT_TRUE(app.Run("&File > &New"));
    ASSERT_EQ(k.canvas.Width(), w);
    ASSERT_EQ(k.canvas.Height(), h);
  }
  void Tool(const char* tool) { app.tools.DrawMode = tool; }
  bool Black(int x, int y) const { return k.canvas.GetPixel(x, y) == kBlack; }
  // Some pixel of rows y0..y1, columns x0..x1 is black.
  bool AnyBlack(int x0, int y0, int x1, int y1) const {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (Black(x, y)) return true;
    return false;
  }
};

TEST(FigureGeometry, RotateTurnsClockwiseOnScreenAndRounds) {
  const struct {
    gdi::Point c, p;
    long double a;
    gdi::Point want;
  } cases[] = {
      {{0, 0}, {10, 0}, std::acos(-1.0L) / 2, {0, 10}},    // a quarter turn: right becomes down
      {{5, 5}, {5, 15}, 0, {5, 15}},                       // an x difference of 0 counts as 0.001
      {{5, 5}, {5, -5}, std::acos(-1.0L), {5, 15}},        // straight up, half a turn
      {{100, 100}, {100, 20}, std::acos(-1.0L) / 3, {169, 60}},
      {{0, 0}, {3, 4}, 0, {3, 4}},
  };
  for (const auto& c : cases) {
    const gdi::Point got = rotate(c.c, c.p, c.a);
    EXPECT_EQ(got, c.want) << c.p.x << "," << c.p.y << " " << got.x << "," << got.y;
  }
  EXPECT_EQ(reducevector({10, 10}, {110, 10}, 0.5L), (gdi::Point{60, 10}));
  EXPECT_EQ(reducevector({0, 0}, {0, 100}, 1 / 3.0L), (gdi::Point{0, 33}));
  // Each vertex turns the previous one, so the rounding accumulates: the
  // seven-point star of radius 10 ends away from where one turn of six
  // sevenths would put its last vertex.
  const std::vector<gdi::Point> v = StarVertices({0, 0}, {10, 0}, 7, true);
  ASSERT_EQ(v.size(), 7u);
  EXPECT_EQ(v[1], rotate({0, 0}, {10, 0}, 2 * std::acos(-1.0L) / 7));
  for (std::size_t i = 1; i < v.size(); ++i) EXPECT_EQ(v[i], rotate({0, 0}, v[i - 1], 2 * std::acos(-1.0L) / 7));
}

// A pentagram keeps its inner pentagon open (the alternate fill rule), a
// pentagon and a hexagon are filled to the centre.
TEST_F(Figures, StarsPolygonsAndTheirNesting) {
  const struct {
    const char* name;
    int points;
    bool polygon;
    bool centreFilled;
  } cases[] = {
      {"pentagram", 5, false, false}, {"pentagon", 5, true, true}, {"hexagon", 6, false, true},
      {"hexagon checked", 6, true, true}, {"seven", 7, false, true}, {"triangle", 3, false, true},
  };
  for (const auto& c : cases) {
    PaintBackground();
    const gdi::Bitmap before = k.canvas;
    k.SetBrushColor(kRed);
    app.tools.shapes.StarPoints = c.points;
    app.tools.shapes.Polygon = c.polygon;
    Tool("star");
    Drag({{100, 100}, {180, 60}, {40, 200}, {100, 20}});
    const std::vector<gdi::Point> v = StarVertices({100, 100}, {100, 20}, c.points, c.polygon);
    const gdi::Bitmap want = Expected(before, gdi::R2_COPYPEN, [&](gdi::DC& dc) { gdi::Polygon(dc, v.data(), int(v.size())); });
    EXPECT_TRUE(k.canvas == want) << c.name;  // the rubber bands are gone, the star is drawn
    EXPECT_EQ(k.canvas.GetPixel(100, 100) == kRed, c.centreFilled) << c.name;
    EXPECT_EQ(k.canvas.GetPixel(100, 20), kBlack) << c.name;
  }
  // ShapeCount 3: stars with their first vertex at one third, two thirds
  // and the whole drag, about the press point.
  k.canvas.Fill(kWhite);
  k.SetBrushStyle(gdi::BrushStyle::Clear);
  app.tools.shapes.StarPoints = 5;
  app.tools.shapes.Polygon = false;
  app.tools.shapes.ShapeCount = 3;
  Drag({{100, 100}, {100, 10}});
  for (int y : {70, 40, 10}) EXPECT_TRUE(Black(100, y)) << y;
  for (int y : {55, 25}) EXPECT_FALSE(Black(100, y)) << y;
  // With NotXor the rubber band is erased and the star drawn inverting.
  k.canvas.Fill(kWhite);
  app.tools.shapes.ShapeCount = 1;
  k.dc.rop2 = gdi::R2_NOTXORPEN;
  Drag({{100, 100}, {150, 150}, {100, 10}});
  EXPECT_FALSE(Black(125, 125));
  EXPECT_TRUE(Black(100, 10));
  EXPECT_EQ(k.dc.rop2, gdi::R2_NOTXORPEN);
}

// The spiral turns 10 degrees and shrinks by SpiralFactor at each of its
// SpiralCount x 36 segments, in hundredths of a pixel.
TEST_F(Figures, SpiralsEndWhereTheFactorTakesThem) {
  const struct {
    int count, direction;
    long double factor;
  } cases[] = {{1, 1, 0.99L}, {2, 1, 0.99L}, {1, -1, 0.95L}, {3, 1, 0.97L}};
  for (const auto& c : cases) {
    k.canvas.Fill(kWhite);
    app.tools.shapes.SpiralCount = c.count;
    app.tools.shapes.SpiralDirection = c.direction;
    app.tools.shapes.SpiralFactor = c.factor;
    Tool("spiral");
    Drag({{100, 100}, {150, 40}, {200, 100}});
    // Whole turns end on the dragged direction, at factor^(36 count) of
    // the radius (0.99^36 is about 0.70).
    const long double r = 100 * std::pow(c.factor, 36.0L * c.count);
    EXPECT_NEAR(k.dc.pos.x, 100 + r, 1.01) << c.count;
    EXPECT_NEAR(k.dc.pos.y, 100, 1.01) << c.count;
    // The first segment leaves the release point clockwise (down) for
    // Right, up for Left; the rubber band along the drag is gone.
    EXPECT_EQ(AnyBlack(197, 106, 200, 110), c.direction == 1) << c.count;
    EXPECT_EQ(AnyBlack(197, 90, 200, 94), c.direction == -1) << c.count;
    EXPECT_FALSE(Black(185, 100)) << c.count;
  }
}

TEST_F(Figures, SpirographDrawsOnlyWithinItsLimits) {
  const struct {
    const char* name;
    int w, h;
    gdi::Point press, release;
    const char* message;  // "" when it draws
  } cases[] = {
      {"not square", 300, 200, {150, 50}, {150, 80}, "image must be square for spirographs"},
      {"press near the centre", 200, 200, {103, 100}, {103, 140}, "both radi must be >5"},
      {"short drag", 200, 200, {150, 100}, {153, 100}, "both radi must be >5"},
      {"too large", 200, 200, {10, 100}, {10, 130}, "sum of radi to large"},
      {"draws", 200, 200, {130, 100}, {150, 100}, ""},
      {"odd width, same halves", 201, 200, {130, 100}, {150, 100}, ""},
  };
  for (const auto& c : cases) {
    NewCanvas(c.w, c.h);
    PaintBackground();
    const gdi::Bitmap before = k.canvas;
    host.messages.clear();
    Tool("spiro");
    Drag({c.press, {c.press.x + 7, c.press.y + 30}, c.release});
    if (*c.message) {
      ASSERT_EQ(host.messages.size(), 1u) << c.name;
      EXPECT_EQ(host.messages[0], c.message) << c.name;
      EXPECT_TRUE(k.canvas == before) << c.name;  // the rubber band is erased, nothing drawn
      continue;
    }
    EXPECT_TRUE(host.messages.empty()) << c.name;
    // R1 = 30, R2 = 20: the figure starts at (cx + 50, cy) and stays
    // within 50 pixels of the centre.
    EXPECT_EQ(k.canvas.GetPixel(150, 100), kBlack) << c.name;
    int changed = 0;
    for (int y = 0; y < k.canvas.Height(); ++y)
      for (int x = 0; x < k.canvas.Width(); ++x) {
        if (k.canvas.GetPixel(x, y) == Background(x, y)) continue;
        ++changed;
        EXPECT_LE(std::hypot(x - 100.0, y - 100.0), 51.5) << c.name << " " << x << "," << y;
      }
    EXPECT_GT(changed, 300) << c.name;  // R2 / R1 = 2 / 3: it closes after three turns
  }
}

TEST_F(Figures, MazeDrawsTenTurningSquares) {
  PaintBackground();
  const gdi::Bitmap before = k.canvas;
  Tool("maze");
  Drag({{20, 30}, {200, 200}, {120, 130}});
  const gdi::Bitmap want = Expected(before, gdi::R2_COPYPEN, [](gdi::DC& dc) {
    gdi::Rectangle(dc, 20, 30, 120, 130);
    for (int i = 1; i <= 10; ++i) {
      gdi::MoveTo(dc, 20 + 10 * i, 130);
      gdi::LineTo(dc, 120, 130 - 10 * i);
      gdi::LineTo(dc, 120 - 10 * i, 30);
      gdi::LineTo(dc, 20, 30 + 10 * i);
      gdi::LineTo(dc, 20 + 10 * i, 130);
    }
  });
  EXPECT_TRUE(k.canvas == want);
  EXPECT_TRUE(Black(75, 125));  // on the first square's lower right side
}

TEST_F(Figures, BlocksFillTheCellUnderThePointer) {
  k.canvas.Fill(kWhite);
  k.SetBrushColor(kRed);
  Tool("blocks");
  Press(20, 37);
  EXPECT_EQ(CountColor(kRed), 0);  // the press fills nothing
  Move(20, 37);
  // 256 / 32: cells of 8 x 8.
  EXPECT_EQ(CountColor(kRed), 64);
  EXPECT_EQ(k.canvas.GetPixel(16, 32), kRed);
  EXPECT_EQ(k.canvas.GetPixel(23, 39), kRed);
  EXPECT_EQ(k.canvas.GetPixel(24, 40), kWhite);
  Release(100, 100);
  EXPECT_EQ(k.canvas.GetPixel(96, 96), kRed);
  EXPECT_EQ(CountColor(kRed), 128);

  // A canvas narrower and lower than BlockSize: cells of one pixel.
  NewCanvas(20, 10);
  k.canvas.Fill(kWhite);
  k.SetBrushColor(kRed);
  Tool("blocks");
  Drag({{5, 5}, {6, 5}, {19, 9}});
  EXPECT_EQ(CountColor(kRed), 3);
  EXPECT_EQ(k.canvas.GetPixel(19, 9), kRed);
  // A canvas wide enough for cells 2 wide but lower than BlockSize.
  NewCanvas(64, 10);
  k.canvas.Fill(kWhite);
  k.SetBrushColor(kRed);
  Tool("blocks");
  Drag({{5, 5}});
  EXPECT_EQ(CountColor(kRed), 2);
  EXPECT_EQ(k.canvas.GetPixel(4, 5), kRed);
  EXPECT_EQ(pointtoblock(k.canvas, 32, 5, 5), (gdi::Rect{4, 5, 6, 6}));
}

TEST_F(Figures, BarsSpanTheWidthAndSnapToTheEdges) {
  const struct {
    int y0, y1;
    int top, bottom;  // the rows filled, bottom excluded
  } cases[] = {{5, 251, 0, 256}, {50, 100, 50, 100}, {9, 100, 0, 100}, {10, 246, 10, 246}, {150, 247, 150, 256}};
  for (const auto& c : cases) {
    PaintBackground();
    k.SetBrushColor(kRed);
    Tool("bars");
    Drag({{30, c.y0}, {90, 120}, {60, c.y1}});
    for (int y = 0; y < 256; ++y) {
      const bool in = y >= c.top && y < c.bottom;
      EXPECT_EQ(k.canvas.GetPixel(0, y) == kRed && k.canvas.GetPixel(255, y) == kRed, in) << c.y0 << " row " << y;
      if (!in) { EXPECT_EQ(k.canvas.GetPixel(60, y), Background(60, y)) << c.y0 << " row " << y; }  // the dotted band is gone
    }
  }
}

// A border as thick as the drag: its width at the left and right, its
// height at the top and bottom, whichever way it was dragged.
TEST_F(Figures, BordersFrameTheCanvasAsThickAsTheDrag) {
  const gdi::Point drags[][2] = {{{30, 40}, {50, 50}}, {{50, 50}, {30, 40}}, {{50, 40}, {30, 50}}};
  for (const auto& d : drags) {
    PaintBackground();
    k.SetBrushColor(kRed);
    Tool("border");
    Drag({d[0], {100, 100}, d[1]});
    int red = 0;
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        const bool frame = x < 20 || x >= 236 || y < 10 || y >= 246;
        const gdi::Color p = k.canvas.GetPixel(x, y);
        red += p == kRed;
        if (!frame && p != Background(x, y)) ADD_FAILURE() << d[0].x << " " << x << "," << y;
      }
    EXPECT_EQ(red, 256 * 256 - 216 * 236) << d[0].x;
  }
}

// Four copies turned by a quarter about the canvas centre (128, 128).
TEST_F(Figures, SymmetricDrawsEveryStrokeStarPointsTimes) {
  PaintBackground();
  const gdi::Bitmap before = k.canvas;
  app.tools.shapes.StarPoints = 4;
  Tool("sym");
  Press(150, 100);
  Move(170, 100);
  Move(170, 110);
  Release(170, 110);
  const gdi::Bitmap want = Expected(before, gdi::R2_COPYPEN, [](gdi::DC& dc) {
    // (x, y) turned a quarter: (128 - (y - 128), 128 + (x - 128)).
    const gdi::Point strokes[4][3] = {{{150, 100}, {170, 100}, {170, 110}},
                                      {{156, 150}, {156, 170}, {146, 170}},
                                      {{106, 156}, {86, 156}, {86, 146}},
                                      {{100, 106}, {100, 86}, {110, 86}}};
    for (const auto& s : strokes) {
      gdi::MoveTo(dc, s[0].x, s[0].y);
      gdi::LineTo(dc, s[1].x, s[1].y);
      gdi::MoveTo(dc, s[1].x, s[1].y);
      gdi::LineTo(dc, s[2].x, s[2].y);
    }
  });
  EXPECT_TRUE(k.canvas == want);
  // Three copies for StarPoints 3; the press alone draws nothing.
  k.canvas.Fill(kWhite);
  app.tools.shapes.StarPoints = 3;
  Press(200, 128);
  EXPECT_EQ(CountColor(kBlack), 0);
  Move(220, 128);
  Release(220, 128);
  EXPECT_TRUE(Black(210, 128));
  // A third of a turn on, (92, 190) to (82, 208), and two thirds.
  EXPECT_TRUE(AnyBlack(86, 198, 88, 200));
  EXPECT_TRUE(AnyBlack(86, 56, 88, 58));
  EXPECT_GE(CountColor(kBlack), 54);
  EXPECT_LE(CountColor(kBlack), 58);
}

TEST_F(Figures, OptionsSetTheFigures) {
  for (int n = 3; n <= 12; ++n) {
    ASSERT_TRUE(app.Run("Options > Starpoints > " + std::to_string(n)));
    EXPECT_EQ(app.tools.shapes.StarPoints, n);
    EXPECT_TRUE(app.Commands().Find("Options > Starpoints > " + std::to_string(n))->IsChecked());
  }
  ASSERT_TRUE(app.Run("Options > Polygon"));
  EXPECT_TRUE(app.tools.shapes.Polygon);
  EXPECT_TRUE(app.Commands().Find("Options > Polygon")->IsChecked());
  ASSERT_TRUE(app.Run("Options > Polygon"));
  EXPECT_FALSE(app.tools.shapes.Polygon);
  for (const auto& [caption, n] : {std::pair{"1", 1}, std::pair{"2", 2}, std::pair{"3", 3}}) {
    ASSERT_TRUE(app.Run(std::string("Options > Spirals > ") + caption));
    EXPECT_EQ(app.tools.shapes.SpiralCount, n);
  }
  ASSERT_TRUE(app.Run("Options > Spirals > Left"));
  EXPECT_EQ(app.tools.shapes.SpiralDirection, -1);
  EXPECT_TRUE(app.Commands().Find("Options > Spirals > Left")->IsChecked());
  ASSERT_TRUE(app.Run("Options > Spirals > Right"));
  EXPECT_EQ(app.tools.shapes.SpiralDirection, 1);
  for (const auto& [caption, f] : {std::pair{"0.97", 0.97L}, std::pair{"0.95", 0.95L}, std::pair{"0.99", 0.99L}}) {
    ASSERT_TRUE(app.Run(std::string("Options > Spiralfactor > ") + caption));
    EXPECT_EQ(app.tools.shapes.SpiralFactor, f);
  }

  // The prompts: their texts, what they show and how they fall back.
  const struct {
    const char* path;
    const char* title;
    const char* prompt;
    const char* shown;
    std::vector<std::pair<std::optional<std::string>, long double>> answers;  // answer, then the value
    long double ShapeSettings::*real;
    int ShapeSettings::*integer;
  } prompts[] = {
      {"Options > Shapes...", "Kolvi", "Number of Shapes(1..25)", "1",
       {{"25", 25}, {"0", 1}, {"26", 1}, {"7", 7}, {"x", 1}, {"7", 7}, {std::nullopt, 1}}, nullptr,
       &ShapeSettings::ShapeCount},
      {"Options > Spirals > Other...", "Kolvi", "Spirals (3..50)", "3",
       {{"50", 50}, {"51", 3}, {"1", 1}, {"0", 3}, {"x", 3}, {" 12 ", 12}, {std::nullopt, 3}}, nullptr,
       &ShapeSettings::SpiralCount},
      {"Options > Spiralfactor > Other...", "Kolvi", "Spiral factor (0.1..0.99)", "0.99",
       {{"0.5", 0.5L}, {"1", 0.99L}, {"0.1", 0.1L}, {"0.09", 0.99L}, {"0,5", 0.99L}, {"0.999", 0.999L}, {"abc", 0.99L},
        {"nan", 0.99L}, {std::nullopt, 0.99L}},
       &ShapeSettings::SpiralFactor, nullptr},
  };
  for (const auto& p : prompts) {
    for (const auto& [answer, value] : p.answers) {
      host.asked.clear();
      host.answers = {answer};
      ASSERT_TRUE(app.Run(p.path));
      ASSERT_EQ(host.asked.size(), 1u);
      EXPECT_EQ(host.asked[0].title, p.title);
      EXPECT_EQ(host.asked[0].prompt, p.prompt);
      EXPECT_EQ(host.asked[0].defaultText, p.shown);
      if (p.real) EXPECT_EQ(app.tools.shapes.*p.real, value) << p.path << " " << answer.value_or("cancel");
      else EXPECT_EQ(app.tools.shapes.*p.integer, int(value)) << p.path << " " << answer.value_or("cancel");
    }
  }
}

TEST_F(Figures, SpiroTurnsAndBlocksKeepOrFallBack) {
  const struct {
    std::optional<std::string> answer;
    int turns;  // after the answer, starting from 40
  } turns[] = {{"0", 20}, {"101", 20}, {"100", 100}, {"x", 100}, {std::nullopt, 100}, {"1", 1}, {"", 1}};
  EXPECT_EQ(app.tools.shapes.SpiroTurns, 40);
  std::string shown = "40";
  for (const auto& c : turns) {
    host.asked.clear();
    host.answers = {c.answer};
    ASSERT_TRUE(app.Run("Options > SpiroGraph > Turns..."));
    ASSERT_EQ(host.asked.size(), 1u);
    EXPECT_EQ(host.asked[0].title, "Kolvi SpiroGraph");
    EXPECT_EQ(host.asked[0].prompt, "Enter Turns (1-100):");
    EXPECT_EQ(host.asked[0].defaultText, shown);
    EXPECT_EQ(app.tools.shapes.SpiroTurns, c.turns) << c.answer.value_or("cancel");
    shown = std::to_string(c.turns);
  }
  const struct {
    std::optional<std::string> answer;
    int blocks;
  } blocks[] = {{"1", 32}, {"60", 32}, {"2", 2}, {"x", 2}, {"50", 50}, {"51", 50}, {std::nullopt, 50}, {"16", 16}};
  shown = "32";
  for (const auto& c : blocks) {
    host.asked.clear();
    host.answers = {c.answer};
    ASSERT_TRUE(app.Run("Options > Blocks > Blocks..."));
    ASSERT_EQ(host.asked.size(), 1u);
    EXPECT_EQ(host.asked[0].title, "Kolvi");
    EXPECT_EQ(host.asked[0].prompt, "Number of blocks (2..50):");
    EXPECT_EQ(host.asked[0].defaultText, shown);
    EXPECT_EQ(app.tools.shapes.BlockSize, c.blocks) << c.answer.value_or("cancel");
    shown = std::to_string(c.blocks);
  }
  // The pen one block wide: 256 / 16.
  ASSERT_TRUE(app.Run("Options > Blocks > BlockPen"));
  EXPECT_EQ(k.dc.pen.width, 16);
  NewCanvas(10, 10);
  ASSERT_TRUE(app.Run("Options > Blocks > BlockPen"));
  EXPECT_EQ(k.dc.pen.width, 1);  // never 0

  // "Save Pattern..." writes a square of the blocks' count.
  const std::string file = ::testing::TempDir() + "kolvi_blocks_pattern.bmp";
  host.fileNames = {file};
  ASSERT_TRUE(app.Run("&File > Save Pattern..."));
  const gdi::Bitmap saved = formats::ReadBmp(formats::ReadWholeFile(file));
  EXPECT_EQ(saved.Width(), 16);
  EXPECT_EQ(saved.Height(), 16);
}

}  // namespace
}  // namespace kolvi
