// The pixel work of the pixel brushes: the round dab against the ellipse
// the platform draws, the colour rules, the ripple, the plain stretch and
// the transparent draw against the graphics layer's own.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/brush_dabs.h"
#include "fx_test_util.h"
#include "gdi/blit.h"
#include "gdi/draw.h"

namespace {

using effects::ColorRule;
using fxtest::At;
using fxtest::Px;

constexpr gdi::Color kWhite = gdi::RGB(255, 255, 255);

// The mask as the program makes it: a filled black ellipse from (0, 0) to
// (n - 1, n - 1) with a one-pixel black pen on a white n x n bitmap.
gdi::Bitmap DrawnMask(int n) {
  gdi::Bitmap m(n, n, 24, kWhite);
  gdi::DC dc(&m);
  dc.pen = gdi::Pen{gdi::PenStyle::Solid, 1, 0};
  dc.brush = gdi::Brush{gdi::BrushStyle::Solid, 0, nullptr};
  gdi::Ellipse(dc, 0, 0, n - 1, n - 1);
  return m;
}

TEST(DabMask, HoldsTheRowsOfTheDrawnEllipse) {
  for (int n : {1, 2, 3, 5, 10, 11, 24, 57, 100, 201}) {
    const gdi::Bitmap drawn = DrawnMask(n);
    const effects::DabMask mask(n);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const bool inside = x >= mask.Left(y) && x < mask.Right(y);
        ASSERT_EQ(inside, drawn.GetPixel(x, y) == 0) << n << " at " << x << "," << y;
      }
  }
}

TEST(DabMask, AWindowAndTheStripsGiveTheSameRows) {
  // 3000 is drawn in strips of some 1400 rows; the window cuts the rows.
  const int n = 3000;
  const effects::DabMask whole(n);
  const gdi::Rect window{700, 1200, 2900, 2990};
  const effects::DabMask part(n, window);
  for (int y = window.top; y < window.bottom; ++y) {
    const int l = std::clamp(whole.Left(y), window.left, window.right);
    const int r = std::clamp(whole.Right(y), window.left, window.right);
    if (l >= r) {
      EXPECT_GE(part.Left(y), part.Right(y)) << y;
    } else {
      EXPECT_EQ(part.Left(y), l) << y;
      EXPECT_EQ(part.Right(y), r) << y;
    }
  }
  const gdi::Bitmap drawn = DrawnMask(n);
  for (int y = 0; y < n; y += 37) EXPECT_EQ(drawn.GetPixel(whole.Left(y), y), 0u) << y;
}

// The colour brush's dab as the steps say it: a 2a x 2a work copy (white
// off the picture), the rule, the mask drawn over it with black
// transparent, the work drawn back with white transparent.
gdi::Bitmap ReferenceDab(const gdi::Bitmap& img, int x, int y, int a, ColorRule rule) {
  const int n = 2 * a;
  gdi::Bitmap work(n, n, 24, kWhite);
  gdi::DC wdc(&work);
  gdi::BitBlt(wdc, 0, 0, n, n, img, x - a, y - a, gdi::SRCCOPY);
  if (rule == ColorRule::Smooth) {
    for (int yy = 1; yy < n - 1; ++yy)
      for (int xx = 1; xx < n - 1; ++xx) {
        std::uint8_t* p = work.Row(yy) + 3 * xx;
        for (int c = 0; c < 3; ++c)
          p[c] = std::uint8_t(std::nearbyint((p[c - 3] + p[c + 3] + work.Row(yy - 1)[3 * xx + c] +
                                              work.Row(yy + 1)[3 * xx + c]) /
                                             4.0));
      }
  } else {
    for (int yy = 0; yy < n; ++yy)
      for (int xx = 0; xx < n; ++xx) effects::ApplyColorRule(rule, work.Row(yy) + 3 * xx);
  }
  gdi::Bitmap mask = DrawnMask(n);
  gdi::TransparentDraw(wdc, 0, 0, n, n, mask, 0, 0, n, n, 0);
  gdi::Bitmap out = img;
  gdi::DC odc(&out);
  gdi::TransparentDraw(odc, x - a, y - a, n, n, work, 0, 0, n, n, kWhite);
  return out;
}

