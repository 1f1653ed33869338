// Point operations: hand-worked values of each formula and the edges the
// panel reaches.
#include <gtest/gtest.h>

#include "effects/filters.h"
#include "effects/tables.h"
#include "fx_test_util.h"

using namespace effects;
using fxtest::At;
using fxtest::Px;

namespace {

// The values a byte op gives to each grey level listed.
template <class Op>
std::vector<int> Through(Op op, std::vector<int> in) {
  // One row with one grey pixel per level. This suits operations that treat each pixel by itself,
  // and reading back green alone is enough while the channels stay equal.
  gdi::Bitmap b(int(in.size()), 1, 24);
  for (std::size_t i = 0; i < in.size(); ++i) fxtest::Put(b, int(i), 0, Px{in[i], in[i], in[i]});
  op(b);
  std::vector<int> out;
  for (std::size_t i = 0; i < in.size(); ++i) out.push_back(At(b, int(i), 0).g);
  return out;
}

}  // namespace

TEST(Tone, ContrastBrightnessDarkerByTheirFormulas) {
  struct Case {
    const char* name;
    void (*op)(gdi::Bitmap&, int);
    int amount;
    std::vector<int> in, want;
  };
  // Brightness adds (255 - c) * amount div 255: 100 at 20 gains 3100 div 255 = 12 and becomes 112.
  // Darker takes away c * amount div 255, so 100 at 20 loses 7 and becomes 93. Contrast pushes
  // dark levels down and light ones up by d, then clamps: 10 at 100 would reach -35 and ends at 0.
  const Case cases[] = {
      // d = |127 - c| * amount div 255; 127 counts as dark and stays.
      {"contrast 40", Contrast, 40, {0, 50, 127, 128, 200, 255}, {0, 38, 127, 128, 211, 255}},
      {"contrast 100", Contrast, 100, {0, 126, 128, 255}, {0, 126, 128, 255}},
      {"contrast 100b", Contrast, 100, {10, 100, 180, 240}, {0, 90, 200, 255}},
      {"contrast 0", Contrast, 0, {0, 77, 255}, {0, 77, 255}},
      {"brightness 20", Brightness, 20, {0, 100, 255}, {20, 112, 255}},
      {"brightness 255", Brightness, 255, {0, 1, 128, 254}, {255, 255, 255, 255}},
      {"brightness 0", Brightness, 0, {3, 200}, {3, 200}},
      {"darker 20", Darker, 20, {0, 100, 255}, {0, 93, 235}},
      {"darker 255", Darker, 255, {1, 128, 255}, {0, 0, 0}},
      {"darker 0", Darker, 0, {9, 250}, {9, 250}},
      // Amounts past the panel's range do not overflow.
      {"contrast huge", Contrast, 2147483647, {0, 126, 127, 128}, {0, 0, 127, 255}},
      {"brightness negative", Brightness, -255, {0, 200}, {0, 200 - 55}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Through([&](gdi::Bitmap& b) { c.op(b, c.amount); }, c.in), c.want);
  }
}

TEST(Tone, SaturationMovesEachChannelFromTheGrey) {
  gdi::Bitmap b(4, 1, 24);
  for (int x = 0; x < 4; ++x) fxtest::Put(b, x, 0, Px{10, 100, 250});
  // Every amount gets its own copy, because the operation works in place and a second call would
  // start from the first one's result.
  gdi::Bitmap b100 = b, b0 = b, b255 = b, b300 = b;
  // grey (10 + 100 + 250) div 3 = 120; 100 * (c - g) div 255 toward zero.
  Saturation(b100, 100);
  // 10 gives 120 - 43 = 77, 100 gives 120 - 7 = 113 and 250 gives 120 + 50 = 170. Rounding down
  // instead of toward zero would turn the first two into 76 and 112.
  EXPECT_EQ(At(b100, 0, 0), (Px{77, 113, 170}));
  Saturation(b0, 0);
  EXPECT_EQ(At(b0, 3, 0), (Px{120, 120, 120}));
  Saturation(b255, 255);
  EXPECT_EQ(At(b255, 2, 0), (Px{10, 100, 250}));
  Saturation(b300, 300);
  // Above 255 the channels move beyond their original values and are clamped: 120 - 129 ends at 0
  // and 120 + 152 at 255, while 100 becomes 120 - 23 = 97.
  EXPECT_EQ(At(b300, 1, 0), (Px{0, 97, 255}));
}

