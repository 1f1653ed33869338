// The script editor's colours: comments, keywords, quoted text and how they
// cover each other.
#include <gtest/gtest.h>

#include "script/colouring.h"

namespace kolvi::script {
namespace {

// One letter per character: . plain, c comment, k keyword, l do/loop,
// b bracket, q quoted text.
std::string Inks(std::u16string_view text) {
  std::string out;
  for (Ink i : ColourScript(text)) out += ".cklbq"[int(i)];
  return out;
}

TEST(ScriptColouring, SpansAndTheirOrder) {
  struct Case {
    std::u16string_view text;
    const char* inks;
  } cases[] = {
      {u"go 10", "kk..."},
      {u"GO Go", "kk.kk"},                 // without regard to case
      {u"goto go1 ago @go", ".....kk........."},  // letters and @ end a keyword, digits do not
      {u"do 3 loop", "ll...llll"},
      {u"[ sq ]", "b....b"},
      {u"=pencolor", "kkkkkkkkk"},
      {u"{ go }", "cckkcc"},              // a keyword in a comment stays a keyword
      {u"{ go", "cckk"},                  // an open comment runs to the end
      {u"text \"go\" 5", "kkkk.qqqq.."},  // quoted text covers the keyword
      {u"\"a { b\" }", "qqqqqqqcc"},      // each kind is found on its own
      {u"{ \"x } \" y", "ccqqqqqq.."},
      {u"if =loop + sqrt", "....llll...kkkk"},  // "if", signs: none; "=loop" holds "loop"
  };
  for (const Case& c : cases) {
    std::string want = c.inks;
    EXPECT_EQ(Inks(c.text), want) << std::string(c.text.begin(), c.text.end());
  }
}

TEST(ScriptColouring, InkColoursAndBold) {
  EXPECT_EQ(InkColor(Ink::Comment), gdi::RGB(0, 0, 255));
  EXPECT_EQ(InkColor(Ink::Quote), gdi::RGB(0, 128, 0));
  EXPECT_EQ(InkColor(Ink::Loop), gdi::RGB(255, 0, 255));
  EXPECT_EQ(InkColor(Ink::Bracket), gdi::RGB(128, 0, 0));
  EXPECT_EQ(InkColor(Ink::Keyword), gdi::RGB(0, 0, 0));
  EXPECT_TRUE(InkBold(Ink::Keyword) && InkBold(Ink::Loop) && InkBold(Ink::Bracket));
  EXPECT_FALSE(InkBold(Ink::Comment) || InkBold(Ink::Quote) || InkBold(Ink::Plain));
  EXPECT_EQ(EditorKeywords().size(), 95u);
  EXPECT_EQ(EditorKeywords().front(), "in");
  EXPECT_EQ(EditorKeywords().back(), ".not");
}

}  // namespace
}  // namespace kolvi::script
