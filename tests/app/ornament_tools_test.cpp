// The ornaments through the pointer handlers and the timer: the spheres'
// colours, the timer's width swing and deco spheres driven tick by tick,
// the deco bands, the sampling brushes and the settings each tool leaves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "ornament_test_util.h"

namespace kolvi {
namespace {

using test::kBlack;
using test::kWhite;

class OrnamentTools : public test::Ornaments {};

TEST_F(OrnamentTools, SphereShadesFromPenToBrushOrWithAltFromTheCanvas) {
  Canvas(64, 48);
  k.dc.pen.color = gdi::RGB(255, 0, 0);
  k.SetBrushColor(gdi::RGB(0, 0, 255));
  Tool("intersphere");
  Drag({{8, 8}, {30, 30}, {56, 40}});
  // Centre (32, 24), rx 24: the widest row runs from 8 to 56.
  EXPECT_EQ(Of(At(8, 24)), (Rgb{250, 0, 5}));
  EXPECT_EQ(Of(At(56, 24)), (Rgb{0, 0, 255}));
  EXPECT_EQ(k.canvas.Bpp(), 24);

  // With Alt: from the pixel under the press to the one under the
  // release, a point off the picture reading the nearest edge pixel.
  const struct {
    gdi::Point from, to;
    Rgb first, second;
  } alt[] = {
      {{8, 8}, {56, 40}, {0, 200, 0}, {200, 0, 200}},
      {{-8, -8}, {40, 40}, {0, 200, 0}, {255, 255, 255}},
      {{56, 40}, {70, 50}, {200, 0, 200}, {10, 20, 30}},
  };
  k.SetBrushStyle(gdi::BrushStyle::Clear);  // so the rubber band leaves the read pixels
  for (const auto& c : alt) {
    Canvas(64, 48);
    k.canvas.SetPixel(8, 8, gdi::RGB(0, 200, 0));
    k.canvas.SetPixel(0, 0, gdi::RGB(0, 200, 0));
    k.canvas.SetPixel(56, 40, gdi::RGB(200, 0, 200));
    k.canvas.SetPixel(63, 47, gdi::RGB(10, 20, 30));
    Press(c.from.x, c.from.y, ssAlt);
    Move(c.to.x, c.to.y, ssAlt);
    Kolvi want(host);
    want.canvas = k.canvas;
    GradientSphere(want, c.first, c.second, c.from.x, c.from.y, c.to.x, c.to.y);
    Release(c.to.x, c.to.y, ssAlt);
    EXPECT_TRUE(k.canvas == want.canvas) << c.from.x << "," << c.from.y;
  }
}

TEST_F(OrnamentTools, SpheresNeedABoxWithArea) {
  for (const char* tool : {"intersphere", "multisphere", "dropletsphere", "wavesphere", "risingwavesphere"}) {
    for (const gdi::Point end : {gdi::Point{40, 8}, gdi::Point{8, 40}}) {
      Canvas(64, 48);
      Tool(tool);
      Press(8, 8);
      Move(end.x, end.y);
      const gdi::Bitmap band = k.canvas;
      Release(end.x, end.y);
      // No sphere: the sphere tool leaves its last rubber band, the rows
      // erase it.
      if (std::string(tool) == "intersphere") EXPECT_TRUE(k.canvas == band) << tool;
      else EXPECT_EQ(Count(k.canvas, [](int, int, gdi::Color c) { return c != kWhite; }), 0) << tool;
    }
  }
}

TEST_F(OrnamentTools, SphereRowsEraseTheirRubberBandAndUseTheCopyMode) {
  Canvas(100, 40);
  k.dc.rop2 = gdi::R2_XORPEN;
  Tool("multisphere");
  Drag({{4, 4}, {60, 30}, {92, 28}});
  EXPECT_EQ(k.dc.rop2, gdi::R2_XORPEN);
  // The rubber bands are gone, where no sphere covers them.
  EXPECT_EQ(At(32, 29), kWhite);
  EXPECT_EQ(At(32, 5), kWhite);
  EXPECT_EQ(At(32, 27), kWhite);
  // Three spheres of radius 14 in cells of 29, black to white, drawn with
  // Copy whatever the pen mode.
  EXPECT_EQ(Of(At(4, 16)), (Rgb{9, 9, 9}));
  EXPECT_EQ(Of(At(33, 16)), (Rgb{9, 9, 9}));
  EXPECT_EQ(Of(At(62, 16)), (Rgb{9, 9, 9}));
}

TEST_F(OrnamentTools, WaveLineWidthSwingsOnePixelATick) {
  const struct {
    const char* tool;
    int interval, peak;
  } cases[] = {{"waveline", 60, 19}, {"colorwaveline", 60, 19}, {"borderwaveline", 60, 19}, {"fastwaveline", 15, 4}};
  for (const auto& c : cases) {
    Canvas(64, 48);
    k.dc.pen.width = 7;
    Tool(c.tool);
    Press(10, 10);
    Timer& t = app.tools.Timer1;
    EXPECT_TRUE(t.Enabled()) << c.tool;
    EXPECT_EQ(t.Interval(), c.interval) << c.tool;
    EXPECT_EQ(t.tag, 1) << c.tool;
    EXPECT_EQ(k.dc.pen.width, 1) << c.tool;
    std::vector<int> got, want;
    for (int w = 2; w <= c.peak; ++w) want.push_back(w);
    want.push_back(c.peak);  // rests one tick where it turns
    for (int w = c.peak - 1; w >= 1; --w) want.push_back(w);
    want.push_back(1);
    want.push_back(2);
    for (std::size_t i = 0; i < want.size(); ++i) {
      Tick();
      got.push_back(k.dc.pen.width);
    }
    EXPECT_EQ(got, want) << c.tool;
    Release(20, 20);
    EXPECT_FALSE(t.Enabled()) << c.tool;
    EXPECT_EQ(k.dc.pen.width, 1) << c.tool;
    // No drag: a tick changes nothing, even with the timer running.
    t.Start();
    Tick(3);
    EXPECT_EQ(k.dc.pen.width, 1) << c.tool;
    t.Stop();
  }
}

TEST_F(OrnamentTools, ColourWaveLineSwapsPenColourWhereTheSwingTurns) {
  Canvas(64, 48);
  const gdi::Color pen = gdi::RGB(200, 0, 0), brush = gdi::RGB(0, 0, 200);
  k.dc.pen.color = pen;
  k.SetBrushColor(brush);
  Tool("colorwaveline");
  Press(10, 10);
  Tick(17);
  EXPECT_EQ(k.dc.pen.width, 18);
  EXPECT_EQ(k.dc.pen.color, pen);
  Tick(2);  // 19, then the turn
  EXPECT_EQ(k.dc.pen.color, brush);
  Tick(18);  // down to 1
  EXPECT_EQ(k.dc.pen.width, 1);
  EXPECT_EQ(k.dc.pen.color, brush);
  Tick();  // the turn
  EXPECT_EQ(k.dc.pen.width, 1);
  EXPECT_EQ(k.dc.pen.color, pen);
  Tick(20);
  EXPECT_EQ(k.dc.pen.color, brush);
  Move(30, 30);
  EXPECT_EQ(At(20, 20), brush);  // the line in the current colour and width
  Release(30, 30);
  EXPECT_EQ(k.dc.pen.color, brush);  // kept after the release
  EXPECT_EQ(k.dc.pen.width, 1);
}

TEST_F(OrnamentTools, WaveLinesDrawWithTheWidthOfTheLatestTick) {
  Canvas(80, 40);
  Tool("waveline");
  Press(5, 20);
  Move(15, 20);  // width 1
  Tick(9);       // width 10
  Move(40, 20);
  Release(40, 20);
  EXPECT_EQ(At(8, 19), kWhite);
  EXPECT_EQ(At(8, 20), kBlack);
  EXPECT_EQ(At(30, 16), kBlack);
  EXPECT_EQ(At(30, 24), kBlack);
  EXPECT_EQ(At(30, 27), kWhite);
}

TEST_F(OrnamentTools, BorderWaveLineDrawsThePointReflection) {
  Canvas(100, 60);
  Tool("borderwaveline");
  Drag({{10, 10}, {30, 10}, {30, 25}});
  // Through the image control's centre: (x, y) goes to (100 - x, 60 - y).
  EXPECT_EQ(At(20, 10), kBlack);
  EXPECT_EQ(At(80, 50), kBlack);
  EXPECT_EQ(At(30, 18), kBlack);
  EXPECT_EQ(At(70, 42), kBlack);
  EXPECT_EQ(Count(k.canvas, [](int, int, gdi::Color c) { return c == kBlack; }),
            Count(k.canvas, [](int x, int, gdi::Color c) { return c == kBlack && (x < 50); }) * 2);
}

TEST_F(OrnamentTools, DecoSphereTicksDrawASphereAtTheLatestPointer) {
  const struct {
    const char* tool;
    int interval;
  } cases[] = {{"decosphere", 300}, {"decofastsphere", 100}, {"decospeedsphere", 15}};
  for (const auto& c : cases) {
    Canvas(64, 48);
    k.dc.pen.width = 6;
    k.dc.pen.color = gdi::RGB(255, 0, 0);
    k.SetBrushColor(gdi::RGB(255, 255, 0));
    Tool(c.tool);
    Move(20, 20, 0);  // the pointer over the canvas before the press
    Press(20, 20);
    EXPECT_TRUE(app.tools.Timer1.Enabled()) << c.tool;
    EXPECT_EQ(app.tools.Timer1.Interval(), c.interval) << c.tool;
    Move(30, 25);
    EXPECT_EQ(Count(k.canvas, [](int, int, gdi::Color p) { return p != kWhite; }), 0) << c.tool;  // moves draw nothing
    gdi::Bitmap want = k.canvas;
    {
      Kolvi ref(host);
      ref.canvas = want;
      GradientSphere(ref, {255, 0, 0}, {255, 255, 0}, 24, 19, 36, 31);
      want = ref.canvas;
    }
    Tick();
    EXPECT_TRUE(k.canvas == want) << c.tool;
    EXPECT_TRUE(k.ClipImage == k.canvas) << c.tool;
    Release(30, 25);
    EXPECT_FALSE(app.tools.Timer1.Enabled()) << c.tool;
    EXPECT_TRUE(k.canvas == want) << c.tool;  // the release draws nothing
  }
}

TEST_F(OrnamentTools, DecoLineHasABlackCoreAndComplementEdges) {
  Canvas(64, 48);
  k.dc.pen.color = gdi::RGB(255, 0, 0);
  k.dc.pen.width = 3;
  Tool("decoline");
  Drag({{5, 24}, {60, 24}});
  EXPECT_EQ(At(30, 24), kBlack);
  EXPECT_EQ(At(30, 23), kBlack);
  EXPECT_EQ(At(30, 25), kBlack);
  EXPECT_EQ(At(30, 21), gdi::RGB(0, 255, 255));
  EXPECT_EQ(At(30, 26), gdi::RGB(0, 255, 255));
  EXPECT_EQ(At(30, 20), kWhite);
  EXPECT_EQ(At(30, 27), kWhite);
  EXPECT_EQ(k.dc.pen.width, 3);
  EXPECT_EQ(k.dc.rop2, gdi::R2_COPYPEN);
}

TEST_F(OrnamentTools, DecoBarBandsRunFromTheBrushToThePen) {
  Canvas(100, 60);
  k.dc.pen.color = kBlack;
  k.dc.pen.width = 1;
  Tool("decobar");
  Drag({{20, 30}, {60, 30}, {80, 30}});
  // Ten bands 30, 28, ..., 12 wide: one pixel of each on either side,
  // from the outside in.
  const int greys[] = {230, 204, 178, 153, 128, 102, 76, 51, 26, 0};
  for (int i = 0; i < 10; ++i) {
    const gdi::Color g = gdi::RGB(greys[i], greys[i], greys[i]);
    EXPECT_EQ(At(50, 15 + i), g) << i;
    EXPECT_EQ(At(50, 44 - i), g) << i;
  }
  EXPECT_EQ(At(50, 30), kBlack);
  EXPECT_EQ(At(50, 14), kWhite);
  EXPECT_EQ(At(50, 45), kWhite);
  EXPECT_EQ(k.dc.pen.width, 1);
  EXPECT_EQ(k.dc.pen.color, kBlack);
}

TEST_F(OrnamentTools, DecoOvalLeavesTheLastBandColourAndAClearBrush) {
  Canvas(120, 90);
  k.dc.pen.color = gdi::RGB(0, 0, 200);
  k.dc.pen.width = 2;
  k.SetBrushColor(gdi::RGB(255, 255, 0));
  Tool("decooval");
  Drag({{10, 10}, {60, 60}, {110, 80}});
  EXPECT_EQ(k.dc.pen.width, 2);
  EXPECT_EQ(k.dc.pen.color, gdi::RGB(0, 0, 200));  // the last band: the press's pen colour
  EXPECT_EQ(k.dc.brush.style, gdi::BrushStyle::Clear);
  EXPECT_EQ(k.dc.brush.color, gdi::RGB(255, 255, 0));
  EXPECT_EQ(At(60, 45), kWhite);  // a Clear brush: the inside stays
  EXPECT_EQ(At(59, 35), kWhite);  // the rubber bands are erased
  // Across the left side of the oval: the bands from nearly the brush
  // colour outside to the pen colour inside.
  std::vector<gdi::Color> seen;
  for (int x = 10; x < 40; ++x)
    if (At(x, 45) != kWhite && (seen.empty() || seen.back() != At(x, 45))) seen.push_back(At(x, 45));
  ASSERT_EQ(seen.size(), 10u);
  EXPECT_EQ(seen.front(), gdi::RGB(0, 0, 200));
  EXPECT_EQ(seen.back(), gdi::RGB(230, 230, 20));
}

TEST_F(OrnamentTools, GradientBrushGradesBetweenThePixelsAPenWidthAway) {
  auto striped = [&] {
    Canvas(64, 48);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) k.canvas.SetPixel(x, y, gdi::RGB(4 * x, 5 * y, 100));
  };
  const struct {
    const char* name;
    gdi::Point at;
    ShiftState shift;
    gdi::Point first, second;  // where the colours are read
  } cases[] = {
      {"rows", {30, 20}, 0, {26, 20}, {34, 20}},
      {"columns with Alt", {30, 20}, ssAlt, {30, 16}, {30, 24}},
      {"left edge", {1, 20}, 0, {0, 20}, {5, 20}},
      {"bottom edge with Alt", {30, 46}, ssAlt, {30, 42}, {30, 47}},
  };
  for (const auto& c : cases) {
    striped();
    k.dc.pen.width = 4;
    const Rgb first = Of(At(c.first.x, c.first.y)), second = Of(At(c.second.x, c.second.y));
    gdi::Bitmap want = k.canvas;
    for (int i = 0; i < 3; ++i) {
      if (c.shift & ssAlt) VertGradientLine(want, c.at.y - 4, c.at.y + 4, c.at.x - i, first, second, true);
      else HorzGradientLine(want, c.at.x - 4, c.at.x + 4, c.at.y + i, first, second, true);
    }
    Tool("gradientbrush");
    Press(c.at.x, c.at.y, c.shift);
    Move(c.at.x, c.at.y, c.shift);
    Release(c.at.x, c.at.y, c.shift);
    EXPECT_TRUE(k.canvas == want) << c.name;
  }
}

TEST_F(OrnamentTools, MixBrushTakesThePenColourFromTheCanvas) {
  const struct {
    const char* name;
    gdi::Point at;
    ShiftState shift;
    gdi::Color want;
  } cases[] = {
      {"black and white", {32, 20}, 0, gdi::RGB(127, 127, 127)},
      {"above and below with Alt", {10, 24}, ssAlt, gdi::RGB(127, 0, 127)},
      {"off the left edge", {1, 20}, 0, gdi::RGB(0, 0, 0)},
      {"off the bottom with Alt", {20, 46}, ssAlt, gdi::RGB(255, 0, 255)},
  };
  for (const auto& c : cases) {
    Canvas(64, 48);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x)
        k.canvas.SetPixel(x, y, x < 10 ? kBlack : x < 32 ? (y < 24 ? kBlack : gdi::RGB(255, 0, 255)) : kWhite);
    k.dc.pen.width = 5;
    Tool("mixbrush");
    Press(c.at.x, c.at.y, c.shift);
    EXPECT_EQ(k.dc.pen.color, c.want) << c.name;
    Move(c.at.x + 3, c.at.y + 1);
    Release(c.at.x + 3, c.at.y + 1);
    EXPECT_EQ(At(c.at.x, c.at.y), c.want) << c.name;  // a freehand line in that colour
  }
}

TEST_F(OrnamentTools, ToolsThatGradeTurnTheCanvasInto24Bits) {
  const char* tools[] = {"interprect",    "intercolumn",      "intersphere",     "multisphere", "dropletsphere",
                         "wavesphere",    "risingwavesphere", "decobar",         "decooval",    "gradientbrush"};
  for (const char* tool : tools) {
    Canvas(64, 48);
    k.canvas.Convert(8);
    Tool(tool);
    Drag({{8, 8}, {40, 30}});
    EXPECT_EQ(k.canvas.Bpp(), 24) << tool;
  }
  for (const char* tool : {"decosphere", "decofastsphere", "decospeedsphere"}) {
    Canvas(64, 48);
    k.canvas.Convert(8);
    Tool(tool);
    Press(20, 20);
    Tick();
    Release(20, 20);
    EXPECT_EQ(k.canvas.Bpp(), 24) << tool;
  }
}

}  // namespace
}  // namespace kolvi
