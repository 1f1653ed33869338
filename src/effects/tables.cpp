/*
 * Holds two lookup tables as function-local statics, each built on its first use and then shared
 * by reference with every caller.
 */
#include "effects/tables.h"

#include <cmath>

namespace effects {

const std::array<std::uint8_t, 256>& SineRamp() {
  static const std::array<std::uint8_t, 256> ramp = [] {
    std::array<std::uint8_t, 256> r{};
    const long double pi = 3.14159265358979323846264338327950288L;
    // For i = 128 the sine is about 0.709, which times 255 gives about 180.9 before rounding.
    for (int i = 0; i < 256; ++i)
      r[std::size_t(i)] = gdi::ClampByte(gdi::Round(std::sin(i / 255.0L * pi / 2) * 255));
    return r;
  }();
  return ramp;
}

const std::array<gdi::Color, 16>& FractalColors() {
  using gdi::RGB;
  static const std::array<gdi::Color, 16> c = {
      RGB(0, 0, 0),       RGB(0, 0, 128),   RGB(0, 128, 0),   RGB(0, 255, 255),
      RGB(255, 0, 0),     RGB(128, 0, 128), RGB(128, 0, 0),   RGB(192, 192, 192),
      RGB(128, 128, 128), RGB(0, 0, 255),   RGB(0, 255, 0),   RGB(128, 128, 0),
      RGB(255, 0, 255),   RGB(0, 128, 128), RGB(255, 255, 0), RGB(255, 255, 255)};
  return c;
}

}  // namespace effects
