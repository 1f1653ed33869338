// Geometric warps: worked pictures, the loops they must equal where the
// fast form reorders work, and the edges where the formulas divide by zero
// or would leave the bitmap.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "effects/engine.h"
#include "effects/row_stretch.h"
#include "effects/warps.h"
#include "fx_test_util.h"
#include "gdi/blit.h"
#include "gdi/dc.h"
#include "gdi/stretch.h"
#include "reference.h"

using namespace effects;
using fxtest::At;
using fxtest::Px;
using fxtest::SameBytes;

namespace {
const Px kWhite{255, 255, 255};
gdi::Bitmap White(int w, int h) { return gdi::Bitmap(w, h, 24, gdi::RGB(255, 255, 255)); }
}  // namespace

TEST(Rotate, AngleZeroReproducesTheSource) {
  const gdi::Bitmap src = fxtest::Noise(13, 9);
  for (auto [cx, cy] : std::vector<std::pair<int, int>>{{6, 4}, {0, 0}, {13, 9}, {-50, 1000}}) {
    gdi::Bitmap d = White(13, 9);
    Rotate(src, d, cx, cy, 0);
    EXPECT_TRUE(SameBytes(d, src)) << cx << "," << cy;
  }
}

TEST(Rotate, QuarterTurnAboutTheCentreIsTheTurnClockwise) {
  const gdi::Bitmap src = fxtest::Noise(10, 10, 6);
  gdi::Bitmap d = White(10, 10), t;
  Rotate(src, d, 5, 5, 90);
  TurnClockwise(src, t);
  EXPECT_TRUE(SameBytes(d, t));
  // A wide picture: the corners without source stay white.
  const gdi::Bitmap wide = fxtest::Noise(12, 6, 2);
  gdi::Bitmap r = White(12, 6);
  Rotate(wide, r, 6, 3, 90);
  EXPECT_EQ(At(r, 0, 0), kWhite);
  EXPECT_EQ(At(r, 11, 5), kWhite);
}

TEST(Rotate, BilinearBetweenTheFourNeighbours) {
  // 45 degrees about (0, 0) of a 2 x 2 picture: Dst (1, 0) samples
  // u = (k * 3 - s * 1 - 1) / 2, v = (s * 3 + k - 1) / 2 with
  // s = sin(-pi/4), k = cos(-pi/4).
  const gdi::Bitmap src = fxtest::Grey(2, 2, {0, 100, 200, 40});
  gdi::Bitmap d = White(2, 2);
  Rotate(src, d, 0, 0, 45);
  const double s = std::sin(-M_PI / 4), k = std::cos(-M_PI / 4);
  const double u = (k * 3 - s * 1 - 1) / 2, v = (s * 3 + k * 1 - 1) / 2;
  const int ux = int(std::nearbyint(u)), vy = int(std::nearbyint(v));
  if (ux >= 0 && ux < 2 && vy >= 0 && vy < 2) {
    auto P = [&](int x, int y) { return double(At(src, x, y).g); };
    const int x2 = std::min(ux + 1, 1), y2 = std::min(vy + 1, 1);
    const double fu = u - ux, fv = v - vy;
    const double top = P(ux, vy) + fu * (P(x2, vy) - P(ux, vy));
    const double bottom = P(ux, y2) + fu * (P(x2, y2) - P(ux, y2));
    EXPECT_EQ(At(d, 1, 0).g, gdi::ClampByte(int(std::nearbyint(top + fv * (bottom - top)))));
  } else {
    EXPECT_EQ(At(d, 1, 0), kWhite);
  }
  // A larger destination centres the source (ox, oy).
  gdi::Bitmap big = White(6, 6);
  Rotate(src, big, 1, 1, 0);
  EXPECT_EQ(At(big, 2, 2), At(src, 0, 0));
  EXPECT_EQ(At(big, 3, 3), At(src, 1, 1));
  EXPECT_EQ(At(big, 0, 0), kWhite);
}

