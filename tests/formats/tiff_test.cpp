/*
 * Each depth of bitmap is encoded by WriteTiff, put on disk and read back through libtiff, so the
 * encoder is judged by an independent reader. The tags are checked first, then the pixels against
 * the source. The one temporary path is rewritten on each pass and removed after the last.
 */
#include <gtest/gtest.h>

#include <tiffio.h>

#include <cstdio>
#include <filesystem>

#include "format_test_util.h"
#include "formats/fileio.h"
#include "formats/tifffile.h"

using namespace formats;
using namespace formats_test;

namespace {

TEST(TiffWrite, BaselineFileKeepsPixelsAndPalette) {
  const std::string path = testing::TempDir() + "/kolvi-tiff-test.tif";
  for (int bpp : {1, 4, 8, 24, 32}) {
    SCOPED_TRACE(bpp);
    gdi::Bitmap src = Pattern(11, 7, bpp);
    Bytes f = WriteTiff(src);
    ASSERT_GE(f.size(), 8u);
    EXPECT_EQ(f[0], 'I');  // little-endian
    EXPECT_EQ(f[2], 42);
    ReplaceFile(path, f);
    TIFF* t = TIFFOpen(path.c_str(), "r");
    ASSERT_NE(t, nullptr);
    std::uint16_t photometric = 0, compression = 0, bits = 0;
    std::uint32_t w = 0, h = 0;
    TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetField(t, TIFFTAG_COMPRESSION, &compression);
    TIFFGetField(t, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
    EXPECT_EQ(compression, COMPRESSION_NONE);
    EXPECT_EQ(photometric, bpp <= 8 ? PHOTOMETRIC_PALETTE : PHOTOMETRIC_RGB);
    // Bits are per sample, not per pixel: 24 and 32 bit sources both expect 8.
    EXPECT_EQ(bits, bpp <= 8 ? bpp : 8);
    ASSERT_EQ(w, 11u);
    ASSERT_EQ(h, 7u);
    std::vector<std::uint32_t> rgba(w * h);
    // libtiff expands palette indices to RGBA here. ORIENTATION_TOPLEFT puts the top row first, so
    // y * 11 + x addresses the pixel GetPixel(x, y) returns.
    ASSERT_TRUE(TIFFReadRGBAImageOriented(t, w, h, rgba.data(), ORIENTATION_TOPLEFT, 0));
    TIFFClose(t);
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 11; ++x) {
        std::uint32_t p = rgba[std::size_t(y) * 11 + std::size_t(x)];
        EXPECT_EQ(RGB(int(TIFFGetR(p)), int(TIFFGetG(p)), int(TIFFGetB(p))), src.GetPixel(x, y)) << x << "," << y;
      }
  }
  std::filesystem::remove(path);
}

}  // namespace
