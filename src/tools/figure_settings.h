// The Options menu's settings of the generated figures (ShapeSettings):
// star points, the polygon switch, nested shapes, spirals, the spirograph
// and the blocks.  Every input box is titled "Kolvi" unless said; an
// answer that is no number falls back as each says.
#pragma once

#include <string>

namespace kolvi {

class Kolvi;
struct ToolsState;

// "Shapes...": 1 .. 25, anything else gives 1.
void ShapesClick(Kolvi& k, ToolsState& t);
// Spirals > "Other...": 1 .. 50, anything else gives 3.
void SpiralsOtherClick(Kolvi& k, ToolsState& t);
// Spiralfactor > "Other...": 0.1 up to but not 1, anything else gives 0.99.
void SpiralFactorOtherClick(Kolvi& k, ToolsState& t);
// SpiroGraph > "&Turns..." (titled "Kolvi SpiroGraph", showing the turns):
// 1 .. 100; text that is no integer keeps the turns, another integer
// gives 20.
void SpiroTurnsClick(Kolvi& k, ToolsState& t);
// Blocks > "&Blocks..." (showing the count): 2 .. 50; anything else keeps
// the count.
void BlocksClick(Kolvi& k, ToolsState& t);
// Blocks > "&BlockPen": the pen one block wide, the image control's width
// divided by the block count (at least 1).
void BlockPenClick(Kolvi& k, ToolsState& t);

// A whole text (blanks around it allowed) as a decimal number in the C
// locale; false when it is none.
bool ParseReal(const std::string& text, long double* value);

}  // namespace kolvi
