// What lives across runs, the run's own outcomes, cancelling, the events
// and the argument readers.
#include "script/turtle_fixture.h"

namespace kolvi::script::testing {
namespace {

TEST_F(TurtleTest, NumberStackCarriesOverToTheNextRun) {
  RunResult first = Run("3 4 + 2 *");
  EXPECT_EQ(first.Outcome, "ready");
  EXPECT_EQ(StackOf(turtle_), std::vector<std::int32_t>{14});
  // The first "drop" takes the 14 left by the previous run and the second finds nothing. The stop
  // place counts from 1 and lies just past the last word read: nine characters give 10.
  RunResult second = Run("drop drop");
  EXPECT_EQ(second.Outcome, "number stack underflow");
  EXPECT_EQ(second.StopPos, 10);
  EXPECT_EQ(turtle_.NumberStack.Count(), 0);
}

TEST_F(TurtleTest, VariablesAndBlocksLastOneRun) {
  EXPECT_EQ(Run("5 in x x").Outcome, "ready");
  EXPECT_EQ(Run("x").Outcome, "symbol x is not defined");
  // A loop left open by an error is gone at the next run.
  EXPECT_EQ(Run("do 3 1 0 /").Outcome, "division by zero");
  // "do 3" had opened a loop before the division failed; if it survived, "loop" would find it
  // instead of an empty block stack.
  EXPECT_EQ(Run("loop").Outcome, "stack underflow");
}

TEST_F(TurtleTest, RunsThatDoNotStart) {
  turtle_.NumberStack.Push(9);
  EXPECT_EQ(Run("").Outcome, "empty script");
  EXPECT_EQ(Run("").StopPos, 0);
  // Spaces alone are a valid script that does nothing, unlike the empty text; three characters end
  // at place 4.
  RunResult spaces = Run("   ");
  EXPECT_EQ(spaces.Outcome, "ready");
  EXPECT_EQ(spaces.StopPos, 4);

  // Past 256 MB a text is refused before anything runs.
  std::string huge((std::size_t(1) << 28) + 1, ' ');
  // The text is one byte over 2^28. The 9 pushed at the start must still be there, along with the
  // stop place 0, to show that the refusal came before any word ran.
  RunResult tooLarge = Run(huge);
  EXPECT_EQ(tooLarge.Outcome, "script too large");
  EXPECT_EQ(tooLarge.StopPos, 0);
  EXPECT_EQ(StackOf(turtle_), std::vector<std::int32_t>{9});

  // Without a canvas the run is refused at the start, so not even the literals reach the number
  // stack.
  TqzTurtle unbound(TestWords());
  RunResult r = unbound.RunScript("1 2 3");
  EXPECT_EQ(r.Outcome, "#Error: Canvas not assigned");
  EXPECT_EQ(r.StopPos, 0);
  EXPECT_EQ(unbound.NumberStack.Count(), 0);
}

TEST_F(TurtleTest, CancelStopsAnEndlessRun) {
  const char* endless[] = {
      "do 2147483647 do 2147483647 loop loop",
      "[ f 1 drop ] do 2147483647 f loop",
      "0 in i do 2147483647 ininc i loop",
  };
  for (const char* text : endless) {
    SCOPED_TRACE(text);
    int polls = 0;
    // The callback answers true on its third call. Exactly three polls prove that the run ends at
    // the first true answer and does not ask again.
    RunResult r = Run(text, [&] { return ++polls == 3; });
    EXPECT_EQ(r.Outcome, "stopped");
    EXPECT_EQ(polls, 3);
    EXPECT_GE(r.StopPos, 1);
    // One more than the length is allowed, because a stop place may lie just past the last
    // character.
    EXPECT_LE(r.StopPos, int(std::string(text).size()) + 1);
  }
  // A run that ends by itself never sees "stopped".
  EXPECT_EQ(Run("do 100000 loop", [] { return true; }).Outcome, "stopped");
  // The callback would stop at once, yet 1000 passes end as "ready" while 100000 do not: polling
  // happens only now and then, so a short run can finish before the first poll.
  EXPECT_EQ(Run("do 1000 loop", [] { return true; }).Outcome, "ready");
}

TEST_F(TurtleTest, ArgumentReaders) {
  struct Case {
    const char* text;
    const char* outcome;
    std::vector<std::int32_t> colors;
    std::vector<std::string> texts;
  };
  // In "99 tint =" the equals sign takes the value from the number stack. That stack is not
  // cleared between these cases, so the later "tint =" fails only because the earlier cases leave
  // it empty.
  const Case cases[] = {
      {"tint clRed tint CLBLUE tint $00FF00 tint 12", "ready", {0xFF, 0xFF0000, 0xFF00, 12}, {}},
      {"99 tint =", "ready", {99}, {}},
      // Colours never look at variables.
      {"5 in clRed tint clRed 5 in c tint c", "invalid color in tint", {0xFF}, {}},
      {"tint =", "invalid color in tint", {}, {}},
      {"tint", "invalid color in tint", {}, {}},
      {"say \"a b\" say \"x\"", "ready", {}, {"a b", "x"}},
      {"say skipped words \"found\"", "ready", {}, {"found"}},
      {"say x\"tight\"go 1", "ready", {}, {"tight"}},
      {"say \"\"", "invalid text in say", {}, {}},
      {"say \"open", "invalid text in say", {}, {}},
      {"say none", "invalid text in say", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The record is one static object shared by the whole program, so each case has to empty it
    // first.
    Record() = {};
    EXPECT_EQ(Run(c.text).Outcome, c.outcome);
    EXPECT_EQ(Record().colors, c.colors);
    EXPECT_EQ(Record().texts, c.texts);
  }
  // An unclosed quote reads to the end of the text, nine characters, so the stop place is 10. The
  // empty quotes two lines down stop right behind the closing quote, at 7, with the rest unread.
  EXPECT_EQ(Run("say \"open").StopPos, 10);
  EXPECT_EQ(Run("say none").StopPos, 9);
  EXPECT_EQ(Run("say \"\" 1").StopPos, 7);
  EXPECT_EQ(Run("go").StopPos, 3);
}

TEST_F(TurtleTest, Events) {
  // With no handler set the request returns false, which callers can use to report that the size
  // is unknown.
  EXPECT_FALSE(turtle_.DoRequestImageSize());
  std::vector<std::string> asked;
  turtle_.OnRequestImageSize = [](TqzTurtle&, gdi::Rect& r) { r = gdi::Rect{0, 0, 639, 479}; };
  turtle_.OnRequestBackGround = [&](TqzTurtle&, const std::string& s) { asked.push_back("bg " + s); };
  turtle_.OnRequestFilter = [&](TqzTurtle&, const std::string& s) { asked.push_back("filter " + s); };
  // Comparing addresses checks that the handler receives this very turtle and not a copy.
  turtle_.OnRepaintRequest = [&](TqzTurtle& t) { asked.push_back(&t == &turtle_ ? "repaint" : "?"); };
  EXPECT_TRUE(turtle_.DoRequestImageSize());
  EXPECT_EQ(turtle_.ImageRect, (gdi::Rect{0, 0, 639, 479}));
  // The request methods take no argument; the handlers receive whatever these two fields hold at
  // the time of the call.
  turtle_.BackgroundName = "Sky";
  turtle_.FilterName = "trace";
  turtle_.DoRequestBackGround();
  turtle_.DoRequestFilter();
  turtle_.DoRepaintRequest();
  EXPECT_EQ(asked, (std::vector<std::string>{"bg Sky", "filter trace", "repaint"}));
}

}  // namespace
}  // namespace kolvi::script::testing
