// The turtle script interpreter: reads a script word by word and executes
// each word at once, with two integer stacks, named integer variables and
// the turtle state that the drawing words move.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gdi/geometry.h"
#include "script/canvas.h"
#include "script/stack.h"
#include "script/variables.h"
#include "script/word_table.h"

namespace kolvi::script {

struct RunResult {
  std::string Outcome;  // "ready", an error message, "stopped", ...
  int StopPos = 0;      // 1-based index of the next unread character; 0 when nothing ran
};

// Polled every few thousand words; true stops the run with "stopped".
using CancelCheck = std::function<bool()>;

class TqzTurtle {
 public:
  // A word as the reader met it at one place of the text.  The reader keeps
  // one per place, with what the matching rules found out about it; the
  // text does not change during a run, so what is kept stays true.
  struct Word {
    int end = 0;                // ScriptPos after the word
    WordFn keyword = nullptr;
    bool isInteger = false;
    bool isColor = false;
    std::int32_t integer = 0;
    std::int32_t color = 0;
    // What later readings of this word found out.
    mutable int variable = -1;      // index once found
    mutable int variableMiss = -1;  // variable count when last not found
    mutable int target = 0;         // where a skip or call goes on; 0: not yet searched
    mutable int nextPos = 0;        // where the run last went on after this word (0: not yet)
    mutable const Word* nextWord = nullptr;  // the word read from nextPos
    int start = 0;                  // first character, 1-based
    std::string_view text;
  };

  explicit TqzTurtle(const WordTable& words = LanguageWords()) : words_(words) {}
  virtual ~TqzTurtle() = default;
  TqzTurtle(const TqzTurtle&) = delete;
  TqzTurtle& operator=(const TqzTurtle&) = delete;

  void SetCanvas(TurtleCanvas* canvas) { FCanvas = canvas; }
  TurtleCanvas* Canvas() const { return FCanvas; }

  // Runs the text to its end, to the first error or until cancel says so.
  // A text past 256 MB is refused ("script too large").
  RunResult RunScript(std::string_view text, const CancelCheck& cancel = {});

  // Events, raised synchronously from inside a run.
  std::function<void(TqzTurtle&)> OnRepaintRequest;
  std::function<void(TqzTurtle&, const std::string& background)> OnRequestBackGround;
  std::function<void(TqzTurtle&, const std::string& filter)> OnRequestFilter;
  std::function<void(TqzTurtle&, gdi::Rect& rect)> OnRequestImageSize;

  virtual void DoRepaintRequest();
  virtual void DoRequestBackGround();
  virtual void DoRequestFilter();
  // False when no image-size handler is assigned; otherwise fills ImageRect.
  virtual bool DoRequestImageSize();

  // Turtle state: kept from run to run until the word "default".
  gdi::Point FPosition;
  double FAngle = 0;  // degrees, 0 = +x, 90 = up; never normalised
  bool FPenDown = false;
  gdi::Point FMark;
  gdi::Rect FArea;

  // The value stack: never cleared, values left by one run meet the next.
  IntStack NumberStack;
  // Loop counts, loop starts and return positions; emptied at each run.
  IntStack BlockStack;
  VariableList Variables;
  std::string BackgroundName;
  std::string FilterName;
  std::int32_t MarkAngle = 0;
  gdi::Rect ImageRect;

  // --- For the words -------------------------------------------------
  // The readers start at ScriptPos and leave it after what they consumed.
  const Word* NextWord() {
    const Word* w = memo_.get()[ScriptPos];
    // Null: the place is not read yet; NoWordLeft(): only spaces follow.
    if (reinterpret_cast<std::uintptr_t>(w) <= 1) [[unlikely]]
      return ReadNextWord();
    ScriptPos = w->end;
    return w;
  }
  bool NextText(std::string& text);
  bool NextInteger(std::int32_t& value);
  bool NextColor(std::int32_t& value);