TEST(TurnClockwise, TopLeftGoesTopRight) {
  const gdi::Bitmap src = fxtest::Noise(3, 2);
  gdi::Bitmap d(9, 9, 8);
  TurnClockwise(src, d);
  ASSERT_EQ(d.Width(), 2);
  ASSERT_EQ(d.Height(), 3);
  EXPECT_EQ(d.Bpp(), 24);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(At(d, 2 - 1 - y, x), At(src, x, y));
  EXPECT_EQ(At(d, 1, 0), At(src, 0, 0));
  // Larger than a tile, odd sizes, and the source as its own target.
  gdi::Bitmap big = fxtest::Noise(101, 67, 3);
  const gdi::Bitmap was = big;
  TurnClockwise(big, big);
  ASSERT_EQ(big.Width(), 67);
  for (int y = 0; y < 67; ++y)
    for (int x = 0; x < 101; ++x) ASSERT_EQ(At(big, 66 - y, x), At(was, x, y));
  gdi::Bitmap empty, out(4, 4, 24);
  TurnClockwise(empty, out);
  EXPECT_TRUE(out.Empty());
}

TEST(WrapSample, WeightsAndWrapAsDescribed) {
  const gdi::Bitmap src = fxtest::Grey(3, 2, {0, 90, 30,  //
                                              60, 120, 150});
  std::uint8_t out[3];
  WrapSample(src, 0.5f, 0, out);  // (0 + 90) / 2
  EXPECT_EQ(out[0], 45);
  WrapSample(src, 1, 0.25f, out);  // 90 * 0.75 + 120 * 0.25
  EXPECT_EQ(out[0], 98);
  // Past the right edge the second column is W - tx - 1: column 0.
  WrapSample(src, 2.5f, 0, out);  // (30 + 0) / 2
  EXPECT_EQ(out[0], 15);
  // Beyond the picture: tx mod W.
  WrapSample(src, 4, 1, out);
  EXPECT_EQ(out[0], 120);
  // Negative: tx = W - ((-tx) mod W) - 1 and the weights swap sides:
  // sx = -1: the weights are worked out first (wx0 = 0, wx1 = 1), then
  // tx = 1, so all the weight is on column 2.
  WrapSample(src, -1, 0, out);
  EXPECT_EQ(out[0], 30);
  // sx = -0.25: tx = 0, wx0 = 0.25, wx1 = 0.75.
  WrapSample(src, -0.25f, 0, out);
  EXPECT_EQ(out[0], 68);  // 0 * 0.25 + 90 * 0.75 = 67.5 -> 68
  WrapSample(src, 1e30f, -1e30f, out);  // far away, still inside
  WrapSample(src, NAN, NAN, out);
  gdi::Bitmap none;
  WrapSample(none, 1, 1, out);
  EXPECT_EQ(out[0], 0);
}

TEST(Fisheye, CentreStaysAndTheRimKeepsItsPixel) {
  const gdi::Bitmap src = fxtest::Noise(120, 120, 5);
  gdi::Bitmap d = White(120, 120);
  // Radius 0.5 * 120 = 60: the pixel at offsets (36, 48) is at distance r.
  Fisheye(src, d, 0.5);
  EXPECT_EQ(At(d, 60, 60), At(src, 60, 60));
  EXPECT_EQ(At(d, 96, 108), At(src, 96, 108));
  EXPECT_EQ(At(d, 24, 12), At(src, 24, 12));
  // Amount 0: every pixel samples the centre.
  gdi::Bitmap z = White(120, 120);
  Fisheye(src, z, 0);
  EXPECT_EQ(At(z, 3, 100), At(src, 60, 60));
  for (auto [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {1, 5}, {5, 1}, {2, 2}}) {
    const gdi::Bitmap s = fxtest::Noise(w, h);
    gdi::Bitmap t = White(w, h);
    Fisheye(s, t, 0.6);
    Fisheye(s, t, 1);
  }
}

TEST(Twist, LargeAmountTurnsAQuarterCounterClockwise) {
  // A smooth picture: with d / amount near 0 every pixel samples the
  // point a quarter turn on, (cx - dy, cy + dx).
  gdi::Bitmap src(21, 21, 24);
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 21; ++x) fxtest::Put(src, x, y, Px{x * 10, y * 10, 0});
  gdi::Bitmap d = White(21, 21);
  Twist(src, d, 1000000000);
  // (Samples that land a hair above row 0 or left of column 0 take their
  // weight from the other side, as the wrap rule says: the edge is left out.)
  for (int y = 0; y < 20; ++y)
    for (int x = 1; x < 21; ++x) {
      const Px want = At(src, 10 - (y - 10), 10 + (x - 10));
      const Px got = At(d, x, y);
      ASSERT_NEAR(got.b, want.b, 1) << x << "," << y;
      ASSERT_NEAR(got.g, want.g, 1) << x << "," << y;
    }
  // Amount 0 has no twist: a copy.
  gdi::Bitmap z = White(21, 21);
  Twist(src, z, 0);
  EXPECT_TRUE(SameBytes(z, src));
}

