// The Mitchell resample of the stretch brushes against values worked out
// by hand from the filter's formula.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/mitchell.h"
#include "fx_test_util.h"

namespace {

using effects::MitchellFilter;

TEST(Mitchell, TheFiltersValues) {
  EXPECT_NEAR(MitchellFilter(0), 8.0 / 9, 1e-15);
  EXPECT_NEAR(MitchellFilter(1), 1.0 / 18, 1e-15);
  EXPECT_NEAR(MitchellFilter(-1), 1.0 / 18, 1e-15);
  // (7/6) 0.125 - 2 (0.25) + 8/9
  EXPECT_NEAR(MitchellFilter(0.5), 0.1458333333 - 0.5 + 0.8888888889, 1e-9);
  // -(7/18) 3.375 + 2 (2.25) - (10/3) 1.5 + 16/9
  EXPECT_NEAR(MitchellFilter(1.5), -1.3125 + 4.5 - 5 + 1.7777777778, 1e-9);
  EXPECT_NEAR(MitchellFilter(2), 0, 1e-15);
  EXPECT_EQ(MitchellFilter(2.5), 0);
  // The weights at whole offsets sum to one.
  for (double t : {0.0, 0.25, 0.5, 0.9}) {
    double sum = 0;
    for (int j = -3; j <= 3; ++j) sum += MitchellFilter(t + j);
    EXPECT_NEAR(sum, 1, 1e-12) << t;
  }
}

// Black and white, 2 pixels onto 4: the centres map to -0.25, 0.25, 0.75
// and 1.25.  For 0.25 the taps are at offsets 1.25, 0.25, -0.75, -1.75
// with weights -0.0234375, 0.7821181, 0.2560764, -0.0147569 (summing to
// one): the white pixel gets 0.2413195, so 255 x 0.2413195 = 61.5 -> 62;
// 0.75 is its mirror, 193.5 -> 193; the ends overshoot and are cut to
// 0 and 255.
TEST(Mitchell, EnlargingByHand) {
  const gdi::Bitmap across = fxtest::Grey(2, 1, {0, 255});
  gdi::Bitmap wide(4, 1, 24);
  effects::MitchellResample(across, wide);
  EXPECT_EQ(fxtest::At(wide, 0, 0), (fxtest::Px{0, 0, 0}));
  EXPECT_EQ(fxtest::At(wide, 1, 0), (fxtest::Px{62, 62, 62}));
  EXPECT_EQ(fxtest::At(wide, 2, 0), (fxtest::Px{193, 193, 193}));
  EXPECT_EQ(fxtest::At(wide, 3, 0), (fxtest::Px{255, 255, 255}));
  // The same down a column.
  const gdi::Bitmap down = fxtest::Grey(1, 2, {0, 255});
  gdi::Bitmap tall(1, 4, 24);
  effects::MitchellResample(down, tall);
  for (int y = 0; y < 4; ++y) EXPECT_EQ(fxtest::At(tall, 0, y), fxtest::At(wide, y, 0)) << y;
}

// 0 0 255 255 onto 2: the filter widens to 4; centre 0.5 takes offsets
// 3.5 .. -3.5 at half scale, weights summing to 2, and the white side
// gets (0.2560764 - 0.0234375 - 0.0147569) / 2 = 0.1089410: 27.8 -> 28.
TEST(Mitchell, ShrinkingByHand) {
  const gdi::Bitmap src = fxtest::Grey(4, 1, {0, 0, 255, 255});
  gdi::Bitmap dst(2, 1, 24);
  effects::MitchellResample(src, dst);
  EXPECT_EQ(fxtest::At(dst, 0, 0), (fxtest::Px{28, 28, 28}));
  EXPECT_EQ(fxtest::At(dst, 1, 0), (fxtest::Px{227, 227, 227}));
}

// At equal sizes the filter still weighs the neighbours 1/18, 8/9, 1/18.
TEST(Mitchell, EqualSizesSoftenByTheFilter) {
  const gdi::Bitmap src = fxtest::Grey(3, 1, {0, 180, 0});
  gdi::Bitmap dst(3, 1, 24);
  effects::MitchellResample(src, dst);
  EXPECT_EQ(fxtest::At(dst, 0, 0).b, 10);   // 180 / 18
  EXPECT_EQ(fxtest::At(dst, 1, 0).b, 160);  // 180 x 8 / 9
  EXPECT_EQ(fxtest::At(dst, 2, 0).b, 10);
}

// Rows then columns give the two-dimensional weighted sum.
TEST(Mitchell, SeparableAsTheWholeSum) {
  const gdi::Bitmap src = fxtest::Noise(5, 4, 21);
  gdi::Bitmap dst(9, 7, 24);
  effects::MitchellResample(src, dst);
  auto taps = [](int sn, int dn, int i, std::vector<std::pair<int, double>>& out) {
    out.clear();
    const double scale = double(dn) / sn, center = (i + 0.5) / scale - 0.5;
    double total = 0;
    for (int j = -10; j < sn + 10; ++j) {
      const double w = MitchellFilter(center - j);
      if (w == 0) continue;
      out.push_back({std::clamp(j, 0, sn - 1), w});
      total += w;
    }
    for (auto& t : out) t.second /= total;
  };
  std::vector<std::pair<int, double>> tx, ty;
  for (int y = 0; y < 7; ++y) {
    taps(4, 7, y, ty);
    for (int x = 0; x < 9; ++x) {
      taps(5, 9, x, tx);
      for (int c = 0; c < 3; ++c) {
        double sum = 0;
        for (auto [sy, wy] : ty)
          for (auto [sx, wx] : tx) sum += wx * wy * src.Row(sy)[3 * sx + c];
        EXPECT_EQ(dst.Row(y)[3 * x + c], gdi::ClampByte(int(std::nearbyint(sum)))) << x << "," << y << "," << c;
      }
    }
  }
}

}  // namespace
