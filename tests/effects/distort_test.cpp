// The whirls, the globe and the cylinders, and the drawings repeated over a
// bitmap (borders and tiles), and the tightening of a range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "effects/borders.h"
#include "effects/distort.h"
#include "effects/sincos.h"
#include "effects/tight_bounds.h"
#include "fx_test_util.h"
#include "gdi/blit.h"

using namespace effects;
using fxtest::At;
using fxtest::Px;

namespace {

constexpr Px kWhitePx{255, 255, 255};

TEST(SinCosTable, WholeDegreesFromMinus90To90) {
  const SinCosArray& t = SinCosTable();
  EXPECT_EQ(t[0].sin, -1.0L);
  EXPECT_EQ(t[90].sin, 0.0L);
  EXPECT_EQ(t[90].cos, 1.0L);
  EXPECT_NEAR(double(t[120].sin), 0.5, 1e-18);
  EXPECT_NEAR(double(t[180].cos), 0.0, 1e-16);  // 90 times the decimal pi / 180
}

// A 100 x 100 picture turned about (50, 50): e is 90 at distance 50.
class Whirl : public ::testing::Test {
 protected:
  const gdi::Bitmap src = fxtest::Noise(100, 100, 7);
  gdi::Bitmap Run(int kind) { return WhirlBitmap(src, 50, 50, kind); }
};

TEST_F(Whirl, InTurnsTheCentreByNearly90AndHalfTheWidthNotAtAll) {
  const gdi::Bitmap r = Run(kWhirlIn);
  EXPECT_EQ(At(r, 50, 50), At(src, 50, 50));  // the centre stays
  EXPECT_EQ(At(r, 50, 0), At(src, 50, 0));    // e = 90: c = 90, no turn
  EXPECT_EQ(At(r, 0, 50), At(src, 0, 50));
  // Next to the centre: e = Round(1.8) = 2, c = 178, a turn of 88 degrees.
  EXPECT_EQ(At(r, 51, 50), At(src, 50, 51));
  EXPECT_EQ(At(r, 50, 52), At(src, 48, 50));
}

TEST_F(Whirl, OutTurnsHalfTheWidthBy90AndClampsTheCorners) {
  const gdi::Bitmap r = Run(kWhirlOut);
  EXPECT_EQ(At(r, 50, 50), At(src, 50, 50));
  EXPECT_EQ(At(r, 0, 50), At(src, 50, 0));  // c = 180: (-50, 0) fetches (0, -50)
  EXPECT_EQ(At(r, 50, 0), kWhitePx);        // its source (100, 50) is off the picture
  // The corners (e = 127 and 125) are clamped to c = 180, turned by 90.
  EXPECT_EQ(At(r, 0, 0), kWhitePx);
  EXPECT_EQ(At(r, 1, 1), At(src, 99, 1));
}

TEST_F(Whirl, BandsAndUnknownKinds) {
  // Band 90 at e = 90 starts again at c = 0: a turn of -90 degrees.
  EXPECT_EQ(At(Run(kWhirlBand90), 50, 0), At(src, 0, 50));
  EXPECT_EQ(At(Run(kWhirlBand90), 0, 50), kWhitePx);  // from (50, 100)
  // A kind outside 0..11 leaves the picture as it was.
  EXPECT_TRUE(fxtest::SameBytes(Run(12), src));
  EXPECT_TRUE(fxtest::SameBytes(Run(-1), src));
}

TEST_F(Whirl, ReadsOtherDepthsAndLeavesTheSource) {
  gdi::Bitmap pal = src;
  pal.Convert(8);
  const gdi::Bitmap before = pal;
  const gdi::Bitmap r = WhirlBitmap(pal, 50, 50, kWhirlIn);
  EXPECT_EQ(r.Bpp(), 24);
  EXPECT_TRUE(pal == before);
  EXPECT_TRUE(WhirlBitmap(gdi::Bitmap(), 0, 0, 0).Empty());
}

// 101 x 101 about (50, 50): R = 50.
class Projections : public ::testing::Test {
 protected:
  const gdi::Bitmap src = fxtest::Noise(101, 101, 9);
  static Projection P(double factor, bool retain, bool sinus) { return Projection{factor, retain, sinus}; }
};

TEST_F(Projections, GlobeWithSinus) {
  const gdi::Bitmap r = ProjectGlobe(src, 50, 50, P(1, false, true));
  // g = 1 at distance R: (100, 50), (0, 50), (50, 0) all land on the centre;
  // the last one walked (the top row) stays.
  EXPECT_EQ(At(r, 50, 50), At(src, 50, 0));
  // Near the centre g is near 0: the pixel stays.
  EXPECT_EQ(At(r, 52, 51), At(src, 52, 51));
  EXPECT_EQ(At(r, 0, 0), kWhitePx);  // outside the circle
  EXPECT_EQ(At(r, 100, 50), kWhitePx);  // nothing lands on the rim
  EXPECT_EQ(At(ProjectGlobe(src, 50, 50, P(1, true, true)), 0, 0), At(src, 0, 0));
}

TEST_F(Projections, GlobeWithCosine) {
  const gdi::Bitmap r = ProjectGlobe(src, 50, 50, P(1, false, false));
  EXPECT_EQ(At(r, 100, 50), At(src, 100, 50));  // g = 0 at distance R
  // Near the centre g is near 1: everything up to 10 pixels away is pulled
  // onto the centre, and the last one walked, (49, 40), stays.
  EXPECT_EQ(At(r, 50, 50), At(src, 49, 40));
  EXPECT_EQ(At(r, 0, 0), kWhitePx);
  EXPECT_EQ(At(ProjectGlobe(src, 50, 50, P(1, true, false)), 0, 0), At(src, 0, 0));
}

TEST_F(Projections, CylinderHorizontal) {
  // Sinus, factor 0.75: row 100 (dy 50, g 1) goes to 50 + Round(37.5) = 88,
  // row 0 to 12; nothing lands below row 88.
  const gdi::Bitmap r = ProjectCylinderHorizontal(src, 50, P(0.75, false, true));
  for (int x : {0, 37, 100}) {
    EXPECT_EQ(At(r, x, 88), At(src, x, 100));
    EXPECT_EQ(At(r, x, 12), At(src, x, 0));
    // Rows up to 4 from the centre fall onto it; row 46 is walked last.
    EXPECT_EQ(At(r, x, 50), At(src, x, 46));
    EXPECT_EQ(At(r, x, 100), kWhitePx);
  }
  EXPECT_EQ(At(ProjectCylinderHorizontal(src, 50, P(0.75, true, true)), 3, 100), At(src, 3, 100));
  // Cosine: the rows at distance R fall onto the centre row; the top one
  // is walked last.
  const gdi::Bitmap c = ProjectCylinderHorizontal(src, 50, P(0.75, false, false));
  EXPECT_EQ(At(c, 5, 50), At(src, 5, 0));
  EXPECT_EQ(At(c, 5, 51), At(src, 5, 51));  // dy 1: Round(0.7496) = 1
}

TEST_F(Projections, CylinderVertical) {
  const gdi::Bitmap r = ProjectCylinderVertical(src, 50, P(0.75, false, true));
  for (int y : {0, 64, 100}) {
    EXPECT_EQ(At(r, 88, y), At(src, 100, y));
    EXPECT_EQ(At(r, 12, y), At(src, 0, y));
    EXPECT_EQ(At(r, 100, y), kWhitePx);
  }
  const gdi::Bitmap c = ProjectCylinderVertical(src, 50, P(0.75, false, false));
  EXPECT_EQ(At(c, 50, 7), At(src, 0, 7));  // the leftmost of those landing there
}

TEST_F(Projections, OnePixelWideOrHigh) {
  const gdi::Bitmap thin = fxtest::Noise(1, 9, 3);
  EXPECT_EQ(At(ProjectGlobe(thin, 0, 4, P(1, false, true)), 0, 4), At(thin, 0, 4));
  EXPECT_EQ(ProjectCylinderVertical(thin, 0, P(1, false, true)).Width(), 1);
  const gdi::Bitmap flat = fxtest::Noise(9, 1, 3);
  EXPECT_TRUE(fxtest::SameBytes(ProjectCylinderHorizontal(flat, 0, P(1, false, true)), flat));
}

TEST(Distortions, OneThreadAndManyGiveTheSameBytes) {
  const gdi::Bitmap src = fxtest::Noise(613, 487, 5);
  auto all = [&] {
    std::vector<gdi::Bitmap> out;
    for (int k = 0; k < kWhirlKinds; ++k) out.push_back(WhirlBitmap(src, 306, 243, k));
    for (bool sinus : {true, false}) {
      const Projection p{0.6, false, sinus};
      out.push_back(ProjectGlobe(src, 306, 243, p));
      out.push_back(ProjectCylinderHorizontal(src, 243, p));
      out.push_back(ProjectCylinderVertical(src, 306, p));
    }
    return out;
  };
  std::vector<gdi::Bitmap> one, many;
  {
    fxtest::Threads t(1);
    one = all();
  }
  {
    fxtest::Threads t(0);
    many = all();
  }
  ASSERT_EQ(one.size(), many.size());
  for (std::size_t i = 0; i < one.size(); ++i) EXPECT_TRUE(fxtest::SameBytes(one[i], many[i])) << i;
}

// Where the copies of a 3 x 2 picture land on a 7 x 5 bitmap.
std::string Marks(void (*draw)(gdi::DC&, const gdi::Bitmap&, std::uint32_t), const gdi::Bitmap& b, int w = 7,
                  int h = 5) {
  gdi::Bitmap canvas(w, h, 24, gdi::RGB(255, 255, 255));
  gdi::DC dc(&canvas);
  draw(dc, b, gdi::SRCCOPY);
  std::string s;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) s += canvas.GetPixel(x, y) == gdi::RGB(255, 255, 255) ? '.' : 'o';
    s += '\n';
  }
  return s;
}