TEST(Tone, ColorBandsKeepOnlyTheOpenBand) {
  // Low 0 and High 255: both ends are outside the band.
  EXPECT_EQ(Through([](gdi::Bitmap& b) { ColorsGreen(b, 0, 255); }, {0, 1, 128, 254, 255}),
            (std::vector<int>{0, 255, 255, 255, 0}));
  gdi::Bitmap b(2, 1, 24);
  fxtest::Put(b, 0, 0, Px{10, 20, 130});
  fxtest::Put(b, 1, 0, Px{10, 20, 200});
  gdi::Bitmap x = b;
  // Red is the last value of a Px: 130 lies inside the band, while 200 equals its upper end and so
  // falls outside. This form clears the other two channels; the X form below leaves them as they
  // are.
  ColorsRed(b, 100, 200);
  EXPECT_EQ(At(b, 0, 0), (Px{0, 0, 255}));
  EXPECT_EQ(At(b, 1, 0), (Px{0, 0, 0}));
  ColorsXRed(x, 100, 200);
  EXPECT_EQ(At(x, 0, 0), (Px{10, 20, 255}));
  EXPECT_EQ(At(x, 1, 0), (Px{10, 20, 0}));
  gdi::Bitmap bl = fxtest::Grey(1, 1, {50});
  // 49 and 51 are both excluded, which leaves 50 as the only level that passes.
  ColorsXBlue(bl, 49, 51);
  EXPECT_EQ(At(bl, 0, 0), (Px{255, 50, 50}));
}

TEST(Tone, SolarizeInvertsAboveTheThreshold) {
  gdi::Bitmap src(4, 1, 24);
  fxtest::Put(src, 0, 0, Px{200, 200, 200});
  fxtest::Put(src, 1, 0, Px{100, 100, 100});
  fxtest::Put(src, 2, 0, Px{1, 0, 0});  // (1 + 0 + 0) div 3 = 0
  fxtest::Put(src, 3, 0, Px{255, 255, 255});
  gdi::Bitmap d(4, 1, 24);
  // The mean has to exceed the threshold, so 200 is inverted to 55 while 100, equal to it, stays.
  Solarize(src, d, 100);
  EXPECT_EQ(At(d, 0, 0), (Px{55, 55, 55}));
  EXPECT_EQ(At(d, 1, 0), (Px{100, 100, 100}));
  Solarize(src, d, 0);
  EXPECT_EQ(At(d, 1, 0), (Px{155, 155, 155}));
  EXPECT_EQ(At(d, 2, 0), (Px{1, 0, 0}));
  // No mean exceeds 255, so the result is a plain copy.
  Solarize(src, d, 255);
  EXPECT_TRUE(fxtest::SameBytes(d, src));
  // A smaller destination gets the pixels it has.
  gdi::Bitmap small(2, 1, 24);
  Solarize(src, small, 100);
  EXPECT_EQ(At(small, 0, 0), (Px{55, 55, 55}));
}

TEST(Tone, PosterizeRoundsHalvesToEven) {
  auto post = [](int step, std::vector<int> in) {
    gdi::Bitmap s(int(in.size()), 1, 24);
    for (std::size_t i = 0; i < in.size(); ++i) fxtest::Put(s, int(i), 0, Px{in[i], in[i], in[i]});
    gdi::Bitmap d(int(in.size()), 1, 24);
    Posterize(s, d, step);
    std::vector<int> out;
    for (std::size_t i = 0; i < in.size(); ++i) out.push_back(At(d, int(i), 0).r);
    return out;
  };
  // The level is divided by the step, rounded and multiplied back: 150 is 1.5 steps and goes to 2,
  // 250 is 2.5 and also goes to 2. 251 rounds to 3 steps, and 300 is clamped to 255.
  EXPECT_EQ(post(100, {49, 50, 150, 250, 251}), (std::vector<int>{0, 0, 200, 200, 255}));
  EXPECT_EQ(post(1, {0, 7, 255}), (std::vector<int>{0, 7, 255}));
  // A step below 1 copies (there is no step of 0).
  EXPECT_EQ(post(0, {0, 7, 255}), (std::vector<int>{0, 7, 255}));
  EXPECT_EQ(post(-5, {3}), (std::vector<int>{3}));
  // 255 is about a quarter of this step and rounds to 0, so even white turns black.
  EXPECT_EQ(post(1000, {255}), (std::vector<int>{0}));
}

TEST(Tone, BlendWeighsTheTwoPictures) {
  gdi::Bitmap a(3, 1, 24), b(3, 1, 24), out;
  fxtest::Put(a, 0, 0, Px{1, 0, 100});
  fxtest::Put(b, 0, 0, Px{2, 1, 200});
  fxtest::Put(a, 2, 0, Px{255, 255, 255});
  // The last argument is the share of the second picture: 100 and 200 at one half give 150. At 0
  // and 1 the result must match one of the pictures exactly.
  Blend(a, b, out, 0.5L);
  ASSERT_EQ(out.Width(), 3);
  EXPECT_EQ(At(out, 0, 0), (Px{2, 0, 150}));  // 1.5 -> 2, 0.5 -> 0
  EXPECT_EQ(At(out, 2, 0), (Px{128, 128, 128}));  // 127.5 -> 128
  Blend(a, b, out, 0);
  EXPECT_TRUE(fxtest::SameBytes(out, a));
  Blend(a, b, out, 1);
  EXPECT_TRUE(fxtest::SameBytes(out, b));
  // A smaller B: the rest of Out is A's.
  gdi::Bitmap tiny(1, 1, 24);
  Blend(a, tiny, out, 1);
  EXPECT_EQ(At(out, 0, 0), (Px{0, 0, 0}));
  EXPECT_EQ(At(out, 2, 0), (Px{255, 255, 255}));
}

