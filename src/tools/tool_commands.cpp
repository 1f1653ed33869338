#include "tools/tool_commands.h"

#include "shell/kolvi.h"
#include "shell/prompt.h"
#include "tools/tool_vocabulary.h"

namespace kolvi {
namespace {

// "Morph Brushes/Stretch" as menu steps.
std::string MenuSteps(const std::string& submenu) {
  std::string out;
  for (char c : submenu) {
    if (c == '/') out += kPathStep;
    else out += c;
  }
  return out;
}

CommandRow<ToolsState> ChooseTool(std::string path, std::string tool) {
  CommandRow<ToolsState> row{std::move(path)};
  row.icon = tool;
  row.run = [tool](Kolvi&, ToolsState& t) { t.DrawMode = tool; };
  return row;
}

}  // namespace

void LineToleranceClick(Kolvi& k, ToolsState& t) {
  int v = AskInt(k.host(), "Enter Straight Line Tolerance (5..50)", 5);
  if (v < 5 || v > 50) v = 5;
  t.shapes.LineTolerance = v;
}

void RoundingClick(Kolvi& k, ToolsState& t) { t.shapes.Rounding = AskInt(k.host(), "Enter Rounding", 10); }

std::vector<CommandRow<ToolsState>> ToolCommands(const ToolsState& t) {
  std::vector<CommandRow<ToolsState>> rows;
  for (const ShapeMenuEntry& e : ShapeMenu()) {
    if (!t.table.Knows(e.tool)) continue;
    std::string path = "Shape";
    if (*e.submenu) path += std::string(kPathStep) + MenuSteps(e.submenu);
    rows.push_back(ChooseTool(path + std::string(kPathStep) + e.caption, e.tool));
  }
  CommandRow<ToolsState> range = ChooseTool("Select Range", "snapshot");
  range.hint = "Select Range";
  rows.push_back(range);
  rows.push_back({"&Options > Line Tolerance...", "", "", LineToleranceClick});
  rows.push_back({"&Options > &Rounding...", "", "", RoundingClick});
  return rows;
}

}  // namespace kolvi