TEST(Borders, EdgesTilesAndDiagonals) {
  gdi::Bitmap b(3, 2, 24, gdi::RGB(0, 0, 0));
  b.SetPixel(2, 1, gdi::RGB(255, 255, 255));  // the corner shows where each copy ends
  EXPECT_EQ(Marks(BorderHorizontal, b), "ooooooo\noo.oo.o\n.......\nooooooo\noo.oo.o\n");
  EXPECT_EQ(Marks(BorderVertical, b), "ooo.ooo\noo..oo.\nooo.ooo\noo..oo.\nooo.ooo\n");
  EXPECT_EQ(Marks(TileAll, b), "ooooooo\noo.oo.o\nooooooo\noo.oo.o\nooooooo\n");
  EXPECT_EQ(Marks(TileDiagonal, b), "ooo....\noo.....\n...ooo.\n...oo..\n......o\n");
  // A picture larger than the bitmap still gives one copy on each edge.
  gdi::Bitmap big(9, 9, 24, gdi::RGB(0, 0, 0));
  EXPECT_EQ(Marks(BorderHorizontal, big, 3, 2), "ooo\nooo\n");
  // A picture without pixels draws nothing (and does not loop).
  for (auto* f : {BorderHorizontal, BorderVertical, BorderAll, TileAll, TileDiagonal})
    EXPECT_EQ(Marks(f, gdi::Bitmap()), ".......\n.......\n.......\n.......\n.......\n");
}

}  // namespace

