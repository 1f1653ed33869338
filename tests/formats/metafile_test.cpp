#include <gtest/gtest.h>

#include "format_test_util.h"
#include <bit>
#include <cstdio>

#include "formats/bmpfile.h"
#include "formats/fileio.h"
#include "formats/imagefile.h"
#include "formats/metafile.h"
#include "gdi/dc.h"

using namespace formats;
using namespace formats_test;

namespace {

constexpr Color W = RGB(255, 255, 255), K = RGB(0, 0, 0), R = RGB(255, 0, 0), G = RGB(0, 255, 0),
                B = RGB(0, 0, 255), Y = RGB(255, 255, 0);

// A small writer of Windows metafiles: the placeable header, the metafile
// header and 16-bit records.
class WmfWriter {
 public:
  WmfWriter& Rec(unsigned fn, std::vector<int> params, const Bytes& tail = {}) {
    std::size_t words = 3 + params.size() + (tail.size() + 1) / 2;
    body_.U32(std::uint32_t(words));
    body_.U16(fn);
    for (int p : params) body_.U16(unsigned(p) & 0xFFFF);
    body_.Append(tail);
    if (tail.size() % 2) body_.U8(0);
    return *this;
  }
  static std::vector<int> Color32(Color c) { return {int(c & 0xFFFF), int(c >> 16)}; }
  // Placeable: the bounding box in logical units and units per inch.
  Bytes Build(bool placeable, int l, int t, int r, int b, int inch, int objects = 8) {
    Rec(0x0000, {});
    ByteWriter w;
    if (placeable) {
      w.U32(0x9AC6CDD7); w.U16(0);
      w.U16(unsigned(l) & 0xFFFF); w.U16(unsigned(t) & 0xFFFF); w.U16(unsigned(r) & 0xFFFF); w.U16(unsigned(b) & 0xFFFF);
      w.U16(unsigned(inch)); w.U32(0); w.U16(0);
    }
    w.U16(1); w.U16(9); w.U16(0x300);
    w.U32(std::uint32_t(9 + body_.Size() / 2));
    w.U16(unsigned(objects)); w.U32(0); w.U16(0);
    w.Append(body_.Data());
    return std::move(w.Data());
  }

