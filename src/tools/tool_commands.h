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

// Options > "Line Tolerance...": 5 .. 50, anything else gives 5.
void LineToleranceClick(Kolvi& k, ToolsState& t);
// Options > "&Rounding...": any integer; text that is none gives 10.
void RoundingClick(Kolvi& k, ToolsState& t);

}  // namespace kolvi
