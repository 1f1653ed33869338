// Drawing primitives on a device context: lines, closed figures, curves,
// rectangle helpers, single pixels and flood fills.  Every figure is drawn
// with the DC's pen, brush, raster operation and clip region, with the
// platform's rules: rectangles leave out their right column and bottom
// row, LineTo leaves out its end point, arcs run counter-clockwise (or as
// arcDirection says) from the first radial to the second.
#pragma once

#include "gdi/dc.h"

namespace gdi {

// Current position and lines (the end point is not drawn; LineTo moves
// the current position to it).
void MoveTo(DC& dc, int x, int y);
void LineTo(DC& dc, int x, int y);
// One stroke through n points (n >= 2); the dash pattern runs on across
// the joints.
void Polyline(DC& dc, const Point* pts, int n);
// Cubic Bezier curves through 3k + 1 points.
void PolyBezier(DC& dc, const Point* pts, int n);

// Closed figures: the interior with the brush (fill mode dc.polyFill),
// then the outline with the pen.
void Polygon(DC& dc, const Point* pts, int n);
void PolyPolygon(DC& dc, const Point* pts, const int* counts, int polys);
void Rectangle(DC& dc, int left, int top, int right, int bottom);
void RoundRect(DC& dc, int left, int top, int right, int bottom, int cornerW, int cornerH);
void Ellipse(DC& dc, int left, int top, int right, int bottom);
// Elliptic figures in the box, from the ray through (x3, y3) to the ray
// through (x4, y4); equal rays give the whole ellipse.
void Arc(DC& dc, int left, int top, int right, int bottom, int x3, int y3, int x4, int y4);
void Chord(DC& dc, int left, int top, int right, int bottom, int x3, int y3, int x4, int y4);
void Pie(DC& dc, int left, int top, int right, int bottom, int x3, int y3, int x4, int y4);

// Rectangle helpers; the brush is copied whatever the pen mode.
void FillRect(DC& dc, const Rect& r);
void FrameRect(DC& dc, const Rect& r);  // one-pixel frame with the brush
void InvertRect(DC& dc, const Rect& r);

// One pixel, clipped, through the pen mode; false when nothing was written.
bool SetPixel(DC& dc, int x, int y, Color c);
// kInvalidColor outside the bitmap or the clip region.
Color GetPixel(const DC& dc, int x, int y);

// Fills with the brush the area around (x, y) bounded by the colour
// (Border) or made of the colour (Surface); the area spreads only through
// the clip region.  False when nothing can be filled: the start point is
// outside the picture or the clip region, on the border colour, or
// (Surface) not of the surface colour.
enum class FloodFillType { Border, Surface };
bool ExtFloodFill(DC& dc, int x, int y, Color c, FloodFillType type);
inline bool FloodFill(DC& dc, int x, int y, Color border) {
  return ExtFloodFill(dc, x, y, border, FloodFillType::Border);
}

}  // namespace gdi
