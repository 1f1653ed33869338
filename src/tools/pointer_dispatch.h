// The three pointer handlers of the canvas and the right-button branch,
// with X and Y in canvas pixels.  Points outside the canvas are passed on
// as they are; the drawing clips them.
#pragma once

#include "shell/pointer.h"

namespace kolvi {

class Kolvi;
struct ToolsState;

void mypaintMouseDown(Kolvi& k, ToolsState& t, MouseButton b, ShiftState s, int x, int y);
void mypaintMouseMove(Kolvi& k, ToolsState& t, ShiftState s, int x, int y);
void mypaintMouseUp(Kolvi& k, ToolsState& t, MouseButton b, ShiftState s, int x, int y);
void RightButtonDown(Kolvi& k, ToolsState& t, int x, int y, ShiftState s);

}  // namespace kolvi
