// Arithmetic and logic on the value stack.  b is the top value, a the one
// beneath it; b is popped first.
#include <cmath>

#include "gdi/pixel.h"
#include "script/turtle.h"
#include "script/wrap.h"

namespace kolvi::script {

namespace {

using Int = std::int32_t;

// The operation is a template argument, so each instance is a plain function that fits WordFn.
// Popping b first keeps the written order: "7 2 -" pops 2, then 7, and pushes 5. With a single
// value on the stack, b is already gone when the second pop ends the run.
template <Int (*F)(Int, Int)>
bool Binary(TqzTurtle& t) {
  Int a, b;
  return t.Pop(b) && t.Pop(a) && t.Push(F(a, b));
}

template <Int (*F)(Int)>
bool Unary(TqzTurtle& t) {
  Int a = 0;
  return t.Pop(a) && t.Push(F(a));
}

constexpr Int Add(Int a, Int b) { return WrapAdd(a, b); }
constexpr Int Sub(Int a, Int b) { return WrapSub(a, b); }
constexpr Int Mul(Int a, Int b) { return WrapMul(a, b); }
constexpr Int Max(Int a, Int b) { return a > b ? a : b; }
constexpr Int Min(Int a, Int b) { return a < b ? a : b; }
// Comparisons push 1 or 0, with a on the left: "3 5 .lt" gives 1.
constexpr Int Gt(Int a, Int b) { return a > b; }
constexpr Int Ge(Int a, Int b) { return a >= b; }
constexpr Int Lt(Int a, Int b) { return a < b; }
constexpr Int Le(Int a, Int b) { return a <= b; }
constexpr Int Eq(Int a, Int b) { return a == b; }
constexpr Int Ne(Int a, Int b) { return a != b; }
// Logical, not bitwise: 2 and 1 give 1 although they share no bit.
constexpr Int And(Int a, Int b) { return a != 0 && b != 0; }
constexpr Int Or(Int a, Int b) { return a != 0 || b != 0; }

// The names are the language's own: "neg" gives the absolute value and
// "abs" the negation.
constexpr Int Neg(Int a) { return WrapAbs(a); }
constexpr Int Abs(Int a) { return WrapNeg(a); }
constexpr Int Inc(Int a) { return WrapAdd(a, 1); }
constexpr Int Dec(Int a) { return WrapSub(a, 1); }
constexpr Int Sqr(Int a) { return WrapMul(a, a); }
constexpr Int Not(Int a) { return a == 0; }

// Kept apart from Binary because the divisor must be tested before dividing; by then both operands
// are popped.
bool Divide(TqzTurtle& t) {
  Int a, b;
  if (!t.Pop(b) || !t.Pop(a)) return false;
  if (b == 0) return t.Fail("division by zero");
  return t.Push(WrapDiv(a, b));
}

// Zero and negative operands end the run, each with its own message, so only values from 1 up
// reach the root.
bool SquareRoot(TqzTurtle& t) {
  Int a = 0;
  if (!t.Pop(a)) return false;
  if (a == 0) return t.Fail("can not take sqrt of 0");
  if (a < 0) return t.Fail("floating point error in sqrt");
  return t.Push(gdi::Round(std::sqrt(double(a))));
}

// Pushing b before a leaves the older value on top: "1 2 swap" ends with 1 on top.
bool Swap(TqzTurtle& t) {
  Int a, b;
  return t.Pop(b) && t.Pop(a) && t.Push(b) && t.Push(a);
}

// Needs one free slot: with 255 values the first push refills the popped one and the second fails
// as an overflow.
bool Dup(TqzTurtle& t) {
  Int a = 0;
  return t.Pop(a) && t.Push(a) && t.Push(a);
}

bool Drop(TqzTurtle& t) {
  Int a = 0;
  return t.Pop(a);
}

}  // namespace

void AddArithmeticWords(WordTable& t) {
  t.Add("+", Binary<Add>);
  t.Add("-", Binary<Sub>);
  t.Add("*", Binary<Mul>);
  t.Add("/", Divide);
  t.Add("neg", Unary<Neg>);
  t.Add("abs", Unary<Abs>);
  t.Add("inc", Unary<Inc>);
  t.Add("dec", Unary<Dec>);
  t.Add("sqr", Unary<Sqr>);
  t.Add("sqrt", SquareRoot);
  t.Add("max", Binary<Max>);
  t.Add("min", Binary<Min>);
  t.Add("swap", Swap);
  t.Add("dup", Dup);
  t.Add("drop", Drop);
  t.Add(".gt", Binary<Gt>);
  t.Add(".ge", Binary<Ge>);
  t.Add(".lt", Binary<Lt>);
  t.Add(".le", Binary<Le>);
  t.Add(".eq", Binary<Eq>);
  t.Add(".ne", Binary<Ne>);
  t.Add(".not", Unary<Not>);
  t.Add(".and", Binary<And>);
  t.Add(".or", Binary<Or>);
}

}  // namespace kolvi::script
