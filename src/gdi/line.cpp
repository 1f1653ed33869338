// One-pixel lines: the platform's Bresenham stepping (a tie on the minor
// axis goes to the smaller coordinate), end point left out, clipped to
// the drawable box analytically so far-away end points cost nothing.
#include <algorithm>
#include <bit>
#include <cstdint>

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

// The steps of a one-pixel line that lie in a box: the line moves n
// pixels along its major axis (direction s) and d (signed) across it; step
// i is at major0 + s i, minor0 + MinorAt(i, d, n).  Steps [i0, i1) are in
// the box; m and r are the minor offset and the error at i0 for stepping
// on from there: minor = ceil(v / 2n), v = 2 i d - n, kept as m and
// r = v - 2 n m in (-2n, 0].
struct LineSteps {
  bool xMajor = true;
  i64 n = 0, d = 0;
  int s = 1;
  i64 major0 = 0, minor0 = 0;
  i64 i0 = 0, i1 = 0, m = 0, r = 0;
};

LineSteps StepsOf(Point a, Point b) {
  LineSteps L;
  const i64 dx = i64(b.x) - a.x, dy = i64(b.y) - a.y;
  const i64 ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
  L.xMajor = ax >= ay;
  L.n = L.xMajor ? ax : ay;
  L.d = L.xMajor ? dy : dx;
  L.s = (L.xMajor ? dx : dy) > 0 ? 1 : -1;
  L.major0 = L.xMajor ? a.x : a.y;
  L.minor0 = L.xMajor ? a.y : a.x;
  return L;
}

// Cuts the steps to the box (clipped analytically, so far-away end points
// cost nothing); false when none is left.  L.n > 0.
bool ClipSteps(LineSteps& L, const Rect& box, Point a, Point b) {
  const i64 n = L.n, d = L.d;
  const int s = L.s;
  // (A line with both ends in the box has all its steps in it.)
  if (box.Contains(a.x, a.y) && box.Contains(b.x, b.y)) {
    L.i0 = 0;
    L.i1 = n;
    L.m = 0;
    L.r = -n;
    return true;
  }
  const i64 majLo = L.xMajor ? box.left : box.top, majHi = L.xMajor ? box.right : box.bottom;
  const i64 minLo = L.xMajor ? box.top : box.left, minHi = L.xMajor ? box.bottom : box.right;
  // Steps whose major coordinate lies in [majLo, majHi).
  i64 i0, i1;
  if (s > 0) { i0 = majLo - L.major0; i1 = majHi - L.major0; }
  else { i0 = L.major0 - (majHi - 1); i1 = L.major0 - majLo + 1; }
  i0 = std::max<i64>(i0, 0);
  i1 = std::min<i64>(i1, n);
  if (i0 >= i1) return false;
  // Steps whose minor coordinate lies in [minLo, minHi); the minor offset
  // is monotone in the step.
  const i64 minor0 = L.minor0;
  auto minorAt = [&](i64 i) { return minor0 + MinorAt(i, d, n); };
  if (d >= 0) {
    i0 = FirstTrue(i0, i1, [&](i64 i) { return minorAt(i) >= minLo; });
    i1 = FirstTrue(i0, i1, [&](i64 i) { return minorAt(i) >= minHi; });
  } else {
    i0 = FirstTrue(i0, i1, [&](i64 i) { return minorAt(i) < minHi; });
    i1 = FirstTrue(i0, i1, [&](i64 i) { return minorAt(i) < minLo; });
  }
  if (i0 >= i1) return false;
  L.i0 = i0;
  L.i1 = i1;
  if (i0 == 0) {
    L.m = 0;
    L.r = -n;
  } else {
    const __int128 v0 = __int128(2) * i0 * d - n;
    L.m = MinorAt(i0, d, n);
    L.r = i64(v0 - __int128(2) * n * L.m);
  }
  return true;
}

// A solid one-pixel pen painted straight into the rows: a target of whole-
// byte pixels whose clip region (if any) is one rectangle, so clipping to
// the box is all.  Worked out once for a whole path.
struct SolidInk {
  Bitmap* bmp = nullptr;  // null: the target does not allow it
  Rect box;
  int bytes = 0;
  PixelRop op;
  bool copies = false;  // the operation ignores the destination
  bool nop = false;     // nor changes it
};

