// The pixel work of the Image menu's colour commands and of the Quick
// Filter: worked pixels, the wide row kernels against the plain loops
// (every colour for the grayscale, random weights and sizes for the
// convolution), the trace's reference index and scans, and the kernels of
// the filter list at the rows and columns where their index ranges end.
#include <gtest/gtest.h>

#include <cstdlib>

#include "effects/colour_simd.h"
#include "effects/image_colours.h"
#include "effects/quick_filter.h"
#include "effects/simd.h"
#include "fx_test_util.h"

using namespace effects;
using fxtest::At;
using fxtest::Px;
using fxtest::SameBytes;

namespace {

// Switches the wide kernels off for one scope.
class PlainKernels {
 public:
  PlainKernels() { simd::EnableKernels(false); }
  ~PlainKernels() { simd::EnableKernels(true); }
};

// The convolution straight from its definition.
gdi::Bitmap ConvolveReference(const gdi::Bitmap& src, const Matrix5& w) {
  gdi::Bitmap out = src;
  int d = 0;
  for (auto v : w) d += v;
  if (d == 0) d = 1;
  const int W = src.Width(), H = src.Height();
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      for (int ch = 0; ch < 3; ++ch) {
        long long s = 0;
        for (int r = 0; r < 5; ++r)
          for (int c = 0; c < 5; ++c) {
            const int xc = std::clamp(x + c - 2, 0, W - 1), yr = std::clamp(y + r - 2, 0, H - 1);
            s += (long long)w[std::size_t(5 * r + c)] * src.Row(yr)[3 * xc + ch];
          }
        const long long q = s / d;
        out.Row(y)[3 * x + ch] = std::uint8_t(q < 0 ? 0 : q > 255 ? 255 : q);
      }
  return out;
}

// One channel's bytes of a row, left to right.
std::vector<int> Channel(const gdi::Bitmap& b, int y, int ch) {
  std::vector<int> out;
  for (int x = 0; x < b.Width(); ++x) out.push_back(b.Row(y)[3 * x + ch]);
  return out;
}

}  // namespace

TEST(Invert, EveryDepthTwiceGivesThePictureBack) {
  for (int bpp : {1, 4, 8, 24, 32}) {
    gdi::Bitmap b(13, 5, bpp);
    for (int y = 0; y < 5; ++y)
      for (std::size_t i = 0; i < b.Stride(); ++i) b.Row(y)[i] = std::uint8_t(37 * y + 11 * i);
    const gdi::Bitmap start = b;
    InvertBits(b);
    EXPECT_EQ(b.GetPalette(), start.GetPalette()) << bpp;
    if (bpp == 8) {
      EXPECT_EQ(b.GetIndex(3, 2), 255 - start.GetIndex(3, 2));
    }
    if (bpp == 24) {
      EXPECT_EQ(b.GetPixel(3, 2), gdi::RGB(255, 255, 255) ^ start.GetPixel(3, 2));
    }
    InvertBits(b);
    EXPECT_TRUE(b == start) << bpp;
  }
}

TEST(Grayscale, WorkedColoursRoundTiesToEven) {
  EXPECT_EQ(GrayOf(255, 0, 0), 76);  // 76.5
  EXPECT_EQ(GrayOf(0, 255, 0), 150);
  EXPECT_EQ(GrayOf(0, 0, 255), 28);
  EXPECT_EQ(GrayOf(255, 255, 255), 255);
  EXPECT_EQ(GrayOf(0, 0, 0), 0);
}

TEST(Grayscale, TheWideRowsGiveTheFormulaForEveryColour) {
  // All 2^24 colours once, on one thread and on all.
  gdi::Bitmap b(4096, 4096, 24);
  for (int y = 0; y < 4096; ++y)
    for (int x = 0; x < 4096; ++x) {
      const int c = y * 4096 + x;
      std::uint8_t* p = b.Row(y) + 3 * x;
      p[0] = std::uint8_t(c), p[1] = std::uint8_t(c >> 8), p[2] = std::uint8_t(c >> 16);
    }
  gdi::Bitmap grey;
  Grayscale(b, grey);
  long long wrong = 0;
  for (int y = 0; y < 4096; ++y)
    for (int x = 0; x < 4096; ++x) {
      const std::uint8_t* s = b.Row(y) + 3 * x;
      const std::uint8_t* d = grey.Row(y) + 3 * x;
      const int g = GrayOf(s[2], s[1], s[0]);
      wrong += d[0] != g || d[1] != g || d[2] != g;
    }
  EXPECT_EQ(wrong, 0);
  // In place, and with odd widths that leave row ends to the plain loop.
  gdi::Bitmap odd = fxtest::Noise(37, 3), want;
  {
    PlainKernels plain;
    Grayscale(odd, want);
  }
  Grayscale(odd);
  EXPECT_TRUE(SameBytes(odd, want));
}

