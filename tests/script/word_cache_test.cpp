// The reader keeps what it found at each place of the text for the rest of
// the run: later passes over the same words (loops, calls) must behave as
// the first reading did, errors must stop at the right place, and the next
// run must read its own text afresh.
#include <climits>

#include "script/turtle_fixture.h"

namespace kolvi::script::testing {
namespace {

TEST(TurtleWordCache, LaterPassesReadTheSameWords) {
  RunScriptCases({
      {"do 2 do 3 =loop loop =loop loop", "ready", {3, 2, 1, 2, 3, 2, 1, 1}, 32},
      {"do 3 =loop go = loop", "ready", {}, 21, {3, 2, 1}},
      // A call on the first pass, the variable (of another case) later.
      {"[ v 1 ] do 3 v 4 in V loop v", "ready", {1, 4, 4, 4}, 29},
      // A missing variable is looked for again once one was created.
      {"do 2 7 in a go b 9 in b loop", "invalid integer in go", {}, 17},
      {"9 in b do 2 7 in a go b loop", "ready", {}, 29, {9, 9}},
      // A place read as part of a longer word and then as a word of its
      // own: "b" is first found inside "ab".
      {"[ ab go 1 ] [ b go 2 ] ab b", "ready", {}, 28, {1, 1}},
      // The run goes on after one word at different places from pass to
      // pass: after "if", "]", "loop" and a call.
      {"do 4 =loop 2 .lt if go 7 loop", "ready", {7, 7, 7}, 30, {7}},
      {"[ p 1 ] p p do 2 p loop 2", "ready", {1, 1, 1, 1, 2}, 26},
      {"0 in n [ p ininc n n 3 .lt if p ] p n", "ready", {3}, 38},
      {"do 2 do 2 do 2 =loop loop =loop loop =loop loop", "ready", {2, 1, 2, 2, 1, 1, 2, 2, 1, 2, 2, 1, 1, 1}, 48},
      // A skipped word runs when the condition no longer skips it.
      {"0 in i do 3 ininc i i 3 .eq if x loop", "symbol x is not defined", {}, 33},
      {"[ x go 5 ] 0 in i do 3 ininc i i 2 .ge if x loop", "ready", {}, 49, {5, 5}},
      // Errors on a later pass stop just after the failing word.
      {"5 in n do 6 10 n / drop indec n loop", "division by zero", {}, 19},
      {"do 3 =loop 1 .eq if boom loop", "symbol boom is not defined", {}, 25},
      // "]" takes the loop count for a place: the run goes on inside "do".
      {"do 3 =loop 2 .eq if ] loop", "symbol o is not defined", {}, 3},
      {"3 in n do 4 1 insub n loop", "ready", {}, 27},
      {"2 in n do 4 indec n n insub n loop", "division by zero not allowed in in-", {}, 28},
      {"[ p go = ] do 3 =loop p =loop 1 .eq if p loop", "invalid integer in go", {}, 9, {3, 2, 1}},
  });
}

TEST_F(TurtleTest, EachRunReadsItsOwnText) {
  // Texts with their words at the same places: nothing of one run's
  // reading may be taken for the next.
  const std::pair<const char*, std::vector<std::int32_t>> runs[] = {
      {"[ p 1 ] p", {1}},
      {"[ p 2 ] p", {1, 2}},
      {"[ q 3 ] q", {1, 2, 3}},
      {"4 in p p", {1, 2, 3, 4}},
      {"[ p 5 ] p", {1, 2, 3, 4, 5}},
      {"clRed", {1, 2, 3, 4, 5, 255}},
  };
  for (const auto& [text, stack] : runs) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Run(text).Outcome, "ready");
    EXPECT_EQ(StackOf(turtle_), stack);
  }
  // A procedure that was defined in the run before is not known now.
  RunResult r = Run("p");
  EXPECT_EQ(r.Outcome, "symbol p is not defined");
  EXPECT_EQ(r.StopPos, 2);
  // A loop whose body redefines nothing but reads a new text each time.
  for (int n : {1, 2, 3}) {
    turtle_.NumberStack.Clear();
    const std::string text = "0 in s do " + std::to_string(n) + " =loop inadd s loop s";
    EXPECT_EQ(Run(text).Outcome, "ready");
    EXPECT_EQ(StackOf(turtle_), std::vector<std::int32_t>{n * (n + 1) / 2});
  }
}

TEST_F(TurtleTest, LongTextsAreReadWhereTheRunGoes) {
  // A word at the end of 8 MB of spaces, and a jump over 8 MB of comment.
  std::string spaces(8 << 20, ' ');
  EXPECT_EQ(Run(spaces + "7").Outcome, "ready");
  EXPECT_EQ(StackOf(turtle_), std::vector<std::int32_t>{7});
  const std::string comment = "do 3 { " + std::string(8 << 20, 'c') + " } =loop loop";
  RunResult r = Run(comment);
  EXPECT_EQ(r.Outcome, "ready");
  EXPECT_EQ(r.StopPos, int(comment.size()) + 1);
  EXPECT_EQ(StackOf(turtle_), (std::vector<std::int32_t>{7, 3, 2, 1}));
  EXPECT_EQ(Run(spaces).Outcome, "ready");
  EXPECT_EQ(Run(spaces).StopPos, int(spaces.size()) + 1);
}

}  // namespace
}  // namespace kolvi::script::testing
