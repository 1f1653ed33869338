// Pictures and pixel helpers of the effects tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <vector>

#include "effects/engine.h"
#include "gdi/bitmap.h"

namespace fxtest {

// Every byte from a small generator of its own (not the program's).
inline gdi::Bitmap Noise(int w, int h, std::uint32_t seed = 1) {
  gdi::Bitmap b(w, h, 24);
  std::uint32_t s = seed;
  for (int y = 0; y < h; ++y) {
    std::uint8_t* r = b.Row(y);
    for (int i = 0; i < 3 * w; ++i) {
      s = s * 1664525u + 1013904223u;
      r[i] = std::uint8_t(s >> 24);
    }
  }
  return b;
}

// One grey level per pixel, rows listed top down.
inline gdi::Bitmap Grey(int w, int h, std::initializer_list<int> values) {
  gdi::Bitmap b(w, h, 24);
  auto it = values.begin();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x, ++it) {
      const int v = *it;
      b.SetPixel(x, y, gdi::RGB(v, v, v));
    }
  return b;
}

// The pixel (b, g, r) as an array, for comparisons.
struct Px {
  int b = 0, g = 0, r = 0;
  friend bool operator==(Px, Px) = default;
};
inline Px At(const gdi::Bitmap& bmp, int x, int y) {
  const std::uint8_t* p = bmp.Row(y) + 3 * x;
  return Px{p[0], p[1], p[2]};
}
inline void Put(gdi::Bitmap& bmp, int x, int y, Px p) {
  std::uint8_t* q = bmp.Row(y) + 3 * x;
  q[0] = std::uint8_t(p.b);
  q[1] = std::uint8_t(p.g);
  q[2] = std::uint8_t(p.r);
}

inline bool SameBytes(const gdi::Bitmap& a, const gdi::Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.Bpp() != b.Bpp()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int i = 0; i < 3 * a.Width(); ++i)
      if (a.Row(y)[i] != b.Row(y)[i]) return false;
  return true;
}

// Sets the engine's threads for one scope.
class Threads {
 public:
  explicit Threads(int n) : old_(effects::Threads()) { effects::SetThreads(n); }
  ~Threads() { effects::SetThreads(old_); }

 private:
  int old_;
};

}  // namespace fxtest

inline std::ostream& operator<<(std::ostream& os, fxtest::Px p) {
  return os << "(" << p.b << "," << p.g << "," << p.r << ")";
}
