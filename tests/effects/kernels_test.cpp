// The wide row kernels give exactly the bytes of the plain loops.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "effects/filters.h"
#include "effects/rotate_kernel.h"
#include "effects/simd.h"
#include "effects/warps.h"
#include "fx_test_util.h"

using namespace effects;

namespace {

void ExpectKernelsMatch(const std::string& what, const gdi::Bitmap& pic, const std::function<void(gdi::Bitmap&)>& f) {
  gdi::Bitmap wide = pic, plain = pic;
  f(wide);
  simd::EnableKernels(false);
  f(plain);
  simd::EnableKernels(true);
  EXPECT_TRUE(fxtest::SameBytes(wide, plain)) << what;
}

}  // namespace

TEST(Kernels, PointOperationsMatchThePlainLoops) {
  // Odd widths leave tails after the 16- and 32-pixel blocks; a picture
  // with every byte value and one of few colours.
  gdi::Bitmap every(257, 3, 24);
  for (int y = 0; y < 3; ++y)
    for (int i = 0; i < 3 * 257; ++i) every.Row(y)[i] = std::uint8_t(i + 85 * y);
  gdi::Bitmap few = fxtest::Noise(61, 17, 3);
  for (int y = 0; y < 17; ++y)
    for (int i = 0; i < 3 * 61; ++i) few.Row(y)[i] &= 0xC0;
  for (const gdi::Bitmap* pic : {&every, &few}) {
    const gdi::Bitmap noise = fxtest::Noise(pic->Width(), pic->Height(), 5);
    for (int a : {-300, -255, -128, -1, 0, 1, 40, 127, 128, 200, 255, 256, 1000}) {
      ExpectKernelsMatch("saturation " + std::to_string(a), *pic, [&](gdi::Bitmap& b) { Saturation(b, a); });
      ExpectKernelsMatch("contrast " + std::to_string(a), *pic, [&](gdi::Bitmap& b) { Contrast(b, a); });
      ExpectKernelsMatch("solarize " + std::to_string(a), *pic, [&](gdi::Bitmap& b) {
        gdi::Bitmap d = noise;
        Solarize(b, d, a);
        b = d;
      });
    }
    for (int step : {1, 3, 50, 255})
      ExpectKernelsMatch("posterize " + std::to_string(step), *pic, [&](gdi::Bitmap& b) {
        gdi::Bitmap d = noise;
        Posterize(b, d, step);
        b = d;
      });
    for (auto [lo, hi] : std::vector<std::pair<int, int>>{{0, 255}, {-1, 256}, {100, 101}, {60, 190}})
      for (int k = 0; k < 3; ++k)
        for (bool keep : {false, true})
          ExpectKernelsMatch("band", *pic, [&](gdi::Bitmap& b) { ColorBand(b, Channel(k), keep, lo, hi); });
    for (gdi::Color c : {gdi::RGB(0, 0, 0), gdi::RGB(0x40, 0x80, 0xC0), gdi::RGB(1, 2, 3)}) {
      ExpectKernelsMatch("keep", *pic, [&](gdi::Bitmap& b) { KeepColor(b, c); });
      ExpectKernelsMatch("remove", *pic, [&](gdi::Bitmap& b) { RemoveColor(b, c); });
    }
    ExpectKernelsMatch("split light", *pic, [&](gdi::Bitmap& b) { SplitLight(b, 2); });
  }
}

TEST(Kernels, RotateMatchesThePlainLoop) {
  // Widths with and without row padding (the last pixel's four-byte read),
  // centres off the picture and destinations of other sizes.
  // Pictures wide enough for whole chunks of the kernel and their ends.
  for (auto [w, h] : std::vector<std::pair<int, int>>{
           {64, 48}, {61, 37}, {4, 4}, {1, 9}, {300, 7}, {2, 2}, {9, 2}, {203, 150}, {256, 96}})
    for (double angle : {0.0, 30.0, 45.0, 90.0, 123.4, 180.0, 271.0, -17.0})
      for (auto [cx, cy] : std::vector<std::pair<int, int>>{{w / 2, h / 2}, {0, 0}, {w, h}, {-40, 3}})
        for (auto [dw, dh] : std::vector<std::pair<int, int>>{{w, h}, {w + 13, h + 5}, {std::max(1, w - 3), h}}) {
          const gdi::Bitmap src = fxtest::Noise(w, h, 9);
          ExpectKernelsMatch("rotate", gdi::Bitmap(dw, dh, 24, gdi::RGB(255, 255, 255)), [&](gdi::Bitmap& d) {
            Rotate(src, d, cx, cy, angle);
          });
        }
}

