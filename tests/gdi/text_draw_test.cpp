// TextOut on our own bitmaps: the cell box under rotation, background
// modes, underline and strikeout, the current position, fallbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gdi/dc.h"
#include "gdi/font.h"
#include "gdi/text.h"
#include "text_images.h"

namespace gdi {
namespace {

constexpr Color kWhite = RGB(255, 255, 255), kBk = RGB(255, 0, 0), kInk = RGB(0, 0, 255), kGround = RGB(0, 160, 0);

using textimages::BoxOf;

int Count(const Bitmap& b, Color c) {
  int n = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) n += b.GetPixel(x, y) == c;
  return n;
}

struct Canvas {
  Bitmap bmp;
  DC dc;
  explicit Canvas(int w = 200, int h = 200, Color fill = kWhite) : bmp(w, h, 24, fill), dc(&bmp) {
    dc.font.face = "Arial";
    dc.font.height = -24;
    dc.textColor = kInk;
    dc.bkColor = kBk;
  }
};

TEST(TextDraw, RotatedCellBox) {
  // "Hello" in Arial at -24 is 53 x 27; the box turns about the reference
  // point (the top-left corner of the unturned text).
  struct Case { int escapement; Rect box; };
  const Case cases[] = {
      {0, {100, 100, 153, 127}},
      {900, {100, 47, 127, 100}},
      {1800, {47, 73, 100, 100}},
      {2700, {73, 100, 100, 153}},
      {-900, {73, 100, 100, 153}},
      {3600 + 900, {100, 47, 127, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.escapement);
    Canvas cv;
    cv.dc.font.escapement = cv.dc.font.orientation = c.escapement;
    TextOut(cv.dc, 100, 100, std::string_view("Hello"));
    EXPECT_EQ(BoxOf(cv.bmp, kBk), c.box);
    EXPECT_EQ(TextBox(cv.dc, 100, 100, U"Hello"), c.box);
    // The ink lies inside the box.
    const Rect ink = BoxOf(cv.bmp, kInk);
    EXPECT_FALSE(ink.Empty());
    EXPECT_EQ(ink.Intersect(c.box), ink);
  }
}

TEST(TextDraw, RotatedByAnOddAngle) {
  // At 45 degrees the box is a diamond: its bounds are those of the turned
  // corners, and its area that of the unturned box.
  Canvas cv;
  cv.dc.font.escapement = 450;
  TextOut(cv.dc, 50, 150, std::string_view("Hello"));
  const Rect box = BoxOf(cv.bmp, kBk) , bounds = TextBox(cv.dc, 50, 150, U"Hello");
  EXPECT_LE(std::abs(box.left - bounds.left) + std::abs(box.right - bounds.right), 2);
  EXPECT_LE(std::abs(box.top - bounds.top) + std::abs(box.bottom - bounds.bottom), 2);
  const int area = Count(cv.bmp, kBk) + Count(cv.bmp, kInk);
  EXPECT_NEAR(area, 53 * 27, 53 * 27 / 20);
}

TEST(TextDraw, OpaqueAndTransparentBackground) {
  for (BkMode mode : {BkMode::Opaque, BkMode::Transparent}) {
    Canvas cv(120, 50, kGround);
    cv.dc.bkMode = mode;
    TextOut(cv.dc, 10, 10, std::string_view("Hello"));
    const Rect cell{10, 10, 63, 37};
    int bk = 0, ink = 0, ground = 0;
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 120; ++x) {
        const Color p = cv.bmp.GetPixel(x, y);
        ASSERT_TRUE(p == kBk || p == kInk || p == kGround);
        if (!cell.Contains(x, y)) {
          ASSERT_EQ(p, kGround) << x << "," << y;
          continue;
        }
        bk += p == kBk;
        ink += p == kInk;
        ground += p == kGround;
      }
    EXPECT_GT(ink, 100);
    if (mode == BkMode::Opaque) {
      EXPECT_EQ(bk + ink, cell.Width() * cell.Height());
    } else {
      EXPECT_EQ(bk, 0);
      EXPECT_EQ(ground + ink, cell.Width() * cell.Height());
    }
  }
}

TEST(TextDraw, UnderlineAndStrikeout) {
  const TextMetrics& m = Font::Realize(Canvas().dc.font)->Metrics();
  // Arial at -24: the underline is two rows, one below the baseline; the
  // strikeout one row, six above it.
  EXPECT_EQ(m.underlinePosition, 1);
  EXPECT_EQ(m.underlineThickness, 2);
  EXPECT_EQ(m.strikeoutPosition, 6);
  EXPECT_EQ(m.strikeoutThickness, 1);
  struct Case { bool under, strike; int firstRow, rows; };
  const Case cases[] = {
      {true, false, m.ascent + m.underlinePosition, m.underlineThickness},
      {false, true, m.ascent - m.strikeoutPosition, m.strikeoutThickness},
  };
  for (const Case& c : cases) {
    Canvas plain(100, 50), lined(100, 50);
    plain.dc.bkMode = lined.dc.bkMode = BkMode::Transparent;
    lined.dc.font.underline = c.under;
    lined.dc.font.strikeout = c.strike;
    TextOut(plain.dc, 10, 10, std::string_view("Hello"));
    TextOut(lined.dc, 10, 10, std::string_view("Hello"));
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 100; ++x) {
        const bool inLine = x >= 10 && x < 63 && y >= 10 + c.firstRow && y < 10 + c.firstRow + c.rows;
        ASSERT_EQ(lined.bmp.GetPixel(x, y), inLine ? kInk : plain.bmp.GetPixel(x, y)) << x << "," << y;
      }
  }
}

