// Rubber bands: a figure drawn with pen mode NotXor, first where it was
// last drawn (which restores the pixels under it) and then at the pointer.
#pragma once

#include <initializer_list>

#include "tools/tools_state.h"

namespace kolvi {

enum class Figure {
  Line,             // from the start point to the end point
  Rectangle,        // corners at the start and end points
  DottedRectangle,  // the same with pen style Dot, Solid again afterwards
};

// Draws the figure from (x0, y0) to (x1, y1) with NotXor and the current
// pen and brush, and marks its pixels for repainting.  The pen mode stays
// NotXor (the handler sets it back when it ends).
void DrawNotXorFigure(Kolvi& k, Figure f, int x0, int y0, int x1, int y1);

// The move branch of a rubber band: the figure from (StartX, StartY) to
// (LastX, LastY), then to (x, y).
void RubberBandMove(Kolvi& k, const ToolsState& t, Figure f, int x, int y);

// Registers the rubber band as the move branch of these tools.
void RegisterRubberBand(ToolTable& t, Figure f, std::initializer_list<const char*> tools);

// The pixels a figure from (x0, y0) to (x1, y1) can touch with the current
// pen, for the dirty rectangle.
gdi::Rect FigureBounds(const Kolvi& k, int x0, int y0, int x1, int y1);
// Marks what a line or a rectangle outline touched, in pieces that follow
// the figure, so a long diagonal or a large frame does not repaint all the
// canvas between.
void InvalidateLine(Kolvi& k, int x0, int y0, int x1, int y1);
void InvalidateFrame(Kolvi& k, int x0, int y0, int x1, int y1);

}  // namespace kolvi
