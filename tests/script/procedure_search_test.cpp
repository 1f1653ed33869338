// The procedure search (the first place of a word's characters anywhere in
// the text) is exact, linear and cancellable; messages quote words safely.
#include <random>

#include "script/turtle_fixture.h"

namespace kolvi::script::testing {
namespace {

TEST_F(TurtleTest, ProcedureSearchFindsTheFirstPlaceOfTheCharacters) {
  // Random texts of few letters (so that words overlap and repeat inside
  // one another): every call goes where the first place of its characters
  // says, as a plain search finds it.
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const int n = 5 + int(rng() % 60);
    for (int i = 0; i < n; ++i) text += i % 5 == 4 || rng() % 6 == 0 ? ' ' : "aab"[rng() % 3];
    // Run as a comment, the text stays the interpreter's to search.
    text = "{ " + text + " }";
    ASSERT_EQ(Run(text).Outcome, "ready");
    for (std::size_t at = 2; at + 2 < text.size();) {
      const std::size_t end = std::min(text.find(' ', at), text.size() - 2);
      if (end > at) {
        const std::string_view word = std::string_view(turtle_.ScriptText).substr(at, end - at);
        const std::size_t plain = text.find(word);
        ASSERT_EQ(turtle_.FirstOccurrence(word), int(plain) + 1) << "\"" << word << "\" in \"" << text << "\"";
      }
      at = end + 1;
    }
  }
}

TEST_F(TurtleTest, ProcedureSearchLooksAtTheCancelCheck) {
  // Every call searches 2 MB of "a" before its definition: without looks
  // at the cancel check this would run for hours.
  std::string text = "{ " + std::string(2'000'000, 'a') + " } ";
  for (int i = 0; i < 50000; ++i) text += "[ a" + std::to_string(i) + " ] ";
  for (int i = 0; i < 50000; ++i) text += "a" + std::to_string(i) + " ";
  int looks = 0;
  RunResult r = Run(text, [&] { return ++looks >= 20; });
  EXPECT_EQ(r.Outcome, "stopped");
  EXPECT_EQ(looks, 20);
  // A name found at once and one a plain search is slow to find.
  EXPECT_EQ(Run("[ sq go 10 ] sq").Outcome, "ready");
  EXPECT_EQ(Record().integers, std::vector<std::int32_t>{10});
  const std::string quadratic = "{ " + std::string(300'000, 'a') + " } " + std::string(300'000, 'a') + "b";
  EXPECT_EQ(Run(quadratic).Outcome, "symbol " + std::string(64, 'a') + "\u2026 is not defined");
}

TEST(QuotedWord, AtMost64CharactersAndNoControls) {
  const std::pair<std::string, std::string> cases[] = {
      {"sq", "sq"},
      {std::string(64, 'x'), std::string(64, 'x')},
      {std::string(65, 'x'), std::string(64, 'x') + "\u2026"},
      // 64 characters, not bytes.
      {std::string(70, 'a').replace(0, 1, "\xC3\xA9"), "\xC3\xA9" + std::string(63, 'a') + "\u2026"},
      {"\x1b[31mred", "\\x1B[31mred"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"bell\x07", "bell\\x07"},
      {"del\x7f", "del\\x7F"},
      {"c1\xc2\x9b", "c1\\u009B"},
      {"bad\xff\xfe", "bad\\xFF\\xFE"},
      {"cut\xe2\x82", "cut\\xE2\\x82"},
      {"overlong\xc0\xaf", "overlong\\xC0\\xAF"},
      {"surrogate\xed\xa0\x80", "surrogate\\xED\\xA0\\x80"},
      {"\xe2\x82\xac\xf0\x9f\x99\x82", "\xe2\x82\xac\xf0\x9f\x99\x82"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(QuotedWord(in), out);
}

TEST_F(TurtleTest, MessagesQuoteWordsSafely) {
  EXPECT_EQ(Run(std::string(100000, 'q')).Outcome, "symbol " + std::string(64, 'q') + "\u2026 is not defined");
  EXPECT_EQ(Run("\x1b]0;title\x07").Outcome, "symbol \\x1B]0;title\\x07 is not defined");
  EXPECT_EQ(Run("1 inadd " + std::string(80, 'v')).Outcome, std::string(64, 'v') + "\u2026 does not exist");
}

}  // namespace
}  // namespace kolvi::script::testing