TEST(TextDraw, UnknownFaceDrawsAsTheDefaultSans) {
  Canvas arial(150, 40), unknown(150, 40);
  unknown.dc.font.face = "Face That Is Not Installed";
  TextOut(arial.dc, 5, 5, std::string_view("Fallback"));
  TextOut(unknown.dc, 5, 5, std::string_view("Fallback"));
  EXPECT_GT(Count(unknown.bmp, kInk), 100);
  EXPECT_TRUE(unknown.bmp == arial.bmp);
}

TEST(TextDraw, CurrentPositionMovesPastTheText) {
  // Two strings written at the current position equal one string.
  Canvas one(200, 40), two(200, 40);
  one.dc.bkMode = two.dc.bkMode = BkMode::Transparent;
  TextOut(one.dc, 10, 5, std::string_view("Hello World"));
  two.dc.textAlign = TA_UPDATECP;
  two.dc.pos = Point{10, 5};
  TextOut(two.dc, 999, 999, std::string_view("Hello"));
  EXPECT_EQ(two.dc.pos, (Point{63, 5}));
  TextOut(two.dc, 999, 999, std::string_view(" World"));
  EXPECT_TRUE(one.bmp == two.bmp);
  // Right-aligned text ends at the position and moves it to its left end;
  // centred text leaves it.
  struct Case { unsigned align; Point after; };
  for (const Case& c : {Case{TA_UPDATECP | TA_RIGHT, {47, 5}}, Case{TA_UPDATECP | TA_CENTER, {100, 5}}}) {
    Canvas cv;
    cv.dc.textAlign = c.align;
    cv.dc.pos = Point{100, 5};
    TextOut(cv.dc, 0, 0, std::string_view("Hello"));
    EXPECT_EQ(cv.dc.pos, c.after);
  }
}

TEST(TextDraw, SyntheticStyles) {
  // A face without bold or italic styles gets them made up: bold glyphs
  // one pixel wider in ink and advance, italic ones slanted.
  LogFont f;
  f.face = "DejaVu Math TeX Gyre";
  f.height = -24;
  auto regular = Font::Realize(f);
  if (regular->Family() != f.face) GTEST_SKIP() << "face not installed";
  LogFont b = f;
  b.weight = 700;
  LogFont i = f;
  i.italic = true;
  auto bold = Font::Realize(b);
  auto italic = Font::Realize(i);
  EXPECT_TRUE(bold->SyntheticBold());
  EXPECT_TRUE(italic->SyntheticItalic());
  EXPECT_EQ(bold->Advance(U'H'), regular->Advance(U'H') + 1);
  EXPECT_EQ(italic->Advance(U'H'), regular->Advance(U'H'));
  EXPECT_EQ(bold->Glyph(U'l').bounds.Width(), regular->Glyph(U'l').bounds.Width() + 1);
  EXPECT_GE(italic->Glyph(U'H').bounds.right, regular->Glyph(U'H').bounds.right + 3);
}

TEST(TextDraw, EveryDepthAndClipShape) {
  // The same ink on every pixel format, and under any clip region exactly
  // the unclipped pixels inside the region.
  Canvas plain(140, 40);
  plain.dc.bkMode = BkMode::Transparent;
  plain.dc.textColor = 0;
  TextOut(plain.dc, 3, 5, std::string_view("Depths & clips"));
  for (int bpp : {1, 4, 8, 32}) {
    SCOPED_TRACE(bpp);
    Bitmap b(140, 40, bpp, kWhite);
    DC dc(&b);
    dc.font = plain.dc.font;
    dc.bkMode = BkMode::Transparent;
    TextOut(dc, 3, 5, std::string_view("Depths & clips"));
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 140; ++x) ASSERT_EQ(b.GetPixel(x, y), plain.bmp.GetPixel(x, y)) << x << "," << y;
  }
  const Region clip = Region::Combine(Region::FromRect({0, 0, 70, 40}), Region::Ellipse({40, 5, 120, 35}),
                                      RegionOp::Xor);
  Canvas cut(140, 40);
  cut.dc.bkMode = BkMode::Transparent;
  cut.dc.textColor = 0;
  cut.dc.SelectClip(&clip);
  TextOut(cut.dc, 3, 5, std::string_view("Depths & clips"));
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 140; ++x)
      ASSERT_EQ(cut.bmp.GetPixel(x, y), clip.Contains(x, y) ? plain.bmp.GetPixel(x, y) : kWhite) << x << "," << y;
}

