// Plain transliterations of the operations whose fast forms reorder work:
// one pixel at a time, in exactly the order the operations are described
// in, on raw bytes.  The tests hold the engine's results to these.
#pragma once

#include <cmath>
#include <cstdlib>

#include "gdi/bitmap.h"
#include "gdi/blit.h"
#include "gdi/dc.h"

namespace ref {

// Returns byte c of a pixel by reference, so the loops below can write through it. It assumes 24
// bits, three bytes a pixel, and checks no bounds: callers must keep x and y inside.
inline std::uint8_t& B(gdi::Bitmap& b, int x, int y, int c) { return b.Row(y)[3 * x + c]; }
inline std::uint8_t B(const gdi::Bitmap& b, int x, int y, int c) { return b.Row(y)[3 * x + c]; }
// Both arguments may be the same bitmap, which Ripple makes use of.
inline void Copy(gdi::Bitmap& d, int dx, int dy, const gdi::Bitmap& s, int sx, int sy) {
  for (int c = 0; c < 3; ++c) B(d, dx, dy, c) = B(s, sx, sy, c);
}

inline void AntiAliasRect(gdi::Bitmap& b, int x1, int y1, int x2, int y2) {
  const int w = b.Width(), h = b.Height();
  // The corners may come in any order. Clamping to 1 and to w - 2 or h - 2 guarantees all four
  // neighbours; a picture under 3 pixels on a side gets an empty range and stays unchanged.
  const int l = std::max(1, std::min(x1, x2)), t = std::max(1, std::min(y1, y2));
  const int r = std::min(w - 2, std::max(x1, x2)), bt = std::min(h - 2, std::max(y1, y2));
  // The work is done in place, so the pixels above and to the left are already averaged while
  // those to the right and below are still original. Another visiting order would give other
  // bytes.
  for (int y = t; y <= bt; ++y)
    for (int x = l; x <= r; ++x)
      for (int c = 0; c < 3; ++c)
        B(b, x, y, c) = std::uint8_t((B(b, x, y - 1, c) + B(b, x, y + 1, c) + B(b, x - 1, y, c) + B(b, x + 1, y, c)) >> 2);
}

// Radius below both sides.
inline void SplitBlur(gdi::Bitmap& b, int r) {
  const int w = b.Width(), h = b.Height();
  if (r == 0) return;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Past the far edge the sample is h - y, not a clamp: with h = 10, r = 3 and y = 8 it is row
      // 2. A radius equal to the height would make row 0 read row h, hence the limit on r. Rows
      // above may already be blurred, as the pass is in place.
      const int up = y - r < 0 ? y : y - r, down = y + r < h ? y + r : h - y;
      const int left = x - r < 0 ? x : x - r, right = x + r < w ? x + r : w - x;
      for (int c = 0; c < 3; ++c)
        B(b, x, y, c) = std::uint8_t((B(b, left, up, c) + B(b, left, down, c) + B(b, right, up, c) + B(b, right, down, c)) >> 2);
    }
}

// The pixel three to the right and one below is read before the pass reaches it, so it is still
// original. Equal pixels give 255 >> 1 = 127; the last row and last three columns have no such
// partner and stay.
inline void Emboss(gdi::Bitmap& b) {
  for (int y = 0; y <= b.Height() - 2; ++y)
    for (int x = 0; x <= b.Width() - 4; ++x)
      for (int c = 0; c < 3; ++c) B(b, x, y, c) = std::uint8_t((B(b, x, y, c) + 255 - B(b, x + 3, y + 1, c)) >> 1);
}

inline void Triangles(gdi::Bitmap& b, int size) {
  long long a = std::max(size, 5);
  // Makes the size odd: 5 stays 5 and 6 becomes 7.
  a = 2 * (a / 2) + 1;
  const long long hh = a / 2;
  for (int y = 0; y < b.Height(); ++y) {
    long long f = y % (a - 1);
    if (f > hh) f = 2 * hh - f;
    // For a = 5 the steps run 5, 1, 2, 1 over four rows. Zero is replaced because x % f would
    // divide by it.
    if (f == 0) f = a;
    const long long g = std::llabs(hh - y % a) + hh;
    int held[3] = {B(b, 0, y, 0), B(b, 0, y, 1), B(b, 0, y, 2)};
    for (int x = 0; x < b.Width(); ++x) {
      if (x % f == 0 || x % g == 1)
        for (int c = 0; c < 3; ++c) held[c] = B(b, x, y, c);
      for (int c = 0; c < 3; ++c) B(b, x, y, c) = std::uint8_t(held[c]);
    }
  }
}

