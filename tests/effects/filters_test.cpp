// Neighbourhood and block filters: small worked pictures, the plain in-place
// loops they must equal, and the edges where the loops would leave the
// bitmap.
#include <gtest/gtest.h>

#include <climits>

#include "effects/filters.h"
#include "effects/tables.h"
#include "fx_test_util.h"
#include "reference.h"

using namespace effects;
using fxtest::At;
using fxtest::Px;
using fxtest::SameBytes;

TEST(AntiAlias, ReadsTheNewPixelAboveAndToTheLeft) {
  // 4 x 4: the interior 2 x 2 in reading order.
  gdi::Bitmap b = fxtest::Grey(4, 4, {0, 40, 80, 0,  //
                                      100, 0, 0, 200,  //
                                      0, 0, 0, 0,  //
                                      0, 120, 60, 0});
  AntiAlias(b);
  // (1,1): (40 + 0 + 100 + 0) >> 2 = 35; (2,1): (80 + 0 + 35 + 200) >> 2 = 78;
  // (1,2): (35 + 120 + 0 + 0) >> 2 = 38; (2,2): (78 + 60 + 38 + 0) >> 2 = 44.
  EXPECT_EQ(At(b, 1, 1).g, 35);
  EXPECT_EQ(At(b, 2, 1).g, 78);
  EXPECT_EQ(At(b, 1, 2).g, 38);
  EXPECT_EQ(At(b, 2, 2).g, 44);
  EXPECT_EQ(At(b, 3, 1).g, 200);  // the outer ring stays
}

TEST(AntiAlias, RectanglesAreNormalisedAndKeptInside) {
  for (auto r : std::vector<std::array<int, 4>>{{-5, -5, 100, 100}, {7, 6, 2, 1}, {3, 3, 3, 3}, {20, 1, 30, 5}}) {
    gdi::Bitmap a = fxtest::Noise(9, 8, 3), want = a;
    AntiAliasRect(a, r[0], r[1], r[2], r[3]);
    ref::AntiAliasRect(want, r[0], r[1], r[2], r[3]);
    EXPECT_TRUE(SameBytes(a, want)) << r[0] << "," << r[1] << "," << r[2] << "," << r[3];
  }
  // Pictures too small for an interior stay as they are.
  for (auto [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {2, 9}, {9, 2}}) {
    gdi::Bitmap a = fxtest::Noise(w, h), was = a;
    AntiAlias(a);
    EXPECT_TRUE(SameBytes(a, was));
  }
}

TEST(SplitBlur, EqualsThePlainInPlaceLoop) {
  // Sizes where the lower row wraps to H - y, meets the row itself (H = 2y)
  // and where the row samples itself (y < r).
  for (auto [w, h] : std::vector<std::pair<int, int>>{{40, 30}, {7, 6}, {33, 8}, {5, 40}, {64, 64}})
    for (int r : {1, 2, 3, 4}) {
      if (r >= std::min(w, h)) continue;
      gdi::Bitmap a = fxtest::Noise(w, h, 9), want = a;
      SplitBlur(a, r);
      ref::SplitBlur(want, r);
      EXPECT_TRUE(SameBytes(a, want)) << w << "x" << h << " r" << r;
    }
}

TEST(SplitBlur, RadiusPastASideIsTheSmallerSideLessOne) {
  gdi::Bitmap a = fxtest::Noise(10, 7, 5), b = a, c = a;
  SplitBlur(a, 30);
  SplitBlur(b, 6);
  ref::SplitBlur(c, 6);
  EXPECT_TRUE(SameBytes(a, b));
  EXPECT_TRUE(SameBytes(a, c));
  // One pixel wide or high: no radius fits, nothing changes.
  for (auto [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {1, 9}, {9, 1}}) {
    gdi::Bitmap t = fxtest::Noise(w, h), was = t;
    SplitBlur(t, 30);
    EXPECT_TRUE(SameBytes(t, was));
  }
  gdi::Bitmap n = fxtest::Noise(6, 6), was = n;
  SplitBlur(n, 0);
  SplitBlur(n, -3);
  EXPECT_TRUE(SameBytes(n, was));
}

TEST(GaussianBlur, IsSplitBlurThreePassesPlusOne) {
  gdi::Bitmap a = fxtest::Noise(20, 15), once = a, twice = a, none = a;
  GaussianBlur(once, 0);
  ref::SplitBlur(a, 3);
  EXPECT_TRUE(SameBytes(once, a));
  GaussianBlur(twice, 1);
  ref::SplitBlur(a, 3);
  EXPECT_TRUE(SameBytes(twice, a));
  const gdi::Bitmap was = none;
  GaussianBlur(none, -1);
  EXPECT_TRUE(SameBytes(none, was));
}

