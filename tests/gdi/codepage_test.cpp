// Windows-1252 / Windows-1250 and UTF-8 conversions.
#include <gtest/gtest.h>

#include "gdi/codepage.h"

namespace gdi {
namespace {

TEST(CodePage, BytesToUnicode) {
  struct Case { unsigned char byte; char32_t w1252, w1250; };
  // The rows mix bytes on which both pages agree, such as 0x80, with bytes where they part, such
  // as 0xA3, which is U+00A3 in 1252 but U+0141 in 1250.
  const Case cases[] = {
      {0x41, U'A', U'A'},          {0x80, 0x20AC, 0x20AC},      {0x81, 0x0081, 0x0081},  // undefined: C1
      {0x8A, 0x0160, 0x0160},      {0x8C, 0x0152, 0x015A},      {0x9F, 0x0178, 0x017A},
      {0xA3, 0x00A3, 0x0141},      {0xB9, 0x00B9, 0x0105},      {0xC8, 0x00C8, 0x010C},
      {0xE6, 0x00E6, 0x0107},      {0xF0, 0x00F0, 0x0111},      {0xFF, 0x00FF, 0x02D9},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ByteToUnicode(c.byte, CodePage::Windows1252), c.w1252) << int(c.byte);
    EXPECT_EQ(ByteToUnicode(c.byte, CodePage::Windows1250), c.w1250) << int(c.byte);
  }
}

// This can hold only if a page gives its 256 bytes 256 different characters, so an undefined byte
// needs a code point of its own, as 0x81 has with U+0081.
TEST(CodePage, RoundTripsEveryByte) {
  for (CodePage cp : {CodePage::Windows1252, CodePage::Windows1250})
    for (int b = 0; b < 256; ++b) {
      const char32_t u = ByteToUnicode(static_cast<unsigned char>(b), cp);
      EXPECT_TRUE(HasByteFor(u, cp));
      EXPECT_EQ(UnicodeToByte(u, cp), b) << b;
    }
}

TEST(CodePage, UnmappedCharactersBecomeQuestionMarks) {
  // U+0141 has a byte only in 1250 and U+00C8 only in 1252, while U+4E2D has none in either, so
  // the same text loses different characters on the two pages.
  EXPECT_EQ(UnicodeToBytes(U"\u0141\u00c8\u4e2d", CodePage::Windows1252), "?\xC8?");
  EXPECT_EQ(UnicodeToBytes(U"\u0141\u00c8\u4e2d", CodePage::Windows1250), "\xA3??");
  EXPECT_FALSE(HasByteFor(U'\u4e2d'));
  EXPECT_EQ(BytesToUnicode("Z\x9Fz", CodePage::Windows1250), U"Z\u017Az");
}

TEST(CodePage, Utf8) {
  struct Case { const char* utf8; std::u32string text; };
  const Case cases[] = {
      {"abc", U"abc"},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00e9\u20ac\U0001F600"},
      {"\xFF" "a", U"\uFFFDa"},                 // not a lead byte
      {"\xC3", U"\uFFFD"},                      // cut short
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToUnicode(c.utf8), c.text) << c.utf8;
  EXPECT_EQ(UnicodeToUtf8(U"\u00e9\u20ac\U0001F600"), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  // The lone surrogate is built from a number because a string literal cannot name it with an
  // escape; it is encoded as U+FFFD.
  EXPECT_EQ(UnicodeToUtf8(std::u32string(1, char32_t(0xD800))), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace gdi
