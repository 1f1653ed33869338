#include <gtest/gtest.h>

#include "format_test_util.h"
#include "formats/bmpfile.h"

using namespace formats;
using namespace formats_test;

namespace {

struct FixtureCase {
  const char* file;
  int width, height, bpp;
  PixelRule rule;
};

TEST(BmpRead, FilesOfOtherProgramsHaveTheirPixels) {
  const FixtureCase cases[] = {
      {"grid16-24.bmp", 16, 8, 24, Grid16},  {"grid16-4.bmp", 16, 8, 4, Grid16},
      {"grid16-rle8.bmp", 16, 8, 8, Grid16}, {"grid16-core.bmp", 16, 8, 24, Grid16},
      {"grid16-v5.bmp", 16, 8, 24, Grid16},  {"grid16-565.bmp", 16, 8, 24, nullptr},
      {"mono-1.bmp", 12, 5, 1, Mono},        {"ramp-8.bmp", 20, 4, 8, Ramp},
  };
  for (const FixtureCase& c : cases) {
    SCOPED_TRACE(c.file);
    gdi::Bitmap b = ReadBmp(ReadFixture(c.file));
    EXPECT_EQ(b.Width(), c.width);
    EXPECT_EQ(b.Height(), c.height);
    EXPECT_EQ(b.Bpp(), c.bpp);
    if (c.rule) {
      EXPECT_TRUE(PixelsFollow(b, c.rule));
    } else {
      // 5-6-5 keeps the top bits of each channel; expanded back they are
      // within one step of the original.
      EXPECT_TRUE(PixelsFollow(b, Grid16, 8));
      EXPECT_EQ(b.GetPixel(15, 0), RGB(255, 255, 255));
    }
  }
}

TEST(BmpWrite, RoundTripKeepsFormatPaletteAndPixels) {
  for (int bpp : {1, 4, 8, 24, 32}) {
    for (int w : {1, 3, 13, 32}) {
      SCOPED_TRACE(testing::Message() << bpp << " bits, width " << w);
      gdi::Bitmap src = Pattern(w, 5, bpp);
      if (bpp == 8) src.GetPalette()[3] = gdi::RGBQuad{1, 2, 3, 0};  // an own palette survives
      Bytes file = WriteBmp(src);
      // Header fields other readers rely on.
      ByteReader r(file);
      EXPECT_EQ(r.U16(), 0x4D42);
      EXPECT_EQ(r.U32(), file.size());
      gdi::Bitmap back = ReadBmp(file);
      EXPECT_EQ(back.Bpp(), bpp);
      EXPECT_TRUE(SamePixels(src, back));
      if (bpp <= 8) {
        EXPECT_EQ(back.GetPalette(), src.GetPalette());
      }
    }
  }
}

// A bitmap file made by hand: file header, information header of the given
// size, colour table and pixel bytes.
Bytes Craft(std::uint32_t headerSize, int w, int h, int bpp, std::uint32_t compression,
            const std::vector<gdi::RGBQuad>& palette, const Bytes& pixels,
            std::array<std::uint32_t, 4> masks = {}) {
  ByteWriter d;
  d.U32(headerSize);
  if (headerSize == 12) {
    d.U16(unsigned(w)); d.U16(unsigned(h)); d.U16(1); d.U16(unsigned(bpp));
  } else {
    d.S32(w); d.S32(h); d.U16(1); d.U16(unsigned(bpp)); d.U32(compression);
    d.U32(std::uint32_t(pixels.size())); d.U32(0); d.U32(0); d.U32(std::uint32_t(palette.size())); d.U32(0);
    if (headerSize > 40) {
      for (std::uint32_t m : masks) d.U32(m);
      d.Zeros(headerSize - 56);
    }
  }
  for (const gdi::RGBQuad& q : palette) {
    d.U8(q.blue); d.U8(q.green); d.U8(q.red);
    if (headerSize != 12) d.U8(0);
  }
  ByteWriter f;
  f.U8('B'); f.U8('M');
  f.U32(std::uint32_t(14 + d.Size() + pixels.size()));
  f.U32(0);
  f.U32(std::uint32_t(14 + d.Size()));
  f.Append(d.Data());
  f.Append(pixels);
  return std::move(f.Data());
}

const std::vector<gdi::RGBQuad> kFour = {{0, 0, 0, 0}, {0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}};
constexpr Color K = RGB(0, 0, 0), R = RGB(255, 0, 0), G = RGB(0, 255, 0), B = RGB(0, 0, 255);

struct CraftCase {
  const char* name;
  Bytes file;
  std::vector<std::vector<Color>> rows;  // top row first
};

TEST(BmpRead, HandMadeLayouts) {
  std::vector<gdi::RGBQuad> four16 = kFour;
  four16.resize(16);
  const CraftCase cases[] = {
      // Rows top-down (negative height), 24 bits.
      {"top-down", Craft(40, 2, -2, 24, kBiRgb, {}, {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0}),
       {{R, G}, {B, K}}},
      // RLE8: a run, an absolute run, end of line, a delta, end of bitmap.
      {"rle8", Craft(40, 4, 3, 8, kBiRle8, kFour, {3, 1, 0, 0, 0, 3, 2, 3, 1, 0, 0, 0, 0, 2, 1, 0, 1, 3, 0, 1}),
       {{K, B, K, K}, {G, B, R, K}, {R, R, R, K}}},
      // RLE4: runs alternate two nibbles; an absolute run of 3 nibbles.
      {"rle4", Craft(40, 5, 2, 4, kBiRle4, four16, {5, 0x12, 0, 0, 0, 3, 0x32, 0x10, 0, 1}),
       {{B, G, R, K, K}, {R, G, R, G, R}}},
      // 12-byte core header: 3-byte colour table entries.
      {"core", Craft(12, 3, 1, 4, 0, four16, {0x32, 0x10, 0, 0}), {{B, G, R}}},
      // 108-byte header with 32-bit bit fields in an unusual order (R in
      // the low byte).
      {"v4 fields", Craft(108, 2, 1, 32, kBiBitFields, {}, {255, 0, 0, 0, 0, 0, 255, 0}, {0xFF, 0xFF00, 0xFF0000, 0}),
       {{R, B}}},
      // 16 bits without masks: 5-5-5.
      {"555", Craft(40, 2, 1, 16, kBiRgb, {}, {0x00, 0x7C, 0x1F, 0x00}), {{R, B}}},
  };
  for (const CraftCase& c : cases) {
    SCOPED_TRACE(c.name);
    gdi::Bitmap b = ReadBmp(c.file);
    ASSERT_EQ(b.Height(), int(c.rows.size()));
    ASSERT_EQ(b.Width(), int(c.rows[0].size()));
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) EXPECT_EQ(b.GetPixel(x, y), c.rows[std::size_t(y)][std::size_t(x)]) << x << "," << y;
  }
}