  // Stack helpers that set the language's own messages.
  bool Push(std::int32_t v) {  // "number stack overflow"
    if (NumberStack.Push(v)) [[likely]]
      return true;
    FailWith("number stack overflow");
    return false;
  }
  bool Pop(std::int32_t& v) {  // "number stack underflow"
    if (NumberStack.Pop(v)) [[likely]]
      return true;
    FailWith("number stack underflow");
    return false;
  }
  bool PushBlock(std::int32_t v) {  // "stack overflow"
    if (BlockStack.Push(v)) [[likely]]
      return true;
    FailWith("stack overflow");
    return false;
  }
  bool PopBlock(std::int32_t& v) {  // "stack underflow"
    if (BlockStack.Pop(v)) [[likely]]
      return true;
    FailWith("stack underflow");
    return false;
  }
  // Continues reading at pos; a place outside the text ends the run.
  bool JumpTo(std::int32_t pos) {
    if (pos < 1 || pos > ScriptLen + 1) [[unlikely]] {
      FailWith("invalid jump");
      return false;
    }
    ScriptPos = pos;
    return true;
  }
  // Ends the run with the message; returns false for the word to return.
  [[gnu::cold]] bool Fail(std::string message);
  [[gnu::cold]] bool Fail(const char* message);
  // True (the outcome set to "stopped") when the run's cancel check says
  // stop.  The check is looked at once every few thousand units of work: a
  // word is one unit, a word that draws adds more (AddWork), and words that
  // repeat a step many times call this between steps.
  bool Stopped() {
    if (--workLeft_ > 0) [[likely]]
      return false;
    return Poll();
  }
  void AddWork(unsigned units) { workLeft_ -= units; }

  // The keyword being executed.
  const Word& Current() const { return *current_; }
  // The variable a word names, or -1.
  int FindVariable(const Word& w) {
    if (w.variable >= 0) return w.variable;
    if (w.variableMiss == Variables.Count()) return -1;
    return LookUpVariable(w);
  }
  // The first place of a word's characters in the text, 1-based; -1 when
  // there is none; 0 when the cancel check stopped the search (the outcome
  // is then "stopped").  Linear in the text and the word.
  int FirstOccurrence(std::string_view chars);

  int ScriptPos = 1;
  int ScriptLen = 0;
  // The prepared text; Char(i) is character i, 1-based.
  std::string ScriptText;
  char Char(int i) const { return ScriptText[std::size_t(i - 1)]; }

 private:
  // The memo of a place from which only spaces follow.
  static const Word* NoWordLeft() { return reinterpret_cast<const Word*>(std::uintptr_t(1)); }
  struct FreeMemo {
    void operator()(const Word** p) const;
  };

  RunResult Run(std::string_view text, const CancelCheck& cancel);
  bool ExecuteWord(const Word& w);
  bool CallProcedure(const Word& w);
  void Prepare(std::string_view text);
  const Word* ReadNextWord();
  int LookUpVariable(const Word& w);
  bool Poll();
  [[gnu::cold]] void FailWith(const char* message);

  const WordTable& words_;
  TurtleCanvas* FCanvas = nullptr;
  std::string outcome_;
  const Word* current_ = nullptr;
  const CancelCheck* cancel_ = nullptr;
  std::int64_t workLeft_ = 0;  // units of work before the next look at the cancel check

  // Place (ScriptPos) -> the word read from there.  Zeroed pages from the
  // system: only the pages of places that are read take memory.
  std::unique_ptr<const Word*[], FreeMemo> memo_;
  std::deque<Word> wordsRead_;  // a deque: words handed out stay where they are
  std::unordered_map<std::string_view, int> firstPlace_;
};

// Replaces tabs and line breaks by spaces of the same length.
std::string PrepareScript(std::string_view text);

// A word as an error message quotes it: at most its first 64 characters,
// then "…"; control characters and bytes that are no UTF-8 character
// written as \xHH (\u00HH for the C1 controls), so that a binary file or a
// huge word can neither flood nor drive a terminal.
[[gnu::cold]] std::string QuotedWord(std::string_view word);

}  // namespace kolvi::script
