// The pixels of an ellipse inscribed in a box.  Coordinates are doubled so
// that the centre and every pixel centre are whole numbers; with A and B
// the doubled semi-axes (box width and height less one) the edge is
// F(X, Y) = B^2 X^2 + A^2 Y^2 - A^2 B^2 = 0.  Where the edge is flatter
// than 45 degrees every column takes the row where |F| is smallest; where
// it is steeper every row takes the column where |F| is smallest (ties go
// outward).  Each row of the quadrant fills out to its farthest column.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gdi/figure.h"

namespace gdi::figure {
namespace {

using i128 = __int128;
using i64 = std::int64_t;

i128 Abs(i128 v) { return v < 0 ? -v : v; }

// The value of parity p in [lo, hi] nearest to v, searched around it.
template <class Cost>
i64 Best(long double ideal, i64 lo, i64 hi, Cost cost) {
  const i64 parity = lo & 1;
  i64 c = i64(std::floor(ideal));
  if ((c & 1) != parity) --c;
  i64 best = -1;
  i128 bestCost = 0;
  for (i64 v = c - 2; v <= c + 4; v += 2) {
    if (v < lo || v > hi) continue;
    i128 k = cost(v);
    if (best < 0 || k < bestCost || (k == bestCost && v > best)) { best = v; bestCost = k; }
  }
  return best;
}

}  // namespace

// Farthest doubled column of each doubled row Y in one quadrant, at
// index Y / 2 (-1 for rows the ellipse does not reach).
std::vector<i64> EllipseQuadrant(i64 w, i64 h) {
  std::vector<i64> span(std::size_t((h - 1) / 2 + 1), -1);
  const i64 A = w - 1, B = h - 1;
  const i128 A2 = i128(A) * A, B2 = i128(B) * B;
  auto F = [&](i64 x, i64 y) { return Abs(B2 * x * x + A2 * y * y - A2 * B2); };
  i64 lowest = -1;
  for (i64 x = A & 1; x <= A; x += 2) {
    if (B2 * x * x > A2 * (A2 - i128(x) * x)) break;  // steeper than 45 degrees
    long double ideal = (long double)B * std::sqrt((long double)(A2 - i128(x) * x)) / (long double)A;
    i64 y = Best(ideal, B & 1, B, [&](i64 v) { return F(x, v); });
    i64& s = span[std::size_t(y / 2)];
    s = std::max(s, x);
    lowest = lowest < 0 ? y : std::min(lowest, y);
  }
  for (i64 y = B & 1; y <= B && (lowest < 0 || y <= lowest); y += 2) {
    long double ideal = (long double)A * std::sqrt((long double)(B2 - i128(y) * y)) / (long double)B;
    i64 x = Best(ideal, A & 1, A, [&](i64 v) { return F(v, y); });
    i64& s = span[std::size_t(y / 2)];
    s = std::max(s, x);
  }
  return span;
}

Spans EllipseSpans(const Rect& box, const Rect& clip) {
  Spans out;
  const i64 w = i64(box.right) - box.left, h = i64(box.bottom) - box.top;
  if (w <= 0 || h <= 0 || (w == 1 && h == 1)) return out;
  const i64 y0 = std::max<i64>(box.top, clip.top), y1 = std::min<i64>(box.bottom, clip.bottom);
  if (y0 >= y1 || box.left >= clip.right || box.right <= clip.left) return out;
  auto emit = [&](i64 y, i64 x0, i64 x1) {
    x0 = std::max<i64>(x0, clip.left);
    x1 = std::min<i64>(x1, clip.right);
    if (x0 < x1) out.push_back(Span{int(y), int(x0), int(x1)});
  };
  if (w <= 2 || h <= 2) {
    for (i64 y = y0; y < y1; ++y) emit(y, box.left, box.right);
    return out;
  }
  const std::vector<i64> q = EllipseQuadrant(w, h);
  for (i64 y = y0; y < y1; ++y) {
    const i64 Y = std::abs(2 * (y - box.top) - (h - 1));
    const i64 X = q[std::size_t(Y / 2)];  // |2 i - (w - 1)| <= X
    if (X < 0) continue;
    emit(y, box.left + ((w - 1) - X) / 2, box.left + ((w - 1) + X) / 2 + 1);
  }
  return out;
}

}  // namespace gdi::figure

namespace gdi::figure {

Spans RoundRectSpans(const Rect& box, int cw, int ch, const Rect& clip) {
  Spans out;
  const i64 w = i64(box.right) - box.left, h = i64(box.bottom) - box.top;
  if (w <= 0 || h <= 0) return out;
  cw = int(std::min<i64>(std::abs(i64(cw)), w));
  ch = int(std::min<i64>(std::abs(i64(ch)), h));
  // Rows of the corner ellipse, split into its four quarters.
  const Spans corner = EllipseSpans(Rect{0, 0, cw, ch}, Rect{-1, -1, cw + 1, ch + 1});
  std::vector<Span> rows(std::size_t(ch), Span{0, 0, 0});
  for (const Span& s : corner) rows[std::size_t(s.y)] = s;
  const i64 y0 = std::max<i64>(box.top, clip.top), y1 = std::min<i64>(box.bottom, clip.bottom);
  for (i64 y = y0; y < y1; ++y) {
    const i64 fromTop = y - box.top, fromBottom = box.bottom - 1 - y;
    i64 x0 = box.left, x1 = box.right;
    const i64 j = fromTop < ch / 2 ? fromTop : (fromBottom < ch / 2 ? ch - 1 - fromBottom : -1);
    if (j >= 0) {
      const Span& r = rows[std::size_t(j)];
      if (r.x1 <= r.x0) continue;
      x0 = box.left + r.x0;
      x1 = box.right - cw + r.x1;
    }
    x0 = std::max<i64>(x0, clip.left);
    x1 = std::min<i64>(x1, clip.right);
    if (x0 < x1) out.push_back(Span{int(y), int(x0), int(x1)});
  }
  return out;
}

}  // namespace gdi::figure