TEST(Wave, ShiftsRowsDownByTheOffsetOfTheColumnBefore) {
  // 4 x 5, amplitude 1, kind 0: rows 2 and 1 move; column offsets 0, 0, 1, 0.
  gdi::Bitmap b(4, 5, 24);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 4; ++x) fxtest::Put(b, x, y, Px{10 * y + x, 0, 0});
  const gdi::Bitmap was = b;
  Wave(b, 1, 0, 0);
  EXPECT_EQ(At(b, 0, 2).b, 1 * 10 + 0);
  EXPECT_EQ(At(b, 0, 3).b, 2 * 10 + 0);
  EXPECT_EQ(At(b, 0, 4).b, 40);
  EXPECT_EQ(At(b, 2, 3).b, 10 + 2);
  EXPECT_EQ(At(b, 2, 4).b, 20 + 2);
  EXPECT_EQ(At(b, 2, 2).b, 22);  // no shifted pixel reaches it
  EXPECT_EQ(At(b, 3, 0).b, 3);
  for (int kind : {0, 1, 2})
    for (int a : {1, 2, 5, 15})
      for (auto [w, h] : std::vector<std::pair<int, int>>{{50, 40}, {7, 3 * a + 1}, {1, 60}}) {
        gdi::Bitmap x = fxtest::Noise(w, h, 7), want = x;
        Wave(x, a, 3, kind);
        ref::Wave(want, a, 3, kind);
        EXPECT_TRUE(SameBytes(x, want)) << kind << " a" << a << " " << w << "x" << h;
      }
}

TEST(Wave, TooHighOrNoAmplitudeChangesNothing) {
  for (int a : {3, 0, -2, INT_MAX}) {
    gdi::Bitmap b = fxtest::Noise(9, 6), was = b;  // 2 * 3 + 1 > 6
    Wave(b, a, 1, 0);
    EXPECT_TRUE(SameBytes(b, was)) << a;
  }
}

TEST(RowStretch, PicksTheColumnsGdiStretchDrawPicks) {
  std::vector<int> picks;
  for (int sn = 1; sn <= 40; ++sn)
    for (int dn = 1; dn <= 45; ++dn) {
      gdi::Bitmap src(sn, 1, 24), dst(dn, 1, 24);
      for (int x = 0; x < sn; ++x) fxtest::Put(src, x, 0, Px{x & 255, x >> 8, 7});
      gdi::DC dc(&dst);
      gdi::StretchDraw(dc, 0, 0, dn, 1, src, 0, 0, sn, 1, gdi::SRCCOPY);
      StretchPicks(sn, dn, picks);
      for (int j = 0; j < dn; ++j) {
        const Px p = At(dst, j, 0);
        ASSERT_EQ(picks[std::size_t(j)], p.b + 256 * p.g) << sn << " -> " << dn << " at " << j;
      }
    }
  for (auto [sn, dn] : std::vector<std::pair<int, int>>{{4000, 3999}, {4000, 1}, {30000, 17}, {17, 30000}, {2999, 4000}}) {
    StretchPicks(sn, dn, picks);
    for (int j = 0; j < dn; j += 7)
      ASSERT_EQ(picks[std::size_t(j)], gdi::StretchPick(sn, dn, j, true, true)) << sn << " -> " << dn << " at " << j;
  }
}

namespace {
// The squeeze's strip of each row, from the table of kinds.
std::pair<int, int> Strip(int kind, int am, int w, int h, int y) {
  const long double pi = 3.14159265358979323846264338327950288L;
  const long double q = h > 1 ? (long double)y / (h - 1) : 0;
  auto R = [](long double v) { return int(std::nearbyintl(v)); };
  switch (kind) {
    case 7: return {am, w - am};
    case 8: { int d = R((long double)(am * (h - y - 1)) / h); return {d, w - d}; }
    case 9: { int d = R((long double)(am * y) / h); return {d, w - d}; }
    case 10: { int f = R(am * std::fabs(std::cos(q * pi))); return {f, w - f}; }
    case 11: { int f = R(am * std::fabs(std::sin(q * pi))); return {f, w - f}; }
    case 12: { int e = R(am * std::fabs(std::sin(q * pi))); return {w / 2 - e, w / 2 + e}; }
    default: { int e = R(std::fabs(std::sin(q * pi * 2)) * am); return {w / 2 - e, w / 2 + e}; }
  }
}
}  // namespace

