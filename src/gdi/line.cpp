// One-pixel lines: the platform's Bresenham stepping (a tie on the minor
// axis goes to the smaller coordinate), end point left out, clipped to
// the drawable box analytically so far-away end points cost nothing.
#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "gdi/draw.h"
#include "gdi/pixelrow.h"
#include "gdi/rop.h"
#include "gdi/stroke.h"

namespace gdi {
namespace {

using i64 = std::int64_t;

// Step i (0 <= i < n) of a line whose major axis moves n pixels and minor
// axis d (|d| <= n): the minor offset, ties toward the smaller value.
i64 MinorAt(i64 i, i64 d, i64 n) {
  if (n < (i64(1) << 30)) {
    // Small enough for 64 bits (|2 i d| < 2^61).
    const i64 v = 2 * i * d - n, q = v / (2 * n);
    return q + (v % (2 * n) != 0 && v > 0);
  }
  __int128 v = __int128(2) * i * d - n;  // ceil(v / 2n)
  __int128 q = v / (2 * n);
  if (v % (2 * n) != 0 && v > 0) ++q;
  return i64(q);
}

// First i in [lo, hi] with pred(i) true, for pred false then true.
template <class P>
i64 FirstTrue(i64 lo, i64 hi, P pred) {
  while (lo < hi) {
    i64 mid = lo + (hi - lo) / 2;
    if (pred(mid)) hi = mid; else lo = mid + 1;
  }
  return lo;
}

// Paints runs of one row, splitting them by the dash pattern.  Without a
// clip region, on whole-byte formats, the raster operation is worked out
// once per line and runs go straight into the rows (the caller keeps
// them inside the bitmap).
struct RunPainter {
  DC& dc;
  const stroke::DashPattern* dash;
  i64 dashBase;  // pattern position of step 0
  Color fg, bg;
  bool opaque;
  Bitmap* bmp = nullptr;
  int bytes = 0;
  SolidRop fgOp, bgOp;
  bool fgCopies = false, bgCopies = false;  // the operation ignores the destination

  RunPainter(DC& d, const stroke::DashPattern* pattern, i64 base, Color f, Color b, bool o)
      : dc(d), dash(pattern), dashBase(base), fg(f), bg(b), opaque(o) {
    Bitmap* t = dc.Target();
    if (!t || dc.Clip() || BytesPerPixel(t->Bpp()) == 0) return;
    bmp = t;
    bytes = BytesPerPixel(t->Bpp());
    std::uint8_t pat[4];
    int period = PixelPattern(t->Bpp(), PixelValueOf(*t, fg), pat);
    fgOp = MakeSolidRop(Rop2ToRop3(dc.rop2), pat, period);
    if (pattern && pattern->count) {
      period = PixelPattern(t->Bpp(), PixelValueOf(*t, bg), pat);
      bgOp = MakeSolidRop(Rop2ToRop3(dc.rop2), pat, period);
    }
    auto ignoresDest = [](const SolidRop& op) {
      for (int i = 0; i < op.period; ++i)
        if (op.andMask[i]) return false;
      return true;
    };
    fgCopies = ignoresDest(fgOp);
    bgCopies = ignoresDest(bgOp);
  }

  void Fill(int y, int x0, int x1, bool on) {
    if (!bmp) {
      dc.FillSpanColor(y, x0, x1, on ? fg : bg, dc.rop2);
      return;
    }
    const SolidRop& op = on ? fgOp : bgOp;
    std::uint8_t* d = bmp->Row(y) + std::size_t(x0) * std::size_t(bytes);
    const std::size_t n = std::size_t(x1 - x0) * std::size_t(bytes);
    if (x1 - x0 > 8) {
      ApplySolidRop(op, d, n, 0);
      return;
    }
    // Short runs, most of all the single pixels of steep lines; a plain
    // copy does not read the destination.
    // The masks in locals: the row bytes cannot alias them then.
    const std::size_t period = std::size_t(op.period);
    std::uint8_t am[4], xm[4];
    for (std::size_t b = 0; b < 4; ++b) { am[b] = op.andMask[b]; xm[b] = op.xorMask[b]; }
    if (on ? fgCopies : bgCopies) {
      for (std::size_t k = 0, b = 0; k < n; ++k, b = (b + 1 == period) ? 0 : b + 1) d[k] = xm[b];
      return;
    }
    for (std::size_t k = 0, b = 0; k < n; ++k, b = (b + 1 == period) ? 0 : b + 1)
      d[k] = std::uint8_t((d[k] & am[b]) ^ xm[b]);
  }

