/*
 * Tests the JPEG reader and writer on bytes in memory. Fixture files are compared with the rule
 * that gives their pixels, pictures of several depths go through WriteJpeg and back through
 * ReadJpeg, and spoiled copies of a fixture must end in a FormatError.
 */
#include <gtest/gtest.h>

#include "format_test_util.h"
#include "formats/jpegfile.h"

using namespace formats;
using namespace formats_test;

namespace {

// The three weights add up to 1, so white stays at 255; adding 0.5 makes the cast round to the
// nearest value.
Color Gray(int x, int y) {
  Color c = Photo(x, y);
  int v = int(0.2126 * gdi::GetRValue(c) + 0.7152 * gdi::GetGValue(c) + 0.0722 * gdi::GetBValue(c) + 0.5);
  return RGB(v, v, v);
}

TEST(JpegRead, FilesOfOtherPrograms) {
  struct Case { const char* file; PixelRule rule; int tolerance; };
  const Case cases[] = {
      {"photo.jpg", Photo, 12},
      {"photo-progressive.jpg", Photo, 12},
      {"photo-gray.jpg", Gray, 6},
      {"photo-cmyk.jpg", Photo, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    gdi::Bitmap b = ReadJpeg(ReadFixture(c.file));
    EXPECT_EQ(b.Width(), 40);
    EXPECT_EQ(b.Height(), 24);
    // Grey and CMYK files are turned into 24-bit colour as well.
    EXPECT_EQ(b.Bpp(), 24);
    EXPECT_TRUE(PixelsFollow(b, c.rule, c.tolerance));
  }
}

// The first value of the first quantisation table in a JPEG file.
int FirstQuantValue(const Bytes& f) {
  // Starts behind the two-byte start marker. After FF DB come two length bytes and one byte for
  // precision and table number, so the first value is at i + 5.
  for (std::size_t i = 2; i + 5 < f.size(); ++i)
    if (f[i] == 0xFF && f[i + 1] == 0xDB) return f[i + 5];
  // No table value is negative, so a missing table fails the comparison.
  return -1;
}

TEST(JpegWrite, RoundTripAtQuality25OfEveryDepth) {
  for (int bpp : {1, 4, 8, 24, 32}) {
    SCOPED_TRACE(bpp);
    // Black and white exist at every depth, and 16-pixel squares line up with JPEG's 8 x 8 blocks.
    gdi::Bitmap src(48, 40, bpp);
    // Large flat blocks survive a coarse quantisation.
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 48; ++x) src.SetPixel(x, y, ((x / 16 + y / 16) & 1) ? RGB(255, 255, 255) : RGB(0, 0, 0));
    Bytes f = WriteJpeg(src, kSaveJpegQuality);
    // Quality 25 scales the standard luminance table by 200 %: 16 -> 32.
    EXPECT_EQ(FirstQuantValue(f), 32);
    gdi::Bitmap back = ReadJpeg(f);
    EXPECT_EQ(back.Bpp(), 24);
    // Away from the block edges the colours come back.
    for (int y : {3, 20, 36})
      for (int x : {3, 24, 44}) EXPECT_LE(ColorDistance(back.GetPixel(x, y), src.GetPixel(x, y)), 24) << x << "," << y;
  }
  // Quality 100 scales the table to zero, and entries are raised to the minimum of 1.
  EXPECT_EQ(FirstQuantValue(WriteJpeg(Pattern(8, 8, 24), 100)), 1);
}

TEST(JpegRead, DamagedFilesAreRefusedWithAReason) {
  Bytes good = ReadFixture("photo.jpg");
  // The edits and cuts below reach up to byte 330 and remove 200 bytes from the end.
  ASSERT_GT(good.size(), 500u);
  struct Bad { const char* name; Bytes file; };
  Bytes garbage = good;
  // The cast keeps the low 8 bits, so the garbage is the same on each run: 180 * 37 = 6660 becomes
  // 4.
  for (std::size_t i = 180; i < 330; ++i) garbage[i] = std::uint8_t(i * 37);
  Bytes hugeSize = good;
  // The frame header's height and width fields, set to 65000 x 65000.
  for (std::size_t i = 2; i + 8 < hugeSize.size(); ++i)
    if (hugeSize[i] == 0xFF && hugeSize[i + 1] == 0xC0) {
      // JPEG stores the high byte first: 0xFD, 0xE8 is 65000.
      hugeSize[i + 5] = hugeSize[i + 7] = 0xFD;
      hugeSize[i + 6] = hugeSize[i + 8] = 0xE8;
      break;
    }
  const Bad cases[] = {
      {"empty", {}},
      {"not a jpeg", {'B', 'M', 0, 0}},
      {"only the start marker", {0xFF, 0xD8}},
      {"cut in the header", Bytes(good.begin(), good.begin() + 100)},
      {"cut in the pixels", Bytes(good.begin(), good.end() - 200)},
      {"garbled tables", garbage},
      {"claims 65000 x 65000", hugeSize},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ReadJpeg(c.file);
      // Reached only if ReadJpeg returns instead of throwing.
      ADD_FAILURE() << "accepted";
    } catch (const FormatError& e) {
      EXPECT_STRNE(e.what(), "");
    }
  }
}

}  // namespace
