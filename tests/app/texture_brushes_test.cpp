// The texture brushes: their colours and grid, the bounded work of a
// click, and each texture with a fixed seed against a reference picture in
// tests/fixtures/brushes (made once by the program and checked by eye; with
// KOLVI_WRITE_FIXTURES=1 they are written anew instead).
#include <gtest/gtest.h>


#include "effects/filters.h"
#include "effects/quick_filter.h"
#include "reference_picture.h"
#include "shape_test_util.h"
#include "tools/texture_brushes.h"

namespace kolvi {
namespace {

using test::kWhite;

class TextureBrushes : public test::ShapeTools {
 protected:
  void Canvas(int w, int h) {
    ASSERT_TRUE(k.SetCanvasSize(w, h));
    k.canvas.Fill(kWhite);
    k.SyncControl();
  }
};

TEST(TextureColours, HighlightAndShadowOfBlackAndWhite) {
  const TextureColours black = TextureColoursOf(gdi::RGB(0, 0, 0));
  EXPECT_EQ(black.highlight, gdi::RGB(81, 81, 81));
  EXPECT_EQ(black.shadow, gdi::RGB(0, 0, 0));
  const TextureColours white = TextureColoursOf(gdi::RGB(255, 255, 255));
  EXPECT_EQ(white.highlight, gdi::RGB(254, 254, 254));
  EXPECT_EQ(white.shadow, gdi::RGB(232, 232, 232));
  // Each channel on its own: (200 + 510 + 100 div 3 ...) for (200, 100, 0).
  const TextureColours c = TextureColoursOf(gdi::RGB(200, 100, 0));
  // k = 100 + 510 = 610; Light = (202, 177, 152); Dark = (164, 82, 0).
  EXPECT_EQ(c.highlight, gdi::RGB(72 + 129, 36 + 113, 0 + 97));
  EXPECT_EQ(c.shadow, gdi::RGB(104 + 78, 52 + 39, 0));
}

TEST(TextureGrid, CellsAndElementsOfADrag) {
  // 40 right and 30 down on 200 x 100: 5 x 4 cells of 40 x 30, elements up
  // to 50 across and 38 down (0.75 x 50 = 37.5 to the even 38).
  const TextureGrid g = TextureGridOf(TextureKind::Rects, 40, 30, 200, 100);
  EXPECT_EQ(g.stepX, 40);
  EXPECT_EQ(g.stepY, 30);
  EXPECT_EQ(g.columns, 5);
  EXPECT_EQ(g.rows, 4);
  EXPECT_EQ(g.length, 50);
  EXPECT_EQ(g.height, 38);
  EXPECT_EQ(g.perCell, 3);
  // Up and to the left: the same grid.
  const TextureGrid back = TextureGridOf(TextureKind::Rects, -40, -30, 200, 100);
  EXPECT_EQ(back.stepX, 40);
  EXPECT_EQ(back.height, 38);
  // A click: lines in one-pixel cells, one element each (ten would be ten
  // times the pixels); the other kinds in cells of 3.
  const TextureGrid click = TextureGridOf(TextureKind::Lines, 0, 0, 60, 40);
  EXPECT_EQ(click.stepX, 1);
  EXPECT_EQ(click.columns * click.rows, 2400);
  EXPECT_EQ(click.perCell, 1);
  EXPECT_EQ(click.length, 0);
  const TextureGrid ovals = TextureGridOf(TextureKind::Ovals, 0, 1, 60, 40);
  EXPECT_EQ(ovals.stepX, 3);
  EXPECT_EQ(ovals.stepY, 3);
  EXPECT_EQ(ovals.columns * ovals.rows, 20 * 14);
  EXPECT_EQ(ovals.perCell, 3);
  EXPECT_EQ(TextureGridOf(TextureKind::Curves, 0, 0, 60, 40).perCell, 2400 / 280);
  // A vertical flick of 4 pixels: 60 x 10 cells; ten lines each would be
  // 6000 elements on 2400 pixels.
  EXPECT_EQ(TextureGridOf(TextureKind::Lines, 0, 4, 60, 40).perCell, 4);
  for (TextureKind kind : {TextureKind::Lines, TextureKind::Ovals, TextureKind::Rects, TextureKind::Curves,
                           TextureKind::Poly})
    for (int w : {1, 7, 4000})
      for (int d : {0, 1, 2, 5}) {
        const TextureGrid t = TextureGridOf(kind, d, d / 2, w, 3000);
        EXPECT_LE((long long)t.columns * t.rows * t.perCell, (long long)w * 3000) << w << " " << d;
      }
}

TEST_F(TextureBrushes, AClickDrawsOneElementAPixelAtMost) {
  Canvas(60, 40);
  const struct {
    const char* tool;
    long long draws;  // random numbers: two a point
  } clicks[] = {{"texlines", 2400 * 4}, {"texovals", 280 * 3 * 4}, {"texcurves", 280 * 8 * 8}};
  for (const auto& c : clicks) {
    app.tools.DrawMode = c.tool;
    gdi::RandSeed(99);
    Click(30, 20);
    gdi::RandomGenerator want;
    want.Seed(99);
    for (long long i = 0; i < c.draws; ++i) want.Next(1);
    EXPECT_EQ(gdi::TheRandom().SeedValue(), want.SeedValue()) << c.tool;
  }
}

TEST_F(TextureBrushes, EachTextureWithAFixedSeedIsItsReferencePicture) {
  // Blue on white, a drag of 18 across and 11 down, three pixels of pen
  // for the lines.
  for (const char* tool : {"texlines", "blurlines", "texovals", "blurovals", "texrects", "blurrects", "texcurves",
                           "blurcurves", "texpoly", "blurpoly"}) {
    Canvas(120, 90);
    k.dc.pen.color = gdi::RGB(30, 90, 200);
    k.dc.pen.width = std::string(tool).ends_with("lines") ? 3 : 1;
    k.SetBrushColor(gdi::RGB(250, 240, 0));
    app.tools.DrawMode = tool;
    gdi::RandSeed(2024);
    Drag({{50, 40}, {68, 51}});
    EXPECT_TRUE(test::MatchesFixture(k.canvas, tool, "brushes"));
    EXPECT_EQ(k.dc.pen.color, gdi::RGB(30, 90, 200)) << tool;
    EXPECT_EQ(k.dc.brush.color, gdi::RGB(250, 240, 0)) << tool;
    EXPECT_EQ(k.dc.brush.style, gdi::BrushStyle::Solid) << tool;
  }
}

// The texture as the steps say it, one element after another on one
// canvas: the reference the drawing on every core (in bands) and the stamp
// of a click are held to.
gdi::Bitmap Reference(const gdi::Bitmap& start, const gdi::DC& state, TextureKind kind, int dx, int dy) {
  gdi::Bitmap out = start;
  gdi::DC dc = state;
  dc.SetTarget(&out);
  const TextureGrid g = TextureGridOf(kind, dx, dy, start.Width(), start.Height());
  const TextureColours c = TextureColoursOf(dc.pen.color);
  if (kind == TextureKind::Ovals || kind == TextureKind::Rects) dc.brush.style = gdi::BrushStyle::Solid;
  auto point = [&](int x0, int y0) {
    const int x = x0 + gdi::Random(g.length);
    return gdi::Point{x, y0 + gdi::Random(g.height)};
  };
  auto line = [&](gdi::Color col, gdi::Point a, gdi::Point b) {
    dc.pen.color = col;
    gdi::MoveTo(dc, a.x, a.y);
    gdi::LineTo(dc, b.x, b.y);
  };
  auto figure = [&](gdi::Color col, int l, int t, int r, int b) {
    dc.pen.color = dc.brush.color = col;
    if (kind == TextureKind::Ovals) gdi::Ellipse(dc, l, t, r, b);
    else gdi::Rectangle(dc, l, t, r, b);
  };
  for (int y0 = 0; y0 <= start.Height() - 1; y0 += g.stepY)
    for (int x0 = 0; x0 <= start.Width() - 1; x0 += g.stepX)
      for (int e = 0; e < g.perCell; ++e) {
        if (kind == TextureKind::Lines || kind == TextureKind::Ovals || kind == TextureKind::Rects) {
          const gdi::Point a = point(x0, y0), b = point(x0, y0);
          if (kind == TextureKind::Lines) {
            line(c.pen, a, b);
            line(c.highlight, {a.x - 1, a.y - 1}, {b.x - 1, b.y - 1});
            line(c.shadow, {a.x + 1, a.y + 1}, {b.x + 1, b.y + 1});
          } else {
            figure(c.shadow, a.x, a.y, b.x + 2, b.y + 2);
            figure(c.highlight, a.x - 2, a.y - 2, b.x, b.y);
            figure(c.pen, a.x, a.y, b.x, b.y);
          }
        } else {
          gdi::Point q[4];
          q[0] = point(x0, y0);
          q[3] = point(x0, y0);
          q[1] = point(x0, y0);
          q[2] = point(x0, y0);
          dc.pen.color = c.pen;
          if (kind == TextureKind::Curves) gdi::PolyBezier(dc, q, 4);
          else gdi::Polyline(dc, q, 4);
        }
      }
  return out;
}

TEST_F(TextureBrushes, BandsOnEveryCoreAndTheClicksStampGiveTheElementsDrawnOneByOne) {
  const struct {
    const char* tool;
    TextureKind kind;
  } kinds[] = {{"texlines", TextureKind::Lines}, {"texovals", TextureKind::Ovals}, {"texrects", TextureKind::Rects},
               {"texcurves", TextureKind::Curves}, {"texpoly", TextureKind::Poly}};
  const struct {
    int rop2, width;
    gdi::PenStyle style;
    int dx, dy;
    int bpp;
  } cases[] = {
      {gdi::R2_COPYPEN, 1, gdi::PenStyle::Solid, 23, 9, 24},   {gdi::R2_XORPEN, 3, gdi::PenStyle::Solid, 7, 15, 24},
      {gdi::R2_NOTXORPEN, 1, gdi::PenStyle::Dash, -9, 4, 24},  {gdi::R2_MASKPEN, 2, gdi::PenStyle::Solid, 30, 30, 8},
      {gdi::R2_COPYPEN, 1, gdi::PenStyle::Solid, 0, 0, 24},    {gdi::R2_XORPEN, 1, gdi::PenStyle::Solid, 0, 0, 24},
      {gdi::R2_NOTMASKPEN, 4, gdi::PenStyle::Solid, 0, 0, 24}, {gdi::R2_NOTXORPEN, 3, gdi::PenStyle::Dot, 0, 0, 24},
      {gdi::R2_COPYPEN, 2, gdi::PenStyle::Solid, 0, 0, 8},
      // Drags of a pixel draw R(1) = 0 for every point: stamped too.
      {gdi::R2_XORPEN, 1, gdi::PenStyle::Solid, 1, 0, 24},     {gdi::R2_NOTXORPEN, 2, gdi::PenStyle::Solid, 1, 1, 24},
      {gdi::R2_COPYPEN, 1, gdi::PenStyle::Solid, -1, 1, 8},
      // Elements much taller than a band, and cells taller than one.
      {gdi::R2_XORPEN, 1, gdi::PenStyle::Solid, 2, 70, 24},    {gdi::R2_NOTXORPEN, 1, gdi::PenStyle::Solid, 90, 2, 24},
      {gdi::R2_XORPEN, 2, gdi::PenStyle::Solid, 40, 50, 24},
      // Every depth a canvas can have.
      {gdi::R2_COPYPEN, 1, gdi::PenStyle::Solid, 9, 7, 1},        {gdi::R2_XORPEN, 2, gdi::PenStyle::Solid, 12, 5, 4},
      {gdi::R2_NOTXORPEN, 1, gdi::PenStyle::Dash, 14, 9, 32},
  };
  // Large enough to be cut into bands.
  gdi::Bitmap picture(300, 230, 24);
  for (int y = 0; y < 230; ++y)
    for (int x = 0; x < 300; ++x) picture.SetPixel(x, y, gdi::RGB(x * 3, y * 2, (x ^ y) & 255));
  for (const auto& kd : kinds)
    for (const auto& c : cases) {
      ASSERT_TRUE(k.SetCanvasSize(300, 230));
      k.canvas = picture;
      if (c.bpp != 24) k.canvas.Convert(c.bpp);
      k.SyncControl();
      k.dc.rop2 = c.rop2;
      k.dc.pen.width = c.width;
      k.dc.pen.style = c.style;
      k.dc.pen.color = gdi::RGB(200, 60, 20);
      k.SetBrushColor(gdi::RGB(10, 250, 10));
      k.RequireState();
      gdi::DC state = k.dc;
      const gdi::Bitmap start = k.canvas;
      gdi::RandSeed(31);
      const gdi::Bitmap want = Reference(start, state, kd.kind, c.dx, c.dy);
      const std::uint32_t after = gdi::TheRandom().SeedValue();
      gdi::RandSeed(31);
      app.tools.DrawMode = kd.tool;
      Press(170, 150);
      Release(170 + c.dx, 150 + c.dy);
      EXPECT_TRUE(k.canvas == want) << kd.tool << " rop " << c.rop2 << " width " << c.width << " drag " << c.dx;
      EXPECT_EQ(gdi::TheRandom().SeedValue(), after) << kd.tool;
    }
  k.dc.rop2 = gdi::R2_COPYPEN;
  k.dc.pen.style = gdi::PenStyle::Solid;
}

TEST_F(TextureBrushes, TheBlurKindsSoftenTheirTextureAndLeaveTheCanvasAt24Bits) {
  // Each Blur kind is its texture, then (ovals and rectangles) four passes
  // of the Gaussian blur, then the ring convolution, over the whole canvas
  // whatever its depth; the range becomes the whole canvas.
  const struct {
    const char* tool;
    const char* plain;
    bool gaussian;
  } kinds[] = {{"blurlines", "texlines", false}, {"blurovals", "texovals", true}, {"blurrects", "texrects", true},
               {"blurcurves", "texcurves", false}, {"blurpoly", "texpoly", false}};
  for (const auto& kd : kinds)
    for (int bpp : {24, 8}) {
      SCOPED_TRACE(std::string(kd.tool) + " " + std::to_string(bpp));
      Canvas(90, 70);
      for (int y = 0; y < 70; ++y) k.canvas.SetPixel(y, y, gdi::RGB(255, 0, 0));
      k.canvas.Convert(bpp);
      k.dc.pen.color = gdi::RGB(0, 120, 40);
      k.SetBrushColor(gdi::RGB(250, 240, 0));
      const gdi::Bitmap start = k.canvas;
      app.tools.DrawMode = kd.plain;
      gdi::RandSeed(5);
      Drag({{20, 20}, {33, 28}});
      gdi::Bitmap want = k.canvas;
      const std::uint32_t after = gdi::TheRandom().SeedValue();
      want.Convert(24);
      if (kd.gaussian) effects::GaussianBlur(want, 4);
      effects::Convolve5x5(want, effects::RingMatrix());
      k.canvas = start;
      k.SetBrushColor(gdi::RGB(250, 240, 0));
      app.tools.DrawMode = kd.tool;
      gdi::RandSeed(5);
      Drag({{20, 20}, {33, 28}});
      EXPECT_EQ(k.canvas.Bpp(), 24);
      EXPECT_TRUE(k.canvas == want);
      EXPECT_TRUE(k.ClipImage == want);
      EXPECT_EQ(gdi::TheRandom().SeedValue(), after);
      EXPECT_EQ(k.RangeRect.right, 89);
      EXPECT_EQ(k.RangeRect.bottom, 69);
      EXPECT_EQ(app.tools.DrawMode, kd.tool);
    }
}

TEST_F(TextureBrushes, TheTextureDependsOnTheDragsSizeNotItsPlace) {
  gdi::Bitmap first;
  for (gdi::Point from : {gdi::Point{10, 10}, gdi::Point{70, 5}, gdi::Point{90, 80}}) {
    Canvas(100, 90);
    app.tools.DrawMode = "texovals";
    gdi::RandSeed(7);
    Drag({from, {from.x - 12, from.y + 9}});
    if (first.Empty()) first = k.canvas;
    else EXPECT_TRUE(first == k.canvas) << from.x << "," << from.y;
  }
  // The oval texture leaves the brush Solid even when it was Clear.
  k.SetBrushStyle(gdi::BrushStyle::Clear);
  Drag({{10, 10}, {20, 20}});
  EXPECT_EQ(k.dc.brush.style, gdi::BrushStyle::Solid);
  EXPECT_EQ(k.dc.brush.color, kWhite);
}

}  // namespace
}  // namespace kolvi