 private:
  ByteWriter body_;
};

enum : unsigned {
  kSelect = 0x012D, kBrush = 0x02FC, kPen = 0x02FA, kRect = 0x041B, kMove = 0x0214, kLine = 0x0213,
  kWinOrg = 0x020B, kWinExt = 0x020C, kPolygon = 0x0324, kStretchDib = 0x0F43, kSave = 0x001E, kRestore = 0x0127,
  kDelete = 0x01F0, kEllipse = 0x0418, kTextOut = 0x0521, kTextColor = 0x0209, kBkMode = 0x0102
};

std::vector<int> Concat(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A red solid brush in slot 0 and the null pen in slot 1, both selected.
WmfWriter RedNoPen() {
  WmfWriter w;
  w.Rec(kBrush, Concat(Concat({0}, WmfWriter::Color32(R)), {0}))
      .Rec(kSelect, {0})
      .Rec(kPen, Concat({5, 0, 0}, WmfWriter::Color32(0)))
      .Rec(kSelect, {1});
  return w;
}

// A 2 x 2 DIB: top row red, green; bottom row blue, yellow.
Bytes Dib2x2() {
  gdi::Bitmap b(2, 2, 24);
  b.SetPixel(0, 0, R); b.SetPixel(1, 0, G); b.SetPixel(0, 1, B); b.SetPixel(1, 1, Y);
  Bytes f = WriteBmp(b);
  return Bytes(f.begin() + 14, f.end());
}

struct Px { int x, y; Color c; };

// Plays the file on a white picture of w x h and checks the pixels.
void ExpectPlayed(void (*play)(ByteView, gdi::Bitmap&), const Bytes& f, int w, int h, std::initializer_list<Px> pixels) {
  gdi::Bitmap canvas(w, h, 24, W);
  play(f, canvas);
  for (const Px& p : pixels) EXPECT_EQ(canvas.GetPixel(p.x, p.y), p.c) << p.x << "," << p.y;
}

TEST(WmfPlay, PlaceableHeaderGivesTheSizeAndTheScale) {
  struct Case { const char* name; int r, b, inch; int width, height; int scale; };
  // Logical rectangle 10..30 x 10..20, in pixels scaled by width / box.
  const Case cases[] = {{"one unit per pixel", 100, 50, 96, 100, 50, 1}, {"ten units per pixel", 1000, 500, 960, 100, 50, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WmfWriter w = RedNoPen();
    const int s = c.scale;
    w.Rec(kRect, {20 * s, 30 * s, 10 * s, 10 * s});  // bottom, right, top, left
    Bytes f = w.Build(true, 0, 0, c.r, c.b, c.inch);
    MetafileSize size = WmfSize(f);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
    gdi::Bitmap canvas(c.width, c.height, 24, G);
    PlayWmf(f, canvas);
    EXPECT_EQ(canvas.GetPixel(10, 10), R);
    EXPECT_EQ(canvas.GetPixel(28, 18), R);
    EXPECT_EQ(canvas.GetPixel(30, 15), G);  // right column left out
    EXPECT_EQ(canvas.GetPixel(9, 10), G);   // unpainted pixels keep the old picture
  }
}

TEST(WmfPlay, RecordsDrawThroughTheGraphicsLayer) {
  WmfWriter w = RedNoPen();
  w.Rec(0x0999, {1, 2, 3, 4, 5})                           // unknown: skipped
      .Rec(kWinOrg, {0, -10})                               // window origin x = -10
      .Rec(kWinExt, {40, 80})                               // 80 x 40 logical on 40 x 20 pixels
      .Rec(kSave, {})
      .Rec(kPolygon, {3, -10, 0, 10, 0, -10, 20})           // a triangle at the left
      .Rec(kPen, Concat({0, 1, 0}, WmfWriter::Color32(B)))  // slot 2
      .Rec(kSelect, {2})
      .Rec(kMove, {38, -10})                                // y, x
      .Rec(kLine, {38, 70})
      .Rec(kRestore, {-1})                                  // back to the null pen
      .Rec(kMove, {30, -10})
      .Rec(kLine, {30, 70})
      .Rec(kStretchDib, Concat(Concat({int(gdi::SRCCOPY & 0xFFFF), int(gdi::SRCCOPY >> 16), 0}, {2, 2, 0, 0}),
                               {10, 20, 0, 50}),
           Dib2x2());                                       // 20 x 10 logical at x 50
  Bytes f = w.Build(true, 0, 0, 40, 20, 96);
  gdi::Bitmap canvas(40, 20, 24, W);
  PlayWmf(f, canvas);
  EXPECT_EQ(canvas.GetPixel(1, 1), R);     // triangle
  EXPECT_EQ(canvas.GetPixel(9, 1), W);
  EXPECT_EQ(canvas.GetPixel(20, 19), B);   // blue line at logical y 38 -> 19
  EXPECT_EQ(canvas.GetPixel(20, 15), W);   // the null pen after RestoreDC draws nothing
  EXPECT_EQ(canvas.GetPixel(30, 1), R);    // DIB top-left quadrant at pixel x 30
  EXPECT_EQ(canvas.GetPixel(36, 1), G);
  EXPECT_EQ(canvas.GetPixel(30, 4), B);
  EXPECT_EQ(canvas.GetPixel(36, 4), Y);
}

TEST(WmfPlay, WithoutPlaceableHeaderTheWindowGivesTheSize) {
  WmfWriter w;
  w.Rec(kWinOrg, {0, 0}).Rec(kWinExt, {30, 60});
  w.Rec(kEllipse, {30, 60, 0, 0});
  Bytes f = w.Build(false, 0, 0, 0, 0, 0);
  MetafileSize s = WmfSize(f);
  EXPECT_EQ(s.width, 60);
  EXPECT_EQ(s.height, 30);
  gdi::Bitmap canvas(60, 30, 24, G);
  PlayWmf(f, canvas);
  EXPECT_EQ(canvas.GetPixel(30, 15), W);  // the default white brush
  EXPECT_EQ(canvas.GetPixel(30, 0), K);   // the default black pen
  EXPECT_EQ(canvas.GetPixel(0, 0), G);
}

TEST(WmfPlay, TextIsDrawn) {
  // TEXTOUT: count, string, y, x: the string and the point go in the tail.
  Bytes f = WmfWriter().Rec(kTextColor, WmfWriter::Color32(B)).Rec(kBkMode, {1})
                .Rec(kTextOut, {4}, {'H', 'H', 'H', 'H', 5, 0, 5, 0}).Build(true, 0, 0, 80, 40, 96);
  gdi::Bitmap canvas(80, 40, 24, W);
  PlayWmf(f, canvas);
  int blue = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 80; ++x) blue += canvas.GetPixel(x, y) == B;
  EXPECT_GT(blue, 10);
  for (int x = 0; x < 80; ++x) EXPECT_NE(canvas.GetPixel(x, 2), B) << "nothing above the text cell";
}

// Pixels of colour c in the columns [x0, x1).
int CountColumns(const gdi::Bitmap& b, Color c, int x0, int x1) {
  int n = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = x0; x < x1; ++x) n += b.GetPixel(x, y) == c;
  return n;
}

TEST(WmfPlay, ExtTextOutFillsAndClipsToItsRectangle) {
  // EXTTEXTOUT: y, x, count, options (opaque | clipped), rectangle, string.
  Bytes f = WmfWriter().Rec(kTextColor, WmfWriter::Color32(B)).Rec(0x0201, WmfWriter::Color32(Y))
                .Rec(0x0A32, {5, 2, 6, 6, 0, 0, 20, 40}, {'H', 'H', 'H', 'H', 'H', 'H'}).Build(true, 0, 0, 80, 40, 96);
  gdi::Bitmap canvas(80, 40, 24, W);
  PlayWmf(f, canvas);
  EXPECT_GT(CountColumns(canvas, B, 0, 20), 10);
  EXPECT_EQ(canvas.GetPixel(19, 39), Y);  // the rectangle took the background colour
  EXPECT_EQ(CountColumns(canvas, B, 20, 80), 0) << "the text is cut at the rectangle";
  EXPECT_EQ(CountColumns(canvas, Y, 20, 80), 0);
}

TEST(WmfPlay, DamagedFilesAreRefused) {
  Bytes good = RedNoPen().Rec(kRect, {20, 30, 10, 10}).Build(true, 0, 0, 100, 50, 96);
  Bytes longRecord = good;
  longRecord[22 + 18] = 0xFF;  // the first record claims 255 words
  Bytes badHeader = good;
  badHeader[22 + 2] = 7;
  const std::pair<const char*, Bytes> cases[] = {
      {"empty", {}},
      {"placeable header only", Bytes(good.begin(), good.begin() + 22)},
      {"record past the end", longRecord},
      {"bad header", badHeader},
      {"cut in a record", Bytes(good.begin(), good.end() - 9)},
  };
  for (const auto& [name, file] : cases) {
    SCOPED_TRACE(name);
    gdi::Bitmap canvas(100, 50, 24, W);
    EXPECT_THROW(PlayWmf(file, canvas), FormatError);
  }
  EXPECT_THROW(WmfSize(WmfWriter().Build(true, 0, 0, 0, 0, 96)), FormatError) << "empty box";
}

// A small writer of enhanced metafiles.
class EmfWriter {
 public:
  EmfWriter& Rec(std::uint32_t type, std::vector<std::int32_t> params, const Bytes& tail = {}) {
    body_.U32(type);
    body_.U32(std::uint32_t(8 + 4 * params.size() + (tail.size() + 3) / 4 * 4));
    for (std::int32_t p : params) body_.S32(p);
    body_.Append(tail);
    body_.Zeros((4 - tail.size() % 4) % 4);
    ++records_;
    return *this;
  }
  // Frame in 0.01 mm; a 96-dpi reference device.
  Bytes Build(int frameR, int frameB) {
    Rec(14, {0, 16, 20});
    ByteWriter w;
    w.U32(1); w.U32(88);
    w.S32(0); w.S32(0); w.S32(frameR * 96 / 2540); w.S32(frameB * 96 / 2540);
    w.S32(0); w.S32(0); w.S32(frameR); w.S32(frameB);
    w.U32(0x464D4520); w.U32(0x10000); w.U32(std::uint32_t(88 + body_.Size())); w.U32(records_ + 1);
    w.U16(8); w.U16(0); w.U32(0); w.U32(0); w.U32(0);
    w.S32(960); w.S32(960); w.S32(254); w.S32(254);
    w.Append(body_.Data());
    return std::move(w.Data());
  }

