// One destination pixel of Rotate, the plain way: shared by the row loop
// and the wide kernel's edges; and the stretch of a row whose pixels the
// wide kernel may work without looking at each one.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>

#include "effects/arith.h"
#include "effects/simd.h"

namespace effects {

// The source point of destination pixel x of the row whose st = s * t and
// kt = k * t, t = 2 (y - cy) + 1.  The wide kernel makes the same
// operations in the same order, so both give the same bits.
inline void RotateSource(const simd::RotateParams& p, int x, double st, double kt, double& u, double& v) {
  const double m = 2 * (double(x) - p.cx) + 1;
  u = p.cx + (p.k * m - st - 1) / 2 - p.ox;
  v = p.cy + (p.s * m + kt - 1) / 2 - p.oy;
}

inline void RotatePixel(const simd::RotateParams& p, std::uint8_t* d, int x, double st, double kt) {
  double u, v;
  RotateSource(p, x, st, kt, u, v);
  const int ux = RoundD(u), vy = RoundD(v);
  if (unsigned(ux) >= unsigned(p.w) || unsigned(vy) >= unsigned(p.h)) return;
  const double fu = u - ux, fv = v - vy;
  const std::uint8_t* p00 = p.src + p.srcStride * std::size_t(vy) + 3 * std::size_t(ux);
  const std::uint8_t* p10 = ux + 1 < p.w ? p00 + 3 : p00;
  const std::uint8_t* p01 = vy + 1 < p.h ? p00 + p.srcStride : p00;
  const std::uint8_t* p11 = vy + 1 < p.h ? p10 + p.srcStride : p10;
  for (int c = 0; c < 3; ++c) {
    const double a = p00[c], b = p10[c], e = p01[c], f = p11[c];
    const double top = a + fu * (b - a);
    const double bottom = e + fu * (f - e);
    d[c] = gdi::ClampByte(RoundD(top + fv * (bottom - top)));
  }
}

namespace rotate_detail {

// The first x in [lo, hi) where pred holds (hi when none), for a pred that
// is false and then true along x; the search starts at hint and widens.
template <class Pred>
int FirstTrue(int lo, int hi, int hint, const Pred& pred) {
  if (lo >= hi) return lo;
  hint = std::clamp(hint, lo, hi - 1);
  if (pred(hint)) {
    hi = hint;
    for (int step = 1; hi - step >= lo; step *= 2) {
      if (!pred(hi - step)) {
        lo = hi - step + 1;
        break;
      }
      hi -= step;
      if (step > (INT_MAX >> 2)) break;
    }
  } else {
    lo = hint + 1;
    for (int step = 1; lo + step - 1 < hi; step *= 2) {
      if (pred(lo + step - 1)) {
        hi = lo + step - 1;
        break;
      }
      lo += step;
      if (step > (INT_MAX >> 2)) break;
    }
  }
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (pred(mid))
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

// The destination pixels [x0, x1) of [0, dw) where a rounded source
// coordinate lies in [lo, hi].  The coordinate, computed by coord(x), goes
// up along x when rising is true and down otherwise (every operation of
// RotateSource keeps the order of its input), so the pixels are one run.
// slope and at0 give its line, for a first guess of the ends.
template <class Coord>
void RunWhereInside(int dw, const Coord& coord, bool rising, double at0, double slope, int lo, int hi, int& x0,
                    int& x1) {
  auto guess = [&](double c) {
    if (!(slope != 0)) return 0;
    const double g = (c - at0) / slope;
    return g != g ? 0 : int(std::clamp(g, -1.0, double(dw) + 1));
  };
  auto below = [&](int x) { return RoundD(coord(x)) < lo; };
  auto above = [&](int x) { return RoundD(coord(x)) > hi; };
  if (rising) {
    x0 = FirstTrue(0, dw, guess(lo - 0.5), [&](int x) { return !below(x); });
    x1 = FirstTrue(x0, dw, guess(hi + 0.5), above);
  } else {
    x0 = FirstTrue(0, dw, guess(hi + 0.5), [&](int x) { return !above(x); });
    x1 = FirstTrue(x0, dw, guess(lo - 0.5), below);
  }
}

}  // namespace rotate_detail

// The pixels of row y (of a destination dw wide) whose source point lies
// in the source, and those whose four samples lie in it side by side (no
// clamping at the last column or row) with an eight-byte read at each
// staying inside the source's bytes.  fast is empty or inside in.
inline simd::RotateSpan RotateSpanOf(const simd::RotateParams& p, int y, int dw) {
  using rotate_detail::RunWhereInside;
  const double t = 2 * (double(y) - p.cy) + 1;
  const double st = p.s * t, kt = p.k * t;
  auto u = [&](int x) {
    double uu, vv;
    RotateSource(p, x, st, kt, uu, vv);
    return uu;
  };
  auto v = [&](int x) {
    double uu, vv;
    RotateSource(p, x, st, kt, uu, vv);
    return vv;
  };
  // u(x) = u(0) + k x and v(x) = v(0) + s x up to rounding.
  const double u0 = u(0), v0 = v(0);
  simd::RotateSpan r{0, 0, 0, 0};
  int a0, a1, b0, b1;
  RunWhereInside(dw, u, p.k >= 0, u0, p.k, 0, p.w - 1, a0, a1);
  RunWhereInside(dw, v, p.s >= 0, v0, p.s, 0, p.h - 1, b0, b1);
  r.in0 = std::max(a0, b0);
  r.in1 = std::max(r.in0, std::min(a1, b1));
  if (r.in0 == r.in1) return r;
  // The last byte read, p01 + 7, stays before the source's end when
  // 3 ux + 8 <= stride on every row up to h - 2.
  const long long stride = (long long)p.srcStride;
  const long long uxMax = std::min<long long>(p.w - 2, (stride - 8) / 3);
  if (uxMax < 0 || p.h < 2 || p.srcBytes < p.srcStride * std::size_t(p.h) || p.srcBytes > std::size_t(INT_MAX))
    return r;
  RunWhereInside(dw, u, p.k >= 0, u0, p.k, 0, int(uxMax), a0, a1);
  RunWhereInside(dw, v, p.s >= 0, v0, p.s, 0, p.h - 2, b0, b1);
  r.fast0 = std::max(a0, b0);
  r.fast1 = std::max(r.fast0, std::min(a1, b1));
  if (r.fast0 == r.fast1) r.fast0 = r.fast1 = r.in0;
  return r;
}

}  // namespace effects