TEST(Squeeze, EachRowIsAPlainStretchIntoItsStrip) {
  for (int kind = 7; kind <= 13; ++kind)
    for (auto [w, h] : std::vector<std::pair<int, int>>{{61, 40}, {8, 1}, {1, 5}, {2, 2}})
      for (int amount : {0, 5, 30, 255}) {
        const gdi::Bitmap src = fxtest::Noise(w, h, 11);
        gdi::Bitmap d = White(w, h), want = White(w, h);
        Squeeze(src, d, amount, kind);
        const int am = std::min(amount, w / 2);
        for (int y = 0; y < h; ++y) {
          auto [l, r] = Strip(kind, am, w, h, y);
          ref::StretchRowTo(src, 0, w, y, want, l, r);
        }
        ASSERT_TRUE(SameBytes(d, want)) << kind << " " << w << "x" << h << " amount " << amount;
      }
  // Kind 7 at W div 2 on an even width draws nothing.
  const gdi::Bitmap src = fxtest::Noise(10, 4);
  gdi::Bitmap d = White(10, 4);
  Squeeze(src, d, 5, kSqueezeHorizontal);
  EXPECT_TRUE(SameBytes(d, White(10, 4)));
  Squeeze(src, d, -9, kSqueezeHorizontal);  // below 0: the whole width
  EXPECT_TRUE(SameBytes(d, src));
}

TEST(Split, HalvesGoToTheEnds) {
  for (int kind : {14, 15})
    for (auto [w, h] : std::vector<std::pair<int, int>>{{61, 40}, {8, 1}, {1, 5}, {3, 3}})
      for (int amount : {1, 7, 255}) {
        const gdi::Bitmap src = fxtest::Noise(w, h, 12);
        gdi::Bitmap d = White(w, h), want = White(w, h);
        Split(src, d, amount, kind);
        const int half = w / 2, m = std::min(half, amount);
        const long double pi = 3.14159265358979323846264338327950288L;
        for (int y = 0; y < h && half > 0; ++y) {
          const long double q = h > 1 ? (long double)y / (h - 1) : 0;
          const int c = kind == 14 ? int(std::nearbyintl(m * std::fabs(std::sin(q * pi))))
                                   : int(std::nearbyintl(std::fabs(std::cos(q * pi)) * m));
          ref::StretchRowTo(src, 0, half, y, want, 0, c);
          ref::StretchRowTo(src, half, half, y, want, w - c, w);
        }
        ASSERT_TRUE(SameBytes(d, want)) << kind << " " << w << "x" << h << " amount " << amount;
      }
  const gdi::Bitmap src = fxtest::Noise(9, 5);
  gdi::Bitmap d = White(9, 5);
  Split(src, d, 0, kSplitRound);
  EXPECT_TRUE(SameBytes(d, src));
}

TEST(Seamless, BlendsTopRowsAndRightColumns) {
  const gdi::Bitmap src = fxtest::Noise(100, 100, 13);
  gdi::Bitmap b = src;
  Seamless(b, 5);
  for (int x = 0; x < 100; ++x) ASSERT_EQ(At(b, x, 0), At(b, x, 99));
  for (int y = 0; y < 100; ++y) ASSERT_EQ(At(b, 99, y), At(b, 0, y));
  // Rows 20 .. 98 keep columns 0 .. 79.
  for (int y = 20; y < 99; ++y)
    for (int x = 0; x < 80; ++x) ASSERT_EQ(At(b, x, y), At(src, x, y));
  // Row 7, column 3: Round(c0 + (cb - c0) / 20 * 7), c0 from old row 99.
  const long double c0 = At(src, 3, 99).r, cb = At(src, 3, 20).r;
  EXPECT_EQ(At(b, 3, 7).r, int(std::nearbyintl(c0 + (cb - c0) / 20 * 7)));
  // Row 50, column 90 (g = 9 of 19): between column 80 and the copy of column 0.
  const long double l = At(src, 0, 50).g, e = At(src, 80, 50).g;
  EXPECT_EQ(At(b, 90, 50).g, int(std::nearbyintl((e - l) / 20 * 9 + l)));
}