SolidInk SolidInkFor(const DC& dc, Color c) {
  SolidInk ink;
  Bitmap* t = dc.Target();
  if (!t || dc.ClipBeyondBox() || BytesPerPixel(t->Bpp()) == 0) return ink;
  ink.bmp = t;
  ink.bytes = BytesPerPixel(t->Bpp());
  ink.box = dc.ClipBox();
  ink.op = MakePixelRop(Rop2ToRop3(dc.rop2), PixelWordOf(*t, c));
  const std::uint32_t used = ink.bytes == 4 ? ~std::uint32_t(0) : (std::uint32_t(1) << (8 * ink.bytes)) - 1;
  ink.copies = (ink.op.a & used) == 0;
  ink.nop = (ink.op.a & used) == used && (ink.op.x & used) == 0;
  return ink;
}

// The walk of steps [i0, i1) straight into the rows.  Long lines fetch
// the rows ahead early, as the walk reaches them in a foreseeable order.
template <bool kCopies, std::size_t bpp, bool kAhead>
void WalkInto(const SolidInk& ink, const LineSteps& L) {
  std::uint8_t am[4], xm[4];
  for (int b = 0; b < 4; ++b) {
    am[b] = std::uint8_t(ink.op.a >> (8 * b));
    xm[b] = std::uint8_t(ink.op.x >> (8 * b));
  }
  auto put = [&](std::uint8_t* q) {
    for (std::size_t b = 0; b < bpp; ++b) q[b] = kCopies ? xm[b] : std::uint8_t((q[b] & am[b]) ^ xm[b]);
  };
  const std::ptrdiff_t stride = std::ptrdiff_t(ink.bmp->Stride());
  const i64 twoN = 2 * L.n, twoD = 2 * L.d, i1 = L.i1;
  i64 r = L.r;
  std::ptrdiff_t along, across, ahead;  // a step, the minor step, the fetch distance
  std::uint8_t* q;
  if (!L.xMajor) {
    // One pixel a row.
    along = L.s * stride;
    across = std::ptrdiff_t(bpp);
    ahead = 16 * along;
    q = ink.bmp->Row(int(L.major0 + L.s * L.i0)) + std::size_t(L.minor0 + L.m) * bpp;
  } else {
    // Runs along rows.
    along = L.s * std::ptrdiff_t(bpp);
    across = stride;
    ahead = 4 * (L.d >= 0 ? stride : -stride);
    q = ink.bmp->Row(int(L.minor0 + L.m)) + std::size_t(L.major0 + L.s * L.i0) * bpp;
  }
  // The minor offset only grows (or only shrinks): one step test each,
  // without a branch.
  if (twoD >= 0) {
    for (i64 i = L.i0; i < i1; ++i) {
      if (kAhead) __builtin_prefetch(q + ahead, 1);
      put(q);
      r += twoD;
      const bool c = r > 0;
      r -= c ? twoN : 0;
      q += along + (c ? across : 0);
    }
  } else {
    for (i64 i = L.i0; i < i1; ++i) {
      if (kAhead) __builtin_prefetch(q + ahead, 1);
      put(q);
      r += twoD;
      const bool c = r <= -twoN;
      r += c ? twoN : 0;
      q += along - (c ? across : 0);
    }
  }
}

template <bool kAhead>
void WalkInto(const SolidInk& ink, const LineSteps& L) {
  switch (ink.bytes) {
    case 1: ink.copies ? WalkInto<true, 1, kAhead>(ink, L) : WalkInto<false, 1, kAhead>(ink, L); break;
    case 3: ink.copies ? WalkInto<true, 3, kAhead>(ink, L) : WalkInto<false, 3, kAhead>(ink, L); break;
    default: ink.copies ? WalkInto<true, 4, kAhead>(ink, L) : WalkInto<false, 4, kAhead>(ink, L); break;
  }
}

void SolidLine(const SolidInk& ink, Point a, Point b) {
  LineSteps L = StepsOf(a, b);
  if (L.n == 0 || !ClipSteps(L, ink.box, a, b)) return;
  if (L.i1 - L.i0 > 32) WalkInto<true>(ink, L);
  else WalkInto<false>(ink, L);
}

