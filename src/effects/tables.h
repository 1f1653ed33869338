// Tables of the effects, built once.
#pragma once

#include <array>
#include <cstdint>

#include "gdi/pixel.h"

namespace effects {

// Entry i is Round(sin(i / 255 * pi / 2) * 255): 0 stays 0, 255 stays 255,
// dark values are lifted most.
const std::array<std::uint8_t, 256>& SineRamp();

// The fractal's sixteen colours.
const std::array<gdi::Color, 16>& FractalColors();

}  // namespace effects
