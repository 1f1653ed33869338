// Turtle motion that draws: steps, lines, the mark, the canvas edges, and
// the figures walked by the turtle (diamond, polygon, star).
#include "gdi/draw.h"
#include "script/turtle_draw.h"
#include "script/word_args.h"
#include "script/wrap.h"

namespace kolvi::script {

namespace {

using Int = std::int32_t;

bool Go(TqzTurtle& t) {
  Int s = 0;
  return ReadIntegers(t, "invalid integer in go", s) && Step(t, s);
}

// Draws whatever the pen state is.
bool LineTo(TqzTurtle& t) {
  Int dx = 0, dy = 0;
  if (!ReadIntegers(t, "invalid integer in lineto", dx, dy)) return false;
  gdi::Point to{WrapAdd(t.FPosition.x, dx), WrapAdd(t.FPosition.y, dy)};
  DrawLine(t, t.FPosition, to);
  t.FPosition = to;
  return true;
}

bool GoMark(TqzTurtle& t) {
  MoveOrDrawTo(t, t.FMark);
  return true;
}

// The edge words go to a place on the rectangle the host reports.
template <gdi::Point (*Target)(const TqzTurtle&)>
bool GoEdge(TqzTurtle& t) {
  if (!t.DoRequestImageSize()) return t.Fail("error in " + std::string(t.Current().text));
  MoveOrDrawTo(t, Target(t));
  return true;
}

gdi::Point Left(const TqzTurtle& t) { return {t.ImageRect.left, t.FPosition.y}; }
gdi::Point Top(const TqzTurtle& t) { return {t.FPosition.x, t.ImageRect.top}; }
gdi::Point Right(const TqzTurtle& t) { return {t.ImageRect.right, t.FPosition.y}; }
gdi::Point Bottom(const TqzTurtle& t) { return {t.FPosition.x, t.ImageRect.bottom}; }
// Half the extent: the centre when the rectangle starts at (0, 0).
gdi::Point Center(const TqzTurtle& t) {
  const gdi::Rect& r = t.ImageRect;
  return {WrapSub(r.right, r.left) / 2, WrapSub(r.bottom, r.top) / 2};
}

// Puts the pen down for a figure and back as it was, also when the
// figure stops on an error.
class PenDownWhile {
 public:
  explicit PenDownWhile(TqzTurtle& t) : t_(t), down_(t.FPenDown) { t.FPenDown = true; }
  ~PenDownWhile() { t_.FPenDown = down_; }
  PenDownWhile(const PenDownWhile&) = delete;
  PenDownWhile& operator=(const PenDownWhile&) = delete;

 private:
  TqzTurtle& t_;
  bool down_;
};

// A square on its corner, drawn even with the pen up; the heading ends
// 360 lower (the same direction).
bool Diamond(TqzTurtle& t) {
  Int s = 0;
  if (!ReadIntegers(t, "invalid integer in diamond", s)) return false;
  PenDownWhile pen(t);
  t.FAngle += 45;
  for (int i = 0; i < 4; ++i) {
    if (!Step(t, s)) return false;
    t.FAngle -= 90;
  }
  t.FAngle -= 45;
  return true;
}

// n - 1 steps with a turn after each, then a line back to the start; the
// turtle ends as it began.
bool Walk(TqzTurtle& t, Int n, Int s, double turn) {
  const double angle = t.FAngle;
  const gdi::Point start = t.FPosition;
  PenDownWhile pen(t);
  bool ok = true;
  for (Int i = 1; ok && i < n; ++i) {
    ok = Step(t, s) && !t.Stopped();
    t.FAngle += turn;
  }
  if (ok) {
    TurtleCanvas& c = ReadyCanvas(t);
    gdi::Point from = c.Dc().pos;
    gdi::LineTo(c.Dc(), start.x, start.y);
    c.Changed(BoxAround(from, start, c.Dc().pen.width));
  }
  t.FAngle = angle;
  t.FPosition = start;
  return ok;
}

bool Polygon(TqzTurtle& t) {
  Int n = 0, s = 0;
  if (!ReadIntegers(t, "invalid integer in polygon", n, s)) return false;
  if (n == 0 || s == 0) return t.Fail("0 not allowed in polygon");
  if (n < 3) return t.Fail("need minimum of 3 sides in polygon");
  return Walk(t, n, s, 360.0 / n);
}

bool Star(TqzTurtle& t) {
  Int n = 0, s = 0;
  if (!ReadIntegers(t, "invalid integer in star", n, s)) return false;
  if (n == 0 || s == 0) return t.Fail("0 not allowed in star");
  if (n < 3) return t.Fail("need minimum of 3 sides in star");
  if (n > 12) return t.Fail("maximum 12 sides exceeded in star");
  int k = n == 5 ? 2 : n == 7 ? 3 : n == 9 ? 4 : n == 11 ? 5 : 1;
  return Walk(t, n, s, k * 360.0 / n);
}

}  // namespace

void AddMotionWords(WordTable& t) {
  t.Add("go", Go);
  t.Add("lineto", LineTo);
  t.Add("gomark", GoMark);
  t.Add("goleft", GoEdge<Left>);
  t.Add("gotop", GoEdge<Top>);
  t.Add("goright", GoEdge<Right>);
  t.Add("gobottom", GoEdge<Bottom>);
  t.Add("gocenter", GoEdge<Center>);
  t.Add("diamond", Diamond);
  t.Add("polygon", Polygon);
  t.Add("star", Star);
}

}  // namespace kolvi::script
