/*
 * Colour reduction, depth conversion, resizing and size limits of Bitmap are checked against slow
 * or hand-worked answers. NearestPaletteIndex, a search over the palette, is the reference:
 * InverseColorMap must agree with it, and Convert must pick the entries it picks. Random colours
 * come from seeded generators, so a failure repeats on the next run.
 */
#include <gtest/gtest.h>

#include "gdi/bitmap.h"
#include "gdi/colormap.h"

using namespace gdi;

namespace {

// Fixed seed, so each call with the same size gives the same picture. It needs a width of at least
// 2 for the pixel set at (1, 0).
Bitmap Colourful(int w, int h) {
  Bitmap b(w, h, 24);
  RandomGenerator g;
  g.Seed(99);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, RGB(g.Next(256), g.Next(256), g.Next(256)));
  // A few exact palette colours too.
  b.SetPixel(0, 0, RGB(255, 255, 255));
  b.SetPixel(1, 0, RGB(128, 0, 0));
  return b;
}

const Palette& PaletteOf(int bpp) {
  return bpp == 1 ? MonoPalette() : bpp == 4 ? StandardPalette16() : StandardPalette256();
}

}  // namespace

// The map is built both ways, with and without the eager flag, and both must return the very index
// of the full search, including which of two equal entries wins.
TEST(ColorMap, AgreesWithAFullSearchForEveryPalette) {
  Palette odd;  // duplicates and a short table
  for (int i = 0; i < 37; ++i) odd.push_back(RGBQuad::FromColor(RGB(i * 7 % 256, (i * 53) % 256, i < 5 ? 0 : 200)));
  // Index 37 repeats entry 3, RGB(21, 159, 0), so a tie between equal colours exists.
  odd.push_back(odd[3]);
  const Palette* palettes[] = {&MonoPalette(), &StandardPalette16(), &StandardPalette256(), &odd};
  RandomGenerator g;
  g.Seed(5);
  for (const Palette* p : palettes) {
    InverseColorMap lazy(*p), eager(*p, true);
    for (int k = 0; k < 60000; ++k) {
      Color c = RGB(g.Next(256), g.Next(256), g.Next(256));
      const int want = NearestPaletteIndex(*p, c);
      ASSERT_EQ(lazy.Nearest(c), want) << std::hex << c;
      ASSERT_EQ(eager.Nearest(c), want) << std::hex << c;
    }
    // Colours are compared, not indices, since a duplicated entry may come back under its twin's
    // index.
    for (const RGBQuad& q : *p) ASSERT_EQ((*p)[std::size_t(lazy.Nearest(q.ToColor()))], q);
  }
  // An empty palette has no valid entry; the answer is still 0.
  EXPECT_EQ(InverseColorMap(Palette{}).Nearest(RGB(1, 2, 3)), 0);
}

// The expected colour is taken from src after its own conversion, not from base, so what the first
// reduction loses isn't charged to the second.
TEST(BitmapConvert, EveryPairOfDepths) {
  const int depths[] = {1, 4, 8, 24, 32};
  const Bitmap base = Colourful(13, 5);
  for (int from : depths)
    for (int to : depths) {
      SCOPED_TRACE(testing::Message() << from << " -> " << to);
      Bitmap src = base;
      if (from != 24) src.Convert(from);
      Bitmap dst = src;
      // The transparency settings belong to the bitmap, not to its pixel format, and must survive
      // Convert.
      dst.transparent = true;
      dst.transparentColor = RGB(1, 2, 3);
      dst.Convert(to);
      ASSERT_EQ(dst.Bpp(), to);
      ASSERT_EQ(dst.Width(), 13);
      EXPECT_TRUE(dst.transparent);
      EXPECT_EQ(dst.transparentColor, RGB(1, 2, 3));
      if (to <= 8) {
        ASSERT_EQ(dst.GetPalette(), PaletteOf(to));
      }
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 13; ++x) {
          const Color c = src.GetPixel(x, y);
          const Color want = to <= 8 ? PaletteOf(to)[std::size_t(NearestPaletteIndex(PaletteOf(to), c))].ToColor() : c;
          ASSERT_EQ(dst.GetPixel(x, y), want) << x << "," << y;
        }
    }
}

