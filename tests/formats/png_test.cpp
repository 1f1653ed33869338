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
