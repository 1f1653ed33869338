// Wide (geometric) pens: every segment is a band of the pen width whose
// corners are rounded to whole pixels (the half of the width on one side
// rounded down, on the other up), every point gets a disc of the pen
// width, and the union is painted once, so a joint is never drawn twice.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gdi/figure.h"
#include "gdi/span_painter.h"
#include "gdi/stroke.h"

namespace gdi::stroke {
namespace {

using i64 = std::int64_t;

using figure::P64;

void RectSpans(i64 l, i64 t, i64 r, i64 b, const Rect& box, std::vector<Span>& out) {
  l = std::max<i64>(l, box.left); r = std::min<i64>(r, box.right);
  t = std::max<i64>(t, box.top); b = std::min<i64>(b, box.bottom);
  if (l >= r) return;
  for (i64 y = t; y < b; ++y) out.push_back(Span{int(y), int(l), int(r)});
}

// The disc of the pen width around a point: the elliptic area of the box
// [x - w/2, x - w/2 + w] inclusive.
void DiscSpans(Point c, int w, const Rect& box, std::vector<Span>& out) {
  i64 l = i64(c.x) - w / 2, t = i64(c.y) - w / 2;
  if (l > box.right || t > box.bottom || l + w < box.left || t + w < box.top) return;
  figure::Spans disc = figure::EllipseSpans(Rect{int(l), int(t), int(l + w), int(t + w)}, box);
  out.insert(out.end(), disc.begin(), disc.end());
}

int HalfRound(double v) { return int(std::floor(v + 0.5)); }

// The offsets from a segment's points to the two sides of its band: plus
// on the side of the direction turned by +90 degrees (x to y), minus on
// the other, as SegmentSpans lays them out.
void SideOffsets(Point a, Point b, int w, P64& plus, P64& minus) {
  const i64 dx = i64(b.x) - a.x, dy = i64(b.y) - a.y;
  const i64 lo = w / 2, hi = w - w / 2;
  if (dy == 0) {
    plus = {0, dx > 0 ? hi : -lo};
    minus = {0, dx > 0 ? -lo : hi};
    return;
  }
  if (dx == 0) {
    plus = {dy > 0 ? -lo : hi, 0};
    minus = {dy > 0 ? hi : -lo, 0};
    return;
  }
  const double len = std::hypot(double(dx), double(dy));
  const double wx = w * double(dy < 0 ? -dy : dy) / len, wy = w * double(dx < 0 ? -dx : dx) / len;
  const int narrowX = HalfRound(wx / 2), narrowY = HalfRound(wy / 2);
  const int wideX = HalfRound((wx + 1) / 2), wideY = HalfRound((wy + 1) / 2);
  const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
  const P64 nOff{i64(-sy) * narrowX, i64(sx) * narrowY}, wOff{i64(-sy) * wideX, i64(sx) * wideY};
  plus = dy > 0 ? nOff : wOff;
  const P64 v = dy > 0 ? wOff : nOff;
  minus = {-v.x, -v.y};
}

// The band of segment a-b.  Level and upright bands take in the column
// or row of their far end, which round ends cover anyway; with the square
// or flat ends of extended pens (exact) they stop short of it, and ea, eb
// carry the ends on without changing the band's slant.
void SegmentSpans(Point a, Point b, int w, const Rect& box, std::vector<Span>& out, bool exact = false,
                  P64 ea = {0, 0}, P64 eb = {0, 0}) {
  const i64 dx = i64(b.x) - a.x, dy = i64(b.y) - a.y;
  if (dx == 0 && dy == 0) return;
  const i64 ax = a.x + ea.x, ay = a.y + ea.y, bx = b.x + eb.x, by = b.y + eb.y;
  const i64 past = exact ? 0 : 1;
  if (dy == 0) {
    i64 t = i64(a.y) - w / 2;
    RectSpans(std::min<i64>(ax, bx), t, std::max<i64>(ax, bx) + past, t + w, box, out);
    return;
  }
  if (dx == 0) {
    i64 l = i64(a.x) - w / 2;
    RectSpans(l, std::min<i64>(ay, by), l + w, std::max<i64>(ay, by) + past, box, out);
    return;
  }
  // Cheap rejection before the corners are worked out.
  i64 reach = w + 2;
  if (std::max<i64>(a.x, b.x) + reach < box.left || std::min<i64>(a.x, b.x) - reach > box.right ||
      std::max<i64>(a.y, b.y) + reach < box.top || std::min<i64>(a.y, b.y) - reach > box.bottom)
    return;
  P64 plus, minus;
  SideOffsets(a, b, w, plus, minus);
  P64 q[4] = {{ax + plus.x, ay + plus.y}, {bx + plus.x, by + plus.y},
              {bx + minus.x, by + minus.y}, {ax + minus.x, ay + minus.y}};
  const int four = 4;
  figure::PolygonSpans(q, &four, 1, PolyFillMode::Alternate, box, out);
}

// A bevel or miter join at p between the segments a-p and p-c, on the
// outer side of the turn.
void JoinSpans(Point a, Point p, Point c, const Pen& pen, const Rect& box, std::vector<Span>& out) {
  const double d1x = double(p.x) - a.x, d1y = double(p.y) - a.y, d2x = double(c.x) - p.x, d2y = double(c.y) - p.y;
  const double cross = d1x * d2y - d1y * d2x;
  if (cross == 0) return;  // straight on (or straight back, which has no outer corner)
  const int w = std::min(pen.width, kMaxPenWidth);
  P64 plus1, minus1, plus2, minus2;
  SideOffsets(a, p, w, plus1, minus1);
  SideOffsets(p, c, w, plus2, minus2);
  const P64 o1 = cross > 0 ? minus1 : plus1, o2 = cross > 0 ? minus2 : plus2;
  const P64 i1 = cross > 0 ? plus1 : minus1, i2 = cross > 0 ? plus2 : minus2;
  const P64 q1{p.x + o1.x, p.y + o1.y}, q2{p.x + o2.x, p.y + o2.y};
  // The two bands' ends are rounded apart from each other and need not
  // pass through p: the joint fills the space between both ends, edge to
  // edge, so no pixel between them is lost.
  {
    const P64 r1{p.x + i1.x, p.y + i1.y}, r2{p.x + i2.x, p.y + i2.y};
    const P64 t1[3] = {r1, q1, q2}, t2[3] = {r1, q2, r2};
    const int three = 3;
    figure::PolygonSpans(t1, &three, 1, PolyFillMode::Winding, box, out);
    figure::PolygonSpans(t2, &three, 1, PolyFillMode::Winding, box, out);
  }
  if (pen.join == PenJoin::Miter) {
    // Where the outer walls meet, unless that is more than ten pen widths
    // (the platform's miter limit) from corner to corner.
    const double t = ((double(q2.x) - q1.x) * d2y - (double(q2.y) - q1.y) * d2x) / cross;
    const double tx = q1.x + t * d1x, ty = q1.y + t * d1y;
    if (std::hypot(tx - p.x, ty - p.y) * 2 <= 10.0 * w) {
      const P64 quad[4] = {{p.x, p.y}, q1, {i64(std::floor(tx + 0.5)), i64(std::floor(ty + 0.5))}, q2};
      const int four = 4;
      figure::PolygonSpans(quad, &four, 1, PolyFillMode::Winding, box, out);
      return;
    }
  }
  const P64 tri[3] = {{p.x, p.y}, q1, q2};
  const int three = 3;
  figure::PolygonSpans(tri, &three, 1, PolyFillMode::Winding, box, out);
}

// A square end: how far the segment a-b is carried on past b, half the
// pen width.  Slanted, each part of it is rounded as the band's sides
// are (up when the end points down, or right on a level line); straight
// up, down or across, it is the half width rounded down.
P64 SquareEnd(Point a, Point b, int w) {
  const i64 dx = i64(b.x) - a.x, dy = i64(b.y) - a.y;
  if (dx == 0 || dy == 0) return {dx > 0 ? w / 2 : dx < 0 ? -(w / 2) : 0, dy > 0 ? w / 2 : dy < 0 ? -(w / 2) : 0};
  const double len = std::hypot(double(dx), double(dy));
  const double ex = w * std::fabs(double(dx)) / len, ey = w * std::fabs(double(dy)) / len;
  const double k = dy > 0 ? 1 : 0;
  const i64 x = HalfRound((ex + k) / 2), y = HalfRound((ey + k) / 2);
  return {dx < 0 ? -x : x, dy < 0 ? -y : y};
}

// Sorts spans (all on rows of box) by row and merges the ones that
// overlap or touch: bucketed by row, so a stroke of many points costs
// about what its spans cost.
void MergeSpans(std::vector<Span>& s, const Rect& box) {
  if (s.empty()) return;
  const std::size_t rows = std::size_t(i64(box.bottom) - box.top);
  std::vector<std::size_t> start(rows + 1, 0);
  for (const Span& sp : s) ++start[std::size_t(sp.y - box.top) + 1];
  for (std::size_t r = 0; r < rows; ++r) start[r + 1] += start[r];
  std::vector<Span> byRow(s.size());
  std::vector<std::size_t> next(start.begin(), start.end() - 1);
  for (const Span& sp : s) byRow[next[std::size_t(sp.y - box.top)]++] = sp;
  s.clear();
  // Rows with many spans are merged through a count per column instead of
  // a sort, so no row costs more than its width and its spans.
  const std::size_t width = std::size_t(i64(box.right) - box.left);
  std::vector<int> depth;
  for (std::size_t r = 0; r < rows; ++r) {
    Span* first = byRow.data() + start[r];
    Span* last = byRow.data() + start[r + 1];
    const std::size_t k = std::size_t(last - first);
    if (k > 64 && k * 16 > width) {
      depth.resize(width + 1);
      for (Span* sp = first; sp < last; ++sp) {
        ++depth[std::size_t(sp->x0 - box.left)];
        --depth[std::size_t(sp->x1 - box.left)];
      }
      int d = 0;
      for (std::size_t x = 0; x <= width; ++x) {
        const int before = d;
        d += depth[x];
        depth[x] = 0;
        if (before <= 0 && d > 0) s.push_back(Span{first->y, int(box.left + i64(x)), 0});
        if (before > 0 && d <= 0) s.back().x1 = int(box.left + i64(x));
      }
      continue;
    }
    std::sort(first, last, [](const Span& a, const Span& b) { return a.x0 < b.x0; });
    for (Span* sp = first; sp < last; ++sp) {
      if (sp != first && sp->x0 <= s.back().x1) s.back().x1 = std::max(s.back().x1, sp->x1);
      else s.push_back(*sp);
    }
  }
}

// The disc of the pen width as row extents relative to its point, worked
// out once for all the points of a stroke (only for the rows any point
// can show).
class Disc {
 public:
  Disc(const Point* pts, int n, int w, const Rect& box) : w_(w) {
    i64 lo = i64(box.top) - pts[0].y, hi = i64(box.bottom) - pts[0].y;
    for (int i = 1; i < n; ++i) {
      lo = std::min<i64>(lo, i64(box.top) - pts[i].y);
      hi = std::max<i64>(hi, i64(box.bottom) - pts[i].y);
    }
    const i64 t = -(w / 2);
    lo = std::max<i64>(lo, t);
    hi = std::min<i64>(hi, t + w + 1);
    // Points spread far apart: each disc is worked out where it is seen.
    if (hi - lo > 4 * (i64(box.bottom) - box.top) + 64) return;
    top_ = int(lo);
    x0_.assign(std::size_t(std::max<i64>(hi - lo, 0)), 0);
    x1_.assign(x0_.size(), 0);
    if (x0_.empty()) { shared_ = true; return; }
    const figure::Spans rows = figure::EllipseSpans(Rect{int(t), int(t), int(t + w), int(t + w)},
                                                    Rect{int(t) - 1, int(lo), int(t + w) + 2, int(hi)});
    for (const Span& sp : rows) {
      x0_[std::size_t(sp.y - top_)] = sp.x0;
      x1_[std::size_t(sp.y - top_)] = sp.x1;
    }
    shared_ = true;
  }

