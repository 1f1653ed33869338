#include <gtest/gtest.h>

#include <memory>

#include "gdi/blit.h"
#include "gdi/rop.h"

using namespace gdi;

namespace {

// Truth table of a rop3 index on raw values of `bits` bits.
std::uint32_t Rop3(std::uint8_t index, std::uint32_t p, std::uint32_t s, std::uint32_t d, int bits) {
  std::uint32_t r = 0;
  for (int b = 0; b < bits; ++b) {
    int pb = (p >> b) & 1, sb = (s >> b) & 1, db = (d >> b) & 1;
    r |= std::uint32_t((index >> (4 * pb + 2 * sb + db)) & 1) << b;
  }
  return r;
}

Bitmap Indexed(int w, int h, int bpp, std::uint32_t seed) {
  Bitmap b(w, h, bpp);
  std::uint32_t s = seed;
  const std::uint32_t mask = bpp <= 8 ? (1u << bpp) - 1 : 0xFFFFFFu;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      s = s * 1103515245u + 12345u;
      b.SetIndex(x, y, (s >> 7) & mask);
    }
  return b;
}

}  // namespace

TEST(Blit, EveryRop3OnEveryDepthWorksOnRawValues) {
  // Same-format sources and a solid brush: the operation applies to the
  // index bits on palette targets, to the colour bits otherwise; runs that
  // start and end inside bytes keep their neighbours.
  for (int bpp : {1, 4, 8, 24, 32})
    for (int index = 0; index < 256; index += 7) {
      SCOPED_TRACE(testing::Message() << bpp << " bpp, rop " << index);
      const Bitmap src = Indexed(23, 5, bpp, 11);
      Bitmap dst = Indexed(23, 5, bpp, 5);
      const Bitmap before = dst;
      DC dc(&dst);
      dc.brush = Brush{BrushStyle::Solid, RGB(0, 0, 255), nullptr};
      const std::uint32_t pv = bpp <= 8 ? std::uint32_t(dst.NearestIndex(RGB(0, 0, 255))) : RGB(0, 0, 255);
      ASSERT_TRUE(BitBlt(dc, 3, 1, 17, 3, src, 2, 0, std::uint32_t(index) << 16));
      const int bits = bpp <= 8 ? bpp : 24;
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 23; ++x) {
          const bool in = x >= 3 && x < 20 && y >= 1 && y < 4;
          const std::uint32_t d = before.GetIndex(x, y);
          const std::uint32_t want = in ? Rop3(std::uint8_t(index), pv, src.GetIndex(x - 1, y - 1), d, bits) : d;
          ASSERT_EQ(dst.GetIndex(x, y), want) << x << "," << y;
        }
    }
}

TEST(Blit, PatBltRefusesSourceOperationsAndMirrorsNegativeExtents) {
  Bitmap dst(10, 10, 24, RGB(255, 255, 255));
  DC dc(&dst);
  dc.brush = Brush{BrushStyle::Solid, RGB(255, 0, 0), nullptr};
  EXPECT_FALSE(PatBlt(dc, 0, 0, 5, 5, SRCCOPY));
  EXPECT_EQ(dst.GetPixel(0, 0), RGB(255, 255, 255));
  // A negative extent covers the pixels from x back to x + w + 1.
  EXPECT_TRUE(PatBlt(dc, 6, 6, -3, -2, PATCOPY));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      ASSERT_EQ(dst.GetPixel(x, y), (x >= 4 && x <= 6 && y >= 5 && y <= 6) ? RGB(255, 0, 0) : RGB(255, 255, 255));
}

TEST(Blit, MonoDeviceSourcesTakeTheTextAndBkColours) {
  Bitmap mono(6, 2, 1);
  mono.monoDevice = true;
  for (int x = 0; x < 6; ++x) mono.SetIndex(x, 0, x & 1);
  for (int bpp : {4, 8, 24}) {
    Bitmap dst(6, 2, bpp, RGB(128, 128, 128));
    DC dc(&dst);
    dc.textColor = RGB(255, 0, 0);
    dc.bkColor = RGB(0, 0, 255);
    BitBlt(dc, 0, 0, 6, 1, mono, 0, 0, SRCCOPY);
    for (int x = 0; x < 6; ++x) ASSERT_EQ(dst.GetPixel(x, 0), (x & 1) ? RGB(0, 0, 255) : RGB(255, 0, 0)) << bpp;
    // A 1-bit device-independent source uses its own palette instead.
    Bitmap dib = mono;
    dib.monoDevice = false;
    BitBlt(dc, 0, 1, 6, 1, dib, 0, 0, SRCCOPY);
    for (int x = 0; x < 6; ++x) ASSERT_EQ(dst.GetPixel(x, 1), (x & 1) ? RGB(255, 255, 255) : RGB(0, 0, 0)) << bpp;
  }
}

