// Whole scripts from an empty value stack: outcome, stop position, what is
// left on the stack and what the recording "go" word received.
#include <climits>

#include "script/turtle_fixture.h"

namespace kolvi::script::testing {
namespace {

TEST(TurtleLanguage, ArithmeticAndTheSwappedNames) {
  RunScriptCases({
      {"3 4 + 2 *", "ready", {14}, 10},
      {"10 3 -", "ready", {7}},
      {"-7 neg", "ready", {7}},
      {"7 neg", "ready", {7}},
      {"7 abs", "ready", {-7}},
      {"-7 abs", "ready", {7}},
      {"7 2 /", "ready", {3}},
      {"-7 2 /", "ready", {-3}},
      {"7 -2 /", "ready", {-3}},
      {"41 inc 41 dec", "ready", {42, 40}},
      {"-12 sqr", "ready", {144}},
      {"16 sqrt 2 sqrt 20 sqrt 30 sqrt", "ready", {4, 1, 4, 5}},
      {"3 4 max 3 4 min -3 -4 max", "ready", {4, 3, -3}},
      {"1 2 swap", "ready", {2, 1}},
      {"5 dup 6 drop", "ready", {5, 5}},
  });
}

TEST(TurtleLanguage, WrapsAt32Bits) {
  RunScriptCases({
      {"2147483647 1 +", "ready", {INT_MIN}},
      {"-2147483648 1 -", "ready", {INT_MAX}},
      {"2147483647 inc -2147483648 dec", "ready", {INT_MIN, INT_MAX}},
      {"65536 sqr 65536 65537 *", "ready", {0, 65536}},
      {"-2147483648 -1 /", "ready", {INT_MIN}},
      {"-2147483648 neg", "ready", {INT_MIN}},
      {"-2147483648 abs", "ready", {INT_MIN}},
      {"-2147483648 -1 *", "ready", {INT_MIN}},
  });
}

TEST(TurtleLanguage, Comparisons) {
  RunScriptCases({
      {"5 6 .gt 6 5 .gt 5 5 .gt", "ready", {0, 1, 0}},
      {"5 6 .ge 5 5 .ge 6 5 .ge", "ready", {0, 1, 1}},
      {"5 6 .lt 6 5 .lt 5 5 .lt", "ready", {1, 0, 0}},
      {"5 6 .le 5 5 .le 6 5 .le", "ready", {1, 1, 0}},
      {"5 5 .eq 5 6 .eq 5 5 .ne 5 6 .ne", "ready", {1, 0, 0, 1}},
      {"0 .not 7 .not -1 .not", "ready", {1, 0, 0}},
      {"2 3 .and 0 3 .and 2 0 .and", "ready", {1, 0, 0}},
      {"0 0 .or 0 -3 .or 4 0 .or", "ready", {0, 1, 1}},
  });
}

TEST(TurtleLanguage, Literals) {
  RunScriptCases({
      {"$FF $ff -$10 +5 0005", "ready", {255, 255, -16, 5, 5}},
      {"$FFFFFFFF $80000000 $00000000FF", "ready", {-1, INT_MIN, 255}},
      {"-2147483648 2147483647", "ready", {INT_MIN, INT_MAX}},
      {"2147483648", "symbol 2147483648 is not defined", {}, 11},
      {"$123456789", "symbol $123456789 is not defined", {}},
      {"$", "symbol $ is not defined", {}},
      {"-$", "symbol -$ is not defined", {}},
      {"go -", "invalid integer in go", {}, 5},
      {"go +", "invalid integer in go", {}},
      {"go $", "invalid integer in go", {}},
      {"12ab", "symbol 12ab is not defined", {}},
      {"clred CLRED clRed", "ready", {0xFF, 0xFF, 0xFF}},
      {"clBlack clAqua clNone", "ready", {0, 0xFFFF00, 0x1FFFFFFF}},
      {"clScrollBar clBtnFace clInfoBk", "ready", {INT_MIN, INT_MIN + 15, INT_MIN + 24}},
      {"clOrange", "symbol clOrange is not defined", {}},
  });
}

TEST(TurtleLanguage, CommentsBlocksAndCalls) {
  RunScriptCases({
      {"   { only words } {\r\n}  ", "ready", {}, 25},
      {"1 { 2 }3 4", "ready", {1, 3, 4}},
      {"{comment}", "symbol {comment} is not defined", {}, 10},
      {"{ never closed", "missing } after comment", {}, 15},
      {"[ never closed", "missing ] after block", {}, 15},
      {"[ a ] [ b ] 1", "ready", {1}},
      {"[ sq go 10 ] sq", "ready", {}, 16, {10}},
      {"sq [ sq go 10 ]", "symbol sq is not defined", {}, 3},
      {"Go 10", "symbol Go is not defined", {}, 3},
      {"DUP", "symbol DUP is not defined", {}},
      {"[ twice go 1 go 2 ] twice twice", "ready", {}, -1, {1, 2, 1, 2}},
      {"[ inner go 2 ] [ outer go 1 inner go 3 ] outer", "ready", {}, -1, {1, 2, 3}},
      // The call goes on after the first place of its characters, wherever
      // that is: here inside "sp", where "}" then calls itself.
      {"{ sp } [ p go 1 ] p", "symbol } is not defined", {}, 7},
      // The skip ends at the first "]": brackets do not nest.
      {"[ a [ b ] 5 ] 6", "stack underflow", {5}, 14},
      {"]", "stack underflow", {}, 2},
      {"[ r r ] r", "stack overflow", {}},
      // A loop count popped as a return place.
      {"do 500 ]", "invalid jump", {}, 9},
      // A loop count popped as a return place inside the text.
      {"do 2 9 ]", "symbol o is not defined", {9}, 3},
  });
}

TEST(TurtleLanguage, LoopsAndCondition) {
  RunScriptCases({
      {"do 3 =loop loop", "ready", {3, 2, 1}, 16},
      {"do 5 =loop loop", "ready", {5, 4, 3, 2, 1}},
      {"do 2 do 3 =loop loop loop", "ready", {3, 2, 1, 3, 2, 1}},
      {"do 1 7 loop", "ready", {7}},
      {"do 0 =loop loop do -5 =loop loop", "ready", {1, 1}},
      {"3 in n do n =loop loop", "ready", {3, 2, 1}},
      {"4 do = =loop loop", "ready", {4, 3, 2, 1}},
      // Inside a procedure the top of the block stack is the return place.
      {"[ p =loop go = ] do 3 p loop", "ready", {}, -1, {24, 24, 24}},
      {"[ p go = ] do 3 =loop p loop", "ready", {}, -1, {3, 2, 1}},
      {"0 if square go 10", "ready", {}, -1, {10}},
      // Only the keyword is skipped; its argument is read as a word.
      {"0 if go 10", "ready", {10}, 11},
      {"0 if go x", "symbol x is not defined", {}, 10},
      {"1 if 5 0 if 6 7", "ready", {5, 7}},
      {"0 if", "symbol expected after if", {}, 5},
      {"if", "number stack underflow", {}, 3},
      {"loop", "stack underflow", {}, 5},
      {"=loop", "stack underflow in =loop", {}, 6},
      {"do", "number expected in do", {}, 3},
      {"do x", "number expected in do", {}, 5},
      {"do =", "number expected in do", {}},
  });
}

TEST(TurtleLanguage, Variables) {
  RunScriptCases({
      {"10 in x 3 insub x x", "ready", {3}},
      {"10 in x 3 indiv x x", "ready", {7}},
      {"10 in x 3 inadd x x 3 inmul x x", "ready", {13, 39}},
      {"-7 in x 2 insub x x", "ready", {-3}},
      {"5 in x ininc x x indec x indec x x", "ready", {6, 4}},
      {"5 in Abc ABC 6 in aBC abc", "ready", {5, 6}},
      {"2147483647 in x 1 inadd x x", "ready", {INT_MIN}},
      {"-2147483648 in x -1 insub x x", "ready", {INT_MIN}},
      // An integer argument looks for a variable first, a word looks last.
      {"7 in 5 go 5 5", "ready", {5}, -1, {7}},
      {"8 in x go x", "ready", {}, -1, {8}},
      // The same place is a call on the first pass and a variable later.
      {"[ v 1 ] do 2 v drop 7 in v loop v", "ready", {7}},
      // A variable does not shadow a keyword.
      {"3 in dup 4 dup", "ready", {4, 4}},
      {"in", "number stack underflow", {}, 3},
      {"5 in", "token expected", {}, 5},
      {"5 inadd y", "y does not exist", {}, 10},
      {"5 inmul Y", "Y does not exist", {}},
      {"5 indiv y", "y does not exist", {}},
      {"5 insub y", "y does not exist", {}},
      {"0 insub y", "division by zero not allowed in in-", {}, 8},
      {"ininc z", "z does not exist", {}, 8},
      {"indec", "token expected", {}},
  });
}

TEST(TurtleLanguage, StackErrors) {
  RunScriptCases({
      {"1 0 /", "division by zero", {}, 6},
      {"0 sqrt", "can not take sqrt of 0", {}, 7},
      {"-4 sqrt", "floating point error in sqrt", {}},
      // b is popped first and stays popped when a is missing.
      {"1 +", "number stack underflow", {}, 4},
      {"+", "number stack underflow", {}},
      {"1 swap", "number stack underflow", {}},
      {"drop", "number stack underflow", {}},
      {"neg", "number stack underflow", {}},
      {".not", "number stack underflow", {}},
  });
}

TEST(TurtleLanguage, SeparatorsKeepEditorPlaces) {
  RunScriptCases({
      {"1\t2 +", "ready", {3}},
      // CR LF counts two characters, as in the editor.
      {"1\r\n2 +\r\nfoo", "symbol foo is not defined", {3}, 12},
      {"1\n2\r3 + +", "ready", {6}},
  });
}

TEST(TurtleLanguage, StackHolds255Values) {
  std::string fill;
  for (int i = 0; i < 255; ++i) fill += "1 ";
  RunScriptCases({
      {(fill).c_str(), "ready", std::vector<std::int32_t>(255, 1)},
      {(fill + "2 3").c_str(), "number stack overflow", std::vector<std::int32_t>(255, 1), int(fill.size()) + 2},
      {(fill + "clRed").c_str(), "number stack overflow", std::vector<std::int32_t>(255, 1)},
      {(fill + "dup").c_str(), "number stack overflow", std::vector<std::int32_t>(255, 1)},
  });
}

}  // namespace
}  // namespace kolvi::script::testing
