// Bitmaps inside metafile records drawn at the cost of the destination: the
// sampled decode gives the pixels the whole decode gives, and a record
// stretched through it paints what the stretch of the whole bitmap paints.
// The object table's lowest free slot.
#include <gtest/gtest.h>

#include "format_test_util.h"
#include "formats/bmpfile.h"
#include "formats/metafile.h"
#include "formats/metaplayer.h"
#include "gdi/blit.h"
#include "gdi/dc.h"

using namespace formats;
using namespace formats_test;

namespace {

// A DIB of the picture's depth (its 40-byte header onwards).
Bytes PlainDib(const gdi::Bitmap& pic, bool topDown = false) {
  Bytes f = WriteBmp(pic);
  Bytes d(f.begin() + 14, f.end());
  if (topDown) {
    // Rows top first, the height negative.
    const int h = pic.Height();
    const std::size_t stride = DibStride(pic.Width(), pic.Bpp()), bits = d.size() - stride * std::size_t(h);
    Bytes rows(d.begin() + std::ptrdiff_t(bits), d.end());
    for (int y = 0; y < h; ++y)
      std::copy(rows.begin() + std::ptrdiff_t(stride * std::size_t(h - 1 - y)),
                rows.begin() + std::ptrdiff_t(stride * std::size_t(h - y)), d.begin() + std::ptrdiff_t(bits + stride * std::size_t(y)));
    const std::int32_t neg = -h;
    for (int i = 0; i < 4; ++i) d[8 + std::size_t(i)] = std::uint8_t(std::uint32_t(neg) >> (8 * i));
  }
  return d;
}

// An RLE DIB of w x h: encoded runs, absolute runs, a delta and an early
// end, so that many pixels stay 0 and some rows are cut short.
Bytes RleDib(int w, int h, bool four) {
  ByteWriter d;
  d.U32(40); d.S32(w); d.S32(h); d.U16(1); d.U16(four ? 4 : 8); d.U32(four ? 2 : 1);
  d.U32(0); d.U32(0); d.U32(0); d.U32(0); d.U32(0);
  const int colours = four ? 16 : 256;
  for (int i = 0; i < colours; ++i) { d.U8(unsigned(i * 13) & 255); d.U8(unsigned(i * 7) & 255); d.U8(unsigned(255 - i) & 255); d.U8(0); }
  for (int y = 0; y < h; ++y) {
    int x = 0;
    if (y % 7 == 3) {  // a delta: 5 columns on, then the row goes on
      d.U8(0); d.U8(2); d.U8(5); d.U8(0);
      x += 5;
    }
    for (int k = 0; x < w + 40; ++k) {
      if (k == 2) {
        const unsigned n = 6;  // absolute
        d.U8(0); d.U8(n);
        for (unsigned i = 0; i < (four ? (n + 1) / 2 : n); ++i) d.U8(unsigned(x * 5 + y + int(i)) & (four ? 0xFF : 0xFF));
        if ((four ? (n + 1) / 2 : n) % 2) d.U8(0);
        x += int(n);
      } else {
        const unsigned n = unsigned(180 + (y * 11 + k * 29) % 76);
        d.U8(n); d.U8(unsigned(y * 3 + k * 17) & 0xFF);
        x += int(n);
      }
    }
    if (y == h - 3) break;  // end of bitmap before the last rows
    d.U8(0); d.U8(0);
  }
  d.U8(0); d.U8(1);
  return std::move(d.Data());
}

TEST(RecordDib, SampledDecodeGivesTheWholeDecodesPixels) {
  const std::pair<const char*, Bytes> dibs[] = {
      {"rle8", RleDib(900, 300, false)},   {"rle4", RleDib(700, 200, true)},
      {"1 bit", PlainDib(Pattern(77, 33, 1))}, {"4 bits", PlainDib(Pattern(61, 20, 4))},
      {"8 bits", PlainDib(Pattern(50, 31, 8))}, {"24 bits", PlainDib(Pattern(41, 9, 24))}, {"32 bits", PlainDib(Pattern(23, 9, 32))},
      {"24 bits top down", PlainDib(Pattern(43, 17, 24), true)},
  };
  for (const auto& [name, dib] : dibs) {
    SCOPED_TRACE(name);
    const DibHeader h = ParseDibHeader(dib, 0);
    const gdi::Bitmap whole = DecodeDib(dib, h, h.end);
    // Columns and rows in any order, repeated, and the edges.
    std::vector<int> cols = {h.width - 1, 0, 3, 3, h.width / 2, 1}, rows = {0, h.height - 1, h.height / 3, 2, 2};
    for (int i = 0; i < 40; ++i) cols.push_back((i * 37 + 11) % h.width);
    for (int i = 0; i < 25; ++i) rows.push_back((i * 53 + 5) % h.height);
    const gdi::Bitmap part = DecodeDibSampled(dib, h, h.end, cols, rows);
    ASSERT_EQ(part.Width(), int(cols.size()));
    ASSERT_EQ(part.Height(), int(rows.size()));
    ASSERT_EQ(part.Bpp(), whole.Bpp());
    EXPECT_EQ(part.GetPalette(), whole.GetPalette());
    for (std::size_t j = 0; j < rows.size(); ++j)
      for (std::size_t i = 0; i < cols.size(); ++i)
        ASSERT_EQ(part.GetIndex(int(i), int(j)), whole.GetIndex(cols[i], rows[j])) << i << "," << j;
  }
}

// A placeable WMF of 64 x 48 pixels (logical units are pixels).
Bytes Wmf(const Bytes& records) {
  ByteWriter w;
  w.U32(0x9AC6CDD7); w.U16(0); w.U16(0); w.U16(0); w.U16(64); w.U16(48); w.U16(96); w.U32(0); w.U16(0);
  w.U16(1); w.U16(9); w.U16(0x300); w.U32(std::uint32_t(9 + records.size() / 2 + 3)); w.U16(8); w.U32(0); w.U16(0);
  w.Append(records);
  w.U32(3); w.U16(0);
  return std::move(w.Data());
}

struct Stretch {
  int x, y, w, h, sx, sy, sw, sh;
};

// The records: the stretch mode, then STRETCHDIB (source y from the bottom).
Bytes StretchRecords(int mode, const Bytes& dib, const Stretch& s) {
  ByteWriter r;
  r.U32(4); r.U16(0x0107); r.U16(unsigned(mode));
  r.U32(std::uint32_t(3 + 11 + dib.size() / 2));
  r.U16(0x0F43);
  r.U32(0x00CC0020);
  for (int v : {0, s.sh, s.sw, s.sy, s.sx, s.h, s.w, s.y, s.x}) r.U16(unsigned(v) & 0xFFFF);
  r.Append(dib);
  if (dib.size() % 2) r.U8(0);
  return std::move(r.Data());
}

gdi::Bitmap Background() {
  gdi::Bitmap b(64, 48, 24);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) b.SetPixel(x, y, RGB(x * 4, y * 5, 77));
  return b;
}

