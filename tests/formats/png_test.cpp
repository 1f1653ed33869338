#include <gtest/gtest.h>

#include "format_test_util.h"
#include "formats/pngfile.h"

using namespace formats;
using namespace formats_test;

namespace {

TEST(PngRead, FilesOfOtherPrograms) {
  struct Case { const char* file; int w, h; PixelRule rule; };
  const Case cases[] = {{"photo.png", 40, 24, Photo}, {"grid16-8.png", 16, 8, Grid16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    gdi::Bitmap b = ReadPng(ReadFixture(c.file));
    EXPECT_EQ(b.Width(), c.w);
    EXPECT_EQ(b.Height(), c.h);
    EXPECT_TRUE(PixelsFollow(b, c.rule));
  }
}

TEST(PngRead, AlphaIsLaidOverWhite) {
  gdi::Bitmap b = ReadPng(ReadFixture("alpha.png"));
  ASSERT_EQ(b.Width(), 3);
  EXPECT_EQ(b.GetPixel(0, 0), RGB(255, 0, 0));        // opaque
  EXPECT_EQ(b.GetPixel(1, 0), RGB(255, 255, 255));    // clear
  EXPECT_LE(ColorDistance(b.GetPixel(2, 0), RGB(127, 127, 255)), 1);  // half blue
  gdi::Bitmap a = ReadPngWithAlpha(ReadFixture("alpha.png"));
  EXPECT_EQ(a.Row(0)[3], 255);
  EXPECT_EQ(a.Row(0)[7], 0);
}

// 16-bit samples are rounded to 8 bits, (v * 255 + 32767) / 65535, not cut
// to their high byte; alpha is laid over white with rounding, in 16 bits
// before the reduction for 16-bit files.  The fixtures hold samples where
// the two ways differ (0x00FF, 0xFF00, 0x017F ...).
TEST(PngRead, SixteenBitSamplesAreRounded) {
  auto reduce = [](unsigned v) { return int((v * 255 + 32767) / 65535); };
  auto over = [](unsigned c, unsigned a) {
    return unsigned((unsigned long long)c * a + 65535ull * (65535 - a) + 32767) / 65535;
  };
  // The 16-bit samples of the fixtures, row by row, pixel by pixel.
  const unsigned rgb[2][4][3] = {
      {{0x00FF, 0xFF00, 0x7FFF}, {0x8080, 0x0080, 0xFFFF}, {0x0000, 0x017F, 0xFE80}, {0x1234, 0xABCD, 0x00FE}},
      {{0xFFFF, 0xFFFF, 0xFFFF}, {0x0000, 0x0000, 0x0000}, {0x8000, 0x8000, 0x8000}, {0x80FF, 0x81FF, 0x7F80}}};
  const unsigned rgba[2][4][4] = {
      {{0x0000, 0x0000, 0xFFFF, 0x8000}, {0xFFFF, 0x0000, 0x0000, 0x0101},
       {0x1234, 0x5678, 0x9ABC, 0xFFFF}, {0x0000, 0x0000, 0x0000, 0x0000}},
      {{0x00FF, 0xFF00, 0x7FFF, 0x7FFF}, {0x4000, 0x8000, 0xC000, 0xFEFF},
       {0x0000, 0xFFFF, 0x0101, 0x00FF}, {0xFFFF, 0xFFFF, 0xFFFF, 0x8080}}};
  const unsigned graya[4][2] = {{0x00FF, 0xFFFF}, {0x0000, 0x8000}, {0xFF00, 0x0100}, {0x4321, 0xFFFF}};

  gdi::Bitmap b = ReadPng(ReadFixture("rgb16.png"));
  ASSERT_EQ(b.Bpp(), 24);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      const unsigned* p = rgb[y][x];
      EXPECT_EQ(b.GetPixel(x, y), RGB(reduce(p[0]), reduce(p[1]), reduce(p[2]))) << x << "," << y;
    }
  EXPECT_EQ(b.GetPixel(0, 0), RGB(1, 254, 127));  // cut to the high byte: 0, 255, 127

  b = ReadPng(ReadFixture("rgba16.png"));
  gdi::Bitmap a = ReadPngWithAlpha(ReadFixture("rgba16.png"));
  ASSERT_EQ(b.Bpp(), 24);
  ASSERT_EQ(a.Bpp(), 32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      const unsigned* p = rgba[y][x];
      EXPECT_EQ(b.GetPixel(x, y), RGB(reduce(over(p[0], p[3])), reduce(over(p[1], p[3])), reduce(over(p[2], p[3]))))
          << x << "," << y;
      const std::uint8_t* q = a.Row(y) + 4 * x;  // blue, green, red, alpha
      EXPECT_EQ(q[0], reduce(p[2]));
      EXPECT_EQ(q[1], reduce(p[1]));
      EXPECT_EQ(q[2], reduce(p[0]));
      EXPECT_EQ(q[3], reduce(p[3]));
    }
  EXPECT_EQ(b.GetPixel(0, 0), RGB(127, 127, 255));  // half blue, laid over white in 16 bits
  EXPECT_EQ(b.GetPixel(3, 0), RGB(255, 255, 255));  // clear
  // Interlaced, the same pixels.
  EXPECT_TRUE(b == ReadPng(ReadFixture("rgba16-interlaced.png")));
  EXPECT_TRUE(a == ReadPngWithAlpha(ReadFixture("rgba16-interlaced.png")));

  b = ReadPng(ReadFixture("graya16.png"));
  for (int x = 0; x < 4; ++x) {
    const int v = reduce(over(graya[x][0], graya[x][1]));
    EXPECT_EQ(b.GetPixel(x, 0), RGB(v, v, v)) << x;
  }
}

TEST(PngRead, EightBitAlphaIsRoundedOverWhite) {
  // (a * c + (255 - a) * 255 + 127) / 255 for each channel.
  gdi::Bitmap a = ReadPngWithAlpha(ReadFixture("alpha.png"));
  gdi::Bitmap b = ReadPng(ReadFixture("alpha.png"));
  for (int x = 0; x < a.Width(); ++x) {
    const std::uint8_t* q = a.Row(0) + 4 * x;
    const unsigned al = q[3];
    auto over = [&](unsigned c) { return int((c * al + 255 * (255 - al) + 127) / 255); };
    EXPECT_EQ(b.GetPixel(x, 0), RGB(over(q[2]), over(q[1]), over(q[0]))) << x;
  }
}

TEST(PngWrite, RoundTripOfEveryDepth) {
  for (int bpp : {1, 4, 8, 24, 32}) {
    for (int w : {1, 9, 33}) {
      SCOPED_TRACE(testing::Message() << bpp << " bits, width " << w);
      gdi::Bitmap src = Pattern(w, 6, bpp);
      Bytes f = WritePng(src);
      EXPECT_EQ(f[25], bpp <= 8 ? 3 : 2) << "colour type: palette or RGB";
      EXPECT_TRUE(SamePixels(src, ReadPng(f)));
    }
  }
}

TEST(PngRead, FileCutAfterItsPixelsStillHasItsPicture) {
  gdi::Bitmap src = Pattern(20, 20, 24);
  Bytes good = WritePng(src);
  // Without the 12-byte end chunk, or with it damaged.
  Bytes noEnd(good.begin(), good.end() - 12);
  Bytes badEnd = good;
  badEnd[good.size() - 1] ^= 1;
  for (const Bytes& f : {noEnd, badEnd}) EXPECT_TRUE(SamePixels(src, ReadPng(f)));
}

TEST(PngRead, DamagedFilesAreRefused) {
  Bytes good = WritePng(Pattern(20, 20, 24));
  Bytes badCrc = good;
  badCrc[29] ^= 0xFF;  // the header chunk's checksum
  Bytes badData = good;
  badData[good.size() - 20] ^= 0x55;  // inside the image data
  Bytes huge = good;
  huge[16] = 0x7F;  // width 2^30 and more
  const std::pair<const char*, Bytes> cases[] = {
      {"empty", {}},
      {"signature only", Bytes(good.begin(), good.begin() + 8)},
      {"cut", Bytes(good.begin(), good.end() - 30)},
      {"header checksum", badCrc},
      {"image data", badData},
      {"huge width", huge},
  };
  for (const auto& [name, file] : cases) {
    SCOPED_TRACE(name);
    EXPECT_THROW(ReadPng(file), FormatError);
  }
}

}  // namespace
