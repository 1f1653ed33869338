/*
 * Checks span fills on a DC by painting rows of small bitmaps and comparing them pixel by pixel
 * with values the tests work out themselves. Colour fills are held against a bitwise raster
 * operation model over repeatable noise, brush fills against tile arithmetic. Brush, colours,
 * origin and clip are state on the DC, so they are set before the spans that use them. The last
 * test covers only how clip regions combine.
 */
#include <gtest/gtest.h>

#include "gdi/dc.h"
#include "gdi/rop.h"

using namespace gdi;

namespace {

// Rop2 truth table on raw values: bit 2P + D of (code - 1).
std::uint32_t RefRop2(int rop2, std::uint32_t p, std::uint32_t d, std::uint32_t bits) {
  std::uint32_t r = 0;
  for (std::uint32_t b = 0; b < bits; ++b) {
    int pb = (p >> b) & 1, db = (d >> b) & 1;
    // For code 13, code - 1 is binary 1100: P=1, D=0 picks bit 2 and gives 1, P=0, D=1 picks bit 1
    // and gives 0, so the result is P.
    r |= std::uint32_t(((rop2 - 1) >> (2 * pb + db)) & 1) << b;
  }
  return r;
}

Bitmap Noise(int w, int h, int bpp) {
  Bitmap b(w, h, bpp);
  std::uint32_t s = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      s = s * 1103515245u + 12345u;
      // The low bits of this generator repeat quickly, so eight are dropped; the mask then fits
      // the depth, 0 to 15 at 4 bpp.
      b.SetIndex(x, y, (s >> 8) & (bpp <= 8 ? (1u << bpp) - 1 : 0xFFFFFFu));
    }
  return b;
}

}  // namespace

TEST(DCSpan, FillSpanColorAppliesEveryRop2OnEveryDepth) {
  for (int bpp : {1, 4, 8, 24, 32})
    for (int rop = 1; rop <= 16; ++rop) {
      SCOPED_TRACE(testing::Message() << bpp << " bpp, rop2 " << rop);
      Bitmap before = Noise(37, 3, bpp), bmp = before;
      DC dc(&bmp);
      const Color c = RGB(200, 30, 140);
      // Spans starting and ending inside bytes, past both edges, empty.
      dc.FillSpanColor(0, 3, 29, c, rop);
      // Row 1 is cut to x = 0..36; the empty span on row 2 and the one on row 5, below the bitmap,
      // must change nothing.
      dc.FillSpanColor(1, -5, 100, c, rop);
      dc.FillSpanColor(2, 9, 9, c, rop);
      dc.FillSpanColor(5, 0, 10, c, rop);
      // On palette depths the operation combines index bits, so the pen is an index; deeper
      // bitmaps combine 24 colour bits, even at 32 bpp.
      const std::uint32_t pv = bpp <= 8 ? std::uint32_t(bmp.NearestIndex(c)) : c;
      const std::uint32_t bits = bpp <= 8 ? std::uint32_t(bpp) : 24u;
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 37; ++x) {
          bool in = (y == 0 && x >= 3 && x < 29) || y == 1;
          std::uint32_t d = before.GetIndex(x, y);
          ASSERT_EQ(bmp.GetIndex(x, y), in ? RefRop2(rop, pv, d, bits) : d) << x << "," << y;
        }
    }
}

TEST(DCSpan, HatchGapsFollowTheBkMode) {
  struct Case { BkMode mode; Point org; };
  const Case cases[] = {{BkMode::Opaque, {0, 0}}, {BkMode::Transparent, {0, 0}}, {BkMode::Opaque, {3, -2}}};
  for (const Case& c : cases) {
    Bitmap bmp(16, 10, 24, RGB(9, 9, 9));
    DC dc(&bmp);
    dc.brush = Brush{BrushStyle::Cross, RGB(255, 0, 0), nullptr};
    dc.bkMode = c.mode;
    dc.bkColor = RGB(0, 0, 255);
    dc.brushOrg = c.org;
    for (int y = 0; y < 10; ++y) dc.FillSpanBrush(y, 1, 15);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 16; ++x) {
        // Adding 8 brings negative remainders back into 0..7: with org.x = 3, x = 0 gives -3 and
        // then 5.
        int px = ((x - c.org.x) % 8 + 8) % 8, py = ((y - c.org.y) % 8 + 8) % 8;
        bool line = px == 4 || py == 3;
        Color want = (x < 1 || x >= 15) ? RGB(9, 9, 9)
                     : line              ? RGB(255, 0, 0)
                     : c.mode == BkMode::Opaque ? RGB(0, 0, 255) : RGB(9, 9, 9);
        ASSERT_EQ(bmp.GetPixel(x, y), want) << x << "," << y << " mode " << int(c.mode);
      }
  }
}

