// Font matching, cell metrics and advances.
#include <gtest/gtest.h>

#include <string>

#include "gdi/font.h"
#include "gdi/text.h"

namespace gdi {
namespace {

// Checks font matching, cell metrics, text widths, point conversion and the font cache against
// fixed numbers. Apart from the point conversions, the tests build a request with Make, which
// leaves the other LogFont fields at their defaults, and pass it to Font::Realize for the font or
// to TextExtent for the size of a string. The two paths are held to each other: an extent must be
// as tall as the font's cell and as wide as the sum of its advances.
LogFont Make(const std::string& face, int height, int weight = 400, bool italic = false) {
  LogFont f;
  f.face = face;
  f.height = height;
  f.weight = weight;
  f.italic = italic;
  return f;
}

TEST(FontMatch, PlatformFacesResolveToTheirMetricTwins) {
  struct Case { const char* face; int weight; bool italic; const char* family; bool fakeBold, fakeItalic; };
  // The bold italic row expects no synthetic style, so the family's own bold italic face has to be
  // found. An unknown face and an empty one both fall back to the sans family.
  const Case cases[] = {
      {"Arial", 400, false, "Liberation Sans", false, false},
      {"Times New Roman", 400, false, "Liberation Serif", false, false},
      {"Courier New", 400, false, "Liberation Mono", false, false},
      {"Arial", 700, true, "Liberation Sans", false, false},
      {"No Such Face 123", 400, false, "Liberation Sans", false, false},
      {"", 400, false, "Liberation Sans", false, false},
  };
  for (const Case& c : cases) {
    auto f = Font::Realize(Make(c.face, -24, c.weight, c.italic));
    SCOPED_TRACE(c.face);
    EXPECT_EQ(f->Family(), c.family);
    EXPECT_FALSE(f->File().empty());
    EXPECT_EQ(f->SyntheticBold(), c.fakeBold);
    EXPECT_EQ(f->SyntheticItalic(), c.fakeItalic);
  }
}

TEST(FontMetrics, CellAndEmHeights) {
  // Negative heights ask for the em, positive ones for the whole cell.
  struct Case { const char* face; int height; int cell, ascent, descent, leading; };
  // Ascent and descent add up to the cell, and the cell less the leading is the em: -24 gives 27 -
  // 3 = 24, while +24 fixes the cell and leaves an em of 24 - 3 = 21. Height 0 stands for a
  // default cell of 16.
  const Case cases[] = {
      {"Arial", -24, 27, 22, 5, 3},
      {"Arial", 24, 24, 19, 5, 3},
      {"Times New Roman", -24, 26, 21, 5, 2},
      {"Courier New", -24, 27, 20, 7, 3},
      {"Arial", -13, 15, 12, 3, 2},
      {"Arial", 0, 16, 13, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height));
    const TextMetrics& m = Font::Realize(Make(c.face, c.height))->Metrics();
    EXPECT_EQ(m.height, c.cell);
    EXPECT_EQ(m.ascent, c.ascent);
    EXPECT_EQ(m.descent, c.descent);
    EXPECT_EQ(m.internalLeading, c.leading);
    EXPECT_EQ(TextExtent(Make(c.face, c.height), std::string_view("Xj")).cy, c.cell);
  }
}

TEST(FontMetrics, ArialAdvancesAtMinus24) {
  // Arial's widths at a 24-pixel em, the platform's integer advances.
  const LogFont f = Make("Arial", -24);
  auto font = Font::Realize(f);
  const std::u32string s = U"Hello World!";
  // One entry for each of the 12 characters of s, since the loop indexes both together; they add
  // up to 129.
  const int expected[] = {17, 13, 5, 5, 13, 7, 23, 13, 8, 5, 13, 7};
  int sum = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    EXPECT_EQ(font->Advance(s[i]), expected[i]) << char(s[i]);
    sum += expected[i];
  }
  EXPECT_EQ(TextExtent(f, s), (TextSize{sum, 27}));
  // Kerning pairs ("AV", "To") are not applied.
  EXPECT_EQ(TextExtent(f, U"AV").cx, font->Advance(U'A') + font->Advance(U'V'));
  EXPECT_EQ(TextExtent(f, U"").cx, 0);
}