TEST(ChannelMoves, TheTableOfTheColorsMenu) {
  // Old (b, g, r) = (10, 20, 30).
  const struct {
    ChannelMove move;
    Px want;
  } cases[] = {{ChannelMove::RollRGB, {20, 30, 10}},
               {ChannelMove::SwapRG, {20, 10, 30}},
               {ChannelMove::SwapGB, {10, 30, 20}},
               {ChannelMove::SwapRB, {30, 20, 10}}};
  for (const auto& c : cases) {
    gdi::Bitmap b(2, 1, 24);
    fxtest::Put(b, 1, 0, {10, 20, 30});
    MoveChannels(b, c.move);
    EXPECT_EQ(At(b, 1, 0), c.want) << int(c.move);
  }
}

TEST(ChannelMoves, WideRowsEqualThePlainLoop) {
  for (ChannelMove m : {ChannelMove::RollRGB, ChannelMove::SwapRG, ChannelMove::SwapGB, ChannelMove::SwapRB})
    for (int w : {1, 5, 6, 7, 37, 64}) {
      gdi::Bitmap wide = fxtest::Noise(w, 3, std::uint32_t(w)), plain = wide;
      MoveChannels(wide, m);
      {
        PlainKernels off;
        MoveChannels(plain, m);
      }
      EXPECT_TRUE(SameBytes(wide, plain)) << int(m) << " " << w;
    }
}

TEST(Shadow, EveryPixelFromTheSourceAsItWas) {
  for (ShadowDirection dir : {ShadowDirection::UpLeft, ShadowDirection::UpRight, ShadowDirection::DownLeft,
                              ShadowDirection::DownRight}) {
    const gdi::Bitmap src = fxtest::Noise(29, 17, 9);
    gdi::Bitmap b = src;
    Shadow(b, dir);
    const int dx = dir == ShadowDirection::UpLeft || dir == ShadowDirection::DownLeft ? 4 : -4;
    const int dy = dir == ShadowDirection::UpLeft || dir == ShadowDirection::UpRight ? 4 : -4;
    for (int y = 0; y < 17; ++y)
      for (int x = 0; x < 29; ++x)
        for (int c = 0; c < 3; ++c) {
          const int v = src.Row(y)[3 * x + c];
          const bool in = x + dx >= 0 && x + dx < 29 && y + dy >= 0 && y + dy < 17;
          const int want = in ? std::min(v, src.Row(y + dy)[3 * (x + dx) + c] + 1) : v;
          ASSERT_EQ(b.Row(y)[3 * x + c], want) << int(dir) << " " << x << "," << y;
        }
  }
}

TEST(Shadow, OneLevelLighterFourPixelsAway) {
  // A black pixel at (5, 5) on white: Up Left darkens (1, 1) to 1; Down
  // Right darkens (9, 9).
  for (auto [dir, x, y] : {std::tuple{ShadowDirection::UpLeft, 1, 1}, std::tuple{ShadowDirection::UpRight, 9, 1},
                           std::tuple{ShadowDirection::DownLeft, 1, 9}, std::tuple{ShadowDirection::DownRight, 9, 9}}) {
    gdi::Bitmap b(11, 11, 24, gdi::RGB(255, 255, 255));
    b.SetPixel(5, 5, 0);
    Shadow(b, dir);
    EXPECT_EQ(b.GetPixel(x, y), gdi::RGB(1, 1, 1)) << int(dir);
    EXPECT_EQ(b.GetPixel(5, 5), 0u);
    int changed = 0;
    for (int yy = 0; yy < 11; ++yy)
      for (int xx = 0; xx < 11; ++xx) changed += b.GetPixel(xx, yy) != gdi::RGB(255, 255, 255);
    EXPECT_EQ(changed, 2) << int(dir);
  }
  // Below 5 pixels across or down nothing changes.
  for (auto [w, h] : {std::pair{4, 20}, std::pair{20, 4}}) {
    gdi::Bitmap b = fxtest::Noise(w, h), start = b;
    Shadow(b, ShadowDirection::DownRight);
    EXPECT_TRUE(SameBytes(b, start));
  }
}

