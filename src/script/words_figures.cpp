// Figures at the turtle's place, the curve, the flood fill and the copy
// area.
#include <algorithm>

#include "gdi/blit.h"
#include "gdi/draw.h"
#include "script/turtle_draw.h"
#include "script/word_args.h"
#include "script/wrap.h"

namespace kolvi::script {

namespace {

using Int = std::int32_t;

gdi::Point Offset(const TqzTurtle& t, Int dx, Int dy) {
  return {WrapAdd(t.FPosition.x, dx), WrapAdd(t.FPosition.y, dy)};
}

// A figure in the box from the turtle to (width, height) away from it.
template <void (*Figure)(gdi::DC&, int, int, int, int)>
bool BoxFigure(TqzTurtle& t, const char* error) {
  Int w = 0, h = 0;
  if (!ReadIntegers(t, error, w, h)) return false;
  gdi::Point p = t.FPosition, q = Offset(t, w, h);
  TurtleCanvas& c = ReadyCanvas(t);
  Figure(c.Dc(), p.x, p.y, q.x, q.y);
  c.Changed(BoxAround(p, q, c.Dc().pen.width));
  return true;
}

bool Rectangle(TqzTurtle& t) { return BoxFigure<gdi::Rectangle>(t, "invalid integer in rectangle"); }
bool Ellipse(TqzTurtle& t) { return BoxFigure<gdi::Ellipse>(t, "invalid integer in ellipse"); }

bool RoundRect(TqzTurtle& t) {
  Int w = 0, h = 0, rw = 0, rh = 0;
  if (!ReadIntegers(t, "invalid integer in roundrect", w, h, rw, rh)) return false;
  gdi::Point p = t.FPosition, q = Offset(t, w, h);
  TurtleCanvas& c = ReadyCanvas(t);
  gdi::RoundRect(c.Dc(), p.x, p.y, q.x, q.y, rw, rh);
  c.Changed(BoxAround(p, q, c.Dc().pen.width));
  return true;
}

// A cubic Bezier curve from the turtle, drawn whatever the pen state; the
// turtle ends at its end point.
bool Curve(TqzTurtle& t) {
  Int d[6] = {};
  if (!ReadIntegers(t, "invalid parameter in curve", d[0], d[1], d[2], d[3], d[4], d[5])) return false;
  const gdi::Point pts[4] = {t.FPosition, Offset(t, d[0], d[1]), Offset(t, d[2], d[3]), Offset(t, d[4], d[5])};
  TurtleCanvas& c = ReadyCanvas(t);
  gdi::PolyBezier(c.Dc(), pts, 4);
  gdi::Rect box = BoxAround(pts[0], pts[1], c.Dc().pen.width);
  for (const gdi::Point& p : pts) {
    gdi::Rect r = BoxAround(p, p, c.Dc().pen.width);
    box = gdi::Rect{std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
                    std::max(box.bottom, r.bottom)};
  }
  c.Changed(box);
  t.FPosition = pts[3];
  return true;
}

// Fills the area of the colour found at the point.
bool Flood(TqzTurtle& t) {
  Int dx = 0, dy = 0;
  if (!ReadIntegers(t, "invalid integer in flood", dx, dy)) return false;
  gdi::Point p = Offset(t, dx, dy);
  TurtleCanvas& c = ReadyCanvas(t);
  gdi::Color at = gdi::GetPixel(c.Dc(), p.x, p.y);
  if (at == gdi::kInvalidColor) return true;
  if (gdi::ExtFloodFill(c.Dc(), p.x, p.y, at, gdi::FloodFillType::Surface) && c.Dc().Target()) {
    const gdi::Bitmap& b = *c.Dc().Target();
    c.Changed(gdi::Rect{0, 0, b.Width(), b.Height()});
  }
  return true;
}

bool Area(TqzTurtle& t) {
  Int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!ReadIntegers(t, "invalid integer in area", x1, y1, x2, y2)) return false;
  t.FArea = gdi::Rect{x1, y1, x2, y2};
  return true;
}

// The pixels of the area onto the same canvas at the turtle's place,
// through the canvas copy mode.
bool Copy(TqzTurtle& t) {
  TurtleCanvas& c = ReadyCanvas(t);
  const gdi::Bitmap* source = c.Dc().Target();
  if (!source) return true;
  const gdi::Rect& a = t.FArea;
  Int w = WrapSub(a.right, a.left), h = WrapSub(a.bottom, a.top);
  gdi::StretchBlt(c.Dc(), t.FPosition.x, t.FPosition.y, w, h, *source, a.left, a.top, w, h, c.CopyMode());
  c.Changed(BoxAround(t.FPosition, Offset(t, w, h), 0));
  return true;
}

}  // namespace

void AddFigureWords(WordTable& t) {
  t.Add("rectangle", Rectangle);
  t.Add("ellipse", Ellipse);
  t.Add("roundrect", RoundRect);
  t.Add("curve", Curve);
  t.Add("flood", Flood);
  t.Add("area", Area);
  t.Add("copy", Copy);
}

}  // namespace kolvi::script
