// Whole-picture geometry of the Image menu: moving every row or column by
// one pixel, flipping, mirroring one half onto the other and the cells of
// Pixelize.  All work in place on whole rows; the moves of columns and the
// mirrors set the bitmap to 24 bits first, the row moves and the flips keep
// the bitmap's own pixel format (palette and transparency included).
// Bitmaps without pixels are left as they are.
#pragma once

#include "gdi/bitmap.h"

namespace effects {

// Every row rotated left by one pixel (pixel 0 moves to the right end), or
// right (the last pixel moves to the front).  24 bits.
void RollLeft(gdi::Bitmap& bmp);
void RollRight(gdi::Bitmap& bmp);
// The rows rotated up by one (row 0 moves to the bottom) or down (the last
// row moves to the top), whole rows of the bitmap's own format.
void RollUp(gdi::Bitmap& bmp);
void RollDown(gdi::Bitmap& bmp);

// Row y read from right to left (FlipRight), or row H - 1 - y taking row y
// (FlipDown), in the bitmap's own format.
void FlipRight(gdi::Bitmap& bmp);
void FlipDown(gdi::Bitmap& bmp);

// One half copied mirrored onto the other, 24 bits.  Down: for y = 0 ..
// (H - 1) div 2, row H - 1 - y := row y.  Up: row y := row H - 1 - y.
// Left: pixel x := pixel W - 1 - x for x = 0 .. (W - 1) div 2.  Right:
// pixel W - 1 - x := pixel x.  QuadTopLeft: the top-left quarter repeated
// mirrored in the other three.
void MirrorDown(gdi::Bitmap& bmp);
void MirrorUp(gdi::Bitmap& bmp);
void MirrorLeft(gdi::Bitmap& bmp);
void MirrorRight(gdi::Bitmap& bmp);
void MirrorQuadTopLeft(gdi::Bitmap& bmp);
// A square picture: in row y the pixels x = 0 .. y (rows down to the
// middle, m = (H - 1) div 2 + 1 of them) or x = 0 .. W - y - 1 (the rows
// below) copied to W - 1 - x.  False, changing nothing, when W != H.
bool MirrorWedge(gdi::Bitmap& bmp);

// Pixelize's cells: a new 24-bit bitmap of (W div n) x (H div n), at least
// 1 x 1, with the picture stretch-drawn into it (the plain stretch).
// Stretched back over the picture it gives blocks of about n x n pixels.
// n below 1 counts as 1.
gdi::Bitmap PixelizeCells(const gdi::Bitmap& bmp, int n);

}  // namespace effects
