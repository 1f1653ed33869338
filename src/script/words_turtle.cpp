// Turtle state words that draw nothing: position, heading, pen up and
// down, the mark and the mark angle.
#include "script/word_args.h"
#include "script/wrap.h"

namespace kolvi::script {

namespace {

using Int = std::int32_t;

bool Pos(TqzTurtle& t) {
  Int x = 0, y = 0;
  if (!ReadIntegers(t, "invalid integer in pos", x, y)) return false;
  t.FPosition = gdi::Point{x, y};
  return true;
}

bool Move(TqzTurtle& t) {
  Int dx = 0, dy = 0;
  if (!ReadIntegers(t, "invalid integer in move", dx, dy)) return false;
  t.FPosition = gdi::Point{WrapAdd(t.FPosition.x, dx), WrapAdd(t.FPosition.y, dy)};
  return true;
}

// "turn" and "left" turn counter-clockwise, "right" clockwise.
template <int Sign>
bool Turn(TqzTurtle& t, const char* message) {
  Int n = 0;
  if (!ReadIntegers(t, message, n)) return false;
  t.FAngle += Sign * double(n);
  return true;
}
bool TurnWord(TqzTurtle& t) { return Turn<1>(t, "invalid integer in turn"); }
bool Left(TqzTurtle& t) { return Turn<1>(t, "invalid integer in left"); }
bool Right(TqzTurtle& t) { return Turn<-1>(t, "invalid integer in right"); }

bool Angle(TqzTurtle& t) {
  Int n = 0;
  if (!ReadIntegers(t, "invalid integer in angle", n)) return false;
  t.FAngle = n;
  return true;
}

bool Down(TqzTurtle& t) {
  t.FPenDown = true;
  return true;
}

bool Up(TqzTurtle& t) {
  t.FPenDown = false;
  return true;
}

bool Mark(TqzTurtle& t) {
  t.FMark = t.FPosition;
  return true;
}

bool MarkAngle(TqzTurtle& t) { return RoundReal(t, t.FAngle, t.MarkAngle); }

bool GoMarkAngle(TqzTurtle& t) {
  t.FAngle = t.MarkAngle;
  return true;
}

// Resets the turtle and part of the canvas; pen width and mode, brush
// style (a clear brush stays clear), font, stacks, variables and the mark
// angle stay.
bool Default(TqzTurtle& t) {
  t.FPosition = {};
  t.FAngle = 0;
  t.FPenDown = false;
  TurtleCanvas& c = *t.Canvas();
  c.Dc().pen.color = 0;
  c.Dc().brush.color = gdi::RGB(255, 255, 255);
  c.SetCopyMode(gdi::SRCCOPY);
  t.FMark = {};
  t.FArea = {};
  return true;
}

}  // namespace

void AddTurtleWords(WordTable& t) {
  t.Add("pos", Pos);
  t.Add("move", Move);
  t.Add("turn", TurnWord);
  t.Add("left", Left);
  t.Add("right", Right);
  t.Add("angle", Angle);
  t.Add("down", Down);
  t.Add("up", Up);
  t.Add("mark", Mark);
  t.Add("markangle", MarkAngle);
  t.Add("gomarkangle", GoMarkAngle);
  t.Add("default", Default);
}

}  // namespace kolvi::script