// Paints runs of one row, splitting them by the dash pattern.  On whole-
// byte formats, without a clip region beyond the box, the raster operation
// is worked out once per line and runs go straight into the rows (the
// caller keeps them inside the box).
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
    if (!t || dc.ClipBeyondBox() || BytesPerPixel(t->Bpp()) == 0) return;
    bmp = t;
    bytes = BytesPerPixel(t->Bpp());
    SetSolidRop(fgOp, Rop2ToRop3(dc.rop2), PixelWordOf(*t, fg), PatternPeriod(t->Bpp()));
    SetSolidRop(bgOp, Rop2ToRop3(dc.rop2), PixelWordOf(*t, bg), PatternPeriod(t->Bpp()));
    fgCopies = fgOp.fills;
    bgCopies = bgOp.fills;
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

bool SolidCosmeticPath(DC& dc, const Point* pts, int n, bool closed) {
  // A path that stays on one point draws nothing.
  int k = 1;
  while (k < n && pts[k] == pts[0]) ++k;
  if (k >= n) return true;
  const SolidInk ink = SolidInkFor(dc, dc.pen.color);
  if (!ink.bmp) return false;
  if (ink.nop || n < 2) return true;
  for (int i = 0; i + 1 < n; ++i) SolidLine(ink, pts[i], pts[i + 1]);
  if (closed) SolidLine(ink, pts[n - 1], pts[0]);
  return true;
}

void CosmeticLine(DC& dc, Point a, Point b, DashCursor& dashCur) {
  LineSteps L = StepsOf(a, b);
  if (L.n == 0) return;
  const i64 dashBase = dashCur.pos;
  const bool dashed = dashCur.pattern && dashCur.pattern->count;
  if (dashCur.pattern && dashCur.pattern->total) dashCur.pos = (dashCur.pos + L.n) % dashCur.pattern->total;
  if (!dashed) {
    const SolidInk ink = SolidInkFor(dc, dc.pen.color);
    if (ink.bmp) {
      if (!ink.nop) SolidLine(ink, a, b);
      return;
    }
  }

  const Rect box = dc.ClipBox();
  if (box.Empty() || !ClipSteps(L, box, a, b)) return;
  const Pen& pen = dc.pen;
  RunPainter painter{dc, dashCur.pattern, dashBase, pen.color, dc.bkColor, stroke::PenGapsOpaque(dc)};
  const bool xMajor = L.xMajor;
  const int s = L.s;
  const i64 major0 = L.major0, minor0 = L.minor0, i0 = L.i0, i1 = L.i1, twoN = 2 * L.n, twoD = 2 * L.d;
  i64 m = L.m, r = L.r;
  auto step = [&]() {
    r += twoD;
    if (r > 0) { ++m; r -= twoN; }
    else if (r <= -twoN) { --m; r += twoN; }
  };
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

namespace {
// A point put together in one word, so that it is stored whole: read back
// at once (as LineTo reads the position MoveTo set) a point stored as two
// halves waits for both stores to reach the cache.
Point Whole(int x, int y) {
  if constexpr (std::endian::native == std::endian::little && sizeof(Point) == 8) {
    return std::bit_cast<Point>(std::uint64_t(std::uint32_t(x)) | (std::uint64_t(std::uint32_t(y)) << 32));
  }
  return Point{x, y};
}
}  // namespace

void MoveTo(DC& dc, int x, int y) { dc.pos = Whole(x, y); }

void LineTo(DC& dc, int x, int y) {
  const Point pts[2] = {dc.pos, Whole(x, y)};
  dc.pos = pts[1];
  // A solid one-pixel pen (the textures draw lines by the million with
  // it) goes straight to its painter; a line of no length draws nothing.
  const Pen& pen = dc.pen;
  if (pen.width <= 1 && pen.style == PenStyle::Solid) {
    if (pts[0] == pts[1] || stroke::SolidCosmeticPath(dc, pts, 2, false)) return;
  }
  stroke::StrokePath(dc, pts, 2, false);
}

void Polyline(DC& dc, const Point* pts, int n) {
  if (!pts || n < 2) return;
  stroke::StrokePath(dc, pts, n, false);
}

}  // namespace gdi
