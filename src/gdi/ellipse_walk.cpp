#include "gdi/ellipse_walk.h"

#include <algorithm>

namespace gdi::figure {

using i64 = std::int64_t;

namespace {

// The walk's state.  With a and b the box's width and height less one, the
// error term of the doubled ellipse b^2 x^2 + a^2 y^2 = a^2 b^2, started
// half a row below the middle when the height is even.
struct Walker {
  i64 aa8, bb8, dx, dy, err;
  int x, y;
  Walker(int w, int h) {
    const i64 a = w - 1, b = h - 1;
    aa8 = 8 * a * a;
    bb8 = 8 * b * b;
    dx = 4 * b * b * (1 - a);
    dy = 4 * a * a * (1 + (b & 1));
    err = dx + dy + a * a * (b & 1);
    x = w - 1;
    y = h / 2;
  }
  // One step from (x, y): across, down or both.
  void Step() {
    const i64 e2 = 2 * err;
    if (e2 >= dx) {
      --x;
      dx += bb8;
      err += dx;
    }
    if (e2 <= dy) {
      ++y;
      dy += aa8;
      err += dy;
    }
  }
};

}  // namespace

EllipseWalk::EllipseWalk(int w, int h, int k0, int k1) : w_(w), h_(h) {
  if (k0 >= 0) {
    WalkRows(k0, k1);
    return;
  }
  Walker walker(w, h);
  const int& x = walker.x;
  const int& y = walker.y;
  rows_ = h - h / 2;
  // Each step moves across, down or both: about w / 2 + h / 2 of them.
  std::size_t room = sizeof qInline_ / sizeof qInline_[0];
  if (w <= kInline && h <= kInline) {
    q_ = qInline_;
    lo_ = loInline_;
    hi_ = hiInline_;
  } else {
    room = std::size_t(w / 2 + h / 2 + 2);
    qHeap_.resize(room);
    loHeap_.resize(std::size_t(rows_));
    hiHeap_.resize(std::size_t(rows_));
    q_ = qHeap_.data();
    lo_ = loHeap_.data();
    hi_ = hiHeap_.data();
  }
  for (int k = 0; k < rows_; ++k) {
    lo_[k] = 1;
    hi_[k] = 0;
  }
  std::int64_t count = 0;
  while (x >= w / 2) {
    if (std::size_t(count) == room) {
      // (Not expected; kept safe all the same.)
      if (q_ == qInline_) qHeap_.assign(qInline_, qInline_ + count);
      room *= 2;
      qHeap_.resize(room);
      q_ = qHeap_.data();
    }
    q_[count++] = Point{x, y};
    const int k = y - h / 2;
    if (k < rows_) {
      if (lo_[k] > hi_[k]) {
        lo_[k] = hi_[k] = x;
      } else {
        if (x < lo_[k]) lo_[k] = x;
        if (x > hi_[k]) hi_[k] = x;
      }
    }
    walker.Step();
  }
  count_ = count;
}

void EllipseWalk::WalkRows(int k0, int k1) {
  // The walk above, step for step.
  const int w = w_, h = h_;
  Walker walker(w, h);
  const i64 aa8 = walker.aa8;
  i64& dx = walker.dx;
  i64& dy = walker.dy;
  i64& err = walker.err;
  const int& x = walker.x;
  int& y = walker.y;
  rows_ = h - h / 2;
  k0 = std::clamp(k0, 0, rows_);
  k1 = std::clamp(k1, k0, rows_);
  k0_ = k0;
  const int kept = k1 - k0;
  if (kept <= kInline / 2) {
    lo_ = loInline_;
    hi_ = hiInline_;
  } else {
    loHeap_.resize(std::size_t(kept));
    hiHeap_.resize(std::size_t(kept));
    lo_ = loHeap_.data();
    hi_ = hiHeap_.data();
  }
  for (int i = 0; i < kept; ++i) {
    lo_[i] = 1;
    hi_[i] = 0;
  }
  auto record = [&](int k, int px) {
    if (k < k0 || k >= k1) return;
    int& lo = lo_[k - k0];
    int& hi = hi_[k - k0];
    if (lo > hi) {
      lo = hi = px;
    } else {
      lo = std::min(lo, px);
      hi = std::max(hi, px);
    }
  };
  // Where a step would go across: 2 err_t >= dx after t steps straight
  // down from the present state (err_t = err + t dy + aa8 t (t + 1) / 2,
  // growing with t while dy > 0).
  auto errAfter = [&](i64 t) { return __int128(err) + __int128(t) * dy + __int128(aa8) * t * (t + 1) / 2; };
  auto across = [&](i64 t) { return 2 * errAfter(t) >= dx; };
  while (x >= w / 2) {
    const int k = y - h / 2;
    // Every later point lies on this row or below it.
    if (k >= k1) break;
    // A run straight down: while dx < 0 < dy, a step that does not go
    // across goes down.  Its length: the first t that goes across, found
    // by doubling then halving (held to the box's rows).
    if (dx < 0 && dy > 0 && !across(0) && !across(1)) {
      const i64 cap = i64(h) - y;
      i64 lo = 1, hi = 2;  // across(lo) is false
      while (hi < cap && !across(hi)) {
        lo = hi;
        hi *= 2;
      }
      hi = std::min(hi, cap);
      // Unless the run reaches the cap (then take cap steps and carry on),
      // the first step across.
      if (across(hi))
        while (hi - lo > 1) {
          const i64 mid = lo + (hi - lo) / 2;
          if (across(mid)) hi = mid; else lo = mid;
        }
      const i64 steps = hi;  // the steps that go only down
      if (steps >= 2) {
        const i64 from = std::max<i64>(0, i64(k0) - k), to = std::min<i64>(steps, i64(k1) - k);
        for (i64 t = from; t < to; ++t) record(k + int(t), x);
        err = i64(errAfter(steps));
        dy += steps * aa8;
        y += int(steps);
        continue;
      }
    }
    record(k, x);
    walker.Step();
  }
}

Point EllipseWalk::At(i64 p, bool clockwise) const {
  const i64 n = Count();
  const int quarter = int((p / n) % 4);
  const i64 j = p % n;
  // Counter-clockwise: the top right quarter from the right side up, the
  // top left one down to the left side, then the bottom ones.
  Point r;
  switch (quarter) {
    case 0: { const Point& s = q_[std::size_t(j)]; r = Point{s.x, h_ - 1 - s.y}; break; }
    case 1: { const Point& s = q_[std::size_t(n - 1 - j)]; r = Point{w_ - 1 - s.x, h_ - 1 - s.y}; break; }
    case 2: { const Point& s = q_[std::size_t(j)]; r = Point{w_ - 1 - s.x, s.y}; break; }
    default: { const Point& s = q_[std::size_t(n - 1 - j)]; r = s; break; }
  }
  if (clockwise) r.y = h_ - 1 - r.y;
  return r;
}

i64 EllipseWalk::Find(i64 rx, i64 ry, bool clockwise) const {
  // Relative to the middle (w / 2, h / 2), y up when counter-clockwise;
  // the quarter's points are compared as the mirror images that lie in
  // the radial's quarter.  A point has been reached when the radial does
  // not lie past it (in the first and fourth quarter) or lies before it
  // (in the second and third).
  rx -= w_ / 2;
  ry -= h_ / 2;
  if (!clockwise) ry = -ry;
  const i64 n = Count();
  auto first = [&](auto reached) {
    i64 i = 0;
    for (; i < n; ++i)
      if (reached(i64(q_[std::size_t(i)].x - w_ / 2), i64(q_[std::size_t(i)].y - h_ / 2))) break;
    return i;
  };
  if (ry >= 0) {
    if (rx >= 0) return first([&](i64 x, i64 y) { return x * ry <= y * rx; });
    return 2 * n - first([&](i64 x, i64 y) { return x * ry < y * -rx; });
  }
  if (rx >= 0) return 4 * n - first([&](i64 x, i64 y) { return x * -ry <= y * rx; });
  return 2 * n + first([&](i64 x, i64 y) { return x * -ry < y * -rx; });
}

}  // namespace gdi::figure
