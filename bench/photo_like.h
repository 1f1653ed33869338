// The benches' test picture: smooth gradients with some texture, like a
// photograph (the same bytes in every bench).
#pragma once

#include <cmath>
#include <cstdint>

#include "gdi/bitmap.h"
#include "gdi/pixel.h"

inline gdi::Bitmap PhotoLike(int w, int h) {
  gdi::Bitmap b(w, h, 24);
  std::uint32_t s = 7;
  for (int y = 0; y < h; ++y) {
    std::uint8_t* r = b.Row(y);
    for (int x = 0; x < w; ++x) {
      s = s * 1664525u + 1013904223u;
      const int n = int(s >> 28) - 8;
      const double fx = double(x) / w, fy = double(y) / h;
      r[3 * x + 0] = gdi::ClampByte(int(128 + 100 * std::sin(6 * fx + 2 * fy)) + n);
      r[3 * x + 1] = gdi::ClampByte(int(255 * fy * (1 - fx) + 60 * std::cos(9 * fy)) + n);
      r[3 * x + 2] = gdi::ClampByte(int(200 * fx + 40 * std::sin(20 * fx * fy)) + n);
    }
  }
  return b;
}