  void Spans(Point c, const Rect& box, std::vector<Span>& out) const {
    if (!shared_) {
      DiscSpans(c, w_, box, out);
      return;
    }
    const i64 y0 = std::max<i64>(box.top, i64(c.y) + top_);
    const i64 y1 = std::min<i64>(box.bottom, i64(c.y) + top_ + i64(x0_.size()));
    for (i64 y = y0; y < y1; ++y) {
      const std::size_t r = std::size_t(y - c.y - top_);
      if (x0_[r] >= x1_[r]) continue;
      const i64 a = std::max<i64>(i64(c.x) + x0_[r], box.left), b = std::min<i64>(i64(c.x) + x1_[r], box.right);
      if (a < b) out.push_back(Span{int(y), int(a), int(b)});
    }
  }

 private:
  int w_;
  bool shared_ = false;
  int top_ = 0;
  std::vector<int> x0_, x1_;
};

// A stroke with the end caps and joins of an extended pen.
void ExtendedStrokeSpans(const Pen& pen, const Point* pts, int n, bool closed, int w, const Rect& box,
                         std::vector<Span>& out) {
  // Repeated points make no segment and no joint.
  std::vector<Point> p;
  for (int i = 0; i < n; ++i)
    if (p.empty() || !(pts[i] == p.back())) p.push_back(pts[i]);
  if (closed && p.size() > 2 && p.front() == p.back()) p.pop_back();
  const int m = int(p.size());
  if (m == 1) {
    if (pen.cap == PenCap::Round) DiscSpans(p[0], w, box, out);
    return;
  }
  closed = closed && m > 2;
  const int segments = closed ? m : m - 1;
  for (int i = 0; i < segments; ++i) {
    const Point a = p[i], b = p[(i + 1) % m];
    P64 ea{0, 0}, eb{0, 0};
    if (!closed && pen.cap == PenCap::Square) {
      if (i == 0) ea = SquareEnd(b, a, w);
      if (i == segments - 1) eb = SquareEnd(a, b, w);
    }
    SegmentSpans(a, b, w, box, out, true, ea, eb);
  }
  for (int i = 0; i < m; ++i) {
    const bool end = !closed && (i == 0 || i == m - 1);
    if (end) {
      if (pen.cap == PenCap::Round) DiscSpans(p[i], w, box, out);
    } else if (pen.join == PenJoin::Round) {
      DiscSpans(p[i], w, box, out);
    } else {
      JoinSpans(p[(i + m - 1) % m], p[i], p[(i + 1) % m], pen, box, out);
    }
  }
}

}  // namespace

std::vector<Span> WideStrokeSpans(const DC& dc, const Point* pts, int n, bool closed) {
  std::vector<Span> spans;
  const Rect box = dc.ClipBox();
  const int w = std::min(dc.pen.width, kMaxPenWidth);
  if (n < 1 || box.Empty() || w < 1) return spans;
  const Pen& pen = dc.pen;
  if (pen.extended && (pen.cap != PenCap::Round || pen.join != PenJoin::Round)) {
    ExtendedStrokeSpans(pen, pts, n, closed, w, box, spans);
  } else {
    const Disc disc(pts, n, w, box);
    for (int i = 0; i < n; ++i) disc.Spans(pts[i], box, spans);
    for (int i = 0; i + 1 < n; ++i) SegmentSpans(pts[i], pts[i + 1], w, box, spans);
    if (closed && n > 2) SegmentSpans(pts[n - 1], pts[0], w, box, spans);
  }
  MergeSpans(spans, box);
  return spans;
}

void PaintPenSpans(DC& dc, const std::vector<Span>& spans) {
  if (spans.empty()) return;
  SpanPainter ink = SpanPainter::Pen(dc);
  if (!ink.Active()) return;
  for (const Span& s : spans) ink.Paint(s.y, s.x0, s.x1);
}

}  // namespace gdi::stroke