TEST(ColorDab, EachRuleGivesTheStepsResultAlsoAtTheEdgesAndBeyond) {
  const gdi::Bitmap picture = fxtest::Noise(61, 47, 7);
  const ColorRule rules[] = {ColorRule::Blue,      ColorRule::Green,    ColorRule::Red,      ColorRule::NotBlue,
                             ColorRule::NotGreen,  ColorRule::NotRed,   ColorRule::HalfBlue, ColorRule::HalfGreen,
                             ColorRule::HalfRed,   ColorRule::Darker,   ColorRule::Lighter,  ColorRule::Gray,
                             ColorRule::RollMix,   ColorRule::Smooth};
  // Inside, across each edge and corner, off the picture, and dabs larger
  // than the picture.
  const struct {
    int x, y, a;
  } dabs[] = {{30, 20, 5}, {30, 20, 12}, {2, 3, 8}, {58, 44, 9}, {-6, 20, 8}, {30, 52, 7},
              {-30, -30, 5}, {30, 20, 40}, {0, 0, 70}, {100, 10, 45}};
  for (ColorRule rule : rules)
    for (const auto& d : dabs) {
      gdi::Bitmap got = picture;
      effects::ColorDab(got, d.x, d.y, d.a, rule);
      ASSERT_TRUE(fxtest::SameBytes(got, ReferenceDab(picture, d.x, d.y, d.a, rule)))
          << int(rule) << " at " << d.x << "," << d.y << " radius " << d.a;
    }
}

TEST(ColorRules, WorkedExamples) {
  const struct {
    ColorRule rule;
    Px in, out;
  } cases[] = {
      {ColorRule::Lighter, {240, 240, 240}, {8, 8, 8}},    // 264 wraps
      {ColorRule::Lighter, {5, 15, 25}, {6, 16, 28}},      // 5.5 and 16.5 to even, 27.5 to 28
      {ColorRule::Darker, {255, 11, 6}, {232, 10, 5}},     // 231.8, 10, 5.45
      {ColorRule::Gray, {10, 20, 31}, {20, 20, 20}},       // 61 / 3 = 20.33
      {ColorRule::RollMix, {1, 2, 3}, {2, 3, 1}},
      {ColorRule::HalfRed, {9, 9, 9}, {9, 9, 8}},
      {ColorRule::Blue, {7, 8, 9}, {7, 0, 0}},
      {ColorRule::NotGreen, {7, 8, 9}, {7, 0, 9}},
  };
  for (const auto& c : cases) {
    std::uint8_t p[3] = {std::uint8_t(c.in.b), std::uint8_t(c.in.g), std::uint8_t(c.in.r)};
    effects::ApplyColorRule(c.rule, p);
    EXPECT_EQ((Px{p[0], p[1], p[2]}), c.out) << int(c.rule);
  }
  EXPECT_EQ(effects::RoundQuarter(6), 2);   // 1.5
  EXPECT_EQ(effects::RoundQuarter(10), 2);  // 2.5
  EXPECT_EQ(effects::RoundQuarter(11), 3);
}

TEST(RippleDab, MovesPixelsOutInRingsMirroredTopToBottom) {
  // 20 x 20, r = m = 10, amount 1: f' = f + 10 sin(2 pi f / 10).
  gdi::Bitmap src(20, 20, 24);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) src.SetPixel(x, y, gdi::RGB(x, y, 77));
  gdi::Bitmap dst(20, 20, 24, kWhite);
  effects::RippleDab(src, dst, 1);
  auto from = [&](int x, int y) { return dst.GetPixel(x, y); };
  EXPECT_EQ(from(15, 10), gdi::RGB(15, 10, 77));  // f = 5: sin(pi) = 0, stays
  EXPECT_EQ(from(10, 15), gdi::RGB(10, 5, 77));   // (10, 5), f = 5 above the centre, lands below
  // (19, 9), (19, 10) and (19, 11) all land on (13, 10) (f' 3.42, 3.12,
  // 3.42); the last in reading order wins.
  EXPECT_EQ(from(13, 10), gdi::RGB(19, 11, 77));
  EXPECT_EQ(from(5, 10), gdi::RGB(5, 10, 77));    // dx = -5 stays too
  EXPECT_EQ(from(17, 10), gdi::RGB(11, 10, 77));  // f = 1: f' = 1 + 5.88
  // Nothing lands farther than r from the centre: the corners stay white.
  EXPECT_EQ(from(0, 0), kWhite);
  EXPECT_EQ(from(19, 19), kWhite);
  // The amount is at least 1.
  gdi::Bitmap low(20, 20, 24, kWhite);
  effects::RippleDab(src, low, -3.5);
  EXPECT_TRUE(fxtest::SameBytes(low, dst));
}

