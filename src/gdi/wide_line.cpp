// Wide (geometric) pens: every segment is a band of the pen width whose
// corners are rounded to whole pixels (the half of the width on one side
// rounded down, on the other up), every point gets a disc of the pen
// width, and the union is painted once, so a joint is never drawn twice.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gdi/figure.h"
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

void SegmentSpans(Point a, Point b, int w, const Rect& box, std::vector<Span>& out) {
  const i64 dx = i64(b.x) - a.x, dy = i64(b.y) - a.y;
  if (dx == 0 && dy == 0) return;
  if (dy == 0) {
    i64 t = i64(a.y) - w / 2;
    RectSpans(std::min<i64>(a.x, b.x), t, std::max<i64>(a.x, b.x) + 1, t + w, box, out);
    return;
  }
  if (dx == 0) {
    i64 l = i64(a.x) - w / 2;
    RectSpans(l, std::min<i64>(a.y, b.y), l + w, std::max<i64>(a.y, b.y) + 1, box, out);
    return;
  }
  // Cheap rejection before the corners are worked out.
  i64 reach = w + 2;
  if (std::max<i64>(a.x, b.x) + reach < box.left || std::min<i64>(a.x, b.x) - reach > box.right ||
      std::max<i64>(a.y, b.y) + reach < box.top || std::min<i64>(a.y, b.y) - reach > box.bottom)
    return;
  const double len = std::hypot(double(dx), double(dy));
  const double wx = w * double(dy < 0 ? -dy : dy) / len, wy = w * double(dx < 0 ? -dx : dx) / len;
  const int narrowX = HalfRound(wx / 2), narrowY = HalfRound(wy / 2);
  const int wideX = HalfRound((wx + 1) / 2), wideY = HalfRound((wy + 1) / 2);
  const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
  // Offsets to the two sides of the band, perpendicular to the segment.
  P64 nOff{i64(-sy) * narrowX, i64(sx) * narrowY}, wOff{i64(-sy) * wideX, i64(sx) * wideY};
  P64 u = dy > 0 ? nOff : wOff, v = dy > 0 ? wOff : nOff;
  P64 q[4] = {{a.x + u.x, a.y + u.y}, {b.x + u.x, b.y + u.y}, {b.x - v.x, b.y - v.y}, {a.x - v.x, a.y - v.y}};
  const int four = 4;
  figure::PolygonSpans(q, &four, 1, PolyFillMode::Alternate, box, out);
}

// Sorts spans by row and merges the ones that overlap or touch.
void MergeSpans(std::vector<Span>& s) {
  std::sort(s.begin(), s.end(), [](const Span& a, const Span& b) {
    return a.y != b.y ? a.y < b.y : a.x0 < b.x0;
  });
  size_t o = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (o > 0 && s[o - 1].y == s[i].y && s[i].x0 <= s[o - 1].x1) {
      s[o - 1].x1 = std::max(s[o - 1].x1, s[i].x1);
    } else {
      s[o++] = s[i];
    }
  }
  s.resize(o);
}

}  // namespace

std::vector<Span> WideStrokeSpans(const DC& dc, const Point* pts, int n, bool closed) {
  std::vector<Span> spans;
  const Rect box = dc.ClipBox();
  const int w = std::min(dc.pen.width, kMaxPenWidth);
  if (n < 1 || box.Empty() || w < 1) return spans;
  for (int i = 0; i < n; ++i) DiscSpans(pts[i], w, box, spans);
  for (int i = 0; i + 1 < n; ++i) SegmentSpans(pts[i], pts[i + 1], w, box, spans);
  if (closed && n > 2) SegmentSpans(pts[n - 1], pts[0], w, box, spans);
  MergeSpans(spans);
  return spans;
}

void PaintPenSpans(DC& dc, const std::vector<Span>& spans) {
  for (const Span& s : spans) dc.FillSpanColor(s.y, s.x0, s.x1, dc.pen.color, dc.rop2);
}

}  // namespace gdi::stroke
