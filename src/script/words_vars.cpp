// The variable words: each pops its value first (where it pops), then
// reads the variable's name.
#include "script/turtle.h"
#include "script/wrap.h"

namespace kolvi::script {

namespace {

using Int = std::int32_t;

const TqzTurtle::Word* NextName(TqzTurtle& t) {
  const TqzTurtle::Word* w = t.NextWord();
  if (!w) t.Fail("token expected");
  return w;
}

// Changes an existing variable by v.
template <Int (*F)(Int, Int)>
bool Change(TqzTurtle& t, Int v) {
  const TqzTurtle::Word* w = NextName(t);
  if (!w) return false;
  int i = t.FindVariable(*w);
  if (i < 0) return t.Fail(QuotedWord(w->text) + " does not exist");
  Int& value = t.Variables.Value(i);
  value = F(value, v);
  return true;
}

template <Int (*F)(Int, Int)>
bool PopAndChange(TqzTurtle& t) {
  Int v;
  return t.Pop(v) && Change<F>(t, v);
}

// The names are the language's own: "insub" divides and "indiv" subtracts.
constexpr Int Add(Int a, Int b) { return WrapAdd(a, b); }
constexpr Int Sub(Int a, Int b) { return WrapSub(a, b); }
constexpr Int Mul(Int a, Int b) { return WrapMul(a, b); }
constexpr Int Div(Int a, Int b) { return WrapDiv(a, b); }

bool In(TqzTurtle& t) {
  Int v;
  if (!t.Pop(v)) return false;
  const TqzTurtle::Word* w = NextName(t);
  if (!w) return false;
  int i = t.FindVariable(*w);
  if (i < 0) i = w->variable = t.Variables.FindOrAdd(w->text);
  t.Variables.Value(i) = v;
  return true;
}

bool InSub(TqzTurtle& t) {
  Int v;
  if (!t.Pop(v)) return false;
  if (v == 0) return t.Fail("division by zero not allowed in in-");
  return Change<Div>(t, v);
}

bool InInc(TqzTurtle& t) { return Change<Add>(t, 1); }
bool InDec(TqzTurtle& t) { return Change<Sub>(t, 1); }

}  // namespace

void AddVariableWords(WordTable& t) {
  t.Add("in", In);
  t.Add("inadd", PopAndChange<Add>);
  t.Add("insub", InSub);
  t.Add("inmul", PopAndChange<Mul>);
  t.Add("indiv", PopAndChange<Sub>);
  t.Add("ininc", InInc);
  t.Add("indec", InDec);
}

}  // namespace kolvi::script