 private:
  ByteWriter body_;
  std::uint32_t records_ = 0;
};

enum : std::uint32_t {
  eSelect = 37, eBrush = 39, eRect = 43, eEllipse = 42, ePolygon16 = 86, ePixel = 15, eMapMode = 17,
  eWinExt = 9, eVpExt = 11, eSave = 33, eRestore = 34, eStretchDibits = 81, ePen = 38
};

TEST(EmfPlay, FrameGivesTheSizeAndRecordsDraw) {
  const std::int32_t kStock = std::int32_t(0x80000000u);
  Bytes dib = Dib2x2();
  std::int32_t dibOff = 8 + 18 * 4;  // after the record type, size and 18 fields
  Bytes f = EmfWriter()
                .Rec(eBrush, {1, 0, std::int32_t(R), 0})
                .Rec(eSelect, {1})
                .Rec(eSelect, {kStock | 8})  // NULL_PEN
                .Rec(eRect, {10, 10, 30, 20})
                .Rec(0x1234, {7, 7, 7})  // unknown: skipped
                .Rec(eSave, {})
                .Rec(eSelect, {kStock | 4})  // BLACK_BRUSH
                .Rec(ePolygon16, {0, 0, 0, 0, 3, (0 << 16) | 40, (0 << 16) | 60, (20 << 16) | 40})
                .Rec(eRestore, {-1})
                .Rec(eRect, {70, 10, 80, 20})  // red again
                .Rec(ePixel, {5, 40, std::int32_t(B)})
                .Rec(eStretchDibits, {0, 0, 0, 0, 50, 30, 0, 0, 2, 2, dibOff, 40, dibOff + 40, 16, 0,
                                      std::int32_t(gdi::SRCCOPY), 20, 20},
                     dib)
                .Build(2540, 1270);  // 96 x 48 pixels
  MetafileSize s = EmfSize(f);
  ASSERT_EQ(s.width, 96);
  ASSERT_EQ(s.height, 48);
  gdi::Bitmap canvas(96, 48, 24, G);
  PlayEmf(f, canvas);
  EXPECT_EQ(canvas.GetPixel(15, 15), R);
  EXPECT_EQ(canvas.GetPixel(35, 15), G);
  EXPECT_EQ(canvas.GetPixel(41, 2), K);  // polygon with the stock black brush
  EXPECT_EQ(canvas.GetPixel(75, 15), R);  // RestoreDC brought the red brush back
  EXPECT_EQ(canvas.GetPixel(5, 40), B);
  EXPECT_EQ(canvas.GetPixel(52, 32), R);  // DIB stretched to 20 x 20 at 50, 30
  EXPECT_EQ(canvas.GetPixel(62, 32), G);
  EXPECT_EQ(canvas.GetPixel(52, 45), B);
  EXPECT_EQ(canvas.GetPixel(62, 45), Y);
}

TEST(EmfPlay, MapModeScalesAndFrameScalesToTheTarget) {
  Bytes f = EmfWriter()
                .Rec(eMapMode, {8})          // anisotropic
                .Rec(eWinExt, {1000, 1000})
                .Rec(eVpExt, {100, 100})     // ten logical units per pixel
                .Rec(eBrush, {1, 0, std::int32_t(B), 0})
                .Rec(eSelect, {1})
                .Rec(eRect, {100, 100, 300, 200})
                .Build(2540, 2540);
  gdi::Bitmap same(96, 96, 24, W);
  PlayEmf(f, same);
  EXPECT_EQ(same.GetPixel(20, 15), B);
  EXPECT_EQ(same.GetPixel(9, 15), W);
  // Played on a target twice the size, everything doubles.
  gdi::Bitmap twice(192, 192, 24, W);
  PlayEmf(f, twice);
  EXPECT_EQ(twice.GetPixel(40, 30), B);
  EXPECT_EQ(twice.GetPixel(17, 30), W);
  EXPECT_EQ(twice.GetPixel(59, 39), K);  // the default pen's outline
}

TEST(EmfPlay, DamagedFilesAreRefused) {
  Bytes good = EmfWriter().Rec(eRect, {1, 1, 5, 5}).Build(2540, 2540);
  Bytes badSize = good;
  badSize[88 + 4] = 13;  // not a multiple of 4
  Bytes past = good;
  past[88 + 5] = 0x10;  // past the end
  Bytes sig = good;
  sig[40] = 'X';
  const std::pair<const char*, Bytes> cases[] = {
      {"empty", {}}, {"header cut", Bytes(good.begin(), good.begin() + 60)}, {"odd record size", badSize},
      {"record past the end", past}, {"signature", sig},
  };
  for (const auto& [name, file] : cases) {
    SCOPED_TRACE(name);
    gdi::Bitmap canvas(96, 96, 24, W);
    EXPECT_THROW(PlayEmf(file, canvas), FormatError);
  }
}

TEST(WmfPlay, ClipRectanglesLimitDrawingAndSaveDcKeepsThem) {
  WmfWriter w = RedNoPen();
  w.Rec(0x0416, {30, 30, 10, 10})  // intersect: 10..30 x 10..30
      .Rec(kSave, {})
      .Rec(0x0415, {20, 20, 10, 10})  // exclude 10..20 x 10..20
      .Rec(kRect, {0, 0, 0, 0})       // (nothing: an empty rectangle)
      .Rec(kRect, {40, 40, 0, 0})
      .Rec(kRestore, {-1})            // the exclusion goes, the intersection stays
      .Rec(kBrush, Concat(Concat({0}, WmfWriter::Color32(B)), {0}))
      .Rec(kSelect, {2})
      .Rec(kRect, {40, 40, 25, 25});
  ExpectPlayed(PlayWmf, w.Build(true, 0, 0, 40, 40, 96), 40, 40,
               {{5, 5, W}, {15, 15, W}, {25, 12, R}, {12, 25, R}, {27, 27, B}, {32, 27, W}, {35, 35, W}});
}

TEST(EmfPlay, ClipRegionsAndPatternBrushes) {
  const std::int32_t kStock = std::int32_t(0x80000000u);
  // A 2 x 2 colour pattern and a 2 x 2 one-bit pattern (1 bits on the
  // diagonal), each after the six fields of its record.
  Bytes colour = Dib2x2();
  gdi::Bitmap mono(2, 2, 1);
  mono.SetIndex(0, 0, 1);
  mono.SetIndex(1, 1, 1);
  Bytes monoFile = WriteBmp(mono);
  Bytes monoDib(monoFile.begin() + 14, monoFile.end());
  const std::int32_t at = 8 + 6 * 4;
  auto region = [](std::vector<gdi::Rect> rects) {
    std::vector<std::int32_t> p = {std::int32_t(32 + 16 * rects.size()), 0, 32, 1, std::int32_t(rects.size()),
                                   std::int32_t(16 * rects.size()), 0, 0, 0, 0};
    for (const gdi::Rect& r : rects) p.insert(p.end(), {r.left, r.top, r.right, r.bottom});
    return p;
  };
  auto withMode = [](std::vector<std::int32_t> p, std::int32_t mode) { p[1] = mode; return p; };
  Bytes f = EmfWriter()
                .Rec(eSelect, {kStock | 8})  // NULL_PEN
                .Rec(94, {1, 0, at, 40, at + 40, 16}, colour)
                .Rec(93, {2, 0, at, 48, at + 48, 8}, monoDib)
                .Rec(24, {std::int32_t(B)})  // text colour: the 0 bits
                .Rec(25, {std::int32_t(Y)})  // background colour: the 1 bits
                .Rec(75, withMode(region({{0, 0, 10, 10}, {20, 0, 30, 10}}), 5))  // copy
                .Rec(eSelect, {1})
                .Rec(eRect, {0, 0, 40, 11})
                .Rec(75, {0, 5})  // no clip
                .Rec(30, {0, 20, 40, 40})  // intersect a logical rectangle
                .Rec(29, {10, 20, 20, 40})  // and cut part of it out
                .Rec(eSelect, {2})
                .Rec(eRect, {0, 0, 40, 41})
                .Build(2540, 1270);
  ExpectPlayed(PlayEmf, f, 96, 48,
               {
                   {0, 0, R}, {1, 0, G}, {0, 1, B}, {3, 1, Y}, {12, 3, W}, {22, 2, R}, {35, 3, W},  // colour pattern in the region
                   {0, 20, Y}, {1, 20, B}, {1, 21, Y}, {15, 25, W}, {25, 25, Y}, {5, 15, W},        // mono pattern, clipped
               });
}

TEST(EmfPlay, PathsAreFilledStrokedOrClipNotDrawnAsTheyAreBuilt) {
  enum : std::int32_t { kBegin = 59, kEnd = 60, kClose = 61, kFill = 62, kStrokeFill = 63, kStroke = 64, kClipPath = 67 };
  const std::int32_t kStock = std::int32_t(0x80000000u);
  Bytes f = EmfWriter()
                .Rec(eBrush, {1, 0, std::int32_t(R), 0})
                .Rec(eSelect, {1})
                .Rec(eSelect, {kStock | 7})  // BLACK_PEN
                // A closed triangle, filled only.
                .Rec(kBegin, {})
                .Rec(27, {0, 0})   // MOVETOEX
                .Rec(54, {20, 0})  // LINETO
                .Rec(54, {0, 20})
                .Rec(kClose, {})
                .Rec(kEnd, {})
                .Rec(kFill, {0, 0, 0, 0})
                // A rectangle, stroked only.
                .Rec(kBegin, {})
                .Rec(eRect, {30, 2, 50, 20})
                .Rec(kEnd, {})
                .Rec(kStroke, {0, 0, 0, 0})
                // A square filled and stroked.
                .Rec(kBegin, {})
                .Rec(ePolygon16, {0, 0, 0, 0, 4, (2 << 16) | 60, (2 << 16) | 70, (12 << 16) | 70, (12 << 16) | 60})
                .Rec(kEnd, {})
                .Rec(kStrokeFill, {0, 0, 0, 0})
                // An ellipse as the clip, then a rectangle over everything.
                .Rec(kBegin, {})
                .Rec(eEllipse, {0, 28, 40, 48})
                .Rec(kEnd, {})
                .Rec(kClipPath, {5})
                .Rec(eSelect, {kStock | 4})  // BLACK_BRUSH
                .Rec(eRect, {0, 0, 96, 48})
                .Build(2540, 1270);
  ExpectPlayed(PlayEmf, f, 96, 48,
               {
                   {3, 3, R}, {0, 0, R}, {15, 1, R}, {15, 15, W},      // triangle: red inside, no black outline
                   {30, 10, K}, {40, 2, K}, {49, 19, K}, {40, 10, W},  // rectangle: outline only
                   {60, 7, K}, {65, 7, R},                             // square: both
                   {20, 38, K}, {1, 29, W}, {60, 38, W}, {50, 20, W},  // only the ellipse took the last rectangle
               });
}

TEST(EmfPlay, PiesAndRoundRectanglesInPaths) {
  Bytes f = EmfWriter()
                .Rec(eBrush, {1, 0, std::int32_t(R), 0})
                .Rec(eSelect, {1})
                .Rec(59, {})                                     // BEGINPATH
                .Rec(47, {0, 0, 40, 40, 40, 20, 20, 0})          // PIE: the top-right quarter
                .Rec(44, {50, 0, 90, 40, 20, 20})                // ROUNDRECT
                .Rec(60, {})                                     // ENDPATH
                .Rec(62, {0, 0, 0, 0})                           // FILLPATH
                .Build(2540, 1270);
  ExpectPlayed(PlayEmf, f, 96, 48,
               {{28, 12, R}, {12, 28, W}, {12, 12, W}, {28, 28, W}, {70, 20, R}, {51, 1, W}, {88, 38, W}, {51, 20, R}});
  gdi::Bitmap canvas(96, 48, 24, W);
  PlayEmf(f, canvas);
  EXPECT_EQ(CountColumns(canvas, K, 0, 96), 0) << "filled only: the default black pen draws no outline";
}

TEST(EmfPlay, WorldTransformScalesAndMovesTheFigures) {
  auto xform = [](float m11, float m12, float m21, float m22, float dx, float dy) {
    std::vector<std::int32_t> p;
    for (float v : {m11, m12, m21, m22, dx, dy}) p.push_back(std::bit_cast<std::int32_t>(v));
    return p;
  };
  auto with = [](std::vector<std::int32_t> p, std::int32_t mode) { p.push_back(mode); return p; };
  const std::int32_t kStock = std::int32_t(0x80000000u);
  Bytes f = EmfWriter()
                .Rec(eSelect, {kStock | 8})   // NULL_PEN
                .Rec(eSelect, {kStock | 4})   // BLACK_BRUSH
                .Rec(35, xform(2, 0, 0, 2, 10, 5))  // set: twice the size, moved by 10, 5
                .Rec(eRect, {0, 0, 10, 10})   // -> 10..30 x 5..25
                .Rec(36, with(xform(1, 0, 0, 1, 50, 0), 3))  // then moved 50 to the right
                .Rec(eRect, {0, 0, 5, 5})     // -> 60..70 x 5..15
                .Rec(36, with(xform(1, 0, 0, 1, 0, 0), 1))  // identity
                .Rec(eRect, {90, 40, 96, 48})
                .Build(2540, 1270);
  ExpectPlayed(PlayEmf, f, 96, 48,
               {{10, 5, K}, {28, 23, K}, {29, 24, W}, {9, 5, W}, {60, 5, K}, {68, 13, K}, {69, 14, W}, {92, 44, K},
                {5, 2, W}});  // without a pen the fill leaves out one more column and row
}

TEST(EmfPlay, AnsiTextCutToItsRectangle) {
  // EXTTEXTOUTA: bounds, graphics mode, scales, then reference point,
  // count, string offset, options (clipped), rectangle, dx offset; the string.
  const Bytes text = {'H', 'H', 'H', 'H', 'H', 'H'};
  const std::int32_t off = 8 + 4 * 17;
  Bytes f = EmfWriter()
                .Rec(24, {std::int32_t(B)})
                .Rec(18, {1})  // transparent background
                .Rec(83, {0, 0, 0, 0, 1, 0, 0, 2, 5, 6, off, 4, 0, 0, 15, 48, 0}, text)
                .Build(2540, 1270);
  gdi::Bitmap canvas(96, 48, 24, W);
  PlayEmf(f, canvas);
  EXPECT_GT(CountColumns(canvas, B, 0, 15), 10);
  EXPECT_EQ(CountColumns(canvas, B, 15, 96), 0);
}

TEST(MetafileOpen, CanvasTakesTheMetafileSizeKeepingOldPixels) {
  Bytes wmf = RedNoPen().Rec(kRect, {20, 30, 10, 10}).Build(true, 0, 0, 100, 50, 96);
  gdi::Bitmap canvas(40, 80, 24, B);
  gdi::Bitmap out = OpenWmfOver(wmf, canvas);
  ASSERT_EQ(out.Width(), 100);
  ASSERT_EQ(out.Height(), 50);
  EXPECT_EQ(out.GetPixel(5, 5), B);    // old pixel
  EXPECT_EQ(out.GetPixel(70, 5), W);   // new area
  EXPECT_EQ(out.GetPixel(15, 15), R);  // played
}

}  // namespace

namespace {

TEST(MetafileOpen, ThroughOpenImageFileKeepingTheDrawingState) {
  const std::string dir = testing::TempDir();
  struct Case { std::string name; Bytes file; int w, h; };
  const Case cases[] = {
      {dir + "/kolvi-m.Wmf", RedNoPen().Rec(kRect, {20, 30, 10, 10}).Build(true, 0, 0, 100, 50, 96), 100, 50},
      {dir + "/kolvi-m.EMF", EmfWriter().Rec(eRect, {1, 1, 5, 5}).Build(2540, 1270), 96, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReplaceFile(c.name, c.file);
    gdi::Bitmap canvas(10, 10, 24, B);
    OpenResult r = OpenImageFile(c.name, canvas);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_FALSE(r.freshDrawingState);
    EXPECT_EQ(canvas.Width(), c.w);
    EXPECT_EQ(canvas.Height(), c.h);
    EXPECT_EQ(canvas.GetPixel(0, 9), B);
    std::remove(c.name.c_str());
  }
}

}  // namespace