inline void Wave(gdi::Bitmap& b, int a, int freq, int kind) {
  const gdi::Bitmap copy = b;
  const long double pi = 3.14159265358979323846264338327950288L;
  const int h = b.Height();
  // The offset e stays within -a to a, so target rows run from r to r + 2a, at most h - 1. The
  // amplitude a must not be 0, since g divides by it.
  for (int r = h - 1 - 2 * a; r >= a; --r) {
    int e = 0;
    const long double g = (pi / 2) / a;
    for (int x = 0; x < b.Width(); ++x) {
      Copy(b, x, a + r + e, copy, x, r);
      long double v = 0;
      if (kind == 0) v = a * std::sin(x * g);
      if (kind == 1) v = a * std::sin(x * g) * std::cos(x * g);
      if (kind == 2) v = a * std::sin(x * g) * std::sin(freq * g * x);
      // The offset takes effect one column later: column 0 is always moved by e = 0, and column x
      // uses the value computed at x - 1.
      e = int(std::nearbyintl(v));
    }
  }
}

// Tooth when random is false; otherwise the program's generator as it
// stands.
inline void Ripple(gdi::Bitmap& b, int amount, bool random) {
  const int h = b.Height();
  const int lim = std::min(h / 2, amount);
  // Going from the bottom up, a row is written only from itself or from rows above it, so row r is
  // still original when its turn comes and no copy is needed. With o at most lim, r + o never
  // passes h - 1.
  for (int r = h - lim - 1; r >= 0; --r) {
    int o = 0;
    for (int x = 0; x < b.Width(); ++x) {
      Copy(b, x, r + o, b, x, r);
      if (random) o = gdi::Random(lim);
      else o = o + 1 > lim ? 0 : o + 1;
    }
  }
}

inline void Texturize(gdi::Bitmap& b, int size, bool overlap) {
  const int c = std::min(b.Height() / 2, std::min(b.Width() / 2, size));
  if (c <= 0) return;
  gdi::Bitmap tile(c, c, 24, gdi::RGB(255, 255, 255));
  gdi::DC t(&tile);
  gdi::StretchDraw(t, 0, 0, c, c, b, 0, 0, b.Width(), b.Height(), gdi::SRCCOPY);
  // c = 10 steps by 7. Even c = 1 rounds 0.67 up to 1, so the loops always advance.
  const int step = overlap ? int(std::nearbyintl(2.0L * c / 3)) : c;
  gdi::DC d(&b);
  for (int y = 0; y < b.Height(); y += step)
    for (int x = 0; x < b.Width(); x += step) gdi::StretchDraw(d, x, y, c, c, tile, 0, 0, c, c, gdi::SRCCOPY);
}

inline void Map(gdi::Bitmap& b, int amount) {
  const gdi::Bitmap copy = b;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) {
      const int s = B(copy, x, y, 0) + B(copy, x, y, 1) + B(copy, x, y, 2);
      const int d = int(std::nearbyintl((long double)s / 3 / 255 * amount));
      // Brighter pixels move up further: a sum of 300 with amount 51 moves 20 rows. Where several
      // land on one spot the lowest source row wins, being copied last; spots that none reaches
      // keep their pixel.
      if (y - d >= 0 && y - d < b.Height()) Copy(b, x, y - d, copy, x, y);
    }
}

// One-row bitmaps stretch-drawn per row, as the squeezes describe it.
inline void StretchRowTo(const gdi::Bitmap& src, int sx, int sw, int y, gdi::Bitmap& dst, int left, int right) {
  if (right <= left) return;
  // Copying the span into a bitmap of its own keeps pixels beside it out of the stretch.
  gdi::Bitmap row(sw, 1, 24);
  for (int x = 0; x < sw; ++x) Copy(row, x, 0, src, sx + x, y);
  gdi::DC dc(&dst);
  gdi::StretchDraw(dc, left, y, right - left, 1, row, 0, 0, sw, 1, gdi::SRCCOPY);
}

}  // namespace ref
