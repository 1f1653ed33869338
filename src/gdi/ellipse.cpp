// Elliptic figures: Ellipse, RoundRect, and the Arc, Chord and Pie cut
// from an ellipse by two rays from its centre.  The shape is the elliptic
// (or round-rectangle) area of the box; a one-pixel pen draws the pixels
// at its edge, a wider pen a ring of its width around the same edge, and
// the brush fills what the pen leaves inside.
#include <algorithm>
#include <cmath>

#include "gdi/draw.h"
#include "gdi/figure.h"
#include "gdi/stroke.h"

namespace gdi {
namespace {

using figure::Spans;

enum class Cut { None, Arc, Chord, Pie };

// The area of the box's figure grown (d > 0) or shrunk (d < 0) by d pixels
// on every side.
Spans Area(const Rect& box, int cw, int ch, bool round, int grow, int shrink, const Rect& clip) {
  Rect b{box.left - grow + shrink, box.top - grow + shrink, box.right + grow - shrink, box.bottom + grow - shrink};
  if (b.Empty()) return {};
  if (!round) return figure::EllipseSpans(b, clip);
  Region r = Region::RoundRect(b, std::max(cw - 2 * (shrink - grow), 0), std::max(ch - 2 * (shrink - grow), 0));
  return figure::FromRegion(r, clip);
}

struct Angles {
  double cx, cy, start, sweep;  // radians, counter-clockwise on screen
  bool whole;
  bool Inside(double x, double y) const {
    if (whole) return true;
    double a = std::atan2(cy - y, x - cx) - start;
    const double two = 2 * M_PI;
    a = std::fmod(a, two);
    if (a < 0) a += two;
    return a <= sweep;
  }
};

Angles MakeAngles(const DC& dc, const Rect& box, int x3, int y3, int x4, int y4) {
  Angles g;
  g.cx = (box.left + box.right - 1) / 2.0;
  g.cy = (box.top + box.bottom - 1) / 2.0;
  double a3 = std::atan2(g.cy - y3, x3 - g.cx), a4 = std::atan2(g.cy - y4, x4 - g.cx);
  if (dc.arcDirection == ArcDirection::Clockwise) std::swap(a3, a4);
  g.whole = (x3 - g.cx) * (y4 - g.cy) == (x4 - g.cx) * (y3 - g.cy) &&
            (x3 - g.cx) * (x4 - g.cx) + (y3 - g.cy) * (y4 - g.cy) > 0;
  if (x3 == x4 && y3 == y4) g.whole = true;
  g.start = a3;
  double s = a4 - a3;
  while (s <= 0) s += 2 * M_PI;
  g.sweep = g.whole ? 2 * M_PI : s;
  return g;
}

// Where the ray at angle a meets the edge of the ellipse, to the pixel.
Point EdgePoint(const Rect& box, const Angles& g, double a) {
  const double rx = (box.right - box.left - 1) / 2.0, ry = (box.bottom - box.top - 1) / 2.0;
  return Point{int(std::lround(g.cx + rx * std::cos(a))), int(std::lround(g.cy - ry * std::sin(a)))};
}

void Draw(DC& dc, Rect box, int cw, int ch, bool round, Cut cut, int x3 = 0, int y3 = 0, int x4 = 0, int y4 = 0) {
  box = stroke::ClampBox(box).Normalized();
  if (box.Width() < 1 || box.Height() < 1) return;
  box = stroke::PenBox(dc.pen, box);
  if (box.Empty()) return;
  const Rect clip = dc.ClipBox();
  if (clip.Empty()) return;
  const int w = std::clamp(dc.pen.width, 1, stroke::kMaxPenWidth);
  const bool pen = !stroke::PenIsClear(dc.pen);
  const Angles g = MakeAngles(dc, box, x3, y3, x4, y4);

  Spans shape = Area(box, cw, ch, round, 0, 0, clip);
  Spans ring, inner;
  if (!pen) {
    inner = shape;
  } else if (w <= 1) {
    ring = figure::Outline(shape);
    inner = figure::Subtract(shape, ring);
  } else {
    Spans outer = Area(box, cw, ch, round, w / 2, 0, clip);
    inner = Area(box, cw, ch, round, 0, w - w / 2, clip);
    ring = figure::Subtract(outer, inner);
  }

  Point p3 = EdgePoint(box, g, g.start), p4 = EdgePoint(box, g, g.start + g.sweep);
  const Point centre{int(std::floor(g.cx)), int(std::floor(g.cy))};
  if (cut != Cut::None && !g.whole) {
    auto inArc = [&](int x, int y) { return g.Inside(x, y); };
    ring = figure::Filter(ring, inArc);
    if (cut == Cut::Pie) {
      inner = figure::Filter(inner, inArc);
    } else if (cut == Cut::Chord) {
      // The side of the chord away from the centre, where the arc is.
      const double ex = p4.x - p3.x, ey = p4.y - p3.y;
      const double side = ex * (g.cy - p3.y) - ey * (g.cx - p3.x);
      const double arcSide = g.sweep > M_PI ? side : -side;
      inner = figure::Filter(inner, [&](int x, int y) {
        double s = ex * (y - p3.y) - ey * (x - p3.x);
        return arcSide > 0 ? s >= 0 : s <= 0;
      });
    }
  }
  if (cut != Cut::Arc) figure::PaintBrush(dc, inner);
  if (!pen) return;
  if (cut == Cut::None || g.whole) {
    figure::PaintPen(dc, ring);
    return;
  }
  // The arc, closed by the chord or the radii, as one stroke.
  Spans closing;
  if (cut != Cut::Arc || w > 1) {
    Point path[3];
    int n = 0;
    if (cut == Cut::Pie) { path[0] = p4; path[1] = centre; path[2] = p3; n = 3; }
    else if (cut == Cut::Chord) { path[0] = p4; path[1] = p3; n = 2; }
    else { path[0] = p3; n = 1; }
    if (w > 1) {
      Spans caps = stroke::WideStrokeSpans(dc, path, n, false);
      closing = figure::Subtract(caps, ring);
      if (cut == Cut::Arc) {
        // The round cap at the other end of the arc.
        Point end = p4;
        Spans more = figure::Subtract(figure::Subtract(stroke::WideStrokeSpans(dc, &end, 1, false), ring), closing);
        figure::PaintPen(dc, more);
      }
      figure::PaintPen(dc, ring);
      figure::PaintPen(dc, closing);
      return;
    }
    figure::PaintPen(dc, ring);
    stroke::DashCursor dash{nullptr, 0};
    for (int i = 0; i + 1 < n; ++i) stroke::CosmeticLine(dc, path[i], path[i + 1], dash);
    return;
  }
  figure::PaintPen(dc, ring);
}

}  // namespace

void Ellipse(DC& dc, int left, int top, int right, int bottom) {
  Draw(dc, Rect{left, top, right, bottom}, 0, 0, false, Cut::None);
}

void RoundRect(DC& dc, int left, int top, int right, int bottom, int cw, int ch) {
  Rect box = Rect{left, top, right, bottom}.Normalized();
  cw = std::min(std::abs(cw), box.Width());
  ch = std::min(std::abs(ch), box.Height());
  if (cw < 2 || ch < 2) {
    Rectangle(dc, left, top, right, bottom);
    return;
  }
  Draw(dc, box, cw, ch, true, Cut::None);
}

void Arc(DC& dc, int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
  Draw(dc, Rect{l, t, r, b}, 0, 0, false, Cut::Arc, x3, y3, x4, y4);
}
void Chord(DC& dc, int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
  Draw(dc, Rect{l, t, r, b}, 0, 0, false, Cut::Chord, x3, y3, x4, y4);
}
void Pie(DC& dc, int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
  Draw(dc, Rect{l, t, r, b}, 0, 0, false, Cut::Pie, x3, y3, x4, y4);
}

}  // namespace gdi
