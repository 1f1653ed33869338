// The Image menu's geometry: every operation against a plain per-pixel
// reading of its rule, for every pixel format it keeps, odd and even
// sizes, the wide kernels on and off; FitBitmap's sizes and padding.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "effects/engine.h"
#include "effects/fit_bitmap.h"
#include "effects/picture_geometry.h"
#include "effects/simd.h"
#include "fx_test_util.h"
#include "gdi/smooth_stretch.h"

namespace {

using fxtest::Noise;

// A picture of any depth with every index or colour drawn from a small
// generator; palette depths keep their standard palette.
gdi::Bitmap Pattern(int w, int h, int bpp, std::uint32_t seed = 7) {
  gdi::Bitmap b(w, h, bpp);
  std::uint32_t s = seed;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The arithmetic wraps modulo 2^32, so a seed gives the same picture on every platform and a
      // failing size can be rebuilt.
      s = s * 1664525u + 1013904223u;
      // Dropping the low 8 bits leaves out the least random part of a generator of this kind,
      // whose lowest bit merely alternates. What remains is below 2^24, so in a 32-bit picture the
      // top byte of every pixel is 0.
      const std::uint32_t v = s >> 8;
      // The remainder keeps an index inside its palette: at 4 bits, v % 16 gives 0 to 15.
      b.SetIndex(x, y, bpp <= 8 ? v % (1u << bpp) : (bpp == 24 ? v & 0xFFFFFF : v));
    }
  return b;
}

// out(x, y) = in(fx(x, y), fy(x, y)) read through the raw pixel values.
gdi::Bitmap Remap(const gdi::Bitmap& in, const std::function<std::pair<int, int>(int, int)>& from) {
  // Starting from a copy carries size, depth and palette over, so only the pixel values need
  // rewriting.
  gdi::Bitmap out = in;
  for (int y = 0; y < in.Height(); ++y)
    for (int x = 0; x < in.Width(); ++x) {
      const auto [sx, sy] = from(x, y);
      // Reads come from the untouched input, never from out, so a move cannot pick up a pixel it
      // has already written. The rule must return coordinates inside the picture.
      out.SetIndex(x, y, in.GetIndex(sx, sy));
    }
  return out;
}

// Size, format, palette and every pixel value.
bool SameRaw(const gdi::Bitmap& a, const gdi::Bitmap& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() && a.Bpp() == b.Bpp() && a == b;
}

struct Sizes {
  int w, h;
};
// The single pixel, row and column are the cases where a roll or flip has nothing to exchange
// along an axis. A width of 33 leaves one pixel over after blocks of 2, 4, 8, 16 or 32, so the
// tail of a block loop is exercised too.
constexpr Sizes kSizes[] = {{1, 1}, {1, 5}, {5, 1}, {2, 2}, {6, 3}, {7, 4}, {11, 13}, {16, 9}, {33, 17}, {64, 2}};

