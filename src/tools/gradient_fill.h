// The gradient routines of the ornaments: graded runs along a row or a
// column, the ellipse built of graded rows, and the fills on them (sphere,
// rows of spheres, interpolated rectangle, column), plus the colour helpers
// the sampling tools share.
//
// The runs work on 24-bit bitmaps, rows addressed directly.  The fills that
// take a Kolvi first turn the canvas into 24 bits (and leave it so), draw,
// and leave the clip image holding what the canvas now is, as the work copy
// they draw through does.  Box corners may be given in any order.
#pragma once

#include "gdi/bitmap.h"
#include "gdi/pixel.h"

namespace kolvi {

class Kolvi;

// A colour as three channels 0..255.
struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(Rgb, Rgb) = default;
};
// The channels of a colour, system colours turned into their RGB value.
Rgb ToRgb(gdi::Color c);

// The canvas pixel at (x, y); a point outside the picture reads the nearest
// edge pixel.
gdi::Color CanvasSample(const gdi::Bitmap& b, long long x, long long y);

// The channel-wise average, each channel (first + second) shr 1.
gdi::Color MixColors(gdi::Color first, gdi::Color second);

// Each channel of (x, y) becomes the sum of its four neighbours shr 2;
// only pixels off the picture's border.
void SmoothPixel(gdi::Bitmap& b, long long x, long long y);

// One graded run from x1 to x2 on row y, the first colour at the smaller
// x.  Each pixel first advances the single-precision running colour by
// one step, so the first pixel already carries one step.  Pixels off the
// picture are skipped; with smooth, the pixels just before and after the
// run are smoothed.
void HorzGradientLine(gdi::Bitmap& b, long long x1, long long x2, long long y, Rgb first, Rgb second, bool smooth);
// The same down column x from y1 to y2.
void VertGradientLine(gdi::Bitmap& b, long long y1, long long y2, long long x, Rgb first, Rgb second, bool smooth);

// The ellipse around (cx, cy) of horizontal graded runs, first colour on
// the left, scanned as the original does (each row drawn once for each
// width reached on it), in 64-bit integers.  Radii past kMaxGradientRadius
// draw nothing: no picture is that large.
inline constexpr long long kMaxGradientRadius = 1 << 20;
void GradientEllipse(gdi::Bitmap& b, long long cx, long long cy, long long rx, long long ry, Rgb first,
                     Rgb second);

// One gradient ellipse inscribed in the box.
void GradientSphere(Kolvi& k, Rgb first, Rgb second, int x1, int y1, int x2, int y2);

// Rows of spheres across the box, left to right when the box is wide, top
// to bottom when it is tall.  A box with equal half extents, where the
// count rule gives no sphere, gets one sphere filling it.
enum class SphereRow { Multi, Droplet, Wave, RisingWave };
void SphereRowFill(Kolvi& k, SphereRow row, Rgb first, Rgb second, int x1, int y1, int x2, int y2);
inline void MultiSpheres(Kolvi& k, Rgb a, Rgb b, int x1, int y1, int x2, int y2) {
  SphereRowFill(k, SphereRow::Multi, a, b, x1, y1, x2, y2);
}
inline void DropletSpheres(Kolvi& k, Rgb a, Rgb b, int x1, int y1, int x2, int y2) {
  SphereRowFill(k, SphereRow::Droplet, a, b, x1, y1, x2, y2);
}
inline void WaveSpheres(Kolvi& k, Rgb a, Rgb b, int x1, int y1, int x2, int y2) {
  SphereRowFill(k, SphereRow::Wave, a, b, x1, y1, x2, y2);
}
inline void RisingWaveSpheres(Kolvi& k, Rgb a, Rgb b, int x1, int y1, int x2, int y2) {
  SphereRowFill(k, SphereRow::RisingWave, a, b, x1, y1, x2, y2);
}
// The number of spheres in a row across a box of this size (0 when the
// half extents are equal).
long long SphereCount(long long wx, long long wy);

// Bilinear fill of the box from its four corner pixels, in 20-bit fixed
// point; nothing unless the whole box lies on the picture.
void interpRect(Kolvi& k, int x1, int y1, int x2, int y2);

// Every row of the box graded from the pixel at its top-left corner to the
// pixel at its bottom-right corner (corners off the picture read the
// nearest edge pixel).
void ColumnFill(Kolvi& k, int x1, int y1, int x2, int y2);

// The canvas turned into 24 bits per pixel, the view told when its format
// changes.
void CanvasTo24(Kolvi& k);
// The work copy becomes the canvas: the clip image holds what the canvas
// now is.
void FinishWorkCopy(Kolvi& k);

}  // namespace kolvi
