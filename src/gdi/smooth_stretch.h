// Bilinear resampling in 15-bit fixed point.
#pragma once

#include "gdi/bitmap.h"

namespace gdi {

// Fills the 24-bit target, at its current size, with a bilinear resampling
// of the source (a source of another depth is read as 24 bits).
void SmoothStretch(const Bitmap& source, Bitmap& target);

}  // namespace gdi
