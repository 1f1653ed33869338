// The pixel loops' rounding equals gdi::Round: ties to even, saturating,
// NaN giving 0.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "effects/arith.h"
#include "effects/random.h"

TEST(Arith, FastRoundingIsRoundTiesToEven) {
  // Holds ties of both signs, the largest double below 0.5, which adding 0.5 and truncating would
  // wrongly turn into 1, and values on both sides of the 32-bit limits.
  std::vector<double> values = {0.0, -0.0, 0.5, 1.5, 2.5, -0.5, -1.5, -2.5, 0.49999999999999994, 1e9 + 0.5,
                                2147483646.5, 2147483647.0, 2147483648.0, -2147483648.0, -2147483649.0, 1e300, -1e300,
                                std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                std::nan("")};
  // Steps of one eighth hit every tie in the range, and the tiny term nudges some off it: i = 12
  // stays 1.5 and gives 2, i = 4 becomes just over 0.5 and gives 1.
  for (int i = -2000; i <= 2000; ++i) values.push_back(i / 8.0 + (i % 3) * 1e-12);
  for (double v : values) {
    EXPECT_EQ(effects::RoundD(v), gdi::Round(v)) << v;
    EXPECT_EQ(effects::RoundL((long double)v), gdi::Round((long double)v)) << v;
    EXPECT_EQ(effects::RoundF(float(v)), gdi::Round(float(v))) << v;
  }
  // In double precision this sum would collapse to 2.5 and round to 2.
  EXPECT_EQ(effects::RoundL(2.5L + 1e-18L), 3);
  EXPECT_EQ(effects::Trunc64(-2.7), -2);
  EXPECT_EQ(effects::Trunc64(1e30), std::int64_t(1) << 62);
  EXPECT_EQ(effects::Trunc64(std::nan("")), 0);
}

TEST(Arith, GeneratorJumpsEqualSteps) {
  gdi::RandomGenerator g;
  g.Seed(123456789u);
  for (std::uint64_t k : {0ull, 1ull, 2ull, 3ull, 1000ull, 12345ull}) {
    gdi::RandomGenerator step;
    step.Seed(123456789u);
    for (std::uint64_t i = 0; i < k; ++i) step.Next(7);
    EXPECT_EQ(effects::GeneratorAfter(123456789u, k).SeedValue(), step.SeedValue()) << k;
  }
  // 2^32 steps come back to the start.
  EXPECT_EQ(effects::LcgSteps(std::uint64_t(1) << 32).Apply(42u), 42u);
}
