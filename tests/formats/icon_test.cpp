#include <gtest/gtest.h>

#include "format_test_util.h"
#include "formats/bmpfile.h"
#include "formats/iconfile.h"
#include "formats/pngfile.h"

using namespace formats;
using namespace formats_test;

namespace {

constexpr Color W = RGB(255, 255, 255), K = RGB(0, 0, 0), R = RGB(255, 0, 0), B = RGB(0, 0, 255);

// An icon file made by hand from entries (each a DIB with mask or a PNG).
Bytes IconFile(const std::vector<Bytes>& entries) {
  ByteWriter w;
  w.U16(0); w.U16(1); w.U16(unsigned(entries.size()));
  std::uint32_t offset = std::uint32_t(6 + 16 * entries.size());
  for (const Bytes& e : entries) {
    w.Zeros(8);
    w.U32(std::uint32_t(e.size()));
    w.U32(offset);
    offset += std::uint32_t(e.size());
  }
  for (const Bytes& e : entries) w.Append(e);
  return std::move(w.Data());
}

// A DIB entry of a picture: colour rows of its depth, then the mask
// (1 = transparent) as 1-bit rows, both bottom-up.
Bytes DibEntry(const gdi::Bitmap& pic, const std::vector<int>& mask) {
  Bytes bmp = WriteBmp(pic);
  Bytes e(bmp.begin() + 14, bmp.end());
  e[8] = std::uint8_t(pic.Height() * 2);  // the height counts the mask
  e[9] = std::uint8_t((pic.Height() * 2) >> 8);
  std::size_t stride = DibStride(pic.Width(), 1);
  for (int y = pic.Height() - 1; y >= 0; --y) {
    Bytes row(stride, 0);
    for (int x = 0; x < pic.Width(); ++x)
      if (mask[std::size_t(y * pic.Width() + x)]) row[std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
    e.insert(e.end(), row.begin(), row.end());
  }
  return e;
}

TEST(IconRead, FilesOfOtherProgramsGiveTheLargestEntry) {
  Icon multi = ReadIcon(ReadFixture("multi.ico"));  // 16, 32 and a 256 PNG entry
  ASSERT_EQ(multi.Width(), 256);
  ASSERT_EQ(multi.Height(), 256);
  EXPECT_EQ(multi.color.GetPixel(10, 10), RGB(255, 255, 0));
  EXPECT_EQ(multi.color.GetPixel(200, 100), B);
  EXPECT_FALSE(multi.mask[0]);
  Icon photo = ReadIcon(ReadFixture("photo.ico"));  // one 32-bit entry
  ASSERT_EQ(photo.Width(), 40);
  for (int x = 0; x < 40; x += 3) {
    EXPECT_EQ(gdi::GetRValue(photo.color.GetPixel(x, 20)), 6 * x);
    EXPECT_EQ(gdi::GetBValue(photo.color.GetPixel(x, 20)), 128);
  }
}

TEST(IconRead, EveryEntryDepthWithItsMask) {
  for (int bpp : {1, 4, 8, 24, 32}) {
    SCOPED_TRACE(bpp);
    gdi::Bitmap pic = Pattern(9, 5, bpp);
    std::vector<int> mask(45);
    for (int i = 0; i < 45; ++i) mask[std::size_t(i)] = i % 4 == 0;
    // A smaller entry first: the larger one is chosen.
    Icon icon = ReadIcon(IconFile({DibEntry(Pattern(4, 4, 8), std::vector<int>(16, 0)), DibEntry(pic, mask)}));
    ASSERT_EQ(icon.Width(), 9);
    ASSERT_EQ(icon.Height(), 5);
    EXPECT_TRUE(icon.alpha.empty());
    EXPECT_TRUE(SamePixels(pic, icon.color));
    for (int i = 0; i < 45; ++i) EXPECT_EQ(icon.mask[std::size_t(i)], mask[std::size_t(i)]) << i;
  }
}

TEST(IconDraw, MaskKeepsInvertsOrPaintsAndAlphaBlends) {
  // Mask 0: the colour; mask 1 with black: the old pixel; mask 1 with a
  // colour: the old pixel xor the colour.
  gdi::Bitmap pic(3, 1, 24);
  pic.SetPixel(0, 0, R);
  pic.SetPixel(1, 0, K);
  pic.SetPixel(2, 0, RGB(255, 255, 255));
  Icon masked = ReadIcon(IconFile({DibEntry(pic, {0, 1, 1})}));
  gdi::Bitmap canvas(3, 1, 24, RGB(10, 200, 30));
  DrawIcon(masked, canvas, 0, 0);
  EXPECT_EQ(canvas.GetPixel(0, 0), R);
  EXPECT_EQ(canvas.GetPixel(1, 0), RGB(10, 200, 30));
  EXPECT_EQ(canvas.GetPixel(2, 0), RGB(245, 55, 225));
  // PNG entries carry alpha: clear keeps, half blends.
  Icon alpha = ReadIcon(IconFile({ReadFixture("alpha.png")}));
  ASSERT_FALSE(alpha.alpha.empty());
  gdi::Bitmap under(3, 1, 24, K);
  DrawIcon(alpha, under, 0, 0);
  EXPECT_EQ(under.GetPixel(0, 0), R);
  EXPECT_EQ(under.GetPixel(1, 0), K);
  EXPECT_LE(ColorDistance(under.GetPixel(2, 0), RGB(0, 0, 128)), 1);
}

TEST(IconOpen, TakesTheIconSizeKeepsTheCanvasUnderClearPixelsAndStretches) {
  gdi::Bitmap pic(32, 32, 24, R);
  std::vector<int> mask(32 * 32, 0);
  for (int x = 0; x < 32; ++x) {
    pic.SetPixel(x, 0, K);
    mask[std::size_t(x)] = 1;  // the top row is transparent
  }
  Icon icon = ReadIcon(IconFile({DibEntry(pic, mask)}));
  gdi::Bitmap canvas(20, 10, 24, B);
  gdi::Bitmap small = OpenIconOver(icon, canvas, false);
  ASSERT_EQ(small.Width(), 32);
  ASSERT_EQ(small.Height(), 32);
  EXPECT_EQ(small.GetPixel(5, 0), B);   // old canvas under the clear row
  EXPECT_EQ(small.GetPixel(25, 0), W);  // new area is white
  EXPECT_EQ(small.GetPixel(5, 5), R);
  gdi::Bitmap big = OpenIconOver(icon, canvas, true);
  ASSERT_EQ(big.Width(), 256);
  ASSERT_EQ(big.Height(), 256);
  EXPECT_EQ(big.Bpp(), 24);
  EXPECT_EQ(big.GetPixel(7 * 8 + 3, 7), B);  // each pixel an 8 x 8 block
  EXPECT_EQ(big.GetPixel(7 * 8 + 3, 8), R);
  EXPECT_EQ(big.GetPixel(255, 7), W);
}

TEST(IconOpen, LargerIconsShrinkWithThePlainStretch) {
  // Black even columns, white odd ones: the plain stretch keeps one column
  // of each pair (the odd one); a stretch that combines them would make it
  // all black.
  gdi::Bitmap pic(512, 512, 24, W);
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; x += 2) pic.SetPixel(x, y, K);
  Icon icon = ReadIcon(IconFile({WritePng(pic)}));
  gdi::Bitmap big = OpenIconOver(icon, gdi::Bitmap(4, 4, 24), true);
  ASSERT_EQ(big.Width(), 256);
  EXPECT_EQ(big.GetPixel(10, 10), W);
  EXPECT_EQ(big.GetPixel(11, 200), W);
}

TEST(IconWrite, LayoutOf16And256Colours) {
  gdi::Bitmap pic = Pattern(32, 32, 24);
  struct Case { int bpp; std::size_t size; std::uint32_t image; };
  for (Case c : {Case{8, 2238, 2216}, Case{4, 766, 744}}) {
    SCOPED_TRACE(c.bpp);
    Bytes f = WriteIcon(BitmapToIcon(pic, c.bpp));
    ASSERT_EQ(f.size(), c.size);
    ByteReader r(f);
    EXPECT_EQ(r.U16(), 0); EXPECT_EQ(r.U16(), 1); EXPECT_EQ(r.U16(), 1);
    EXPECT_EQ(r.U8(), 32); EXPECT_EQ(r.U8(), 32);
    EXPECT_EQ(r.U16(), c.bpp);
    r.Seek(14);
    EXPECT_EQ(r.U32(), c.image);
    EXPECT_EQ(r.U32(), 22u);
    EXPECT_EQ(r.U32(), 40u);
    EXPECT_EQ(r.S32(), 32);
    EXPECT_EQ(r.S32(), 64);
    // Read back: nearest colours of the standard table.
    Icon back = ReadIcon(f);
    EXPECT_EQ(back.color.Bpp(), c.bpp);
    gdi::Bitmap expect = pic;
    expect.Convert(c.bpp);
    const Color corner = pic.GetPixel(0, 31);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        bool clear = pic.GetPixel(x, y) == corner;
        ASSERT_EQ(back.mask[std::size_t(y * 32 + x)], clear) << x << "," << y;
        ASSERT_EQ(back.color.GetPixel(x, y), clear ? K : expect.GetPixel(x, y)) << x << "," << y;
      }
  }
}