TEST(Kernels, TurnMatchesThePlainLoopAndTheRule) {
  // Sizes about the groups of 8 x 4, with and without row padding, and
  // pictures of several strips and bands.
  for (auto [w, h] : std::vector<std::pair<int, int>>{
           {1, 1}, {9, 5}, {10, 4}, {11, 3}, {17, 13}, {64, 64}, {203, 150}, {600, 300}, {1030, 515}}) {
    const gdi::Bitmap src = fxtest::Noise(w, h, 4);
    gdi::Bitmap wide, plain;
    TurnClockwise(src, wide);
    simd::EnableKernels(false);
    TurnClockwise(src, plain);
    simd::EnableKernels(true);
    ASSERT_EQ(wide.Width(), h);
    ASSERT_EQ(wide.Height(), w);
    EXPECT_TRUE(fxtest::SameBytes(wide, plain)) << w << "x" << h;
    bool same = true;
    for (int y = 0; y < h && same; ++y)
      for (int x = 0; x < w && same; ++x)
        same = std::memcmp(wide.Row(x) + 3 * std::size_t(h - 1 - y), src.Row(y) + 3 * std::size_t(x), 3) == 0;
    EXPECT_TRUE(same) << w << "x" << h;
  }
}

TEST(Kernels, RotateSpansHoldExactlyThePixelsTheirRulesSay) {
  // Every pixel of [in0, in1) and none outside has its rounded source
  // point in the source; every pixel of [fast0, fast1) and none outside has
  // its four samples side by side, not in the row's last eight bytes
  // (so that an eight-byte read at the lower left one stays inside the
  // source's bytes).
  for (auto [w, h] : std::vector<std::pair<int, int>>{{64, 48}, {61, 37}, {1, 9}, {2, 2}, {300, 7}})
    for (double angle : {0.0, 30.0, 90.0, 123.4, 180.0, 271.0, -17.0, 0.001, 89.999})
      for (auto [cx, cy] : std::vector<std::pair<int, int>>{{w / 2, h / 2}, {0, 0}, {-40, 3}})
        for (auto [dw, dh] : std::vector<std::pair<int, int>>{{w, h}, {w + 13, h + 5}}) {
          const gdi::Bitmap src = fxtest::Noise(w, h, 9);
          const double theta = -angle * 3.14159265358979323846 / 180;
          const simd::RotateParams p{src.Bits(), src.Stride(), src.ByteCount(), w, h, std::sin(theta),
                                     std::cos(theta), double(cx), double(cy), (dw - w) / 2, (dh - h) / 2};
          for (int y = 0; y < dh; ++y) {
            const simd::RotateSpan sp = RotateSpanOf(p, y, dw);
            const double t = 2 * (double(y) - cy) + 1;
            for (int x = 0; x < dw; ++x) {
              double u, v;
              RotateSource(p, x, p.s * t, p.k * t, u, v);
              const long long ux = std::llround(std::nearbyint(u)), vy = std::llround(std::nearbyint(v));
              const bool in = ux >= 0 && ux < w && vy >= 0 && vy < h;
              const bool fast =
                  ux >= 0 && ux + 1 < w && 3 * ux + 8 <= (long long)src.Stride() && vy >= 0 && vy + 1 < h;
              if (fast) { ASSERT_LE((vy + 1) * (long long)src.Stride() + 3 * ux + 8, (long long)src.ByteCount()); }
              ASSERT_EQ(in, x >= sp.in0 && x < sp.in1) << w << "x" << h << " " << angle << " y " << y << " x " << x;
              ASSERT_EQ(fast, x >= sp.fast0 && x < sp.fast1)
                  << w << "x" << h << " " << angle << " y " << y << " x " << x;
            }
          }
        }
}
