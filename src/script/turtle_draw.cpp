/*
 * Turns turtle moves into lines on the canvas. Step works out the end point from the heading and
 * hands it to MoveOrDrawTo, which goes through DrawLine only when the pen is down. A drawn line
 * first has the canvas made ready, then reports the box it touched.
 */
#include "script/turtle_draw.h"

#include <algorithm>
#include <cmath>

#include "gdi/draw.h"
#include "script/word_args.h"

namespace kolvi::script {

namespace {
int Clamp(long long v) { return int(std::clamp<long long>(v, INT32_MIN, INT32_MAX)); }
constexpr long double kPi = 3.1415926535897932385L;
// A figure counts as this many words before the cancel check.
constexpr unsigned kFigureWork = 512;
}  // namespace

TurtleCanvas& ReadyCanvas(TqzTurtle& t) {
  t.AddWork(kFigureWork);
  TurtleCanvas& c = *t.Canvas();
  c.BeforeDraw();
  return c;
}

gdi::Rect BoxAround(gdi::Point a, gdi::Point b, int pad) {
  long long p = std::max(pad, 0);
  // Points at x 10 and 4 with pad 2 give left 2 and right 13, one past the last padded column.
  return gdi::Rect{Clamp(std::min<long long>(a.x, b.x) - p), Clamp(std::min<long long>(a.y, b.y) - p),
                   Clamp(std::max<long long>(a.x, b.x) + p + 1), Clamp(std::max<long long>(a.y, b.y) + p + 1)};
}

void DrawLine(TqzTurtle& t, gdi::Point from, gdi::Point to) {
  TurtleCanvas& c = ReadyCanvas(t);
  gdi::MoveTo(c.Dc(), from.x, from.y);
  gdi::LineTo(c.Dc(), to.x, to.y);
  c.Changed(BoxAround(from, to, c.Dc().pen.width));
}

void MoveOrDrawTo(TqzTurtle& t, gdi::Point p) {
  if (t.FPenDown) {
    DrawLine(t, t.FPosition, p);
  } else {
    gdi::MoveTo(t.Canvas()->Dc(), p.x, p.y);
  }
  t.FPosition = p;
}

bool Step(TqzTurtle& t, std::int32_t s) {
  long double a = (long double)t.FAngle * 2 * kPi / 360;
  std::int32_t x = 0, y = 0;
  // Both coordinates are rounded before anything moves, so a failure leaves the turtle in place.
  // Subtracting the sine makes 90 degrees point up: 10 steps from (0, 0) end at (0, -10).
  if (!RoundReal(t, t.FPosition.x + std::cos(a) * s, x) || !RoundReal(t, t.FPosition.y - std::sin(a) * s, y))
    return false;
  MoveOrDrawTo(t, gdi::Point{x, y});
  return true;
}

}  // namespace kolvi::script