// Every TEST_P on this fixture runs twice, once with the wide kernels and once without, against
// the same expected pixels. The two paths are thereby held to each other as well.
class Geometry : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { effects::simd::EnableKernels(GetParam()); }
  // The switch outlives the test object, so it is turned on again here; otherwise tests that run
  // after a "Plain" case would lose the wide kernels.
  void TearDown() override { effects::simd::EnableKernels(true); }
};
INSTANTIATE_TEST_SUITE_P(Kernels, Geometry, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Wide" : "Plain"; });

TEST_P(Geometry, RowMovesAndFlipsKeepTheirFormat) {
  // Each rule names the source of a target pixel. The rolls to the right and down add w - 1 or h -
  // 1 instead of subtracting 1, because -1 % w is -1 in C++: at w = 5, column 0 reads (0 + 4) % 5
  // = 4.
  const struct {
    const char* name;
    void (*op)(gdi::Bitmap&);
    std::function<std::pair<int, int>(int, int, int, int)> from;  // (x, y, w, h) -> source
    bool any;  // every pixel format, or 24 bits only
  } ops[] = {
      {"RollLeft", effects::RollLeft, [](int x, int y, int w, int) { return std::pair{(x + 1) % w, y}; }, false},
      {"RollRight", effects::RollRight, [](int x, int y, int w, int) { return std::pair{(x + w - 1) % w, y}; }, false},
      {"RollUp", effects::RollUp, [](int x, int y, int, int h) { return std::pair{x, (y + 1) % h}; }, true},
      {"RollDown", effects::RollDown, [](int x, int y, int, int h) { return std::pair{x, (y + h - 1) % h}; }, true},
      {"FlipRight", effects::FlipRight, [](int x, int y, int w, int) { return std::pair{w - 1 - x, y}; }, true},
      {"FlipDown", effects::FlipDown, [](int x, int y, int, int h) { return std::pair{x, h - 1 - y}; }, true},
  };
  for (const auto& op : ops)
    for (int bpp : {1, 4, 8, 24, 32}) {
      // The sideways rolls turn other depths into 24 bits, so comparing raw indexes would fail on
      // the format alone; the next test covers that conversion.
      if (!op.any && bpp != 24) continue;
      for (const Sizes s : kSizes) {
        const gdi::Bitmap in = Pattern(s.w, s.h, bpp);
        gdi::Bitmap got = in;
        op.op(got);
        const gdi::Bitmap want = Remap(in, [&](int x, int y) { return op.from(x, y, s.w, s.h); });
        EXPECT_TRUE(SameRaw(got, want)) << op.name << " " << bpp << " bits " << s.w << " x " << s.h;
        EXPECT_EQ(got.GetPalette(), in.GetPalette()) << op.name;
      }
    }
}

TEST_P(Geometry, RollLeftAndRightConvertToTwentyFourBits) {
  const gdi::Bitmap in = Pattern(9, 4, 8);
  gdi::Bitmap got = in;
  effects::RollLeft(got);
  ASSERT_EQ(got.Bpp(), 24);
  // Colours are compared rather than indexes, since the result no longer has the palette format of
  // its input.
  for (int x = 0; x < 9; ++x) EXPECT_EQ(got.GetPixel(x, 2), in.GetPixel((x + 1) % 9, 2));
  // Rolling right undoes the roll to the left, so what is left must be exactly the plain
  // conversion to 24 bits.
  effects::RollRight(got);
  gdi::Bitmap back = in;
  back.Convert(24);
  EXPECT_TRUE(fxtest::SameBytes(got, back));
}

TEST_P(Geometry, RowsOfAPalettePictureMoveWhole) {
  // A 4-bit picture 5 pixels wide has 3 bytes of pixels in a 4-byte row;
  // moving 3 * W bytes instead of whole rows would tear it.
  gdi::Bitmap in = Pattern(5, 6, 4);
  gdi::Bitmap b = in;
  // Six rolls of six rows are one full turn, which must bring back the starting picture.
  for (int i = 0; i < 6; ++i) effects::RollUp(b);
  EXPECT_TRUE(SameRaw(b, in));
  effects::RollDown(b);
  // The picture equals the input again at this point, so one roll down puts the last row, 5, on
  // top.
  for (int x = 0; x < 5; ++x) EXPECT_EQ(b.GetIndex(x, 0), in.GetIndex(x, 5));
}

TEST_P(Geometry, MirrorsCopyOneHalfMirroredOntoTheOther) {
  using From = std::function<std::pair<int, int>(int, int, int, int)>;
  // (h - 1) / 2 is the last row of the upper half, counting the middle row of an odd height. At h
  // = 5 it is 2: Down fills rows 3 and 4 from 1 and 0, and the middle row maps to itself under Up.
  // At h = 4 it is 1, and the halves are rows 0 to 1 and 2 to 3.
  const struct {
    const char* name;
    void (*op)(gdi::Bitmap&);
    From from;
  } ops[] = {
      {"Down", effects::MirrorDown, [](int x, int y, int, int h) { return std::pair{x, y > (h - 1) / 2 ? h - 1 - y : y}; }},
      {"Up", effects::MirrorUp, [](int x, int y, int, int h) { return std::pair{x, y <= (h - 1) / 2 ? h - 1 - y : y}; }},
      {"Left", effects::MirrorLeft, [](int x, int y, int w, int) { return std::pair{x <= (w - 1) / 2 ? w - 1 - x : x, y}; }},
      {"Right", effects::MirrorRight, [](int x, int y, int w, int) { return std::pair{x > (w - 1) / 2 ? w - 1 - x : x, y}; }},
      {"Quad", effects::MirrorQuadTopLeft,
       [](int x, int y, int w, int h) {
         // Both axes fold independently, so all four quarters are read from the top left one.
         return std::pair{x > (w - 1) / 2 ? w - 1 - x : x, y > (h - 1) / 2 ? h - 1 - y : y};
       }},
  };
  for (const auto& op : ops)
    for (const Sizes s : kSizes) {
      const gdi::Bitmap in = Noise(s.w, s.h, 3);
      gdi::Bitmap got = in;
      op.op(got);
      const gdi::Bitmap want = Remap(in, [&](int x, int y) { return op.from(x, y, s.w, s.h); });
      EXPECT_TRUE(SameRaw(got, want)) << op.name << " " << s.w << " x " << s.h;
    }
}

TEST_P(Geometry, WedgeMirrorsAGrowingThenShrinkingWidth) {
  // 5 x 5: 1, 2, 3, 2, 1 pixels of rows 0 to 4 go to the right end.
  const gdi::Bitmap in = Noise(5, 5, 9);
  gdi::Bitmap b = in;
  ASSERT_TRUE(effects::MirrorWedge(b));
  const int copied[5] = {1, 2, 3, 2, 1};
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) {
      // Row 1 copies 2 pixels, so columns 3 and 4 take columns 1 and 0.
      const bool mirrored = x >= 5 - copied[y];
      EXPECT_EQ(b.GetPixel(x, y), in.GetPixel(mirrored ? 4 - x : x, y)) << x << "," << y;
    }
  for (int n : {1, 2, 4, 6, 41}) {
    const gdi::Bitmap sq = Noise(n, n, 2);
    gdi::Bitmap got = sq;
    effects::MirrorWedge(got);
    // m counts the rows in which the width still grows, including the middle row of an odd side.
    const int m = (n - 1) / 2 + 1;
    const gdi::Bitmap want = Remap(sq, [&](int x, int y) {
      // last is the rightmost source column of the row. For n = 4, m is 2 and rows 0 to 3 give 0,
      // 1, 1, 0, so an even side has its widest row twice.
      const int last = y < m ? y : n - y - 1;
      return std::pair{n - 1 - x <= last ? n - 1 - x : x, y};
    });
    EXPECT_TRUE(SameRaw(got, want)) << n;
  }
  gdi::Bitmap wide = Noise(6, 5);
  const gdi::Bitmap before = wide;
  // A picture that is not square is refused, and a refusal must leave every pixel as it was.
  EXPECT_FALSE(effects::MirrorWedge(wide));
  EXPECT_TRUE(SameRaw(wide, before));
}