TEST(RecordDib, StretchedRecordPaintsWhatTheWholeBitmapPaints) {
  // 6 M pixels in under 90 KB: past what the whole decode may cost, so the
  // players take only the pixels the stretch picks.
  const Bytes rle = RleDib(3000, 2000, false);
  ASSERT_GT(3000LL * 2000, kDibPixelsPerByte * (long long)rle.size());
  const Bytes small = PlainDib(Pattern(20, 14, 8));  // cheap: decoded whole
  const DibHeader rh = ParseDibHeader(rle, 0), sh = ParseDibHeader(small, 0);
  const gdi::Bitmap rleWhole = DecodeDib(rle, rh, rh.end), smallWhole = DecodeDib(small, sh, sh.end);
  const Stretch stretches[] = {
      {0, 0, 64, 48, 0, 0, 3000, 2000},        {5, 3, 40, 30, 100, 200, 900, 700},
      {60, 40, -50, -35, 0, 0, 3000, 2000},    {-20, -10, 100, 70, -300, -100, 4000, 2500},
      {10, 5, 30, 20, 2990, 1990, 400, 300},   {0, 0, 64, 48, 700, 500, 1, 1},
      {3, 2, 50, 40, 2900, 1900, -900, -800},  {0, 20, 64, 1, 0, 0, 3000, 2000},
  };
  for (int mode : {gdi::COLORONCOLOR, gdi::HALFTONE, gdi::BLACKONWHITE}) {
    for (const Stretch& s : stretches) {
      for (bool useRle : {true, false}) {
        // BLACKONWHITE combines what a shrink drops: only the cheap bitmap
        // is drawn exactly there.
        if (mode == gdi::BLACKONWHITE && useRle) continue;
        SCOPED_TRACE(testing::Message() << "mode " << mode << (useRle ? " rle " : " small ") << s.x << "," << s.y << " "
                                        << s.w << "x" << s.h << " from " << s.sx << "," << s.sy << " " << s.sw << "x"
                                        << s.sh);
        const Bytes& dib = useRle ? rle : small;
        const gdi::Bitmap& whole = useRle ? rleWhole : smallWhole;
        gdi::Bitmap played = Background();
        PlayWmf(Wmf(StretchRecords(mode, dib, s)), played);
        gdi::Bitmap expected = Background();
        gdi::DC dc(&expected);
        dc.stretchMode = mode;
        gdi::StretchBlt(dc, s.x, s.y, s.w, s.h, whole, s.sx, whole.Height() - s.sy - s.sh, s.sw, s.sh, gdi::SRCCOPY);
        EXPECT_TRUE(SamePixels(expected, played));
      }
    }
  }
}

