// The turn table of the whirls: sine and cosine of every whole degree from
// -90 to 90, in extended precision, built once.
#pragma once

#include <array>

namespace effects {

struct SinCos {
  long double sin = 0, cos = 0;
};

// Entry k holds the sine and cosine of (k - 90) degrees, k = 0 .. 180:
// entry 0 is -90 degrees, entry 90 is 0, entry 180 is +90.
using SinCosArray = std::array<SinCos, 181>;
const SinCosArray& SinCosTable();

}  // namespace effects