namespace {

TEST(TightBounds, ThePixelsOfAnotherColourThanTheCorner) {
  gdi::Bitmap b(20, 10, 24, gdi::RGB(9, 9, 9));
  EXPECT_FALSE(effects::TightBounds(b));  // one colour: nothing to tighten to
  EXPECT_FALSE(effects::TightBounds(gdi::Bitmap()));
  b.SetPixel(7, 3, gdi::RGB(9, 9, 8));
  EXPECT_EQ(effects::TightBounds(b), (gdi::Rect{7, 3, 8, 4}));
  b.SetPixel(15, 8, gdi::RGB(0, 0, 0));
  b.SetPixel(2, 5, gdi::RGB(0, 0, 0));
  EXPECT_EQ(effects::TightBounds(b), (gdi::Rect{2, 3, 16, 9}));
  b.SetPixel(0, 0, gdi::RGB(1, 1, 1));  // the corner is the background
  EXPECT_EQ(effects::TightBounds(b), (gdi::Rect{0, 0, 20, 10}));
}

}  // namespace

namespace {

// The formulas as written, pixel by pixel in extended precision: the fast
// ways (steps of the distance found once, fixed point, doubles with an
// exact fallback, the globe's quarters walked in parallel) must give the
// same bytes.
gdi::Bitmap LiteralWhirl(const gdi::Bitmap& src, int cx, int cy, int kind) {
  const int w = src.Width(), h = src.Height();
  gdi::Bitmap dst(w, h, 24);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const long double dx = x - cx, dy = y - cy;
      const int e = gdi::Round(180.0L / w * std::sqrt(dx * dx + dy * dy));
      const int h45 = e % 45, f = (e / 45) % 2;
      const int cs[] = {180 - e, e + 90, 2 * e + 90, 180 - 2 * e, e % 10 + e + 90, e % 20 + e + 90, e % 10 + 90,
                        e % 20 + 90, e % 90, h45, e % 25, f == 1 ? 45 - h45 : h45};
      const int c = std::clamp(cs[kind], 0, 180);
      const SinCos& t = SinCosTable()[std::size_t(c)];
      const int sx = cx + gdi::Round(dx * t.cos - dy * t.sin), sy = cy + gdi::Round(dx * t.sin + dy * t.cos);
      fxtest::Put(dst, x, y, sx >= 0 && sx < w && sy >= 0 && sy < h ? At(src, sx, sy) : kWhitePx);
    }
  return dst;
}

