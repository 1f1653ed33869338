// Elliptic figures: Ellipse, RoundRect, and the Arc, Chord and Pie cut
// from an ellipse by two rays from its centre.  Ellipses, arcs, chords and
// pies of boxes the platform's stepping can walk follow its outline points
// (DrawWalked); round rectangles and larger boxes take the elliptic (or
// round-rectangle) area of the box: a one-pixel pen draws the pixels at
// its edge, a wider pen a ring of its width around the same edge, and the
// brush fills what the pen leaves inside.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "gdi/draw.h"
#include "gdi/ellipse_walk.h"
#include "gdi/figure.h"
#include "gdi/span_painter.h"
#include "gdi/stroke.h"

namespace gdi {
namespace {

using figure::Spans;
using i64 = std::int64_t;

enum class Cut { None, Arc, Chord, Pie };

// The area of the box's figure grown (d > 0) or shrunk (d < 0) by d pixels
// on every side.
Spans Area(const Rect& box, int cw, int ch, bool round, int grow, int shrink, const Rect& clip) {
  Rect b{box.left - grow + shrink, box.top - grow + shrink, box.right + grow - shrink, box.bottom + grow - shrink};
  if (b.Empty()) return {};
  if (!round) return figure::EllipseSpans(b, clip);
  return figure::RoundRectSpans(b, std::max(cw - 2 * (shrink - grow), 0), std::max(ch - 2 * (shrink - grow), 0), clip);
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
  // Where Inside can change along row y: where the two rays cross it, or
  // at the centre on the centre's own row.
  void Crossings(int y, std::vector<double>& xs) const {
    if (whole) return;
    const double dy = cy - y;
    if (dy == 0) {
      xs.push_back(cx);
      return;
    }
    for (double a : {start, start + sweep}) {
      const double s = std::sin(a);
      if (s == 0 || (dy > 0) != (s > 0)) continue;
      xs.push_back(cx + dy / s * std::cos(a));
    }
  }
};

Angles MakeAngles(const DC& dc, const Rect& box, int x3, int y3, int x4, int y4) {
  Angles g;
  g.cx = (box.left + box.right - 1) / 2.0;
  g.cy = (box.top + box.bottom - 1) / 2.0;
  // Radials in the same direction from the middle of the box, or one of
  // them at the middle itself, give the whole ellipse; a radial at the
  // middle points to the right.
  const double rx = (box.left + box.right) / 2.0, ry = (box.top + box.bottom) / 2.0;
  auto angle = [&](int x, int y) { return x == rx && y == ry ? 0.0 : std::atan2(g.cy - y, x - g.cx); };
  double a3 = angle(x3, y3), a4 = angle(x4, y4);
  if (dc.arcDirection == ArcDirection::Clockwise) std::swap(a3, a4);
  g.whole = (x3 - rx) * (y4 - ry) == (x4 - rx) * (y3 - ry) && (x3 - rx) * (x4 - rx) + (y3 - ry) * (y4 - ry) >= 0;
  if (x3 == x4 && y3 == y4) g.whole = true;
  g.start = a3;
  double s = a4 - a3;
  while (s <= 0) s += 2 * M_PI;
  g.sweep = g.whole ? 2 * M_PI : s;
  return g;
}

// One pixel of a figure's edge with its angle around the centre.
struct EdgePixel {
  double angle;
  Point p;
};

double AngleOf(const Angles& g, double x, double y) {
  double a = std::atan2(g.cy - y, x - g.cx);
  return a < 0 ? a + 2 * M_PI : a;
}

// The edge pixels in drawing order: from the ray at angle `from`, counter-
// clockwise or clockwise.
std::vector<EdgePixel> OrderedEdge(const Spans& edge, const Angles& g, double from, bool clockwise) {
  std::vector<EdgePixel> out;
  for (const Span& s : edge)
    for (int x = s.x0; x < s.x1; ++x) {
      double a = AngleOf(g, x, s.y) - from;
      a = std::fmod(a, 2 * M_PI);
      if (a < 0) a += 2 * M_PI;
      if (clockwise) a = a == 0 ? 0 : 2 * M_PI - a;
      out.push_back(EdgePixel{a, Point{x, s.y}});
    }
  std::sort(out.begin(), out.end(), [](const EdgePixel& a, const EdgePixel& b) {
    if (a.angle != b.angle) return a.angle < b.angle;
    return a.p.y != b.p.y ? a.p.y < b.p.y : a.p.x < b.p.x;
  });
  return out;
}

// Sorted union of two span sets that may overlap.
Spans Union(const Spans& a, const Spans& b) {
  Spans out = a;
  Spans extra = figure::Subtract(b, a);
  out.insert(out.end(), extra.begin(), extra.end());
  std::sort(out.begin(), out.end(), [](const Span& x, const Span& y) { return x.y != y.y ? x.y < y.y : x.x0 < y.x0; });
  return out;
}

// Figures on the platform's own stepped outline (boxes it can walk): the
// pen follows the outline points, the brush of an ellipse fills each row
// out to them, the brush of a chord or pie fills the polygon of its
// points.  box is the pen box, w the pen width.
void DrawWalked(DC& dc, const Rect& box, int w, Cut cut, int x3, int y3, int x4, int y4) {
  const int W = box.Width(), H = box.Height();
  const bool pen = !stroke::PenIsClear(dc.pen);
  const bool clockwise = dc.arcDirection == ArcDirection::Clockwise;
  const Rect visible = dc.ClipBox();
  const int margin = std::min(w, 4096) + 2;
  const Rect clip{visible.left - margin, visible.top - margin, visible.right + margin, visible.bottom + margin};
  // The rows of the box that can be seen.
  const int y0 = std::max(box.top, visible.top), y1 = std::min(box.bottom, visible.bottom);
  // Boxes one or two pixels thin: with a pen all outline, without one
  // filled as a rectangle is (right column and bottom row left out).
  const bool thin = W <= 2 || H <= 2;
  const bool dashed = stroke::DashFor(dc.pen.style).count != 0;
  // A box much taller than the rows seen of it, whose figure needs only
  // the runs of those rows (no outline path), walks just those rows.
  auto quarterRow = [H](int yy) { return figure::EllipseWalk::QuarterRowOf(H, yy); };
  const bool fewRows = cut == Cut::None && !thin && ((w <= 1 && (!pen || !dashed)) || w >= 3) &&
                       i64(H) > 2 * i64(std::max(0, y1 - y0)) + 64;
  int k0 = -1, k1 = 0;  // k0 < 0: the whole walk
  if (fewRows && y0 < y1) {
    const int a = y0 - box.top, b = y1 - 1 - box.top;
    k0 = std::min(quarterRow(a), quarterRow(b));
    k1 = std::max(quarterRow(a), quarterRow(b)) + 1;
    if (a <= H / 2 && H / 2 <= b) k0 = 0;
    if (a <= H / 2 - 1 && H / 2 - 1 <= b) k0 = std::min(k0, quarterRow(H / 2 - 1));
  } else if (fewRows) {
    k0 = 0;
  }
  const figure::EllipseWalk walk(W, H, k0, k1);
  const i64 n = walk.Count();
  auto at = [&](i64 p) {
    const Point q = walk.At(p, clockwise);
    return Point{box.left + q.x, box.top + q.y};
  };

  if (cut == Cut::None) {
    // The brush: each row out to the outline's farthest points.
    auto brushRows = [&](auto&& span) {
      if (thin) {
        if (pen) return;
        for (int y = y0; y < std::min(y1, box.bottom - 1); ++y) span(y, box.left, box.right - 1);
        return;
      }
      for (int y = y0; y < y1; ++y) {
        const int k = walk.QuarterRow(y - box.top);
        const int lo = walk.RunLo(k), hi = walk.RunHi(k);
        if (lo > hi) continue;
        span(y, box.left + W - 1 - hi, box.left + hi + 1);
      }
    };
    // The outline as one closed path: a rectangle's for boxes up to two
    // pixels wide, else the walk round from the right side.
    // (Small outlines are put together on the stack.)
    auto path = [&](auto&& f) {
      if (W <= 2) {
        const int r = box.right - 1, b = box.bottom - 1;
        const Point pts[4] = {Point{box.left, box.top}, Point{r, box.top}, Point{r, b}, Point{box.left, b}};
        f(pts, 4);
        return;
      }
      stroke::PointRoom<256> small;
      std::vector<Point> large;
      Point* pts = small.p;
      if (4 * n > 256) {
        large.resize(std::size_t(4 * n));
        pts = large.data();
      }
      for (i64 p = 0; p < 4 * n; ++p) pts[p] = at(p);
      f(pts, int(4 * n));
    };
    if (w <= 1) {
      SpanPainter brush = SpanPainter::Brush(dc);
      if (brush.Active()) brushRows([&](int y, int a, int b) { brush.Paint(y, a, b); });
      if (!pen) return;
      if (thin && !dashed && W == 2) {
        // The outline of a box two pixels wide touches each of its pixels
        // once: the box painted row by row.
        SpanPainter ink = SpanPainter::Pen(dc);
        if (ink.Active())
          for (int y = y0; y < y1; ++y) ink.Paint(y, box.left, box.right);
        return;
      }
      if (thin || dashed) {
        path([&](const Point* pts, int count) { stroke::StrokePath(dc, pts, count, true); });
        return;
      }
      // A solid pen touches each outline point once: the runs of each row.
      SpanPainter ink = SpanPainter::Pen(dc);
      if (!ink.Active()) return;
      for (int y = y0; y < y1; ++y) {
        const int k = walk.QuarterRow(y - box.top);
        const int lo = walk.RunLo(k), hi = walk.RunHi(k);
        if (lo > hi) continue;
        const int left0 = box.left + W - 1 - hi, left1 = box.left + W - 1 - lo;
        const int right0 = box.left + lo, right1 = box.left + hi;
        if (k == 0 && (H & 1)) {
          // The middle row of an odd height is walked there and back (the
          // outline leaves it upwards and comes back to it from below):
          // each of its points but the outermost one twice.
          ink.Paint(y, left0, left0 + 1);
          ink.Paint(y, right1, right1 + 1);
          for (int twice = 0; twice < 2; ++twice) {
            ink.Paint(y, left0 + 1, std::min(left1 + 1, right0));
            ink.Paint(y, std::max(right0, left1 + 1), right1);
          }
          continue;
        }
        if (left1 + 1 >= right0) {
          ink.Paint(y, left0, right1 + 1);
        } else {
          ink.Paint(y, left0, left1 + 1);
          ink.Paint(y, right0, right1 + 1);
        }
      }
      return;
    }
    Spans inner;
    brushRows([&](int y, int a, int b) { inner.push_back(Span{y, a, b}); });
    Spans penSpans;
    if (w == 2) {
      // A two-pixel pen follows the outline points as one stroke; the brush
      // is not put under it.
      path([&](const Point* pts, int count) { penSpans = stroke::WideStrokeSpans(dc, pts, count, true); });
      inner = figure::Subtract(inner, penSpans);
    } else {
      // Wider pens draw a clean ring of their width.
      const Spans outer = Area(box, 0, 0, false, w / 2, 0, clip);
      const Spans inside = Area(box, 0, 0, false, 0, w - w / 2, clip);
      penSpans = figure::Subtract(outer, inside);
      inner = figure::Intersect(inner, inside);
    }
    figure::PaintBrush(dc, inner);
    figure::PaintPen(dc, penSpans);
    return;
  }

  // Arcs, chords and pies: the outline from the position the first radial
  // reaches to the one the second reaches (a whole turn when that is not
  // past the first); the pen stops on the point before the second.
  const i64 fs = walk.Find(i64(x3) - box.left, i64(y3) - box.top, clockwise);
  i64 fe = walk.Find(i64(x4) - box.left, i64(y4) - box.top, clockwise);
  if (fe <= fs) fe += 4 * n;
  std::vector<Point> pts;
  pts.reserve(std::size_t(fe - fs + 1));
  for (i64 p = fs; p < fe; ++p) pts.push_back(at(p));
  const std::size_t arcPoints = pts.size();
  if (cut == Cut::Pie) pts.push_back(Point{box.left + W / 2, box.top + H / 2});
  const bool closed = cut != Cut::Arc;

  // The brush fills the polygon of the points, less a wide pen.
  Spans inner;
  if (closed && dc.brush.style != BrushStyle::Clear) {
    std::vector<figure::P64> poly;
    poly.reserve(pts.size());
    for (const Point& p : pts) poly.push_back({p.x, p.y});
    const int count = int(poly.size());
    figure::PolygonSpans(poly.data(), &count, 1, PolyFillMode::Alternate, visible, inner);
  }
  // A path of one point (an arc or chord between radials that reach the
  // same point) is not drawn, whatever the pen.
  if (!pen || w <= 1 || pts.size() < 2) {
    figure::PaintBrush(dc, inner);
    if (pen && pts.size() >= 2) stroke::StrokePath(dc, pts.data(), int(pts.size()), closed);
    return;
  }
  Spans penSpans;
  if (w == 2) {
    penSpans = stroke::WideStrokeSpans(dc, pts.data(), int(pts.size()), closed);
    inner = figure::Subtract(inner, penSpans);
  } else {
    // A clean ring of the pen's width between the radials, round at the
    // arc's two ends, and the closing lines.
    const Angles g = MakeAngles(dc, box, x3, y3, x4, y4);
    const Spans outer = Area(box, 0, 0, false, w / 2, 0, clip);
    const Spans inside = Area(box, 0, 0, false, 0, w - w / 2, clip);
    penSpans = figure::Filter(figure::Subtract(outer, inside), [&](int x, int y) { return g.Inside(x, y); },
                              [&](int y, std::vector<double>& xs) { g.Crossings(y, xs); });
    Point ends[2] = {pts.front(), pts[arcPoints - 1]};
    penSpans = Union(penSpans, stroke::WideStrokeSpans(dc, &ends[0], 1, false));
    penSpans = Union(penSpans, stroke::WideStrokeSpans(dc, &ends[1], 1, false));
    if (closed) {
      std::vector<Point> closing(pts.begin() + std::ptrdiff_t(arcPoints - 1), pts.end());
      closing.push_back(pts.front());
      penSpans = Union(penSpans, stroke::WideStrokeSpans(dc, closing.data(), int(closing.size()), false));
    }
    inner = figure::Intersect(inner, inside);
  }
  figure::PaintBrush(dc, inner);
  figure::PaintPen(dc, penSpans);
}

void Draw(DC& dc, Rect box, int cw, int ch, bool round, Cut cut, int x3 = 0, int y3 = 0, int x4 = 0, int y4 = 0) {
  box = stroke::ClampBox(box).Normalized();
  if (box.Width() < 1 || box.Height() < 1) return;
  const int w = std::clamp(dc.pen.width, 1, stroke::kMaxPenWidth);
  // InsideFrame: the clean ring of a pen wider than two pixels reaches
  // half its width out on every side, so its figure moves in by as much.
  if (dc.pen.style == PenStyle::InsideFrame && w > 2)
    box = Rect{box.left + w / 2, box.top + w / 2, box.right - w / 2, box.bottom - w / 2};
  else
    box = stroke::PenBox(dc.pen, box);
  if (box.Empty()) return;
  const Rect visible = dc.ClipBox();
  if (visible.Empty()) return;
  if (!round && figure::EllipseWalk::Fits(i64(box.right) - box.left, i64(box.bottom) - box.top)) {
    DrawWalked(dc, box, w, cut, x3, y3, x4, y4);
    return;
  }
  // Shapes are worked out a little beyond what can be seen, so the edge
  // of the visible part is not taken for the figure's edge.  When the edge
  // is walked (arcs, chords and pies, dash patterns, two-pixel pens) a
  // figure of moderate size is worked out whole, so its ends and the
  // phase of its pattern do not depend on what part of it is seen.
  const bool pen = !stroke::PenIsClear(dc.pen);
  // A chord needs its edge even without a pen: the ends of the arc give
  // the side of the chord the brush fills.
  const bool dashed = w <= 1 && stroke::DashFor(dc.pen.style).count != 0;
  const bool ordered = (pen && (cut != Cut::None || w == 2 || dashed)) || cut == Cut::Chord;
  const int margin = std::min(w, 4096) + 2;
  constexpr i64 kWholeSide = 1 << 14;
  const bool whole = ordered && i64(box.right) - box.left <= kWholeSide && i64(box.bottom) - box.top <= kWholeSide;
  const Rect& around = whole ? box : visible;
  const Rect clip{around.left - margin, around.top - margin, around.right + margin, around.bottom + margin};
  const bool clockwise = dc.arcDirection == ArcDirection::Clockwise;
  const Angles g = MakeAngles(dc, box, x3, y3, x4, y4);
  // Arcs, chords and pies run from their first radial; with equal radials
  // the arc goes all the way round.
  const bool cutting = cut != Cut::None;

  // Without a pen a figure of one or two pixels across fills its box less
  // the right column and bottom row, as a rectangle does.
  Spans shape;
  if (!pen && (box.Width() <= 2 || box.Height() <= 2)) {
    box = Rect{box.left, box.top, box.right - 1, box.bottom - 1};
    for (int y = std::max(box.top, clip.top); y < std::min(box.bottom, clip.bottom); ++y)
      shape.push_back(Span{y, std::max(box.left, clip.left), std::min(box.right, clip.right)});
  } else {
    shape = Area(box, cw, ch, round, 0, 0, clip);
  }

  // The one-pixel edge in drawing order, from the first radial (or from
  // the ray to the right for closed figures); an arc keeps what lies
  // between its radials.
  std::vector<EdgePixel> edge;
  const Spans outline = pen || ordered ? figure::Outline(shape) : Spans{};
  if (ordered) {
    const double from = cutting ? (clockwise ? g.start + g.sweep : g.start) : 0.0;
    edge = OrderedEdge(outline, g, from, clockwise);
    if (cutting) {
      edge.erase(std::remove_if(edge.begin(), edge.end(), [&](const EdgePixel& e) { return e.angle > g.sweep; }),
                 edge.end());
    }
  }

  // The brush.
  // With a pen, a figure one or two pixels thin is all outline: no brush.
  Spans inner = pen && (box.Width() <= 2 || box.Height() <= 2) ? Spans{} : shape;
  if (cutting) {
    if (cut == Cut::Pie) {
      inner = figure::Filter(inner, [&](int x, int y) { return g.Inside(x, y); },
                             [&](int y, std::vector<double>& xs) { g.Crossings(y, xs); });
    } else if (cut == Cut::Chord && edge.size() <= 2) {
      inner.clear();
    } else if (cut == Cut::Chord) {
      // The side of the chord where the middle of the arc is.
      const Point a = edge.front().p, b = edge.back().p, m = edge[edge.size() / 2].p;
      const double ex = b.x - a.x, ey = b.y - a.y;
      const double arcSide = ex * (m.y - a.y) - ey * (m.x - a.x);
      inner = figure::Filter(
          inner,
          [&](int x, int y) {
            const double s = ex * (y - a.y) - ey * (x - a.x);
            return s == 0 || (s > 0) == (arcSide > 0);
          },
          [&](int y, std::vector<double>& xs) {
            if (ey != 0) xs.push_back(a.x + ex * (y - a.y) / ey);
          });
    }
  }
  // The brush is not put under a pen wider than one pixel: a ring's inside
  // is cut out now, a two-pixel stroke's pixels once they are known.
  const bool brushAfterPen = pen && w == 2 && cut != Cut::Arc;
  if (cut != Cut::Arc) {
    if (pen && w > 2) {
      Spans inside = Area(box, cw, ch, round, 0, w - w / 2, clip);
      inner = figure::Intersect(inner, inside);
    }
    if (!brushAfterPen) figure::PaintBrush(dc, inner);
  }
  if (!pen || (ordered && edge.empty())) {
    if (brushAfterPen) figure::PaintBrush(dc, inner);
    return;
  }

  // The closing lines of chords and pies, from the end of the arc.
  std::vector<Point> closing;
  if (cutting && cut != Cut::Arc) {
    closing.push_back(edge.back().p);
    if (cut == Cut::Pie) closing.push_back(Point{int((i64(box.left) + box.right) / 2), int((i64(box.top) + box.bottom) / 2)});
    closing.push_back(edge.front().p);
  }
  const bool closed = !cutting || cut != Cut::Arc;
  // The arc leaves out its end point, as a line does.
  if (cutting && edge.size() > 1) edge.pop_back();

  if (w <= 1 && !ordered) {
    figure::PaintPen(dc, outline);
    return;
  }
  if (w <= 1) {
    // One pixel at a time along the edge, so a dash pattern runs round it.
    const stroke::DashPattern& pat = stroke::DashFor(dc.pen.style);
    const bool opaque = stroke::PenGapsOpaque(dc);
    for (size_t i = 0; i < edge.size(); ++i) {
      const Point p = edge[i].p;
      bool on = true;
      if (pat.count) {
        int k = int(i % size_t(pat.total)), seg = 0;
        while (k >= pat.lengths[seg]) k -= pat.lengths[seg++];
        on = seg % 2 == 0;
      }
      if (on) dc.FillSpanColor(p.y, p.x, p.x + 1, dc.pen.color, dc.rop2);
      else if (opaque) dc.FillSpanColor(p.y, p.x, p.x + 1, dc.bkColor, dc.rop2);
    }
    stroke::DashCursor dash{pat.count ? &pat : nullptr, std::int64_t(edge.size())};
    for (size_t i = 0; i + 1 < closing.size(); ++i) stroke::CosmeticLine(dc, closing[i], closing[i + 1], dash);
    return;
  }

  Spans penSpans;
  if (w == 2) {
    // A two-pixel pen follows the edge pixels as one stroke.
    std::vector<Point> pts;
    for (const EdgePixel& e : edge) pts.push_back(e.p);
    pts.insert(pts.end(), closing.begin(), closing.end());
    penSpans = stroke::WideStrokeSpans(dc, pts.data(), int(pts.size()), closed);
    if (brushAfterPen) figure::PaintBrush(dc, figure::Subtract(inner, penSpans));
  } else {
    // Wider pens draw a clean ring of their width, with round ends.
    Spans outer = Area(box, cw, ch, round, w / 2, 0, clip);
    Spans inside = Area(box, cw, ch, round, 0, w - w / 2, clip);
    penSpans = figure::Subtract(outer, inside);
    if (cutting) {
      penSpans = figure::Filter(penSpans, [&](int x, int y) { return g.Inside(x, y); },
                                [&](int y, std::vector<double>& xs) { g.Crossings(y, xs); });
      Point ends[2] = {edge.front().p, edge.back().p};
      penSpans = Union(penSpans, stroke::WideStrokeSpans(dc, &ends[0], 1, false));
      penSpans = Union(penSpans, stroke::WideStrokeSpans(dc, &ends[1], 1, false));
      if (!closing.empty()) penSpans = Union(penSpans, stroke::WideStrokeSpans(dc, closing.data(), int(closing.size()), false));
    }
  }
  figure::PaintPen(dc, penSpans);
}

}  // namespace

void Ellipse(DC& dc, int left, int top, int right, int bottom) {
  Draw(dc, Rect{left, top, right, bottom}, 0, 0, false, Cut::None);
}

void RoundRect(DC& dc, int left, int top, int right, int bottom, int cw, int ch) {
  const Rect box = stroke::ClampBox(Rect{left, top, right, bottom}).Normalized();
  cw = int(std::min<i64>(std::abs(i64(cw)), i64(box.right) - box.left));
  ch = int(std::min<i64>(std::abs(i64(ch)), i64(box.bottom) - box.top));
  // Corners too small to round make a rectangle; so do corners of two
  // pixels without a pen (which makes the rectangle a pixel smaller).
  if (cw < 2 || ch < 2 || ((cw == 2 || ch == 2) && stroke::PenIsClear(dc.pen))) {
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