TEST(BitmapConvert, StandardPalettesHoldTheStaticColours) {
  const Palette& p = StandardPalette256();
  ASSERT_EQ(p.size(), 256u);
  const Color statics[] = {RGB(0, 0, 0),     RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),
                           RGB(0, 0, 128),   RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192),
                           RGB(192, 220, 192), RGB(166, 202, 240), RGB(255, 251, 240), RGB(160, 160, 164),
                           RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(255, 255, 0),
                           RGB(0, 0, 255),   RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255)};
  // The twenty colours sit at both ends of the table: 0 to 9 and 246 to 255. For i = 3, entry 249
  // must be statics[13], pure red.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(p[std::size_t(i)].ToColor(), statics[i]);
    EXPECT_EQ(p[std::size_t(246 + i)].ToColor(), statics[10 + i]);
  }
  const Palette& p16 = StandardPalette16();
  EXPECT_EQ(p16[7].ToColor(), RGB(192, 192, 192));
  EXPECT_EQ(p16[8].ToColor(), RGB(128, 128, 128));
  EXPECT_EQ(p16[15].ToColor(), RGB(255, 255, 255));
}

TEST(BitmapConvert, ResizeFillAndAssignOnEveryDepth) {
  for (int bpp : {1, 4, 8, 24, 32}) {
    SCOPED_TRACE(bpp);
    Bitmap b(11, 3, bpp, RGB(255, 255, 255));
    b.SetPixel(10, 2, RGB(0, 0, 0));
    b.Resize(14, 5, RGB(0, 0, 0));
    ASSERT_EQ(b.Width(), 14);
    ASSERT_EQ(b.Height(), 5);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 14; ++x) {
        // Old pixels stay white except (10, 2), blackened above. At 1 and 4 bits column 11 shares
        // a byte with column 10, so the fill must start inside a byte.
        bool old = x < 11 && y < 3 && !(x == 10 && y == 2);
        ASSERT_EQ(b.GetPixel(x, y), old ? RGB(255, 255, 255) : RGB(0, 0, 0)) << x << "," << y;
      }
    b.Resize(2, 2, RGB(0, 0, 0));
    EXPECT_EQ(b.GetPixel(1, 1), RGB(255, 255, 255));
    Bitmap c;
    c.Assign(b);
    EXPECT_TRUE(c == b);
    c.SetPixel(0, 0, RGB(0, 0, 0));
    EXPECT_FALSE(c == b);  // a deep copy
    EXPECT_THROW(b.Resize(0, 4, 0), Error);
    EXPECT_EQ(b.Width(), 2);  // a refused size leaves the picture as it was
  }
}

TEST(BitmapConvert, BadDepthsAndSizesAreRefused) {
  Bitmap b(4, 4, 24);
  EXPECT_THROW(b.Convert(16), Error);
  EXPECT_THROW(b.ConvertToPalette(24, MonoPalette()), Error);
  EXPECT_EQ(b.Bpp(), 24);
  EXPECT_STRNE(Bitmap::CheckSize(1 << 30, 9, 1), "");  // 1.125 GiB
  EXPECT_STREQ(Bitmap::CheckSize(1 << 30, 8, 1), "");  // exactly the cap
  // Nearly 2^64 bytes, beyond signed 64 bits: a wrapped product must not pass as a small size.
  EXPECT_STRNE(Bitmap::CheckSize(2147483647, 2147483647, 32), "");
  // 16384 * 16384 * 4 bytes is 2^30, again exactly the cap.
  EXPECT_STREQ(Bitmap::CheckSize(16384, 16384, 32), "");
  EXPECT_THROW(Bitmap(40000, 10000, 32), Error);  // 1.6 GB
}
