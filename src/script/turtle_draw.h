// Drawing helpers shared by the drawing words: lines through the canvas
// pen, the step along the heading and the canvas's change notification.
#pragma once

#include "gdi/geometry.h"
#include "script/turtle.h"

namespace kolvi::script {

// The canvas, made ready for a figure: counts the figure as work for the
// cancel check and brings the device context up to date.
TurtleCanvas& ReadyCanvas(TqzTurtle& t);

// The box around two points, grown by pad on every side, without overflow.
gdi::Rect BoxAround(gdi::Point a, gdi::Point b, int pad);

// The canvas pen to `from`, a line with the canvas pen to `to`.
void DrawLine(TqzTurtle& t, gdi::Point from, gdi::Point to);
// Moves the canvas pen to FPosition, draws to p when the pen is down
// (else only moves the canvas pen there), then FPosition := p.
void MoveOrDrawTo(TqzTurtle& t, gdi::Point p);
// Moves or draws s pixels along the heading; fails with "floating point
// error in " and the word when the end lies outside 32 bits.
bool Step(TqzTurtle& t, std::int32_t s);

}  // namespace kolvi::script