TEST(DCSpan, PatternBrushesAndClip) {
  auto mono = std::make_shared<Bitmap>(8, 8, 1);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) mono->SetIndex(x, y, (x + y) & 1);
  auto colour = std::make_shared<Bitmap>(3, 2, 24);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) colour->SetPixel(x, y, RGB(x * 100, y * 100, 7));
  for (int bpp : {4, 24}) {
    Bitmap bmp(12, 6, bpp, RGB(255, 255, 255));
    DC dc(&bmp);
    dc.textColor = RGB(255, 0, 0);
    dc.bkColor = RGB(0, 255, 0);
    Region clip = Region::Combine(Region::FromRect({0, 0, 12, 6}), Region::FromRect({4, 2, 8, 4}), RegionOp::Diff);
    dc.SelectClip(&clip);
    EXPECT_EQ(dc.ClipBox(), (Rect{0, 0, 12, 6}));
    dc.brush = Brush{BrushStyle::MonoPattern, 0, mono};
    for (int y = 0; y < 3; ++y) dc.FillSpanBrush(y, 0, 12);
    dc.brush = Brush{BrushStyle::Pattern, 0, colour};
    for (int y = 3; y < 6; ++y) dc.FillSpanBrush(y, 0, 12);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 12; ++x) {
        Color want;
        // The hole spans rows 2 and 3, so both brushes meet it. Elsewhere a 0 in the mono pattern
        // takes the text colour and a 1 the background colour.
        if (x >= 4 && x < 8 && y >= 2 && y < 4) want = RGB(255, 255, 255);
        else if (y < 3) want = ((x + y) & 1) ? RGB(0, 255, 0) : RGB(255, 0, 0);
        else want = RGB((x % 3) * 100, (y % 2) * 100, 7);
        // A 4 bpp bitmap holds only palette colours, so the expected colour goes through the
        // nearest match too.
        if (bpp == 4) want = bmp.GetPalette()[bmp.NearestIndex(want)].ToColor();
        ASSERT_EQ(bmp.GetPixel(x, y), want) << bpp << " bpp " << x << "," << y;
      }
    dc.SelectClip(nullptr);
    dc.brush.style = BrushStyle::Clear;
    Bitmap keep = bmp;
    dc.FillSpanBrush(0, 0, 12);
    EXPECT_TRUE(keep == bmp);
  }
}

TEST(DCSpan, CombineClipStartsFromTheWholeBitmap) {
  Bitmap bmp(10, 10, 24);
  DC dc(&bmp);
  dc.CombineClip(Region::FromRect({2, 2, 5, 5}), RegionOp::Diff);
  ASSERT_NE(dc.Clip(), nullptr);
  EXPECT_FALSE(dc.Clip()->Contains(3, 3));
  EXPECT_TRUE(dc.Clip()->Contains(0, 0));
  // The first step removed (2,2), yet the other eight pixels still reach all sides of the 3 x 3
  // box.
  dc.CombineClip(Region::FromRect({0, 0, 3, 3}), RegionOp::And);
  EXPECT_EQ(dc.ClipBox(), (Rect{0, 0, 3, 3}));
  // Copy drops the old region, and the new one lies wholly outside the bitmap, so the box is
  // empty.
  dc.CombineClip(Region::FromRect({20, 20, 30, 30}), RegionOp::Copy);
  EXPECT_EQ(dc.ClipBox(), Rect{});
}