TEST(TextDraw, NothingToDrawAndWildInput) {
  Canvas cv(60, 30);
  const Bitmap before = cv.bmp;
  TextOut(cv.dc, 10, 10, std::string_view(""));
  TextOut(cv.dc, 100000, -100000, std::string_view("far away"));
  for (unsigned align : {0u, unsigned(TA_BOTTOM | TA_RIGHT), unsigned(TA_CENTER | TA_BASELINE)})
    for (int esc : {0, 900, 450}) {
      cv.dc.textAlign = align;
      cv.dc.font.escapement = esc;
      TextOut(cv.dc, std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), std::string_view("edge"));
      TextOut(cv.dc, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), std::string_view("edge"));
    }
  cv.dc.textAlign = 0;
  cv.dc.font.escapement = 0;
  EXPECT_TRUE(cv.bmp == before);
  // Broken UTF-8 and a long line neither fault nor take long.
  TextOut(cv.dc, 0, 0, std::string_view("\xff\xfe\xc3"));
  TextOut(cv.dc, -50000, 0, std::u32string(100000, U'W'));
  cv.dc.font.height = -1000000000;
  TextOut(cv.dc, 0, 0, std::string_view("Huge"));
  DC none;
  TextOut(none, 0, 0, std::string_view("no bitmap"));
  EXPECT_EQ(TextExtent(none, std::string_view("ab")).cy, Font::Realize(none.font)->Metrics().height);
}

struct TextStyle {
  int height, escapement;
  bool italic;
  int weight;
};

// The same line drawn onto a picture of side `big` and onto small pictures
// round inked pixels along it (each cutting through glyphs whose origins
// lie outside it): every small one is the big one's part.
void ExpectPartsOfTheWhole(const std::string& text, const TextStyle& ft, int big, int small) {
  SCOPED_TRACE(std::to_string(ft.height) + " at " + std::to_string(ft.escapement));
  auto setUp = [&](Canvas& cv) {
    cv.dc.font.height = ft.height;
    cv.dc.font.escapement = cv.dc.font.orientation = ft.escapement;
    cv.dc.font.italic = ft.italic;
    cv.dc.font.weight = ft.weight;
    cv.dc.bkMode = BkMode::Transparent;
  };
  const int origin = big / 2;
  Canvas whole(big, big);
  setUp(whole);
  TextOut(whole.dc, origin, origin, std::string_view(text));
  std::vector<std::pair<long long, Point>> ink;
  for (int y = 0; y < big; ++y)
    for (int x = 0; x < big; ++x)
      if (whole.bmp.GetPixel(x, y) == kInk)
        ink.push_back({(long long)(x - origin) * (x - origin) + (long long)(y - origin) * (y - origin), Point{x, y}});
  ASSERT_FALSE(ink.empty());
  std::sort(ink.begin(), ink.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
  for (double along : {0.3, 0.55, 0.8, 1.0}) {
    const Point at = ink[std::min(ink.size() - 1, std::size_t(along * double(ink.size())))].second;
    const int left = std::clamp(at.x - small / 2, 0, big - small), top = std::clamp(at.y - small / 2, 0, big - small);
    Canvas part(small, small);
    setUp(part);
    TextOut(part.dc, origin - left, origin - top, std::string_view(text));
    int inked = 0;
    for (int y = 0; y < small; ++y)
      for (int x = 0; x < small; ++x) {
        ASSERT_EQ(part.bmp.GetPixel(x, y), whole.bmp.GetPixel(x + left, y + top)) << along << ": " << x << ", " << y;
        inked += part.bmp.GetPixel(x, y) == kInk;
      }
    EXPECT_GT(inked, 0) << along;
  }
}

TEST(TextDraw, GlyphsFarFromTheCanvasAreLeftOutWithoutChangingAPixel) {
  // The small pictures make the images of only the glyphs near them.
  const TextStyle styles[] = {{-40, 0, false, 400}, {-40, 0, true, 700}, {-90, 0, true, 400}, {-40, 900, false, 400},
                              {-40, 1800, true, 700}, {-40, 300, false, 400}, {-33, 2700, true, 400}};
  for (const TextStyle& ft : styles)
    ExpectPartsOfTheWhole("The quick brown fox jumps over the lazy dog, 0123456789 WAVE fjord", ft, 3400, 14);
}

TEST(TextDraw, GlyphsFarLargerThanTheCanvasAreMadeOnlyWhereSeen) {
  // On a small picture a glyph of 900 pixels is rendered only over it; on
  // the big one whole, as always.
  const TextStyle styles[] = {{-900, 0, false, 400}, {-900, 0, true, 700}, {-900, 900, false, 400},
                              {-700, 300, true, 400}, {-800, 2700, false, 700}};
  for (const TextStyle& ft : styles) ExpectPartsOfTheWhole("Wg&", ft, 2400, 40);
}

}  // namespace
}  // namespace gdi