  // A solid line straight into the rows (no clip region, whole-byte
  // pixels): the walk of CosmeticLine from step i0 to i1, with minor
  // offset m and error r at i0.
  void SolidWalk(bool xMajor, i64 major0, i64 minor0, int s, i64 i0, i64 i1, i64 m, i64 r, i64 twoN, i64 twoD) {
    auto walk = [&](auto copies, auto size) {
      Walk<decltype(copies)::value, decltype(size)::value>(xMajor, major0, minor0, s, i0, i1, m, r, twoN, twoD);
    };
    using T = std::true_type;
    using F = std::false_type;
    using B1 = std::integral_constant<std::size_t, 1>;
    using B3 = std::integral_constant<std::size_t, 3>;
    using B4 = std::integral_constant<std::size_t, 4>;
    switch (bytes) {
      case 1: fgCopies ? walk(T{}, B1{}) : walk(F{}, B1{}); break;
      case 3: fgCopies ? walk(T{}, B3{}) : walk(F{}, B3{}); break;
      default: fgCopies ? walk(T{}, B4{}) : walk(F{}, B4{}); break;
    }
  }

  template <bool kCopies, std::size_t bpp>
  void Walk(bool xMajor, i64 major0, i64 minor0, int s, i64 i0, i64 i1, i64 m, i64 r, i64 twoN, i64 twoD) {
    std::uint8_t am[4], xm[4];
    for (int b = 0; b < 4; ++b) { am[b] = fgOp.andMask[b % fgOp.period]; xm[b] = fgOp.xorMask[b % fgOp.period]; }
    auto put = [&](std::uint8_t* q) {
      for (std::size_t b = 0; b < bpp; ++b) q[b] = kCopies ? xm[b] : std::uint8_t((q[b] & am[b]) ^ xm[b]);
    };
    const std::ptrdiff_t stride = std::ptrdiff_t(bmp->Stride());
    if (!xMajor) {
      // One pixel a row; the rows ahead are fetched early, as the walk
      // reaches them in a foreseeable order.
      const std::ptrdiff_t down = s * stride;
      std::uint8_t* q = bmp->Row(int(major0 + s * i0)) + std::size_t(minor0 + m) * bpp;
      // The minor offset only grows (or only shrinks): one step test each,
      // without a branch.
      if (twoD >= 0) {
        for (i64 i = i0; i < i1; ++i) {
          __builtin_prefetch(q + 16 * down, 1);
          put(q);
          r += twoD;
          const bool c = r > 0;
          r -= c ? twoN : 0;
          q += down + (c ? std::ptrdiff_t(bpp) : 0);
        }
      } else {
        for (i64 i = i0; i < i1; ++i) {
          __builtin_prefetch(q + 16 * down, 1);
          put(q);
          r += twoD;
          const bool c = r <= -twoN;
          r += c ? twoN : 0;
          q += down - (c ? std::ptrdiff_t(bpp) : 0);
        }
      }
      return;
    }
    // Runs along rows.
    const std::ptrdiff_t step = s * std::ptrdiff_t(bpp);
    i64 i = i0;
    std::uint8_t* q = bmp->Row(int(minor0 + m)) + std::size_t(major0 + s * i0) * bpp;
    if (twoD >= 0) {
      for (; i < i1; ++i) {
        __builtin_prefetch(q + 4 * stride, 1);
        put(q);
        r += twoD;
        const bool c = r > 0;
        r -= c ? twoN : 0;
        q += step + (c ? stride : 0);
      }
    } else {
      for (; i < i1; ++i) {
        __builtin_prefetch(q - 4 * stride, 1);
        put(q);
        r += twoD;
        const bool c = r <= -twoN;
        r += c ? twoN : 0;
        q += step - (c ? stride : 0);
      }
    }
  }

