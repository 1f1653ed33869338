// One destination pixel of Rotate, the plain way: shared by the row loop
// and the wide kernel's edges.
#pragma once

#include "effects/arith.h"
#include "effects/simd.h"

namespace effects {

// st = s * t and kt = k * t of the row, t = 2 (y - cy) + 1.
inline void RotatePixel(const simd::RotateParams& p, std::uint8_t* d, int x, double st, double kt) {
  const double m = 2 * (double(x) - p.cx) + 1;
  const double u = p.cx + (p.k * m - st - 1) / 2 - p.ox;
  const double v = p.cy + (p.s * m + kt - 1) / 2 - p.oy;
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

}  // namespace effects