TEST(FontMetrics, OtherFacesAdvances) {
  struct Case { const char* face; int height; const char32_t* text; int width; };
  const Case cases[] = {
      {"Times New Roman", -24, U"Hello", 54},   // 17 11 7 7 12 (measured on the reference)
      {"Courier New", -24, U"Hello", 70},       // fixed pitch, 14 each
      {"Arial", 24, U"Hello", 15 + 12 + 5 + 5 + 12},  // glyphs at the whole em of 21
      {"Arial", -24, U"\u00e9\u20ac", 13 + 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    EXPECT_EQ(TextExtent(Make(c.face, c.height), std::u32string_view(c.text)).cx, c.width);
  }
}

TEST(FontMetrics, AverageWidthScalesAcross) {
  // A width in the request stretches the glyphs across, not up.
  LogFont narrow = Make("Arial", -24), wide = narrow;
  narrow.width = 6;
  wide.width = 22;
  const TextMetrics& n = Font::Realize(narrow)->Metrics();
  const TextMetrics& w = Font::Realize(wide)->Metrics();
  EXPECT_EQ(n.aveCharWidth, 6);
  EXPECT_EQ(w.aveCharWidth, 22);
  EXPECT_EQ(n.height, 27);
  EXPECT_EQ(w.height, 27);
  // Widths grow with the ratio of the asked average to the natural one.
  const double plainAve = Font::Realize(Make("Arial", -24))->Metrics().aveCharWidth;
  // Held as doubles so that the ratios below are not integer divisions. The 0.05 leaves room for
  // advances being whole pixels.
  const double plain = TextExtent(Make("Arial", -24), U"Hello World").cx;
  EXPECT_NEAR(TextExtent(narrow, U"Hello World").cx / plain, 6 / plainAve, 0.05);
  EXPECT_NEAR(TextExtent(wide, U"Hello World").cx / plain, 22 / plainAve, 0.05);
}

TEST(FontMetrics, PointSizes) {
  // Four pixels to three points, negative because a point size names the em: 1024 * 4 / 3 =
  // 1365.33, which rounds to 1365.
  EXPECT_EQ(HeightFromPoints(24), -32);
  EXPECT_EQ(HeightFromPoints(1024), -1365);
  EXPECT_EQ(HeightFromPoints(9), -12);
  EXPECT_EQ(PointsFromHeight(-32), 24);
  EXPECT_EQ(PointsFromHeight(-12), 9);
}

TEST(FontMetrics, WildHeightsNeverFail) {
  // The smallest int is listed because its negation does not fit in an int, so a plain sign flip
  // would overflow.
  for (int h : {1, -1, 100000, -1000000000, 1000000000, std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(h);
    auto f = Font::Realize(Make("Arial", h));
    EXPECT_GT(f->Metrics().height, 0);
    EXPECT_LE(f->Metrics().height, 2 * kMaxFontHeight);
  }
}

TEST(FontCache, SameRequestSameFont) {
  const LogFont a = Make("Arial", -20);
  auto f1 = Font::Realize(a);
  auto f2 = Font::Realize(a);
  // Both pointers are still held here, so equal addresses mean one shared object and not memory
  // reused after a release. For the same reason the underlined request, which differs in that one
  // field, can be told apart from f1 by address.
  EXPECT_EQ(f1.get(), f2.get());
  LogFont b = a;
  b.underline = true;
  EXPECT_NE(Font::Realize(b).get(), f1.get());
  // The glyph image is computed once.
  EXPECT_EQ(&f1->Glyph(U'A'), &f2->Glyph(U'A'));
}

}  // namespace
}  // namespace gdi
