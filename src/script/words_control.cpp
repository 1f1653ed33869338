// Comments, procedure blocks, counted loops and the condition.
#include <cstring>

#include "script/turtle.h"

namespace kolvi::script {

namespace {

// Skips to just past the next `close` character after the word.
bool SkipPast(TqzTurtle& t, char close, const char* missing) {
  // The target is kept in the word, so a block or comment met again in a loop is searched once; -1
  // remembers a miss.
  const TqzTurtle::Word& w = t.Current();
  if (w.target == 0) {
    const char* base = t.ScriptText.data();
    const void* hit = w.end > t.ScriptLen
                          ? nullptr
                          : std::memchr(base + w.end - 1, close, std::size_t(t.ScriptLen - w.end + 1));
    // The offset is 0-based: one is added for the 1-based place, one to step past the closer. In
    // "{ a }" the offset 4 gives 6. The first closer counts, so nesting is not recognised.
    w.target = hit ? int(static_cast<const char*>(hit) - base) + 2 : -1;
  }
  if (w.target < 0) {
    t.ScriptPos = t.ScriptLen + 1;
    return t.Fail(missing);
  }
  t.ScriptPos = w.target;
  return true;
}

bool Comment(TqzTurtle& t) { return SkipPast(t, '}', "missing } after comment"); }
bool Block(TqzTurtle& t) { return SkipPast(t, ']', "missing ] after block"); }

// Takes the top entry as the return position, so a loop opened inside a procedure must have
// finished before its "]".
bool Return(TqzTurtle& t) {
  std::int32_t pos;
  return t.PopBlock(pos) && t.JumpTo(pos);
}

bool Do(TqzTurtle& t) {
  std::int32_t n;
  if (!t.NextInteger(n)) return t.Fail("number expected in do");
  if (n < 1) n = 1;  // a count of 0 or less runs the body once
  return t.PushBlock(t.ScriptPos) && t.PushBlock(n);
}

// Pops in the reverse order of Do, count before position. After "do 3" the count goes 2, 1, 0,
// giving three passes; at 0 both entries stay popped.
bool Loop(TqzTurtle& t) {
  std::int32_t count, pos;
  if (!t.PopBlock(count) || !t.PopBlock(pos)) return false;
  count = std::int32_t(std::uint32_t(count) - 1u);
  if (count == 0) return true;
  return t.PushBlock(pos) && t.PushBlock(count) && t.JumpTo(pos);
}

bool LoopCount(TqzTurtle& t) {
  std::int32_t count;
  if (!t.BlockStack.Top(count)) return t.Fail("stack underflow in =loop");
  return t.Push(count);
}

// Governs a single word: on zero it is read and dropped unexecuted.
bool If(TqzTurtle& t) {
  std::int32_t v;
  if (!t.Pop(v)) return false;
  if (v != 0) return true;
  return t.NextWord() || t.Fail("symbol expected after if");
}

}  // namespace

void AddControlWords(WordTable& t) {
  t.Add("{", Comment);
  t.Add("[", Block);
  t.Add("]", Return);
  t.Add("do", Do);
  t.Add("loop", Loop);
  t.Add("=loop", LoopCount);
  t.Add("if", If);
}

}  // namespace kolvi::script