TEST(Seamless, DivisorsThatLeaveNothingToBlend) {
  const gdi::Bitmap src = fxtest::Noise(6, 5, 2);
  gdi::Bitmap none = src;
  Seamless(none, 0);
  EXPECT_TRUE(SameBytes(none, src));
  Seamless(none, -4);
  EXPECT_TRUE(SameBytes(none, src));
  // b = k = 0: only the two copies.
  gdi::Bitmap copies = src;
  Seamless(copies, 7);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(At(copies, x == 5 ? 0 : x, 0), At(src, x == 5 ? 0 : x, 4));
  for (int y = 1; y < 5; ++y) EXPECT_EQ(At(copies, 5, y), At(src, 0, y));
  // Divisor 1: row b would be row H; the last row is used instead.
  gdi::Bitmap one = src;
  Seamless(one, 1);
  for (auto [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {1, 7}, {7, 1}}) {
    gdi::Bitmap t = fxtest::Noise(w, h);
    Seamless(t, 1);
    Seamless(t, 3);
  }
}

TEST(Wings, LaterCopiesWinInScanOrder) {
  // A literal loop over every pixel with the family's terms.
  auto literal = [](const gdi::Bitmap& src, gdi::Bitmap& dst, double turbD, int period, int which) {
    const long double turb = turbD;
    const int w = src.Width(), h = src.Height();
    auto one = [&](int x, int y) {
      const long double t = (y % period) / turb, u = (x % period) / turb;
      long double b = turb * std::cos(t), d = -turb * std::sin(u);
      if (which == 3) b = turb * std::sin(t), d = -turb * std::cos(u);
      if (which == 5) d = -std::tan(u) / turb;
      if (which == 6) b = turb * std::sin(t), d = -std::tan(u) / (turb * turb);
      if (which == 7) b = turb * std::sin(t) * std::cos(1.5L * t), d = -turb * std::sin(2 * u) * std::cos(u);
      long double cx = x + b + d, cy = y + b + d;
      if (which == 1) cx = x + d - b, cy = y + b - d;
      if (which == 2) cx = x - d + b, cy = y - b + d;
      const long double col = std::nearbyintl(std::fabs(cx)), row = std::nearbyintl(std::fabs(cy));
      if (row < h && col < w) ref::Copy(dst, int(col), int(row), src, x, y);
    };
    if (which == 4) {
      for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) one(x, y);
    } else {
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) one(x, y);
    }
  };
  void (*const ops[])(const gdi::Bitmap&, gdi::Bitmap&, double, int) = {
      WingsDeep, WingsDown, WingsUp, WingsFold, WingsTouche, WingsFlyer, WingsFlipover, WingsWavy};
  const gdi::Bitmap src = fxtest::Noise(45, 38, 14);
  for (int which = 0; which < 8; ++which)
    for (auto [turb, period] : std::vector<std::pair<double, int>>{{1, 1}, {3, 17}, {7, 40}, {300, 400}, {2, 1000}}) {
      gdi::Bitmap d = src, want = src;
      ops[which](src, d, turb, period);
      literal(src, want, turb, period, which);
      ASSERT_TRUE(SameBytes(d, want)) << which << " turb " << turb << " period " << period;
    }
  // No period or no turb: no distortion (the terms would divide by zero).
  gdi::Bitmap d = src;
  WingsDeep(src, d, 5, 0);
  WingsFlyer(src, d, 0, 5);
  WingsFlipover(src, d, NAN, 5);
  EXPECT_TRUE(SameBytes(d, src));
}

TEST(Ripple, ToothAndRandomEqualTheInPlaceLoop) {
  for (auto [w, h] : std::vector<std::pair<int, int>>{{70, 50}, {1, 9}, {9, 1}, {5, 2}})
    for (int amount : {1, 3, 10, 100}) {
      gdi::Bitmap a = fxtest::Noise(w, h, 15), want = a;
      RippleTooth(a, amount);
      ref::Ripple(want, amount, false);
      EXPECT_TRUE(SameBytes(a, want)) << "tooth " << w << "x" << h << " " << amount;
      effects::SetClockSeed(4242u);
      gdi::Bitmap r = fxtest::Noise(w, h, 16), rw = r;
      RippleRandom(r, amount);
      const std::uint32_t after = gdi::TheRandom().SeedValue();
      gdi::RandSeed(4242u);
      ref::Ripple(rw, amount, true);
      effects::SetClockSeed(std::nullopt);
      EXPECT_TRUE(SameBytes(r, rw)) << "random " << w << "x" << h << " " << amount;
      EXPECT_EQ(after, gdi::TheRandom().SeedValue());
    }
  gdi::Bitmap n = fxtest::Noise(8, 8), was = n;
  RippleTooth(n, 0);
  RippleTooth(n, -5);
  EXPECT_TRUE(SameBytes(n, was));
}