TEST(RecordDib, ShrinkOfAHugeRleRecordDeletesRowsInEveryMode) {
  // In BLACKONWHITE the whole stretch would AND every source pixel; the
  // sampled one keeps the pixel COLORONCOLOR keeps.
  const Bytes rle = RleDib(3000, 2000, false);
  const DibHeader rh = ParseDibHeader(rle, 0);
  const gdi::Bitmap whole = DecodeDib(rle, rh, rh.end);
  const Stretch s{0, 0, 64, 48, 0, 0, 3000, 2000};
  gdi::Bitmap played = Background();
  PlayWmf(Wmf(StretchRecords(gdi::BLACKONWHITE, rle, s)), played);
  gdi::Bitmap expected = Background();
  gdi::DC dc(&expected);
  dc.stretchMode = gdi::COLORONCOLOR;
  gdi::StretchBlt(dc, 0, 0, 64, 48, whole, 0, 0, 3000, 2000, gdi::SRCCOPY);
  EXPECT_TRUE(SamePixels(expected, played));
}

TEST(WmfObjects, NewObjectsTakeTheLowestFreeSlot) {
  // Brushes in slots 0, 1, 2 (red, green, blue); slot 1 deleted; a yellow
  // brush then takes slot 1 and a white one slot 3.
  ByteWriter r;
  auto brush = [&](Color c) { r.U32(7); r.U16(0x02FC); r.U16(0); r.U16(c & 0xFFFF); r.U16(c >> 16); r.U16(0); };
  auto select = [&](int i) { r.U32(4); r.U16(0x012D); r.U16(unsigned(i)); };
  auto rect = [&](int x) { r.U32(7); r.U16(0x041B); r.U16(10); r.U16(unsigned(x + 8)); r.U16(0); r.U16(unsigned(x)); };
  brush(RGB(255, 0, 0)); brush(RGB(0, 255, 0)); brush(RGB(0, 0, 255));
  r.U32(4); r.U16(0x01F0); r.U16(1);
  brush(RGB(255, 255, 0)); brush(RGB(255, 255, 255));
  const int order[] = {0, 1, 2, 3};
  for (int i : order) {
    select(i);
    rect(10 * i);
  }
  gdi::Bitmap canvas(64, 48, 24, RGB(0, 0, 0));
  PlayWmf(Wmf(r.Data()), canvas);
  const Color want[] = {RGB(255, 0, 0), RGB(255, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)};
  for (int i : order) EXPECT_EQ(canvas.GetPixel(10 * i + 4, 5), want[i]) << "slot " << i;
}

}  // namespace
