// Row conversion helpers shared by the codecs.
#pragma once

#include <cstdint>

#include "gdi/bitmap.h"

namespace formats {

// Row y of any bitmap as 3 bytes per pixel, in the order blue, green, red
// (or red, green, blue when `rgb`).
void RowToBgr(const gdi::Bitmap& bmp, int y, std::uint8_t* out, bool rgb = false);

}  // namespace formats
