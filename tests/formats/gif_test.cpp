/*
 * Checks the GIF reader and writer mostly against each other. The writer tests build small bitmaps
 * with known colours, save them, look at a few header bytes such as the version and the colour map
 * size, then read the file back and compare pixels. The reader tests use stored fixture files, or
 * take a freshly saved good file and cut or overwrite it, so they depend on the writer working.
 * Pixel rules, the test pattern and the comparisons come from format_test_util.h.
 */
#include <gtest/gtest.h>

#include <set>

#include "format_test_util.h"
#include "formats/giffile.h"

using namespace formats;
using namespace formats_test;

namespace {

TEST(GifRead, FilesOfOtherPrograms) {
  struct Case { const char* file; int w, h; PixelRule rule; bool transparent; Color tcolor; };
  const Color W = RGB(255, 255, 255), R = RGB(255, 0, 0), K = RGB(0, 0, 0), B = RGB(0, 0, 255);
  const Color small[2][4] = {{W, R, K, B}, {B, K, R, W}};
  // The transparent file has no rule, since its red pixels no longer read as red; it goes through
  // the separate branch below.
  const Case cases[] = {
      {"grid16-interlaced.gif", 16, 8, Grid16, false, 0},
      {"grid16-frames.gif", 16, 8, Grid16, false, 0},  // the first of two frames
      {"grid16-transparent.gif", 16, 8, nullptr, true, 0},
      {"small-giflib.gif", 4, 2, [&](int x, int y) { return small[y][x]; }, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    gdi::Bitmap b = ReadGif(ReadFixture(c.file));
    EXPECT_EQ(b.Width(), c.w);
    EXPECT_EQ(b.Height(), c.h);
    EXPECT_EQ(b.Bpp(), 8);
    EXPECT_EQ(b.transparent, c.transparent);
    if (c.transparent) {
      // The writer made red transparent and stored black in its map entry.
      EXPECT_EQ(b.transparentColor, c.tcolor);
      // Grid16 has red at (9, 0), so the index found there is the transparent one.
      std::uint32_t key = b.GetIndex(9, 0);
      EXPECT_EQ(b.GetPixel(9, 0), b.transparentColor);
      for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
          if (Grid16(x, y) == R) {
            // The index is compared because the colour would not tell: true black pixels, such as
            // (0, 0), look the same as the transparent ones.
            EXPECT_EQ(b.GetIndex(x, y), key);
          } else {
            EXPECT_EQ(b.GetPixel(x, y), Grid16(x, y));
          }
    } else {
      EXPECT_TRUE(PixelsFollow(b, c.rule));
    }
  }
}

// Colour count in the file's global colour map.
int MapSize(const Bytes& f) { return (f[10] & 0x80) ? 2 << (f[10] & 7) : 0; }

TEST(GifWrite, FewColoursAreWrittenExactlyWithAnOptimisedMap) {
  // Map sizes are powers of two, so three colours need a map of 4, while 16 and 256 fit exactly.
  struct Case { const char* name; gdi::Bitmap pic; int mapSize; };
  gdi::Bitmap three(10, 4, 24, RGB(10, 20, 30));
  three.SetPixel(1, 1, RGB(200, 0, 0));
  three.SetPixel(2, 1, RGB(200, 0, 0));
  three.SetPixel(3, 3, RGB(0, 0, 250));
  gdi::Bitmap exact256(16, 16, 24);
  // Red is i itself, so all 256 colours differ and the picture just fits a full map.
  for (int i = 0; i < 256; ++i) exact256.SetPixel(i % 16, i / 16, RGB(i, 255 - i, (i * 7) & 255));
  gdi::Bitmap sixteen = Pattern(16, 4, 4);
  const Case cases[] = {{"three colours", three, 4}, {"256 colours", exact256, 256}, {"4-bit", sixteen, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes f = SaveGif(c.pic, false);
    EXPECT_EQ(MapSize(f), c.mapSize);
    gdi::Bitmap back = ReadGif(f);
    EXPECT_FALSE(back.transparent);
    EXPECT_TRUE(SamePixels(c.pic, back));
  }
  // The most used colour comes first in the optimised map.
  gdi::Bitmap back = ReadGif(SaveGif(three, false));
  // Of the 40 pixels 37 have the background colour, two are red and one is blue, which fixes the
  // order of the first two entries.
  EXPECT_EQ(back.GetPalette()[0].ToColor(), RGB(10, 20, 30));
  EXPECT_EQ(back.GetPalette()[1].ToColor(), RGB(200, 0, 0));
}

TEST(GifWrite, ManyColoursAreDitheredOntoAPaletteWithTheSystemColours) {
  gdi::Bitmap smooth(64, 64, 24);
  // Red and green alone differ for every pixel, which gives 4096 colours and forces a real
  // reduction.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) smooth.SetPixel(x, y, RGB(x * 4, y * 4, 90 + (x + y) % 7));
  IndexedPicture pic = ReduceColors(smooth);
  ASSERT_EQ(pic.palette.size(), 256u);
  const gdi::Palette& std256 = gdi::StandardPalette256();
  std::set<Color> colours;
  for (const gdi::RGBQuad& q : pic.palette) colours.insert(q.ToColor());
  // These entries come from both ends of the standard palette. They are looked up in a set, so
  // their place in the reduced palette does not matter.
  for (int i : {0, 1, 7, 8, 9, 246, 247, 248, 255}) EXPECT_TRUE(colours.count(std256[std::size_t(i)].ToColor())) << i;
  // Dithering keeps the local average: every 8 x 8 block's mean is close.
  for (int by = 0; by < 64; by += 8)
    for (int bx = 0; bx < 64; bx += 8) {
      int sum[2][3] = {};
      for (int y = by; y < by + 8; ++y)
        for (int x = bx; x < bx + 8; ++x) {
          Color a = smooth.GetPixel(x, y);
          gdi::RGBQuad q = pic.palette[pic.At(x, y)];
          sum[0][0] += gdi::GetRValue(a); sum[0][1] += gdi::GetGValue(a); sum[0][2] += gdi::GetBValue(a);
          sum[1][0] += q.red; sum[1][1] += q.green; sum[1][2] += q.blue;
        }
      // The sums cover 64 pixels and the division drops the remainder, so a channel may be off by
      // up to 319 in total, just under 5 per pixel.
      for (int i = 0; i < 3; ++i) EXPECT_LE(std::abs(sum[0][i] - sum[1][i]) / 64, 4) << bx << "," << by;
    }
  // Written and read back it has the same pixels as the reduction.
  gdi::Bitmap back = ReadGif(SaveGif(smooth, false));
  // SaveGif reduces the picture afresh, so this holds only if the reduction gives the same result
  // each time. Comparing colours instead of indices keeps the order of the map out of it.
  OptimizeColorMap(pic);
  for (int y = 0; y < 64; y += 9)
    for (int x = 0; x < 64; x += 7) EXPECT_EQ(back.GetPixel(x, y), pic.palette[pic.At(x, y)].ToColor());
}

TEST(GifWrite, TransparentOptionUsesTheBottomLeftPixel) {
  gdi::Bitmap pic(6, 5, 24, RGB(255, 255, 255));
  const Color key = RGB(0, 128, 0);
  // In a picture 5 rows high, (0, 4) is the bottom left pixel. The same colour at (3, 1) must
  // become transparent with it.
  pic.SetPixel(0, 4, key);
  pic.SetPixel(3, 1, key);
  pic.SetPixel(5, 0, RGB(9, 9, 9));
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    Bytes f = SaveGif(pic, on);
    // Transparency is stored in a graphic control extension, which belongs to version 89a; a file
    // without it keeps the older signature.
    EXPECT_EQ(std::string(f.begin(), f.begin() + 6), on ? "GIF89a" : "GIF87a");
    gdi::Bitmap back = ReadGif(f);
    EXPECT_EQ(back.transparent, on);
    if (on) {
      EXPECT_EQ(back.transparentColor, key);
      std::uint32_t idx = back.GetIndex(0, 4);
      EXPECT_EQ(back.GetIndex(3, 1), idx);  // wherever the colour occurs
      EXPECT_NE(back.GetIndex(1, 1), idx);
    }
    // Transparent pixels must still read back in their own colour, so this holds with the option
    // on as well.
    EXPECT_TRUE(SamePixels(pic, back));
  }
}

TEST(GifRead, FileCutAfterItsPixelDataStillHasItsPicture) {
  gdi::Bitmap src = Pattern(30, 20, 8);
  Bytes good = SaveGif(src, false);
  // A saved file ends in an empty block (0) and the trailer ';'. Both are checked first, so that
  // the cuts below remove just these two bytes.
  ASSERT_EQ(good.back(), ';');
  ASSERT_EQ(good[good.size() - 2], 0);
  // Without the trailer, and without the empty block that ends the pixels.
  for (std::size_t cut : {1, 2}) {
    SCOPED_TRACE(cut);
    EXPECT_TRUE(SamePixels(src, ReadGif(Bytes(good.begin(), good.end() - std::ptrdiff_t(cut)))));
  }
}

TEST(GifRead, DamagedFilesAreRefused) {
  Bytes good = SaveGif(Pattern(30, 20, 24), false);
  Bytes lzw = good;
  // Overwrites 38 bytes near the end but leaves the closing two alone, so the file still ends
  // properly and only its data is bad.
  std::fill(lzw.end() - 40, lzw.end() - 2, 0xFF);
  Bytes huge = good;
  huge[6] = huge[7] = huge[8] = huge[9] = 0xFF;  // a 65535 x 65535 screen
  // The signature and screen descriptor take 13 bytes and each map entry 3, so with 256 colours
  // the kept part is 781 bytes long. The trailer then follows with no image before it.
  Bytes noImage(good.begin(), good.begin() + 13 + 3 * MapSize(good));
  noImage.push_back(';');
  const std::pair<const char*, Bytes> cases[] = {
      {"empty", {}},
      {"signature", {'G', 'I', 'F', '8', '9', 'a'}},
      {"not a gif", {'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0}},
      {"cut", Bytes(good.begin(), good.end() - 25)},
      {"cut in the last data block", Bytes(good.begin(), good.end() - 3)},
      {"lzw garbage", lzw},
      {"huge screen", huge},
      {"no image", noImage},
  };
  // Losing three bytes also takes one from the pixel data, so that case must fail where the cuts
  // of one and two bytes in the test above still give a picture.
  for (const auto& [name, file] : cases) {
    SCOPED_TRACE(name);
    EXPECT_THROW(ReadGif(file), FormatError);
  }
}

}  // namespace
