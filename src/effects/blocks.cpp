// Block effects and the fractal generator.
#include <algorithm>
#include <cstring>

#include "effects/arith.h"
#include "effects/bitmap_util.h"
#include "effects/filters.h"
#include "effects/parallel.h"
#include "effects/tables.h"

namespace effects {

// Fills each block with the colour of its top left pixel. The work is split by whole block rows,
// so no block is shared between two ranges, and blocks at the right and bottom edges are cut
// short. With h = 10 and size = 4 there are three block rows, the last covering rows 8 and 9.
void Mosaic(gdi::Bitmap& bmp, int size) {
  Ensure24(bmp);
  if (size <= 1 || bmp.Empty()) return;
  const int w = bmp.Width(), h = bmp.Height();
  const std::int64_t s = size;
  const int blockRows = int((h + s - 1) / s);
  ForRange(blockRows, std::min<std::int64_t>(s, h) * w, [&](int b0, int b1) {
    for (int b = b0; b < b1; ++b) {
      const int top = int(b * s), bottom = int(std::min<std::int64_t>(h, top + s));
      // The block row's first row: each block takes its first pixel.
      std::uint8_t* first = bmp.Row(top);
      for (std::int64_t x = 0; x < w; x += s) {
        const std::uint8_t c0 = first[3 * x], c1 = first[3 * x + 1], c2 = first[3 * x + 2];
        const std::int64_t end = std::min<std::int64_t>(w, x + s);
        for (std::uint8_t* p = first + 3 * (x + 1); p < first + 3 * end; p += 3) {
          p[0] = c0;
          p[1] = c1;
          p[2] = c2;
        }
      }
      for (int y = top + 1; y < bottom; ++y) std::memcpy(bmp.Row(y), first, 3 * std::size_t(w));
    }
  });
}

void Triangles(gdi::Bitmap& bmp, int size) {
  Ensure24(bmp);
  if (bmp.Empty()) return;
  int a = std::max(size, 5);
  // Makes a odd: 5 stays 5 and 6 becomes 7. half is then at least 2, so g below never drops under
  // 2 and mg can reach 1.
  a = 2 * (a / 2) + 1;
  const int half = a / 2;
  const int w = bmp.Width();
  ForRange(bmp.Height(), w, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      // f follows a zigzag of period a - 1 and g one of period a. For a = 5, f runs 5, 1, 2, 1 and
      // g runs 4, 3, 2, 3, 4 down the rows.
      int f = y % (a - 1);
      if (f > half) f = 2 * half - f;
      if (f == 0) f = a;
      const int g = std::abs(half - y % a) + half;
      std::uint8_t* row = bmp.Row(y);
      std::uint8_t held[3] = {row[0], row[1], row[2]};
      // x mod f and x mod g, counted along instead of divided.
      int mf = 0, mg = 0;
      for (int x = 0; x < w; ++x) {
        std::uint8_t* p = row + 3 * std::size_t(x);
        if (mf == 0 || mg == 1) CopyPx(held, p);
        CopyPx(p, held);
        if (++mf == f) mf = 0;
        if (++mg == g) mg = 0;
      }
    }
  });
}

void Fractal(gdi::Bitmap& bmp, int maxIter, long double xMin, long double yMin, long double xMax,
             long double yMax, bool mandelbrot) {
  Ensure24(bmp);
  if (bmp.Empty()) return;
  const std::int64_t iters = std::max(maxIter, 16);
  const int w = bmp.Width(), h = bmp.Height();
  const double x0 = double(xMin), y0 = double(yMin);
  const double xStep = (double(xMax) - x0) / w, yStep = (double(yMax) - y0) / h;
  const double perIndex = double(iters) / 16;
  const auto& colors = FractalColors();
  ForRange(h, std::int64_t(w) * 8, [&](int r0, int r1) {
    for (int y = r0; y < r1; ++y) {
      std::uint8_t* p = bmp.Row(y);
      const double py = y0 + y * yStep;
      for (int x = 0; x < w; ++x, p += 3) {
        const double px = x0 + x * xStep;
        double zx, zy, cx, cy;
        if (mandelbrot) {
          zx = 0, zy = 0, cx = px, cy = py;
        } else {
          // Here c is fixed at 0 + 1i and the pixel gives the starting z.
          zx = px, zy = py, cx = 0, cy = 1;
        }
        std::int64_t n = 0;
        double xx = 0, yy = 0;
        // xx and yy are the squares from before the step, so at least one pass runs and an escape
        // shows up one pass late; the decrement below allows for that. With z = 0 and c = 2, pass
        // 1 makes z = 2, pass 2 sees 4, and n ends as 1.
        while (!(n > iters || xx + yy >= 4)) {
          xx = zx * zx;
          yy = zy * zy;
          const double nx = xx - yy + cx;
          zy = 2 * zx * zy + cy;
          zx = nx;
          ++n;
        }
        --n;
        int index = n == iters ? 0 : RoundD(double(n) / perIndex);
        // Points that never escape share colour 0 with the fastest ones. Slow ones can come close
        // to 16, as 63 / 4 = 15.75 does for 64 iterations, so a value rounded up has to be held at
        // 15.
        index = std::clamp(index, 0, 15);
        const gdi::Color c = colors[std::size_t(index)];
        p[0] = std::uint8_t(gdi::GetBValue(c));
        p[1] = std::uint8_t(gdi::GetGValue(c));
        p[2] = std::uint8_t(gdi::GetRValue(c));
      }
    }
  });
}

}  // namespace effects
