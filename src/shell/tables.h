// Lookup tables built at start-up.
#pragma once

#include <array>
#include <cstdint>

namespace kolvi {

struct SinCos {
  long double sin = 0, cos = 0;
};

// Entry k holds sine and cosine of (k - 90) degrees, k = 0 .. 180.
using SinCosTable = std::array<SinCos, 181>;
// Entry i is round(sin(i / 255 * pi / 2) * 255).
using SineRamp = std::array<std::uint8_t, 256>;

SinCosTable BuildSinCosTable();
SineRamp BuildSineRamp();

}  // namespace kolvi
