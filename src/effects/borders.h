// A picture drawn again and again over a whole bitmap: the border routines
// (also the image gadgets' borders) and the range's tilings.  Every copy is
// a plain draw through `rop` (the canvas copy mode) onto the DC's bitmap; a
// picture without pixels draws nothing.
#pragma once

#include <cstdint>

#include "gdi/bitmap.h"
#include "gdi/dc.h"

namespace effects {

// Along the top edge at y = 0 for x = 0, bw, 2bw, ... while x < the width,
// then along the bottom edge at y = height - bh.  Each edge gets at least
// one copy, also when the bitmap is smaller than the picture.
void BorderHorizontal(gdi::DC& dc, const gdi::Bitmap& b, std::uint32_t rop);
// Down the left edge at x = 0 for y = 0, bh, 2bh, ..., then down the right
// edge at x = width - bw.
void BorderVertical(gdi::DC& dc, const gdi::Bitmap& b, std::uint32_t rop);
// BorderHorizontal, then BorderVertical.
void BorderAll(gdi::DC& dc, const gdi::Bitmap& b, std::uint32_t rop);

// Rows of copies at y = 0, bh, 2bh, ... each with copies at x = 0, bw, ...
void TileAll(gdi::DC& dc, const gdi::Bitmap& b, std::uint32_t rop);
// From (0, 0) one copy after another, each (bw, bh) further; when x reaches
// the width it starts again at 0 while y goes on, until y reaches the height.
void TileDiagonal(gdi::DC& dc, const gdi::Bitmap& b, std::uint32_t rop);

}  // namespace effects