TEST(Spray, PixelsMoveOnlyWithinTheirColumn) {
  gdi::Bitmap b = fxtest::Noise(40, 30, 7), start = b;
  gdi::RandSeed(5);
  Spray(b, 30);
  EXPECT_FALSE(SameBytes(b, start));
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 30; ++y) {
      bool found = false;
      for (int yy = 0; yy < 30 && !found; ++yy) found = b.GetPixel(x, y) == start.GetPixel(x, yy);
      EXPECT_TRUE(found) << x << "," << y;
    }
  // The three numbers are drawn for every pixel, also where nothing moves.
  gdi::RandSeed(5);
  gdi::Bitmap again = start;
  Spray(again, 30);
  EXPECT_TRUE(SameBytes(again, b));
  gdi::RandSeed(5);
  Spray(again, 0);  // b = 0 every time: 3 draws per pixel, no move
  gdi::RandomGenerator g;
  g.Seed(5);
  for (int i = 0; i < 3 * 40 * 30; ++i) g.Next(1);
  EXPECT_EQ(gdi::TheRandom().SeedValue(), g.SeedValue());
}

namespace {

// An 8-bit picture of palette indices, rows top down.
gdi::Bitmap Indices(int w, int h, std::initializer_list<int> v) {
  gdi::Bitmap b(w, h, 8);
  auto it = v.begin();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.Row(y)[x] = std::uint8_t(*it++);
  return b;
}

// The marked pixels of a trace (value 0 on white) as rows of '#' and '.'.
std::vector<std::string> Marks(const gdi::Bitmap& source, int intensity) {
  gdi::Bitmap dest(source.Width(), source.Height(), 24, gdi::RGB(255, 255, 255));
  TraceImage(source, dest, 0, intensity);
  std::vector<std::string> rows;
  for (int y = 0; y < dest.Height(); ++y) {
    std::string r;
    for (int x = 0; x < dest.Width(); ++x) r += dest.GetPixel(x, y) == 0 ? '#' : '.';
    rows.push_back(r);
  }
  return rows;
}

}  // namespace

TEST(TraceImage, TheReferenceIndexAndTheTwoScans) {
  // Index 1 at the right edge on index 0.  The first edge met is (3,1)-(4,1):
  // R := 1, the far side, and (3, 1) is marked; from then on the pixel not
  // carrying 1 is marked.  The forward scan stops at x = W - 3, so the top
  // and bottom edges of the columns 4 and 5 come from the backward scan of
  // the second pass.
  const gdi::Bitmap edge = Indices(6, 5, {0, 0, 0, 0, 1, 1,  //
                                          0, 0, 0, 0, 1, 1,  //
                                          0, 0, 0, 0, 1, 1,  //
                                          0, 0, 0, 0, 0, 0,  //
                                          0, 0, 0, 0, 0, 0});
  EXPECT_EQ(Marks(edge, 1), (std::vector<std::string>{"...#..", "...#..", "...#..", "......", "......"}));
  EXPECT_EQ(Marks(edge, 2), (std::vector<std::string>{"...#..", "...#..", "...#..", "....##", "......"}));
  EXPECT_EQ(Marks(edge, 15), Marks(edge, 2));
  // The first edge has index 0 beyond it: the outline falls inside the 1s.
  const gdi::Bitmap corner = Indices(4, 3, {1, 1, 0, 0,  //
                                            1, 1, 0, 0,  //
                                            0, 0, 0, 0});
  EXPECT_EQ(Marks(corner, 1), (std::vector<std::string>{".#..", "##..", "...."}));
  // One colour: nothing; one pixel wide or high: nothing.
  EXPECT_EQ(Marks(Indices(3, 3, {4, 4, 4, 4, 4, 4, 4, 4, 4}), 2), (std::vector<std::string>{"...", "...", "..."}));
  EXPECT_EQ(Marks(Indices(1, 3, {1, 2, 1}), 2), (std::vector<std::string>{".", ".", "."}));
  EXPECT_EQ(Marks(Indices(3, 1, {1, 2, 1}), 2), (std::vector<std::string>{"..."}));
  // Two pixels wide: the forward scan is x = 0 alone, the backward x = 1.
  EXPECT_EQ(Marks(Indices(2, 2, {0, 1, 0, 1}), 1), (std::vector<std::string>{"#.", ".."}));
  EXPECT_EQ(Marks(Indices(2, 2, {0, 1, 0, 1}), 2), (std::vector<std::string>{"#.", "#."}));
}

