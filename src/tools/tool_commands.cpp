/*
 * Builds the command rows of the pointer tools and holds a few of the handlers they run. A row
 * pairs a menu path with closures that receive the ToolsState when they run, so the rows
 * themselves keep no tool state. Rows that choose a tool only write DrawMode, the name by which
 * ToolTable::Run later picks the branches for a pointer event; the setting rows write into
 * t.shapes or t.brushes. ToolCommands asks t.table which tools exist, so the families must be
 * registered before it is called.
 */
#include "tools/tool_commands.h"

#include <optional>
#include <utility>

#include "shell/kolvi.h"
#include "shell/prompt.h"
#include "tools/figure_settings.h"
#include "tools/range_fill.h"
#include "tools/tool_vocabulary.h"

namespace kolvi {
namespace {

// "Morph Brushes/Stretch" as menu steps.
std::string MenuSteps(const std::string& submenu) {
  std::string out;
  for (char c : submenu) {
    // Each slash becomes one kPathStep, so "Morph Brushes/Stretch" gives two menu levels; a name
    // without a slash passes unchanged.
    if (c == '/') out += kPathStep;
    else out += c;
  }
  return out;
}

CommandRow<ToolsState> ChooseTool(std::string path, std::string tool) {
  CommandRow<ToolsState> row{std::move(path)};
  row.icon = tool;
  // The closure holds its own copy of the name, so the row can outlive the arguments. The same
  // string serves as icon key and DrawMode value.
  row.run = [tool](Kolvi&, ToolsState& t) { t.DrawMode = tool; };
  return row;
}

// A setting's value as an entry of its own, checked while it holds.
template <class V>
CommandRow<ToolsState> SetTo(std::string path, V ShapeSettings::*field, V value) {
  CommandRow<ToolsState> row{std::move(path)};
  row.run = [field, value](Kolvi&, ToolsState& t) { t.shapes.*field = value; };
  // Compares with the live setting, so entries that share a field behave like radio buttons: with
  // StarPoints 5 only "5" is checked, and a value that no entry offers checks none.
  row.checked = [field, value](const Kolvi&, const ToolsState& t) { return t.shapes.*field == value; };
  return row;
}

// The figures' entries, in the menu's order.
void AddFigureOptions(std::vector<CommandRow<ToolsState>>& rows) {
  for (int n = 3; n <= 12; ++n)
    rows.push_back(SetTo("&Options > &Starpoints > " + std::to_string(n), &ShapeSettings::StarPoints, n));
  CommandRow<ToolsState> polygon{"&Options > Polygon"};
  polygon.run = [](Kolvi&, ToolsState& t) { t.shapes.Polygon = !t.shapes.Polygon; };
  polygon.checked = [](const Kolvi&, const ToolsState& t) { return t.shapes.Polygon; };
  rows.push_back(polygon);
  rows.push_back({"&Options > Shapes...", "", "", ShapesClick});
  for (int n = 1; n <= 3; ++n)
    rows.push_back(SetTo("&Options > Spirals > " + std::to_string(n), &ShapeSettings::SpiralCount, n));
  rows.push_back({"&Options > Spirals > Other...", "", "", SpiralsOtherClick});
  rows.push_back(SetTo("&Options > Spirals > Right", &ShapeSettings::SpiralDirection, 1));
  rows.push_back(SetTo("&Options > Spirals > Left", &ShapeSettings::SpiralDirection, -1));
  // The L suffix matters: SetTo deduces V from both the field and the value, so the types must
  // agree, and the check mark needs exact equality, which 0.97 as a double would not give against
  // 0.97L.
  for (const auto& [caption, f] : {std::pair{"0.99", 0.99L}, std::pair{"0.97", 0.97L}, std::pair{"0.95", 0.95L}})
    rows.push_back(SetTo(std::string("&Options > Spiralfactor > ") + caption, &ShapeSettings::SpiralFactor, f));
  rows.push_back({"&Options > Spiralfactor > Other...", "", "", SpiralFactorOtherClick});
  rows.push_back({"&Options > SpiroGraph > &Turns...", "", "", SpiroTurnsClick});
  rows.push_back({"&Options > Blocks > &Blocks...", "", "", BlocksClick});
  rows.push_back({"&Options > Blocks > &BlockPen", "", "", BlockPenClick});
}

}  // namespace

void LineToleranceClick(Kolvi& k, ToolsState& t) {
  int v = AskInt(k.host(), "Enter Straight Line Tolerance (5..50)", 5);
  // Out of range falls back to 5 rather than to the nearer bound: 60 gives 5, not 50.
  if (v < 5 || v > 50) v = 5;
  t.shapes.LineTolerance = v;
}

void TransColorClick(Kolvi& k, ToolsState& t) {
  // An empty result leaves TransColor as it was.
  if (const std::optional<gdi::Color> c = k.host().PickColor(t.brushes.TransColor)) t.brushes.TransColor = *c;
}

std::vector<CommandRow<ToolsState>> PasteModeCommands() {
  using Row = CommandRow<ToolsState>;
  std::vector<Row> rows;
  // PasteMode is read when the button is pressed, not when the row is built, so the button follows
  // the latest choice in its drop-down.
  Row button{"Copy Selection", "", "Copy Selection", [](Kolvi&, ToolsState& t) { t.DrawMode = t.brushes.PasteMode; }};
  rows.push_back(button);
  for (const auto& [caption, mode] : {std::pair{"Paste", "paste"}, std::pair{"Paste Mask", "pastemask"}}) {
    const std::string m = mode;
    Row r{std::string("Copy Selection > ") + caption};
    r.icon = m;
    // Sets only what the button will choose next; DrawMode stays as it is until the button is
    // pressed.
    r.run = [m](Kolvi&, ToolsState& t) { t.brushes.PasteMode = m; };
    r.checked = [m](const Kolvi&, const ToolsState& t) { return t.brushes.PasteMode == m; };
    rows.push_back(r);
  }
  for (const auto& [caption, tool] :
       {std::pair{"Paste Brush", "pastecolor"}, std::pair{"Paste Exclude Brush", "pastecolorx"}}) {
    // Unlike the two modes above, these entries switch DrawMode at once and leave PasteMode alone.
    Row r = ChooseTool(std::string("Copy Selection > ") + caption, tool);
    rows.push_back(r);
  }
  return rows;
}

void RoundingClick(Kolvi& k, ToolsState& t) { t.shapes.Rounding = AskInt(k.host(), "Enter Rounding", 10); }

std::vector<CommandRow<ToolsState>> ToolCommands(const ToolsState& t) {
  std::vector<CommandRow<ToolsState>> rows;
  for (const ShapeMenuEntry& e : ShapeMenu()) {
    // A menu entry whose tool has no branch in any handler is left out, since choosing it would do
    // nothing on pointer events.
    if (!t.table.Knows(e.tool)) continue;
    std::string path = "Shape";
    // An empty submenu puts the entry directly under Shape. The pointer is dereferenced, so it
    // must not be null.
    if (*e.submenu) path += std::string(kPathStep) + MenuSteps(e.submenu);
    rows.push_back(ChooseTool(path + std::string(kPathStep) + e.caption, e.tool));
    // Zoom Out is an action, not a tool: it runs ZoomOutClick and leaves the choice of DrawMode to
    // that handler. Placed here, it follows the zoom tool's entry and is absent whenever that
    // entry is skipped.
    if (std::string(e.tool) == "zoomkeepbrush") {
      CommandRow<ToolsState> out{"Shape > Zoom Out", "", "", ZoomOutClick};
      out.icon = "zoomout";
      rows.push_back(out);
    }
  }
  CommandRow<ToolsState> range = ChooseTool("Select Range", "snapshot");
  range.hint = "Select Range";
  rows.push_back(range);
  for (const auto& [path, tool] : {std::pair{"Pick Brush", "paintpick"}, std::pair{"Floodfill", "floodfill"}}) {
    CommandRow<ToolsState> row = ChooseTool(path, tool);
    row.hint = path;
    rows.push_back(row);
  }
  rows.push_back({"FloodFill Range ", "", "FloodFill Range ", FloodFillRangeClick, {}, {}, "floodfillrange"});
  // The parent's caption ends in a space, which this path repeats before the separator, hence the
  // two spaces; change both strings together.
  rows.push_back({"FloodFill Range  > Mask Clip", "", "", MaskClipClick, {}, {}, "maskclip"});
  if (t.table.Knows("zoomkeepbrush")) {
    rows.push_back({"&Image > Zoom > Zoom In", "F7", "", ZoomInClick});
    rows.push_back({"&Image > Zoom > Zoom Out", "F8", "", ZoomOutClick});
  }
  rows.push_back({"&Options > Line Tolerance...", "", "", LineToleranceClick});
  rows.push_back({"&Options > &Rounding...", "", "", RoundingClick});
  AddFigureOptions(rows);
  return rows;
}

}  // namespace kolvi