TEST_P(Geometry, OneThreadAndManyGiveTheSameBytes) {
  const gdi::Bitmap in = Noise(1503, 700, 5);
  for (void (*op)(gdi::Bitmap&) : {effects::FlipRight, effects::FlipDown, effects::RollLeft, effects::MirrorLeft,
                                   effects::MirrorQuadTopLeft}) {
    effects::SetThreads(1);
    gdi::Bitmap one = in;
    op(one);
    // Going back to 0 here also keeps the single-thread setting from outlasting the iteration.
    effects::SetThreads(0);
    gdi::Bitmap many = in;
    op(many);
    EXPECT_TRUE(fxtest::SameBytes(one, many));
  }
}

TEST(PixelizeCells, TakeWDivNAndAtLeastOnePixel) {
  // The division drops the remainder, 256 / 10 giving 25, and a result of 0 is raised to 1: 7 / 20
  // still leaves one row of cells.
  const struct {
    int w, h, n, cw, ch;
  } cases[] = {{256, 256, 10, 25, 25}, {256, 256, 2, 128, 128}, {30, 7, 20, 1, 1}, {1, 1, 5, 1, 1}, {45, 300, 15, 3, 20}};
  for (const auto& c : cases) {
    const gdi::Bitmap cells = effects::PixelizeCells(Noise(c.w, c.h), c.n);
    EXPECT_EQ(cells.Width(), c.cw) << c.w << "x" << c.h << "/" << c.n;
    EXPECT_EQ(cells.Height(), c.ch);
    EXPECT_EQ(cells.Bpp(), 24);
  }
}