gdi::Bitmap LiteralGlobe(const gdi::Bitmap& src, int cx, int cy, const Projection& p) {
  const int w = src.Width(), h = src.Height();
  gdi::Bitmap dst = p.retainBorders ? src : gdi::Bitmap(w, h, 24, gdi::RGB(255, 255, 255));
  const long double r = w / 2;
  const long double a = 1.570796326794896619231321691639751442L / r * (long double)p.factor;
  for (int y = h - 1; y >= 0; --y)
    for (int x = w - 1; x >= 0; --x) {
      const long double dx = x - cx, dy = y - cy;
      const long double d = std::sqrt(dx * dx + dy * dy);
      if (d > r) continue;
      const long double g = p.sinus ? std::sin(d * a) : std::cos(d * a);
      const int tx = x - gdi::Round(g * dx), ty = y - gdi::Round(g * dy);
      if (tx >= 0 && tx < w && ty >= 0 && ty < h) fxtest::Put(dst, tx, ty, At(src, x, y));
    }
  return dst;
}

TEST(Distortions, TheFastWaysGiveTheFormulasBytes) {
  for (const auto& [w, h] : {std::pair{97, 64}, std::pair{64, 97}, std::pair{200, 150}}) {
    const gdi::Bitmap src = fxtest::Noise(w, h, unsigned(w * h));
    for (int kind = 0; kind < kWhirlKinds; ++kind)
      EXPECT_TRUE(fxtest::SameBytes(WhirlBitmap(src, w / 2, h / 2, kind), LiteralWhirl(src, w / 2, h / 2, kind)))
          << w << "x" << h << " kind " << kind;
    EXPECT_TRUE(fxtest::SameBytes(WhirlBitmap(src, 10, h - 3, kWhirlBand25), LiteralWhirl(src, 10, h - 3, kWhirlBand25)));
    for (double factor : {0.1, 0.75, 1.0})
      for (bool sinus : {true, false})
        for (bool retain : {false, true}) {
          const Projection p{factor, retain, sinus};
          EXPECT_TRUE(fxtest::SameBytes(ProjectGlobe(src, w / 2, h / 2, p), LiteralGlobe(src, w / 2, h / 2, p)))
              << w << "x" << h << " factor " << factor << " sinus " << sinus;
        }
    const Projection p{0.9, false, true};
    EXPECT_TRUE(fxtest::SameBytes(ProjectGlobe(src, 7, 5, p), LiteralGlobe(src, 7, 5, p)));
  }
}

}  // namespace
