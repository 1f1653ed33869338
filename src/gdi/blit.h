// Block transfers onto a DC: PatBlt, BitBlt and StretchBlt with any
// ternary raster operation (P is the DC's brush, hatch and pattern brushes
// included), transparent draws and the copy that paints one colour with
// the brush.  All clip to the target bitmap and the DC's clip region
// without changing which source pixel lands where.
#pragma once

#include <cstdint>

#include "gdi/bitmap.h"
#include "gdi/dc.h"

namespace gdi {

// Fills the rectangle with the brush through rop3 (one that does not read
// a source).  A negative extent counts from x (or y) towards smaller
// values.  Returns false, drawing nothing, for an operation that reads a
// source.
bool PatBlt(DC& dc, int x, int y, int w, int h, std::uint32_t rop);

// StretchBlt with equal extents.
bool BitBlt(DC& dc, int x, int y, int w, int h, const Bitmap& src, int sx, int sy, std::uint32_t rop);

// Maps the source rectangle (sx, sy, sw, sh) onto the destination (x, y,
// w, h) through rop3, in the DC's stretch mode when the sizes differ.  A
// negative extent runs from x (or sx) towards smaller values, so opposite
// signs mirror.  Source pixels outside the source bitmap leave their
// destination pixels alone.  The source may be the DC's own target: the
// result is as if the source were copied first.  A monochrome device
// source (Bitmap::monoDevice) paints 0 bits in the DC's text colour and 1
// bits in its bk colour.
bool StretchBlt(DC& dc, int x, int y, int w, int h, const Bitmap& src, int sx, int sy, int sw, int sh,
                std::uint32_t rop);

// A plain draw of the program (a draw, a stretch draw or a rectangle copy):
// StretchBlt through rop in COLORONCOLOR, whatever the DC's stretch mode.
bool StretchDraw(DC& dc, int x, int y, int w, int h, const Bitmap& src, int sx, int sy, int sw, int sh,
                 std::uint32_t rop);

// Draws the source (stretched as StretchBlt with COLORONCOLOR) leaving out
// its pixels of colour key.
void TransparentDraw(DC& dc, int x, int y, int w, int h, const Bitmap& src, int sx, int sy, int sw, int sh,
                     Color key);

// Copies the source (as StretchBlt with COLORONCOLOR and SRCCOPY) but
// paints its pixels of colour `from` with the DC's brush instead.
void CopyReplacingColor(DC& dc, int x, int y, int w, int h, const Bitmap& src, int sx, int sy, int sw, int sh,
                        Color from);

}  // namespace gdi
