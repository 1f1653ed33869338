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

// One quadrant of the ellipse: the farthest doubled column of each
// doubled row, worked out row by row so that only the rows that are seen
// cost anything, whatever the size.
class Quadrant {
 public:
  Quadrant(i64 w, i64 h) : A_(w - 1), B_(h - 1), A2_(i128(A_) * A_), B2_(i128(B_) * B_) {
    // The flat part: columns up to the last one where the edge is at
    // most 45 degrees steep.
    const i64 x0 = A_ & 1;
    if (!Flat(x0)) return;
    i64 lo = x0, hi = A_;  // Flat(lo) holds
    while (lo < hi) {
      i64 mid = lo + ((hi - lo) / 2 + 1) / 2 * 2;
      if (mid > hi) mid = hi;
      if (Flat(mid)) lo = mid; else hi = mid - 2;
    }
    lastFlat_ = lo;
    lowest_ = RowOf(lo);
  }

  // The farthest doubled column of doubled row y, or -1.
  i64 Extent(i64 y) const {
    i64 x = -1;
    if (lastFlat_ >= 0 && y >= lowest_) {
      // Columns' rows fall as the column grows: the last column whose row
      // is at least y.
      // Start where the ideal edge crosses between rows y and y - 2 and
      // walk to the exact column.
      const i64 first = A_ & 1;
      const long double t = (long double)(y - 1) / (long double)B_;
      const long double ideal = t >= 1 ? 0 : (long double)A_ * std::sqrt(1 - t * t);
      i64 c = std::clamp<i64>(i64(std::floor(ideal)), first, lastFlat_);
      if ((c & 1) != (first & 1)) --c;
      if (c < first) c = first;
      // The walk gallops: on a very flat edge one row spans millions of
      // columns and the estimate can be far off.
      c = LastAtLeast(y, c, first);
      if (c >= first && RowOf(c) == y) x = c;
    }
    if (lastFlat_ < 0 || y <= lowest_) x = std::max(x, ColumnOf(y));
    return x;
  }

 private:
  i128 F(i64 x, i64 y) const { return Abs(B2_ * x * x + A2_ * y * y - A2_ * B2_); }
  // The last column (of the parity of first, up to lastFlat_) whose row is
  // at least y, or first - 2 when there is none; c is where to start.
  i64 LastAtLeast(i64 y, i64 c, i64 first) const {
    i64 lo, hi;  // RowOf(lo) >= y (or lo below first), RowOf(hi) < y (or hi past lastFlat_)
    i64 step = 2;
    if (RowOf(c) >= y) {
      lo = c;
      for (;;) {
        const i64 n = lo + step;
        if (n > lastFlat_) { hi = lastFlat_ + 2; break; }
        if (RowOf(n) < y) { hi = n; break; }
        lo = n;
        step *= 2;
      }
    } else {
      hi = c;
      for (;;) {
        const i64 n = hi - step;
        if (n < first) { lo = first - 2; break; }
        if (RowOf(n) >= y) { lo = n; break; }
        hi = n;
        step *= 2;
      }
    }
    while (hi - lo > 2) {
      const i64 mid = lo + (hi - lo) / 4 * 2;
      if (RowOf(mid) >= y) lo = mid; else hi = mid;
    }
    return lo;
  }
  bool Flat(i64 x) const { return B2_ * x * x <= A2_ * (A2_ - i128(x) * x); }
  // The row where a column of the flat part meets the edge.
  i64 RowOf(i64 x) const {
    long double ideal = (long double)B_ * std::sqrt((long double)(A2_ - i128(x) * x)) / (long double)A_;
    return Best(ideal, B_ & 1, B_, [&](i64 v) { return F(x, v); });
  }
  // The column where a row of the steep part meets the edge.
  i64 ColumnOf(i64 y) const {
    long double ideal = (long double)A_ * std::sqrt((long double)(B2_ - i128(y) * y)) / (long double)B_;
    return Best(ideal, A_ & 1, A_, [&](i64 v) { return F(v, y); });
  }

  i64 A_, B_;
  i128 A2_, B2_;
  i64 lastFlat_ = -1, lowest_ = -1;
};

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
  const Quadrant q(w, h);
  // Rows above and below the centre mirror each other: each doubled row
  // is worked out once.
  auto rowY = [&](i64 y) { return std::abs(2 * (y - box.top) - (h - 1)); };
  i64 yMin = std::min(rowY(y0), rowY(y1 - 1)), yMax = std::max(rowY(y0), rowY(y1 - 1));
  if (y0 <= box.top + (h - 1) / 2 && box.top + h / 2 < y1) yMin = (h - 1) & 1;
  std::vector<i64> memo(std::size_t((yMax - yMin) / 2 + 1), -2);
  for (i64 y = y0; y < y1; ++y) {
    const i64 Y = rowY(y);
    i64& X = memo[std::size_t((Y - yMin) / 2)];  // |2 i - (w - 1)| <= X
    if (X == -2) X = q.Extent(Y);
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
  const i64 ew = std::min<i64>(std::abs(i64(cw)), w), eh = std::min<i64>(std::abs(i64(ch)), h);
  const bool full = ew <= 2 || eh <= 2;  // corners too small to round
  const Quadrant q(std::max<i64>(ew, 3), std::max<i64>(eh, 3));
  const i64 y0 = std::max<i64>(box.top, clip.top), y1 = std::min<i64>(box.bottom, clip.bottom);
  for (i64 y = y0; y < y1; ++y) {
    const i64 fromTop = y - box.top, fromBottom = box.bottom - 1 - y;
    i64 x0 = box.left, x1 = box.right;
    // Row j of the corner ellipse, split into its four quarters.
    const i64 j = fromTop < eh / 2 ? fromTop : (fromBottom < eh / 2 ? eh - 1 - fromBottom : -1);
    if (j >= 0 && !full) {
      const i64 X = q.Extent(std::abs(2 * j - (eh - 1)));
      if (X < 0) continue;
      x0 = box.left + ((ew - 1) - X) / 2;
      x1 = box.right - ew + ((ew - 1) + X) / 2 + 1;
    }
    x0 = std::max<i64>(x0, clip.left);
    x1 = std::min<i64>(x1, clip.right);
    if (x0 < x1) out.push_back(Span{int(y), int(x0), int(x1)});
  }
  return out;
}

}  // namespace gdi::figure
