// The figures of the shape tools, drawn with the canvas pen and brush:
// boxes (rectangle, round rectangle, ellipse), Bezier curves and closed
// outlines, each either with the current pen mode or as a NotXor rubber
// band, marking what they touch for repainting.
#pragma once

#include <array>
#include <span>

#include "gdi/geometry.h"

namespace kolvi {

class Kolvi;
struct ToolsState;

enum class BoxShape { Rectangle, RoundRect, Ellipse };

// The box figure with corners (x0, y0) and (x1, y1); round rectangles take
// a corner ellipse of rounding x rounding.
void DrawBox(Kolvi& k, BoxShape shape, int x0, int y0, int x1, int y1, int rounding = 0);
// The same with NotXor; the pen mode stays NotXor (the handler restores
// it when it ends).
void DrawNotXorBox(Kolvi& k, BoxShape shape, int x0, int y0, int x1, int y1, int rounding = 0);

// The cubic Bezier curve through p[0] and p[3] with control points p[1]
// and p[2].
void DrawBezier(Kolvi& k, const std::array<gdi::Point, 4>& p);
void DrawNotXorBezier(Kolvi& k, const std::array<gdi::Point, 4>& p);

// The closed outline through the points, back to the first (no fill).
void DrawOutline(Kolvi& k, std::span<const gdi::Point> pts);
void DrawNotXorOutline(Kolvi& k, std::span<const gdi::Point> pts);

// The final line of a line rubber band: the pen position goes to the
// start point and, unless the user's pen mode is NotXor (then the last
// rubber band already is the line), a line is drawn to (x, y).
void FinalLine(Kolvi& k, const ToolsState& t, int x, int y);

// Marks for repainting what a figure inside the points' bounding box can
// touch with the current pen.
void InvalidatePoints(Kolvi& k, std::span<const gdi::Point> pts);

}  // namespace kolvi
