/*
 * Computes a sine and cosine table over half a turn and a byte ramp along a quarter sine wave.
 */
#include "shell/tables.h"

#include <cmath>

#include "gdi/pixel.h"

namespace kolvi {

SinCosTable BuildSinCosTable() {
  SinCosTable t{};
  const long double degree = 0.017453292519943295L;
  for (int k = 0; k <= 180; ++k) {
    long double a = (k - 90) * degree;
    t[std::size_t(k)] = SinCos{std::sin(a), std::cos(a)};
  }
  return t;
}

SineRamp BuildSineRamp() {
  SineRamp r{};
  const double pi = 3.14159265358979323846;
  // Rises from 0 at i = 0 to 255 at i = 255, so it fits a byte.
  for (int i = 0; i < 256; ++i) r[std::size_t(i)] = std::uint8_t(gdi::Round(std::sin(i / 255.0 * pi / 2) * 255));
  return r;
}

}  // namespace kolvi