TEST(IconWrite, TransparencyFromTheBottomLeftPixel) {
  constexpr Color Marker = RGB(250, 249, 248);
  struct Case { const char* name; Color corner; Color pixel; bool clear; Color written; };
  const Case cases[] = {
      {"corner colour is clear", R, R, true, K},
      {"true black stays opaque", R, K, false, K},
      {"black corner: all black clear", K, K, true, K},
      {"marker colour turns black", R, Marker, false, K},
      {"marker corner takes black too", Marker, K, true, K},
      {"other colours stay", R, B, false, B},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gdi::Bitmap pic(32, 32, 24, W);
    pic.SetPixel(0, 31, c.corner);
    pic.SetPixel(10, 10, c.pixel);
    Icon icon = BitmapToIcon(pic, 8);
    EXPECT_EQ(icon.mask[10 * 32 + 10], c.clear);
    EXPECT_EQ(icon.color.GetPixel(10, 10), c.written);
    EXPECT_TRUE(icon.mask[31 * 32]);
    EXPECT_EQ(icon.mask[0], c.corner == W);
  }
}

TEST(IconWrite, SavedPictureIsFittedInto32x32) {
  struct Case { int w, h; int picW, picH; };
  for (Case c : {Case{200, 100, 32, 16}, Case{64, 32, 32, 16}, Case{32, 64, 16, 32}, Case{32, 32, 32, 32},
                 Case{1000, 1, 32, 1}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    gdi::Bitmap pic(c.w, c.h, 24, RGB(0, 0, 200));
    gdi::Bitmap fit = FitIconPicture(pic);
    ASSERT_EQ(fit.Width(), 32);
    ASSERT_EQ(fit.Height(), 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        bool inside = x < c.picW && y < c.picH;
        ASSERT_EQ(fit.GetPixel(x, y), inside ? RGB(0, 0, 200) : W) << x << "," << y;
      }
    Icon icon = ReadIcon(SaveIcon(pic));
    // A wide picture gets white rows at the bottom: the corner is white, so
    // the padding is transparent; a tall one keeps its own corner colour
    // (here the picture's blue) and its white padding is opaque.
    const bool whiteCorner = c.picH < 32;
    EXPECT_EQ(icon.mask[0], !whiteCorner);
    EXPECT_EQ(icon.mask[31 * 32 + 31], whiteCorner || c.picW == 32);
  }
}

TEST(IconRead, DamagedFilesAreRefused) {
  Bytes good = IconFile({DibEntry(Pattern(8, 8, 8), std::vector<int>(64, 0))});
  Bytes badOffset = good;
  badOffset[18] = 0xF0;
  Bytes cutColour(good.begin(), good.begin() + 22 + 40 + 1024 + 10);
  Bytes alphaPng = ReadFixture("alpha.png");
  Bytes png = IconFile({Bytes(alphaPng.begin(), alphaPng.end() - 20)});
  const std::pair<const char*, Bytes> cases[] = {
      {"empty", {}},
      {"bitmap file", WriteBmp(Pattern(2, 2, 24))},
      {"no entries", {0, 0, 1, 0, 0, 0}},
      {"entry outside the file", badOffset},
      {"colour rows cut", cutColour},
      {"png entry cut", png},
      {"directory cut", Bytes(good.begin(), good.begin() + 12)},
  };
  for (const auto& [name, file] : cases) {
    SCOPED_TRACE(name);
    EXPECT_THROW(ReadIcon(file), FormatError);
  }
}

TEST(IconRead, DamagedLargestEntryGivesWayToTheNextUsable) {
  const Bytes small = DibEntry(Pattern(8, 8, 24), std::vector<int>(64, 0));
  const Bytes middle = DibEntry(Pattern(16, 16, 8), std::vector<int>(256, 0));
  Bytes cut = DibEntry(Pattern(48, 48, 24), std::vector<int>(48 * 48, 0));
  cut.resize(40 + 100);  // the header says 48 x 48, the colour rows are cut
  Bytes pngCut = ReadFixture("alpha.png");
  pngCut.resize(pngCut.size() - 40);
  // A 16 x 16 entry whose header says 20000 x 40000.
  Bytes claim = middle;
  claim[4] = 0x20, claim[5] = 0x4E, claim[8] = 0x40, claim[9] = 0x9C;
  struct Case {
    const char* name;
    Bytes file;
    int width;  // 0: refused
  };
  const Case cases[] = {
      {"cut DIB first in the directory", IconFile({cut, small, middle}), 16},
      {"cut DIB last", IconFile({small, middle, cut}), 16},
      {"cut PNG and cut DIB before an 8 x 8", IconFile({pngCut, cut, small}), 8},
      {"nothing usable", IconFile({cut, pngCut}), 0},
      {"PNG past the canvas limits before a 16 x 16", IconFile({WritePng(gdi::Bitmap(16384, 16384, 1)), middle}), 16},
      {"entry whose header claims more than its bytes before an 8 x 8", IconFile({claim, small}), 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.width == 0) {
      EXPECT_THROW(ReadIcon(c.file), FormatError);
      continue;
    }
    Icon icon = ReadIcon(c.file);
    EXPECT_EQ(icon.Width(), c.width);
    EXPECT_TRUE(SamePixels(icon.color, Pattern(c.width, c.width, c.width == 16 ? 8 : 24)));
  }
}

// Thousands of directory entries naming the same damaged bytes give the
// reason the first gives (their time is bench_hostile's).
TEST(IconRead, ManyEntriesOfOneDamagedImageGiveTheFirstReason) {
  Bytes cut = DibEntry(Pattern(48, 48, 24), std::vector<int>(48 * 48, 0));
  cut.resize(40 + 100);
  ByteWriter w;
  const unsigned n = 65535;
  w.U16(0); w.U16(1); w.U16(n);
  for (unsigned i = 0; i < n; ++i) {
    w.Zeros(8);
    w.U32(std::uint32_t(cut.size()));
    w.U32(std::uint32_t(6 + 16 * n));
  }
  w.Append(cut);
  std::string first;
  try {
    ReadIcon(IconFile({cut}));
  } catch (const FormatError& e) {
    first = e.what();
  }
  ASSERT_FALSE(first.empty());
  try {
    ReadIcon(w.Data());
    ADD_FAILURE() << "read";
  } catch (const FormatError& e) {
    EXPECT_EQ(std::string(e.what()), first);
  }
}

}  // namespace