  void Paint(int y, int x0, int x1, i64 step0, int dir) {
    if (!dash || dash->count == 0) {
      Fill(y, x0, x1, true);
      return;
    }
    // Walk the run in drawing order (dir = +1 left to right, -1 right to left).
    int len = x1 - x0;
    int k = 0;
    while (k < len) {
      i64 p = (dashBase + step0 + k) % dash->total;
      int seg = 0;
      i64 acc = 0;
      while (acc + dash->lengths[seg] <= p) acc += dash->lengths[seg++];
      int left = int(acc + dash->lengths[seg] - p);
      int take = std::min(left, len - k);
      bool on = (seg % 2) == 0;
      int a = dir > 0 ? x0 + k : x1 - k - take;
      if (on || opaque) Fill(y, a, a + take, on);
      k += take;
    }
  }
};

}  // namespace

namespace stroke {

void CosmeticLine(DC& dc, Point a, Point b, DashCursor& dashCur) {
  const i64 dx = i64(b.x) - a.x, dy = i64(b.y) - a.y;
  if (dx == 0 && dy == 0) return;
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const i64 n = xMajor ? (dx < 0 ? -dx : dx) : (dy < 0 ? -dy : dy);
  const i64 d = xMajor ? dy : dx;              // signed minor extent
  const int s = (xMajor ? dx : dy) > 0 ? 1 : -1;  // major direction
  const i64 major0 = xMajor ? a.x : a.y, minor0 = xMajor ? a.y : a.x;
  const i64 dashBase = dashCur.pos;
  if (dashCur.pattern && dashCur.pattern->total) dashCur.pos = (dashCur.pos + n) % dashCur.pattern->total;

  Rect box = dc.ClipBox();
  if (box.Empty()) return;
  const i64 majLo = xMajor ? box.left : box.top, majHi = xMajor ? box.right : box.bottom;
  const i64 minLo = xMajor ? box.top : box.left, minHi = xMajor ? box.bottom : box.right;

  // Steps whose major coordinate lies in [majLo, majHi).
  i64 i0, i1;
  if (s > 0) { i0 = majLo - major0; i1 = majHi - major0; }
  else { i0 = major0 - (majHi - 1); i1 = major0 - majLo + 1; }
  i0 = std::max<i64>(i0, 0);
  i1 = std::min<i64>(i1, n);
  if (i0 >= i1) return;
  // Steps whose minor coordinate lies in [minLo, minHi); the minor offset
  // is monotone in the step.
  auto minorAt = [&](i64 i) { return minor0 + MinorAt(i, d, n); };
  // (A line with both ends in the box has all its steps in it.)
  if (!box.Contains(a.x, a.y) || !box.Contains(b.x, b.y)) {
    if (d >= 0) {
      i0 = FirstTrue(i0, i1, [&](i64 i) { return minorAt(i) >= minLo; });
      i1 = FirstTrue(i0, i1, [&](i64 i) { return minorAt(i) >= minHi; });
    } else {
      i0 = FirstTrue(i0, i1, [&](i64 i) { return minorAt(i) < minHi; });
      i1 = FirstTrue(i0, i1, [&](i64 i) { return minorAt(i) < minLo; });
    }
  }
  if (i0 >= i1) return;

  const Pen& pen = dc.pen;
  RunPainter painter{dc, dashCur.pattern, dashBase, pen.color, dc.bkColor, stroke::PenGapsOpaque(dc)};

  // Incremental stepping from i0: minor = ceil(v / 2n), v = 2 i d - n,
  // kept as m and r = v - 2 n m in (-2n, 0].
  const __int128 v0 = __int128(2) * i0 * d - n;
  i64 m = MinorAt(i0, d, n);
  i64 r = i64(v0 - __int128(2) * n * m);
  const i64 twoN = 2 * n, twoD = 2 * d;
  auto step = [&]() {
    r += twoD;
    if (r > 0) { ++m; r -= twoN; }
    else if (r <= -twoN) { --m; r += twoN; }
  };

  if (painter.bmp && !(dashCur.pattern && dashCur.pattern->count) && painter.bytes != 2) {
    painter.SolidWalk(xMajor, major0, minor0, s, i0, i1, m, r, twoN, twoD);
    return;
  }
  if (xMajor) {
    i64 i = i0;
    while (i < i1) {
      i64 runStart = i, rowM = m;
      while (i < i1 && m == rowM) { ++i; step(); }
      i64 xa = major0 + s * runStart, xb = major0 + s * (i - 1);
      int y = int(minor0 + rowM);
      if (s > 0) painter.Paint(y, int(xa), int(xb + 1), runStart, 1);
      else painter.Paint(y, int(xb), int(xa + 1), runStart, -1);
    }
  } else {
    for (i64 i = i0; i < i1; ++i) {
      int y = int(major0 + s * i), x = int(minor0 + m);
      painter.Paint(y, x, x + 1, i, 1);
      step();
    }
  }
}

}  // namespace stroke

void MoveTo(DC& dc, int x, int y) { dc.pos = Point{x, y}; }

void LineTo(DC& dc, int x, int y) {
  Point pts[2] = {dc.pos, Point{x, y}};
  stroke::StrokePath(dc, pts, 2, false);
  dc.pos = pts[1];
}

void Polyline(DC& dc, const Point* pts, int n) {
  if (!pts || n < 2) return;
  stroke::StrokePath(dc, pts, n, false);
}

}  // namespace gdi
