// A turtle bound to a small canvas, with three extra words that record what
// the argument readers deliver: "go" (integer), "tint" (colour) and "say"
// (quoted text).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi/bitmap.h"
#include "script/canvas.h"
#include "script/turtle.h"

namespace kolvi::script::testing {

struct Recorded {
  std::vector<std::int32_t> integers;
  std::vector<std::int32_t> colors;
  std::vector<std::string> texts;
};

inline Recorded& Record() {
  static Recorded r;
  return r;
}

inline bool RecordGo(TqzTurtle& t) {
  std::int32_t v;
  if (!t.NextInteger(v)) return t.Fail("invalid integer in go");
  Record().integers.push_back(v);
  return true;
}

inline bool RecordTint(TqzTurtle& t) {
  std::int32_t v;
  if (!t.NextColor(v)) return t.Fail("invalid color in tint");
  Record().colors.push_back(v);
  return true;
}

inline bool RecordSay(TqzTurtle& t) {
  std::string s;
  if (!t.NextText(s)) return t.Fail("invalid text in say");
  Record().texts.push_back(s);
  return true;
}

inline const WordTable& TestWords() {
  static const WordTable table = [] {
    WordTable t = LanguageWords();
    t.Add("go", RecordGo);
    t.Add("tint", RecordTint);
    t.Add("say", RecordSay);
    return t;
  }();
  return table;
}

inline std::vector<std::int32_t> StackOf(const TqzTurtle& t) {
  std::vector<std::int32_t> v;
  for (int i = 0; i < t.NumberStack.Count(); ++i) v.push_back(t.NumberStack.At(i));
  return v;
}

// A whole script from an empty value stack: its outcome, stop position,
// what is left on the stack and what the recording "go" word received.
struct ScriptCase {
  const char* text;
  const char* outcome;
  std::vector<std::int32_t> stack;
  int stopPos = -1;  // -1: not checked
  std::vector<std::int32_t> went = {};
};

inline void RunScriptCases(const std::vector<ScriptCase>& cases) {
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(std::string("script: ") + c.text);
    Record() = {};
    gdi::Bitmap bitmap(8, 8);
    DcCanvas canvas(&bitmap);
    TqzTurtle turtle(TestWords());
    turtle.SetCanvas(&canvas);
    RunResult r = turtle.RunScript(c.text);
    EXPECT_EQ(r.Outcome, c.outcome);
    EXPECT_EQ(StackOf(turtle), c.stack);
    if (c.stopPos >= 0) {
      EXPECT_EQ(r.StopPos, c.stopPos);
    }
    EXPECT_EQ(Record().integers, c.went);
  }
}

class TurtleTest : public ::testing::Test {
 protected:
  TurtleTest() : canvas_(&bitmap_) {
    turtle_.SetCanvas(&canvas_);
    Record() = {};
  }
  RunResult Run(const std::string& text, const CancelCheck& cancel = {}) {
    return turtle_.RunScript(text, cancel);
  }

  gdi::Bitmap bitmap_{16, 16, 24, gdi::RGB(255, 255, 255)};
  DcCanvas canvas_;
  TqzTurtle turtle_{TestWords()};
};

}  // namespace kolvi::script::testing