TEST(Tone, KeepAndRemoveColorMakeBlackTransparent) {
  gdi::Bitmap b(3, 1, 24);
  fxtest::Put(b, 0, 0, Px{1, 2, 3});
  fxtest::Put(b, 1, 0, Px{9, 9, 9});
  gdi::Bitmap k = b, r = b, none = b;
  // Px lists blue, green, red, so RGB(3, 2, 1) is the pixel written as {1, 2, 3}.
  KeepColor(k, gdi::RGB(3, 2, 1));
  EXPECT_EQ(At(k, 0, 0), (Px{1, 2, 3}));
  EXPECT_EQ(At(k, 1, 0), (Px{0, 0, 0}));
  EXPECT_TRUE(k.transparent);
  EXPECT_EQ(k.transparentColor, gdi::RGB(0, 0, 0));
  RemoveColor(r, gdi::RGB(3, 2, 1));
  EXPECT_EQ(At(r, 0, 0), (Px{0, 0, 0}));
  EXPECT_EQ(At(r, 1, 0), (Px{9, 9, 9}));
  // No pixel has this colour, so the whole picture turns black, and the transparency is set all
  // the same.
  KeepColor(none, gdi::RGB(200, 0, 0));
  for (int x = 0; x < 3; ++x) EXPECT_EQ(At(none, x, 0), (Px{0, 0, 0}));
  EXPECT_TRUE(none.transparent);
}

TEST(Tone, NoiseDrawsInPixelAndChannelOrder) {
  gdi::Bitmap c = fxtest::Grey(3, 2, {100, 100, 100, 0, 255, 100});
  gdi::Bitmap m = c;
  const gdi::Bitmap before = c;
  gdi::RandSeed(12345);
  NoiseColor(c, 50);
  // A second generator with the same seed replays the draws the operation takes from the shared
  // one, so the loops below must visit pixels and channels in the same order.
  gdi::RandomGenerator g;
  g.Seed(12345);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      for (int ch = 0; ch < 3; ++ch) {
        // The draw is centred by half the amount, giving -25 to 24 for 50. The pixels at 0 and 255
        // make the clamping matter.
        const int v = before.Row(y)[3 * x + ch] + g.Next(50) - 25;
        EXPECT_EQ(c.Row(y)[3 * x + ch], gdi::ClampByte(v)) << x << "," << y << "," << ch;
      }
  // Equal seeds show that the operation drew exactly once for each channel, neither more nor less.
  EXPECT_EQ(gdi::TheRandom().SeedValue(), g.SeedValue());

  gdi::RandSeed(777);
  NoiseMono(m, 9);
  g.Seed(777);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      // A single draw serves all three channels, so a grey pixel stays grey; for 9 the shift runs
      // from -4 to 4.
      const int n = g.Next(9) - 4;
      const int v = before.Row(y)[3 * x] + n;
      EXPECT_EQ(At(m, x, y), (Px{gdi::ClampByte(v), gdi::ClampByte(v), gdi::ClampByte(v)}));
    }
  EXPECT_EQ(gdi::TheRandom().SeedValue(), g.SeedValue());
  // Amount 0 draws Random(0) = 0 and changes nothing.
  gdi::Bitmap z = before;
  NoiseColor(z, 0);
  EXPECT_TRUE(fxtest::SameBytes(z, before));
}

TEST(Tone, SplitLightFollowsTheSineRamp) {
  const auto& ramp = SineRamp();
  EXPECT_EQ(ramp[0], 0);
  EXPECT_EQ(ramp[255], 255);
  EXPECT_EQ(ramp[128], 181);  // Round(255 * sin(0.7885))
  // Neighbouring levels may be equal, as the sine flattens near its top, but the ramp must never
  // fall.
  for (int i = 1; i < 256; ++i) EXPECT_GE(ramp[i], ramp[i - 1]);
  EXPECT_EQ(Through([](gdi::Bitmap& b) { SplitLight(b, 1); }, {0, 128, 255}), (std::vector<int>{0, 181, 255}));
  // Each pass looks up the result of the one before: 128 becomes 181, and the second pass takes
  // the ramp at 181.
  EXPECT_EQ(Through([](gdi::Bitmap& b) { SplitLight(b, 2); }, {128}), (std::vector<int>{ramp[181]}));
  EXPECT_EQ(Through([](gdi::Bitmap& b) { SplitLight(b, 0); }, {128}), (std::vector<int>{128}));
  // Many passes end where the ramp stops lifting.
  EXPECT_EQ(Through([](gdi::Bitmap& b) { SplitLight(b, 100000); }, {1}),
            Through([](gdi::Bitmap& b) { SplitLight(b, 300); }, {1}));
}

TEST(Tone, OtherDepthsAreWorkedAs24Bits) {
  gdi::Bitmap b(5, 3, 8);
  b.Fill(gdi::RGB(255, 0, 0));
  Brightness(b, 100);
  EXPECT_EQ(b.Bpp(), 24);
  // Blue and green rise from 0 by 255 * 100 div 255 = 100, and red is already at its maximum.
  EXPECT_EQ(At(b, 4, 2), (Px{100, 100, 255}));
}