TEST(Emboss, ReadsTheOldRowBelow) {
  gdi::Bitmap b = fxtest::Grey(4, 2, {100, 0, 0, 0,  //
                                      0, 0, 0, 55});
  Emboss(b);
  EXPECT_EQ(At(b, 0, 0).r, (100 + 255 - 55) >> 1);
  EXPECT_EQ(At(b, 1, 0).r, 0);  // the last three columns stay
  EXPECT_EQ(At(b, 3, 1).r, 55);  // and the last row
  for (auto [w, h] : std::vector<std::pair<int, int>>{{50, 40}, {4, 2}, {3, 9}, {9, 1}, {200, 300}}) {
    gdi::Bitmap a = fxtest::Noise(w, h, 4), want = a;
    Emboss(a);
    ref::Emboss(want);
    EXPECT_TRUE(SameBytes(a, want)) << w << "x" << h;
  }
}

TEST(Mosaic, BlocksTakeTheirTopLeftPixel) {
  gdi::Bitmap b = fxtest::Noise(20, 20, 8);
  const gdi::Bitmap was = b;
  Mosaic(b, 15);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(At(b, x, y), At(was, x < 15 ? 0 : 15, y < 15 ? 0 : 15)) << x << "," << y;
  for (int size : {1, 0, -7}) {
    gdi::Bitmap n = was;
    Mosaic(n, size);
    EXPECT_TRUE(SameBytes(n, was));
  }
  gdi::Bitmap all = was;
  Mosaic(all, INT_MAX);
  for (int y = 0; y < 20; ++y) EXPECT_EQ(At(all, 19, y), At(was, 0, 0));
}

TEST(Triangles, FollowTheRowPattern) {
  for (int size : {-3, 5, 6, 19, 127, INT_MAX})
    for (auto [w, h] : std::vector<std::pair<int, int>>{{60, 45}, {1, 9}, {9, 1}}) {
      gdi::Bitmap a = fxtest::Noise(w, h, 2), want = a;
      Triangles(a, size);
      ref::Triangles(want, size);
      EXPECT_TRUE(SameBytes(a, want)) << size << " " << w << "x" << h;
    }
}

TEST(Fractal, EscapeCountsPickTheColour) {
  // The panel's view at slider 0, turb 1: the top-left point
  // c = (-2.25, -1.491) escapes at the second test, index 1 (navy).
  gdi::Bitmap m(8, 8, 24), j(8, 8, 24);
  Fractal(m, 16, -2.25L, 0.009L - 1.5L, 0.75L, 1.5L, true);
  EXPECT_EQ(At(m, 0, 0), (Px{128, 0, 0}));
  // A Julia start with |z|^2 >= 4 is index 0.
  Fractal(j, 16, -2.25L, 0.009L - 1.5L, 0.75L, 1.5L, false);
  EXPECT_EQ(At(j, 0, 0), (Px{0, 0, 0}));
  // Around c = 0 the Mandelbrot set never escapes: index 0 too; nothing
  // that escapes is black.
  gdi::Bitmap all(64, 48, 24);
  Fractal(all, 16, -2.25L, -1.5L, 0.75L, 1.5L, true);
  const int cx = int(2.25 / 3.0 * 64), cy = 24;
  EXPECT_EQ(At(all, cx, cy), (Px{0, 0, 0}));
  EXPECT_NE(At(all, 0, 0), (Px{0, 0, 0}));
  // More iterations than 16 colours: the index stops at 15 (white).
  gdi::Bitmap deep(64, 48, 24);
  Fractal(deep, 100000, -2.25L, -1.5L, 0.75L, 1.5L, true);
  Fractal(deep, 5, -2.25L, -1.5L, 0.75L, 1.5L, true);  // raised to 16
  EXPECT_TRUE(SameBytes(deep, all));
  // With 32 iterations a point escaping after 31 has Round(31 / 2) = 16:
  // just past the cusp at 0.25 the counts run through every value.  Every
  // pixel stays one of the sixteen colours.
  gdi::Bitmap line(2000, 1, 24);
  Fractal(line, 32, 0.2501L, 0, 0.4L, 0, true);
  const auto& colors = effects::FractalColors();
  int whites = 0;
  for (int x = 0; x < 2000; ++x) {
    const Px p = At(line, x, 0);
    const gdi::Color c = gdi::RGB(p.r, p.g, p.b);
    ASSERT_NE(std::find(colors.begin(), colors.end(), c), colors.end()) << x;
    whites += p == Px{255, 255, 255};
  }
  EXPECT_GT(whites, 0);
}
