// The polar helpers of the generated figures.  Results are rounded to the
// nearest integer, ties to even, so a figure built by turning each point
// from the previous one carries the rounding along.
#pragma once

#include <vector>

#include "gdi/geometry.h"

namespace kolvi {

// P turned about C by a radians (clockwise on screen, the y axis pointing
// down): the same distance from C at the angle of P - C plus a.  An x
// difference of 0 counts as 0.001.
gdi::Point rotate(gdi::Point c, gdi::Point p, long double a);

// The point a fraction f of the way from S to E, reached the same polar way.
gdi::Point reducevector(gdi::Point s, gdi::Point e, long double f);

// The n vertices of one star about `centre` (star_tool.cpp): the first
// given, each next one the previous turned by m x 2 pi / n, m the step of
// the star of n points (1 for a polygon).
std::vector<gdi::Point> StarVertices(gdi::Point centre, gdi::Point first, int n, bool polygon);

}  // namespace kolvi