TEST(BmpRead, DamagedFilesAreRefused) {
  Bytes good = WriteBmp(Pattern(9, 7, 24));
  auto with = [&](std::size_t at, std::uint32_t v, int bytes) {
    Bytes f = good;
    for (int i = 0; i < bytes; ++i) f[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    return f;
  };
  struct Bad { const char* name; Bytes file; };
  const Bad cases[] = {
      {"empty", {}},
      {"magic", with(0, 'X', 1)},
      {"header only", Bytes(good.begin(), good.begin() + 40)},
      {"pixels cut", Bytes(good.begin(), good.end() - 30)},
      {"header size", with(14, 77, 4)},
      {"zero width", with(18, 0, 4)},
      {"zero height", with(22, 0, 4)},
      {"huge", with(18, 0x7FFFFFFF, 4)},
      {"huge height", with(22, 0x80000000u, 4)},
      {"depth", with(28, 5, 2)},
      {"compression", with(30, 9, 4)},
      {"rle on 24 bits", with(30, 1, 4)},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(ReadBmp(c.file), FormatError);
  }
}

TEST(BmpRead, FourthByteOf32BitPixelsIsCleared) {
  // A plain 32-bit file with an alpha-like fourth byte reads like one
  // written without it.
  Bytes f = Craft(40, 2, 1, 32, kBiRgb, {}, {0, 0, 255, 200, 255, 0, 0, 77});
  gdi::Bitmap b = ReadBmp(f);
  EXPECT_EQ(b.GetPixel(0, 0), R);
  EXPECT_EQ(b.GetPixel(1, 0), B);
  EXPECT_EQ(b.Row(0)[3], 0);
  EXPECT_EQ(b.Row(0)[7], 0);
  gdi::Bitmap same(2, 1, 32);
  same.SetPixel(0, 0, R);
  same.SetPixel(1, 0, B);
  EXPECT_TRUE(b == same);
}

TEST(BmpRead, RleCannotClaimAHugePicture) {
  // 60000 x 60000 in four bytes of RLE: refused before any allocation.
  Bytes f = Craft(40, 60000, 60000, 8, kBiRle8, kFour, {0, 1});
  EXPECT_THROW(ReadBmp(f), FormatError);
}

}  // namespace