TEST(Convolve5x5, WideRowsEqualTheDefinition) {
  std::uint32_t seed = 3;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  const std::vector<std::pair<int, int>> sizes = {{1, 1}, {2, 7}, {11, 3}, {16, 5}, {33, 9}, {70, 6}, {5, 40}};
  for (int round = 0; round < 12; ++round) {
    Matrix5 w;
    for (auto& v : w) {
      const std::uint32_t r = next();
      // Small weights, then the extremes of 16 bits.
      v = round < 4 ? std::int16_t(int(r % 11) - 5) : round < 8 ? std::int16_t(r >> 16) : std::int16_t(r % 2 ? 32767 : -32768);
    }
    if (round == 3) w.fill(0);
    // Weights small enough for the 16-bit sums: the box, all -1 (D = -25),
    // and the largest, absolute values summing to 128.
    if (round == 0) w = BoxMatrix();
    if (round == 1) w.fill(-1);
    if (round == 2) {
      w.fill(1);
      w[12] = 104;
    }
    for (auto [width, height] : sizes) {
      const gdi::Bitmap src = fxtest::Noise(width, height, next());
      gdi::Bitmap wide = src;
      Convolve5x5(wide, w);
      gdi::Bitmap plain = src;
      {
        PlainKernels off;
        Convolve5x5(plain, w);
      }
      const gdi::Bitmap want = ConvolveReference(src, w);
      EXPECT_TRUE(SameBytes(wide, want)) << round << " " << width << "x" << height;
      EXPECT_TRUE(SameBytes(plain, want)) << round << " " << width << "x" << height;
    }
  }
}

TEST(Convolve5x5, TheSixteenBitPlanIsTakenAndExact) {
  for (const Matrix5& m : {BoxMatrix(), RingMatrix()}) {
    int d = 0;
    for (auto v : m) d += v;
    const colour_simd::ConvolvePlan plan = colour_simd::ConvolvePlan::For(m.data(), d);
    EXPECT_TRUE(plan.narrow);
  }
  for (int d = -128; d <= 128; ++d) {
    if (d == 0) continue;
    Matrix5 m{};
    m[0] = std::int16_t(d);  // the sum and the absolute sum: |d|
    const colour_simd::ConvolvePlan plan = colour_simd::ConvolvePlan::For(m.data(), d);
    EXPECT_TRUE(plan.narrow) << d;  // For checks every numerator itself
  }
  Matrix5 big{};
  big[0] = 129;
  EXPECT_FALSE(colour_simd::ConvolvePlan::For(big.data(), 129).narrow);
}

TEST(Convolve5x5, TheDividerIsExact) {
  for (int d : {1, -1, 2, 3, 7, 25, -25, 100, 255, 4096, 65535, 819175, -819200}) {
    const colour_simd::Divider dv = colour_simd::Divider::For(d);
    for (long long s = -300LL * std::abs(d); s <= 300LL * std::abs(d); s += std::max(1, std::abs(d) / 97)) {
      const long long q = s / d;
      EXPECT_EQ(dv.Apply(std::int32_t(s)), q < 0 ? 0 : q > 255 ? 255 : q) << d << " " << s;
    }
  }
}

