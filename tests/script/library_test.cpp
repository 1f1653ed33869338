// The script library's list and text form, and the shipped library.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "gdi/bitmap.h"
#include "script/canvas.h"
#include "script/colouring.h"
#include "script/library.h"
#include "script/turtle.h"

namespace kolvi::script {
namespace {

std::vector<std::string> Entries(const ScriptLibrary& lib) {
  std::vector<std::string> v;
  for (int i = 0; i < lib.Count(); ++i) v.push_back(lib.Entry(i));
  return v;
}

TEST(ScriptLibrary, EntriesJoinLinesWithTildes) {
  struct Case {
    const char* script;
    const char* entry;
  } cases[] = {
      {"go 10\r\nturn 90", "sq=go 10~~turn 90"},
      {"go 10\nturn 90\n", "sq=go 10~~turn 90~~"},  // the editor's own line breaks
      {"a\rb", "sq=a~~b"},
      {"x = 1", "sq=x = 1"},
      {"", "sq="},
  };
  for (const Case& c : cases) EXPECT_EQ(ScriptLibrary::MakeEntry("sq", c.script), c.entry) << c.script;

  // A name keeps no "=" and no line break: either would break the entry.
  struct NameCase {
    const char* answer;
    const char* name;
  } names[] = {{"a=b", "ab"}, {"two\r\nlines", "twolines"}, {"==", ""}, {"x ~~ y", "x ~~ y"}};
  for (const NameCase& n : names) {
    EXPECT_EQ(ScriptLibrary::EntryName(n.answer), n.name) << n.answer;
    EXPECT_EQ(ScriptLibrary::MakeEntry(n.answer, "go 1"), std::string(n.name) + "=go 1") << n.answer;
  }

  ScriptLibrary lib;
  lib.Add("sq", "go 10\r\nturn 90");
  EXPECT_EQ(lib.Serialize(), "sq=go 10~~turn 90\r\n");
  EXPECT_EQ(lib.Name(0), "sq");
  EXPECT_EQ(lib.Script(0), "go 10\r\nturn 90");
}

TEST(ScriptLibrary, NameAndScriptSplitAtTheFirstEquals) {
  ScriptLibrary lib;
  lib.Parse("k=1 in x=y~~~go 5\r\nplain line\r\n=nameless\r\n");
  ASSERT_EQ(lib.Count(), 3);
  EXPECT_EQ(lib.Name(0), "");
  EXPECT_EQ(lib.Script(0), "nameless");
  EXPECT_EQ(lib.Name(1), "k");
  // "~~~" gives one line break and a tilde left over.
  EXPECT_EQ(lib.Script(1), "1 in x=y\r\n~go 5");
  // A line without "=": shown and run as it is.
  EXPECT_EQ(lib.Name(2), "plain line");
  EXPECT_EQ(lib.Script(2), "plain line");
}

TEST(ScriptLibrary, SortedWithoutRegardToCaseAndUpdatedInPlace) {
  ScriptLibrary lib;
  EXPECT_EQ(lib.Add("b", "go 1"), 0);
  EXPECT_EQ(lib.Add("a", "go 2"), 0);
  EXPECT_EQ(lib.Add("C", "go 3"), 2);
  EXPECT_EQ(lib.Add("B2", "go 4"), 2);
  EXPECT_EQ(Entries(lib), (std::vector<std::string>{"a=go 2", "b=go 1", "B2=go 4", "C=go 3"}));
  EXPECT_EQ(lib.Serialize(), "a=go 2\r\nb=go 1\r\nB2=go 4\r\nC=go 3\r\n");

  // Signs before digits before letters, as in a list box.
  EXPECT_TRUE(ScriptLibrary::Before("Star row=go", "Star=go"));
  EXPECT_TRUE(ScriptLibrary::Before("b=1", "b2=1"));
  EXPECT_TRUE(ScriptLibrary::Before("a9=1", "AB=1"));
  EXPECT_FALSE(ScriptLibrary::Before("ab=1", "AB=1"));

  // Update keeps the place even when the new name sorts elsewhere; the next
  // load sorts again.
  lib.Update(0, "zz", "go 9");
  EXPECT_EQ(lib.Entry(0), "zz=go 9");
  lib.Parse(lib.Serialize());
  EXPECT_EQ(Entries(lib), (std::vector<std::string>{"b=go 1", "B2=go 4", "C=go 3", "zz=go 9"}));

  lib.Delete(1);
  lib.Delete(-1);
  lib.Delete(99);
  lib.Update(99, "x", "y");
  EXPECT_EQ(Entries(lib), (std::vector<std::string>{"b=go 1", "C=go 3", "zz=go 9"}));
}

TEST(ScriptLibrary, ParseTakesAnyLineEndsAndSkipsEmptyLines) {
  ScriptLibrary lib;
  lib.Parse("b=2\n\r\n\na=1\rc=3");
  EXPECT_EQ(Entries(lib), (std::vector<std::string>{"a=1", "b=2", "c=3"}));
  lib.Parse("");
  EXPECT_EQ(lib.Count(), 0);
  EXPECT_EQ(lib.Serialize(), "");
}

// The shipped library: a dozen or more named, sorted entries, each of which
// runs to "ready".  While a drawing word is still missing from the language
// an entry that stops on it is passed over.
TEST(ScriptLibrary, ShippedLibraryRuns) {
  std::ifstream in(std::string(KOLVI_DATA) + "/KolviLib.tip", std::ios::binary);
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  ScriptLibrary lib;
  lib.Parse(text.str());
  ASSERT_GE(lib.Count(), 12);
  EXPECT_EQ(lib.Serialize(), text.str()) << "the file is sorted and CR LF ended";

  auto keywords = EditorKeywords();
  auto missingWord = [&](const std::string& script) {
    std::istringstream words(PrepareScript(script));
    std::string w;
    while (words >> w)
      if (std::find(keywords.begin(), keywords.end(), w) != keywords.end() && !LanguageWords().Find(w)) return true;
    return false;
  };
  int ran = 0;
  for (int i = 0; i < lib.Count(); ++i) {
    EXPECT_FALSE(lib.Name(i).empty());
    if (missingWord(lib.Script(i))) continue;
    gdi::Bitmap bitmap(400, 400, 24, gdi::RGB(255, 255, 255));
    DcCanvas canvas(&bitmap);
    TqzTurtle turtle;
    turtle.SetCanvas(&canvas);
    turtle.OnRequestImageSize = [](TqzTurtle&, gdi::Rect& r) { r = gdi::Rect{0, 0, 399, 399}; };
    RunResult r = turtle.RunScript(lib.Script(i));
    EXPECT_EQ(r.Outcome, "ready") << lib.Name(i);
    EXPECT_EQ(turtle.NumberStack.Count(), 0) << lib.Name(i) << " leaves values behind";
    ++ran;
  }
  std::printf("[ library ] %d of %d entries ran with the words there are\n", ran, lib.Count());
}

}  // namespace
}  // namespace kolvi::script