TEST(Texturize, TilesLaidSideBySideOrOverlapping) {
  for (bool overlap : {false, true})
    for (auto [w, h] : std::vector<std::pair<int, int>>{{90, 70}, {7, 5}, {40, 9}})
      for (int size : {3, 4, 10, 100}) {
        gdi::Bitmap a = fxtest::Noise(w, h, 17), want = a;
        if (overlap) TexturizeOverlap(a, size);
        else TexturizeTile(a, size);
        ref::Texturize(want, size, overlap);
        EXPECT_TRUE(SameBytes(a, want)) << overlap << " " << w << "x" << h << " " << size;
      }
  // Pictures under 2 pixels wide or high have no tile: nothing to do.
  for (auto [w, h] : std::vector<std::pair<int, int>>{{1, 50}, {50, 1}, {1, 1}}) {
    gdi::Bitmap t = fxtest::Noise(w, h), was = t;
    TexturizeTile(t, 10);
    TexturizeOverlap(t, 10);
    EXPECT_TRUE(SameBytes(t, was));
  }
}

TEST(Map, BrighterPixelsMoveFurtherUp) {
  for (int amount : {1, 10, 100, -20})
    for (auto [w, h] : std::vector<std::pair<int, int>>{{60, 50}, {1, 9}, {9, 1}}) {
      gdi::Bitmap a = fxtest::Noise(w, h, 18), want = a;
      Map(a, amount);
      ref::Map(want, amount);
      EXPECT_TRUE(SameBytes(a, want)) << amount << " " << w << "x" << h;
    }
  // A white pixel at row 9 with amount 5 lands on row 4.
  gdi::Bitmap b(1, 10, 24);
  fxtest::Put(b, 0, 9, kWhite);
  Map(b, 5);
  EXPECT_EQ(At(b, 0, 4), kWhite);
}

TEST(Plasma, BlueZeroMovesThePictureUpByTheAmplitude) {
  gdi::Bitmap src(6, 20, 24);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 6; ++x) fxtest::Put(src, x, y, Px{0, y * 10, x * 10});
  gdi::Bitmap out = src;
  Plasma(src, src, out, 7, 10);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 6; ++x) ASSERT_EQ(At(out, x, y), At(src, x, y < 13 ? y + 7 : y)) << x << "," << y;
  // Amplitude and turb below their floors are raised to 5 and 10.
  gdi::Bitmap low = src, five = src;
  Plasma(src, src, low, 1, 1);
  Plasma(src, src, five, 5, 10);
  EXPECT_TRUE(SameBytes(low, five));
  gdi::Bitmap huge = src;
  Plasma(src, src, huge, 1e300, 10);
  Plasma(src, src, huge, NAN, NAN);
}

TEST(Shear, SqueezesShiftedRowsIntoTheWidth) {
  const gdi::Bitmap src = fxtest::Noise(8, 8, 19);
  gdi::Bitmap b = src;
  Shear(b, 0);
  EXPECT_TRUE(SameBytes(b, src));
  gdi::Bitmap s = src;
  Shear(s, 100);
  // Row y: pixel x to Round((y + x) / 2), later pixels winning; the row
  // starts at Round(y / 2) and the last row ends at the right edge.
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < int(std::nearbyint(y / 2.0)); ++x) EXPECT_EQ(At(s, x, y), kWhite) << x << "," << y;
    EXPECT_EQ(At(s, int(std::nearbyint((y + 7) / 2.0)), y), At(src, 7, y));
  }
  EXPECT_EQ(At(s, 7, 7), At(src, 7, 7));
  // A tall narrow picture rounds some pixels one past the right edge: they
  // are left out.
  gdi::Bitmap tall = fxtest::Noise(2, 1000, 20);
  Shear(tall, 100);
  EXPECT_EQ(tall.Width(), 2);
  EXPECT_EQ(At(tall, 0, 999), kWhite);
  EXPECT_EQ(At(tall, 1, 999), kWhite);
  // Shears that turn the rows over do nothing.
  gdi::Bitmap neg = src;
  Shear(neg, -100);
  EXPECT_TRUE(SameBytes(neg, src));
  Shear(neg, -50);
}