TEST(Convolve5x5, BoxBlurOfALineAndALaplacian) {
  // A black line one pixel wide on white: the box spreads it over five
  // columns at one fifth, (4 * 255 + 0) / 5 = 204.
  gdi::Bitmap b(11, 6, 24, gdi::RGB(255, 255, 255));
  for (int y = 0; y < 6; ++y) b.SetPixel(5, y, 0);
  Convolve5x5(b, BoxMatrix());
  for (int x = 0; x < 11; ++x) EXPECT_EQ(At(b, x, 2).g, x >= 3 && x <= 7 ? 204 : 255) << x;
  // A Laplacian sums to 0 and divides by 1: below 0 becomes 0, above 255
  // becomes 255, flat areas 0.
  Matrix5 lap{};
  lap[12] = 4, lap[7] = lap[11] = lap[13] = lap[17] = -1;
  gdi::Bitmap dot(9, 9, 24, gdi::RGB(100, 100, 100));
  dot.SetPixel(4, 4, gdi::RGB(200, 200, 200));
  Convolve5x5(dot, lap);
  EXPECT_EQ(At(dot, 4, 4).g, 255);  // 4 * 200 - 400 = 400
  EXPECT_EQ(At(dot, 3, 4).g, 0);    // 400 - 300 - 200 < 0
  EXPECT_EQ(At(dot, 0, 0).g, 0);    // flat
  // The ring weighs the 16 pixels at distance 2.
  const Matrix5 ring = RingMatrix();
  int ones = 0;
  for (auto v : ring) ones += v;
  EXPECT_EQ(ones, 16);
  EXPECT_EQ(ring[12], 0);
  EXPECT_EQ(ring[6], 0);
  EXPECT_EQ(ring[0], 1);
}

TEST(FilterKernels, NamesInListOrder) {
  EXPECT_EQ(FilterKernelName(0), "And");
  EXPECT_EQ(FilterKernelName(7), "Reduce");
  EXPECT_EQ(FilterKernelName(14), "Trace");
  EXPECT_EQ(FilterKernelName(25), "UserMatrix");
  EXPECT_EQ(FilterKernelName(26), "");
  EXPECT_EQ(FindFilterKernel("fastsweep"), 5);
  EXPECT_EQ(FindFilterKernel("Glas"), 22);
  EXPECT_EQ(FindFilterKernel("Glass"), -1);
}

TEST(FilterKernels, ReduceFastSweepAndTheRowsTheyReach) {
  // One row per value band: bytes 0..255 along the row.
  gdi::Bitmap b(256, 3, 24);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 256; ++x) fxtest::Put(b, x, y, {x, x, x});
  const gdi::Bitmap start = b;
  FilterValues v;
  v.value = 16;
  ApplyFilterKernels(b, {7, 5, 1}, v);
  for (int x = 0; x < 256; ++x) {
    EXPECT_EQ(At(b, x, 1).b, 16 * (x / 16)) << x;              // Reduce 16
    EXPECT_EQ(At(b, x, 1).g, (x + (x % 2 ? 239 : 16)) & 255);  // FastSweep 16: +16, +239, ...
    EXPECT_EQ(At(b, x, 1).r, x | 16);                          // Or
  }
  // Rows 0 and H - 1 are not run.
  EXPECT_EQ(Channel(b, 0, 0), Channel(start, 0, 0));
  EXPECT_EQ(Channel(b, 2, 1), Channel(start, 2, 1));
}

