// The run: preparing the text, executing word after word, the word
// matching rules and procedure calls.
#include "script/turtle.h"

#include <new>

namespace kolvi::script {

namespace {
// Units of work (words) between two looks at the cancel check.
constexpr unsigned kCancelEvery = 4096;
// Places are 32-bit integers and the reader keeps a few bytes per place.
constexpr std::size_t kMaxScriptLength = std::size_t(1) << 28;
}  // namespace

RunResult TqzTurtle::RunScript(std::string_view text, const CancelCheck& cancel) {
  if (!FCanvas) return {"#Error: Canvas not assigned", 0};
  if (text.size() > kMaxScriptLength) return {"script too large", 0};
  try {
    return Run(text, cancel);
  } catch (const std::bad_alloc&) {
    outcome_.clear();
    cancel_ = nullptr;
    Variables.Clear();
    wordsRead_.clear();
    memo_.reset();
    return {"out of memory", ScriptPos};
  }
}

RunResult TqzTurtle::Run(std::string_view text, const CancelCheck& cancel) {
  Prepare(text);
  BlockStack.Clear();
  if (ScriptLen <= 0) return {"empty script", 0};
  Variables.Clear();
  outcome_.clear();
  cancel_ = &cancel;
  workLeft_ = kCancelEvery;
  const Word* w = NextWord();
  while (w) {
    bool ok;
    if (w->keyword) [[likely]] {
      current_ = w;
      ok = w->keyword(*this);
    } else {
      ok = ExecuteWord(*w);
    }
    if (!ok || Stopped()) [[unlikely]]
      break;
    // Where the run goes on after a word is most often where it went on
    // the time before: the word found there is then known without looking
    // at the place, and the next word need not wait for this one's place.
    const int pos = ScriptPos;
    if (pos == w->nextPos) [[likely]] {
      w = w->nextWord;
      ScriptPos = w->end;
    } else {
      const Word* from = w;
      w = NextWord();
      if (w) {
        from->nextPos = pos;
        from->nextWord = w;
      }
    }
  }
  if (!w) outcome_ = "ready";
  RunResult r{std::move(outcome_), ScriptPos};
  outcome_.clear();
  cancel_ = nullptr;
  Variables.Clear();
  return r;
}

bool TqzTurtle::Poll() {
  workLeft_ = kCancelEvery;
  if (!cancel_ || !*cancel_ || !(*cancel_)()) return false;
  outcome_ = "stopped";
  return true;
}

// A word that is no keyword.
bool TqzTurtle::ExecuteWord(const Word& w) {
  if (w.isInteger) return Push(w.integer);
  if (w.isColor) return Push(w.color);
  int v = FindVariable(w);
  if (v >= 0) return Push(Variables.Value(v));
  return CallProcedure(w);
}

// A word that matches nothing calls the procedure whose name is the first
// place of the word's characters anywhere in the text.
bool TqzTurtle::CallProcedure(const Word& w) {
  if (w.target == 0) {
    int at = FirstOccurrence(w.text);
    if (at == 0) return false;  // stopped
    w.target = at == w.start ? -1 : at + int(w.text.size());
  }
  if (w.target < 0) return Fail("symbol " + QuotedWord(w.text) + " is not defined");
  if (!PushBlock(ScriptPos)) return false;
  ScriptPos = w.target;
  return true;
}

bool TqzTurtle::Fail(std::string message) {
  outcome_ = std::move(message);
  return false;
}

void TqzTurtle::FailWith(const char* message) { outcome_ = message; }

bool TqzTurtle::Fail(const char* message) {
  outcome_ = message;
  return false;
}

void TqzTurtle::DoRepaintRequest() {
  if (OnRepaintRequest) OnRepaintRequest(*this);
}

void TqzTurtle::DoRequestBackGround() {
  if (OnRequestBackGround) OnRequestBackGround(*this, BackgroundName);
}

void TqzTurtle::DoRequestFilter() {
  if (OnRequestFilter) OnRequestFilter(*this, FilterName);
}

bool TqzTurtle::DoRequestImageSize() {
  if (!OnRequestImageSize) return false;
  OnRequestImageSize(*this, ImageRect);
  return true;
}

}  // namespace kolvi::script
