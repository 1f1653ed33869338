// The tightening of a range (the float commands): the smallest rectangle
// holding every pixel of a colour other than the top-left pixel's.
#pragma once

#include <optional>

#include "gdi/bitmap.h"
#include "gdi/geometry.h"

namespace effects {

// The bounds (half-open) of the pixels whose colour differs from pixel
// (0, 0); none when every pixel has that colour (or there are none): the
// range then stays as it was and the caller says "no selection".
std::optional<gdi::Rect> TightBounds(const gdi::Bitmap& b);

}  // namespace effects