TEST(RippleDab, EveryCoreGivesWhatOneThreadGives) {
  const gdi::Bitmap src = fxtest::Noise(151, 151, 3);
  gdi::Bitmap one(151, 151, 24, kWhite), all(151, 151, 24, kWhite);
  {
    fxtest::Threads t(1);
    effects::RippleDab(src, one, 3.7);
  }
  effects::RippleDab(src, all, 3.7);
  EXPECT_TRUE(fxtest::SameBytes(one, all));
}

TEST(StretchOver, GivesThePlainStretchsPixels) {
  const struct {
    int sw, sh, dw, dh;
  } sizes[] = {{21, 21, 256, 256}, {21, 21, 200, 150}, {1, 1, 30, 20}, {101, 77, 4000, 3},
               {7, 300, 64, 300}, {50, 40, 17, 13}, {64, 64, 64, 64}, {3, 2, 1, 1}};
  for (const auto& s : sizes) {
    const gdi::Bitmap src = fxtest::Noise(s.sw, s.sh, 11);
    gdi::Bitmap want(s.dw, s.dh, 24, kWhite);
    gdi::DC dc(&want);
    gdi::StretchDraw(dc, 0, 0, s.dw, s.dh, src, 0, 0, s.sw, s.sh, gdi::SRCCOPY);
    gdi::Bitmap got(s.dw, s.dh, 24, gdi::RGB(1, 2, 3));
    effects::StretchOver(src, got);
    EXPECT_TRUE(fxtest::SameBytes(got, want)) << s.sw << "x" << s.sh << " onto " << s.dw << "x" << s.dh;
  }
}

TEST(DrawLeavingWhite, IsTheTransparentDrawWithWhite) {
  gdi::Bitmap src = fxtest::Noise(30, 20, 5);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x)
      if ((x * 7 + y * 3) % 5 == 0) src.SetPixel(x, y, kWhite);
  for (const gdi::Point at : {gdi::Point{5, 4}, gdi::Point{-10, -3}, gdi::Point{40, 30}, gdi::Point{-40, 0}}) {
    gdi::Bitmap want = fxtest::Noise(50, 35, 9), got = want;
    gdi::DC dc(&want);
    gdi::TransparentDraw(dc, at.x, at.y, 30, 20, src, 0, 0, 30, 20, kWhite);
    const gdi::Rect r = effects::DrawLeavingWhite(got, at.x, at.y, src);
    EXPECT_TRUE(fxtest::SameBytes(got, want)) << at.x << "," << at.y;
    gdi::Rect covered = gdi::Rect{at.x, at.y, at.x + 30, at.y + 20}.Intersect(gdi::Rect{0, 0, 50, 35});
    if (covered.Empty()) covered = gdi::Rect{};
    EXPECT_EQ(r, covered) << at.x << "," << at.y;
  }
}

TEST(WhiteOutsideDab, KeepsTheCircle) {
  gdi::Bitmap b = fxtest::Noise(24, 24, 2), keep = b;
  effects::WhiteOutsideDab(b, effects::DabMask(24));
  const gdi::Bitmap m = DrawnMask(24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x)
      EXPECT_EQ(b.GetPixel(x, y), m.GetPixel(x, y) == 0 ? keep.GetPixel(x, y) : kWhite) << x << "," << y;
}

}  // namespace