TEST(Blit, TransparentDrawAndColourReplacement) {
  Bitmap src(4, 2, 24, RGB(255, 0, 255));
  src.SetPixel(1, 0, RGB(10, 20, 30));
  src.SetPixel(2, 1, RGB(40, 50, 60));
  struct Case { bool replace; int w, h; };
  const Case cases[] = {{false, 4, 2}, {true, 4, 2}, {false, 8, 4}, {true, 8, 4}};
  for (const Case& c : cases) {
    Bitmap dst(8, 4, 24, RGB(1, 1, 1));
    DC dc(&dst);
    dc.brush = Brush{BrushStyle::Solid, RGB(0, 200, 0), nullptr};
    dc.rop2 = R2_XORPEN;  // the pen mode plays no part
    if (c.replace) CopyReplacingColor(dc, 0, 0, c.w, c.h, src, 0, 0, 4, 2, RGB(255, 0, 255));
    else TransparentDraw(dc, 0, 0, c.w, c.h, src, 0, 0, 4, 2, RGB(255, 0, 255));
    const int k = c.w / 4;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) {
        Color want = RGB(1, 1, 1);
        if (x < c.w && y < c.h) {
          Color s = src.GetPixel(x / k, y / k);
          want = s != RGB(255, 0, 255) ? s : c.replace ? RGB(0, 200, 0) : RGB(1, 1, 1);
        }
        ASSERT_EQ(dst.GetPixel(x, y), want) << x << "," << y << " replace " << c.replace << " size " << c.w;
      }
    EXPECT_EQ(dc.rop2, R2_XORPEN);
  }
}

TEST(Blit, ClipRegionKeepsTheMapping) {
  // Clipping to a region never shifts which source pixel lands where.
  const Bitmap src = Indexed(9, 7, 24, 3);
  Bitmap full(20, 16, 24, 0), clipped(20, 16, 24, 0);
  DC a(&full), b(&clipped);
  a.stretchMode = b.stretchMode = COLORONCOLOR;
  Region clip = Region::Combine(Region::Ellipse({2, 1, 17, 15}), Region::FromRect({8, 0, 11, 16}), RegionOp::Xor);
  b.SelectClip(&clip);
  StretchBlt(a, 1, 15, 17, -13, src, 0, 0, 9, 7, SRCCOPY);
  StretchBlt(b, 1, 15, 17, -13, src, 0, 0, 9, 7, SRCCOPY);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 20; ++x)
      ASSERT_EQ(clipped.GetPixel(x, y), clip.Contains(x, y) ? full.GetPixel(x, y) : Color(0)) << x << "," << y;
}

TEST(Blit, TransparentDrawComparesSourceColoursNotTargetIndices) {
  // On a 16-colour target the near-magenta pixel and the key share an
  // index; only the key itself is left out.
  Bitmap src(2, 1, 24, RGB(255, 0, 255));
  src.SetPixel(1, 0, RGB(250, 0, 250));
  Bitmap dst(2, 1, 4, RGB(0, 0, 0));
  DC dc(&dst);
  TransparentDraw(dc, 0, 0, 2, 1, src, 0, 0, 2, 1, RGB(255, 0, 255));
  EXPECT_EQ(dst.GetPixel(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(dst.GetPixel(1, 0), RGB(255, 0, 255));
}

TEST(Blit, StretchDrawShrinksInColorOnColorWhateverTheMode) {
  // A black and white checkerboard halved: AND and OR of each pair would
  // give one colour, COLORONCOLOR keeps one pixel of each pair.
  Bitmap src(8, 8, 24, RGB(255, 255, 255));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if ((x + y) & 1) src.SetPixel(x, y, RGB(0, 0, 0));
  for (int mode : {BLACKONWHITE, WHITEONBLACK, COLORONCOLOR}) {
    Bitmap want(4, 4, 24), got(4, 4, 24);
    DC a(&want), b(&got);
    a.stretchMode = COLORONCOLOR;
    b.stretchMode = mode;
    ASSERT_TRUE(StretchBlt(a, 0, 0, 4, 4, src, 0, 0, 8, 8, SRCCOPY));
    ASSERT_TRUE(StretchDraw(b, 0, 0, 4, 4, src, 0, 0, 8, 8, SRCCOPY));
    EXPECT_TRUE(got == want) << "mode " << mode;
    EXPECT_EQ(b.stretchMode, mode);
  }
  Bitmap ored(4, 4, 24), plain(4, 4, 24);
  DC c(&ored), d(&plain);
  c.stretchMode = d.stretchMode = WHITEONBLACK;
  StretchBlt(c, 0, 0, 4, 4, src, 0, 0, 8, 8, SRCCOPY);
  StretchDraw(d, 0, 0, 4, 4, src, 0, 0, 8, 8, SRCCOPY);
  EXPECT_EQ(ored.GetPixel(1, 1), RGB(255, 255, 255));
  EXPECT_FALSE(ored == plain);
}
