// The tool bar's fills of the range: "FloodFill Range " and its drop-down
// "Mask Clip".  Neither stores an undo image.
#pragma once

namespace kolvi {

class Kolvi;
struct ToolsState;

// RangeRect, as it was set, filled with the canvas brush by the platform's
// rectangle fill (the right column and bottom row left out); a Clear brush
// fills nothing.
void FloodFillRangeClick(Kolvi& k, ToolsState& t);

// The range turned into a two-colour mask of the picker's second colour:
// its pixels of that colour take the canvas background colour (the brush
// colour with a Solid brush, the brush colour inverted with any other),
// every other pixel the font colour (black), drawn with the canvas copy
// mode.  The range is taken from its smaller corner to its larger, the
// larger's column and row left out.
void MaskClipClick(Kolvi& k, ToolsState& t);

}  // namespace kolvi