TEST(FilterKernels, WorkedRows) {
  // Rows P, C, N of one channel (the others zero); the kernel on C.
  struct Case {
    int kernel;
    std::vector<int> p, c, n, wantC, wantN;
  };
  const std::vector<Case> cases = {
      {8, {0, 0, 0, 0}, {10, 20, 30, 250}, {0, 0, 0, 0}, {30, 50, 24, 4}, {0, 0, 0, 0}},      // AddRight wraps
      {9, {0, 0, 0, 0}, {10, 20, 30, 40}, {0, 0, 0, 0}, {15, 25, 35, 25}, {0, 0, 0, 0}},      // AvgRight
      {10, {0, 0, 0, 0}, {10, 20, 30, 40}, {0, 0, 0, 0}, {10, 15, 22, 31}, {0, 0, 0, 0}},     // RunAvgRight
      {11, {0, 0, 0, 0}, {10, 20, 30, 40}, {0, 0, 0, 0}, {18, 27, 35, 40}, {0, 0, 0, 0}},     // RunAvgLeft
      {12, {0, 0, 0, 0, 0}, {1, 2, 2, 3, 4}, {0, 0, 0, 0, 0}, {255, 2, 0, 3, 4}, {0, 0, 0, 0, 0}},  // up to n - 2
      {13, {0, 0, 0, 0, 0}, {1, 2, 2, 3, 4}, {0, 0, 0, 0, 0}, {0, 2, 255, 3, 4}, {0, 0, 0, 0, 0}},
      {14, {0, 0, 0, 0}, {5, 5, 6, 6}, {5, 9, 6, 6}, {5, 0, 6, 6}, {5, 9, 6, 6}},             // Trace, TraceValue 0
      {18, {0, 0, 0, 0}, {10, 30, 31, 99}, {50, 50, 50, 50}, {10, 31, 31, 99}, {50, 50, 50, 50}},  // Moderate
      {20, {0, 0, 0, 0}, {7, 7, 1, 1}, {0, 0, 0, 0}, {7, 7, 1, 1}, {0, 8, 0, 0}},             // Troop
      {21, {0, 0, 0, 0}, {1, 2, 3, 4}, {1, 9, 8, 7}, {1, 8, 3, 4}, {1, 9, 8, 7}},             // FadeUp
      {22, {0, 0, 0, 0}, {10, 40, 80, 0}, {0, 8, 16, 0}, {22, 64, 80, 0}, {0, 8, 16, 0}},     // Glas
      {23, {80, 80, 80, 80}, {8, 16, 24, 32}, {40, 40, 40, 40}, {8, 35, 24, 32}, {40, 40, 40, 40}},  // Mondriaan
      {24, {0, 0, 0, 0, 0}, {1, 2, 4, 8, 16}, {0, 0, 0, 0, 0}, {1, 5, 13, 8, 16}, {0, 0, 0, 0, 0}},   // Grain
      {25, {9, 9, 9, 9}, {1, 2, 3, 4}, {9, 9, 9, 9}, {1, 2, 3, 4}, {9, 9, 9, 9}},             // divisor 0: stays
  };
  for (const Case& c : cases) {
    const int w = int(c.c.size());
    gdi::Bitmap b(w, 3, 24);
    for (int x = 0; x < w; ++x) {
      b.Row(0)[3 * x] = std::uint8_t(c.p[std::size_t(x)]);
      b.Row(1)[3 * x] = std::uint8_t(c.c[std::size_t(x)]);
      b.Row(2)[3 * x] = std::uint8_t(c.n[std::size_t(x)]);
    }
    ApplyFilterKernels(b, {c.kernel, -1, -1}, FilterValues{});
    EXPECT_EQ(Channel(b, 1, 0), c.wantC) << FilterKernelName(c.kernel);
    EXPECT_EQ(Channel(b, 2, 0), c.wantN) << FilterKernelName(c.kernel);
    EXPECT_EQ(Channel(b, 1, 1), std::vector<int>(std::size_t(w), 0));
  }
}

TEST(FilterKernels, MultiplyAndTheRowsAKernelWritesBelow) {
  // Multiply at T = 255: (510 / 2555 + 0.9) * 255 = 280.4 -> 280 mod 256.
  gdi::Bitmap b(1, 3, 24, gdi::RGB(255, 255, 255));
  FilterValues v;
  v.value = 255;
  ApplyFilterKernels(b, {17, 17, 17}, v);
  EXPECT_EQ(At(b, 0, 1), (Px{24, 24, 24}));
  // Columns writes into N, which the next row's pass reads as its C.
  gdi::Bitmap c(3, 4, 24);
  ApplyFilterKernels(c, {19, -1, -1}, FilterValues{});
  // Row 1: b = 0 at i = 0 -> C[1], N[0], N[1] := 5.  Row 2 then starts from
  // (5, 5, 0): |5 - 5| < 4 -> C[1], N[0], N[1] := 10.
  EXPECT_EQ(Channel(c, 1, 0), (std::vector<int>{0, 5, 0}));
  EXPECT_EQ(Channel(c, 2, 0), (std::vector<int>{5, 10, 0}));
  EXPECT_EQ(Channel(c, 3, 0), (std::vector<int>{10, 10, 0}));
}
