// The commands of the pointer tools: the Shape drop-down with every tool
// that has branches (choosing one sets DrawMode and nothing else), the tool
// bar's Select Range, Pick Brush, Floodfill and FloodFill Range with its
// drop-down, and the shape and figure settings of the Options menu.
#pragma once

#include <string>
#include <vector>

#include "shell/command.h"
#include "tools/tools_state.h"

namespace kolvi {

std::vector<CommandRow<ToolsState>> ToolCommands(const ToolsState& t);
// The tool bar's Copy Selection button (it chooses the tool of PasteMode)
// and the paste modes of its drop-down, which come before the copy modes.
std::vector<CommandRow<ToolsState>> PasteModeCommands();

// Shape menu "Zoom Out", Image > Zoom > "Zoom Out" (F8): the canvas, the
// magnified view retouched, stretched back into ZoomRect of ZoomSave, and
// ZoomSave drawn onto the canvas.  Nothing before the first zoom.
void ZoomOutClick(Kolvi& k, ToolsState& t);
// Image > Zoom > "Zoom In" (F7): pen width 50 and the tool "zoomkeepbrush".
void ZoomInClick(Kolvi& k, ToolsState& t);
// Range > Copy Transparent > "Color...": the colour dialog, showing
// TransColor; a confirmed colour becomes TransColor.
void TransColorClick(Kolvi& k, ToolsState& t);

// Options > "Line Tolerance...": 5 .. 50, anything else gives 5.
void LineToleranceClick(Kolvi& k, ToolsState& t);
// Options > "&Rounding...": any integer; text that is none gives 10.
void RoundingClick(Kolvi& k, ToolsState& t);

}  // namespace kolvi
