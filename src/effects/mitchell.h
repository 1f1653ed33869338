// A filtered resize with the Mitchell-Netravali cubic (B = C = 1/3,
// support 2), as the stretch morph brushes use it: separable, rows first,
// each destination pixel the normalised weighted sum of the source pixels
// whose centres lie within the filter's support of its own centre mapped
// into the source.  When a side shrinks the filter widens by the same
// factor, so every source pixel still counts.  Source pixels beyond an
// edge repeat the edge pixel.  The intermediate values stay real; each
// channel is rounded (ties to even) and limited to 0..255 once, at the end.
#pragma once

#include "gdi/bitmap.h"

namespace effects {

// The Mitchell-Netravali filter with B = C = 1/3:
//   |x| < 1:      (7/6)|x|^3 - 2|x|^2 + 8/9
//   1 <= |x| < 2: -(7/18)|x|^3 + 2|x|^2 - (10/3)|x| + 16/9
//   otherwise 0.
double MitchellFilter(double x);

// dst, at its own size, becomes src resampled (both taken as 24 bits;
// nothing happens when either has no pixels).
void MitchellResample(const gdi::Bitmap& src, gdi::Bitmap& dst);

}  // namespace effects