TEST(FitBitmap, SizesOfTheThreeModes) {
  // Mode 0 fixes the width and mode 1 the height, while the other side follows the proportions:
  // 300 x 200 at width 100 gives 66.67, so 67. Mode 2 scales the longer side to the size and makes
  // the final picture square. A size of 0 or a mode outside these three gives zeros throughout.
  const struct {
    int w, h, mode, size;
    // fw and fh are the size the picture is resampled to; finalW and finalH also count the
    // padding, so they differ from the first pair in mode 2 alone.
    long long fw, fh, finalW, finalH;
  } cases[] = {
      {64, 32, 2, 32, 32, 16, 32, 32},  // wide: padded at the bottom
      {32, 64, 2, 32, 16, 32, 32, 32},  // tall: padded at the right
      {50, 50, 2, 32, 32, 32, 32, 32},
      {300, 200, 0, 100, 100, 67, 100, 67},
      {300, 200, 1, 100, 150, 100, 150, 100},
      {4, 10, 0, 5, 5, 12, 5, 12},     // 12.5 rounds to even
      {10, 3, 1, 5, 17, 5, 17, 5},     // 16.67
      {8, 4, 1, 3, 6, 3, 6, 3},
      {2, 1, 0, 5, 5, 2, 5, 2},        // 2.5 to even
      {20, 1, 0, 5, 5, 1, 5, 1},       // 0.25 -> 0, kept at 1
      {1000, 1, 2, 32, 32, 1, 32, 32}, // a line stays a line
      {1000, 1, 0, 32, 32, 1, 32, 1},
      {30000, 1, 1, 30000, 900000000, 30000, 900000000, 30000},
      {5, 5, 2, 0, 0, 0, 0, 0},
      {5, 5, 3, 10, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const effects::FitSizes f = effects::FitSize(c.w, c.h, c.mode, c.size);
    EXPECT_EQ(f.width, c.fw) << c.w << "x" << c.h << " mode " << c.mode << " size " << c.size;
    EXPECT_EQ(f.height, c.fh) << c.w << "x" << c.h << " mode " << c.mode << " size " << c.size;
    EXPECT_EQ(f.finalWidth, c.finalW);
    EXPECT_EQ(f.finalHeight, c.finalH);
  }
}

TEST(FitBitmap, ResamplesWithSmoothStretchAndPadsWhite) {
  const gdi::Bitmap wide = Noise(64, 32, 4);
  gdi::Bitmap t;
  effects::FitBitmap(wide, t, effects::kFitSquare, 32);
  ASSERT_EQ(t.Width(), 32);
  ASSERT_EQ(t.Height(), 32);
  // 64 x 32 shrinks to 32 x 16, so the picture fills rows 0 to 15 and rows 16 to 31 must be pure
  // white.
  gdi::Bitmap resampled(32, 16, 24);
  gdi::SmoothStretch(wide, resampled);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      ASSERT_EQ(t.GetPixel(x, y), y < 16 ? resampled.GetPixel(x, y) : gdi::RGB(255, 255, 255)) << x << "," << y;

  const gdi::Bitmap tall = Pattern(32, 64, 8);
  // t still holds the wide result, so any pixel not rewritten, padding included, would show up in
  // the comparison.
  effects::FitBitmap(tall, t, effects::kFitSquare, 32);
  ASSERT_EQ(t.Bpp(), 24);
  // The expected picture is converted before it is stretched. Stretching first and converting
  // afterwards could blend different values.
  gdi::Bitmap tall24 = tall;
  tall24.Convert(24);
  gdi::Bitmap narrow(16, 32, 24);
  gdi::SmoothStretch(tall24, narrow);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      ASSERT_EQ(t.GetPixel(x, y), x < 16 ? narrow.GetPixel(x, y) : gdi::RGB(255, 255, 255)) << x << "," << y;

  // No size to fit to: the target stays.
  gdi::Bitmap kept = Noise(3, 3);
  const gdi::Bitmap before = kept;
  effects::FitBitmap(wide, kept, effects::kFitWidth, 0);
  EXPECT_TRUE(SameRaw(kept, before));
  // The source may be the target.
  gdi::Bitmap self = Noise(40, 20);
  // Height 10 halves 40 x 20, so the width follows to 20. The new size has to be worked out before
  // the shared bitmap is replaced.
  effects::FitBitmap(self, self, effects::kFitHeight, 10);
  EXPECT_EQ(self.Width(), 20);
  EXPECT_EQ(self.Height(), 10);
}

}  // namespace
