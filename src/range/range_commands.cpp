// The Range menu's table, in the menu's order, and the Image > Mask rows.
#include "effects/distort.h"
#include "range/range_state.h"
#include "tools/tool_commands.h"

namespace kolvi {
namespace {

using Row = CommandRow<RangeState>;

// The rows made here differ only in the style their handler holds. Colours, band count and steps
// are read from `s.trans` at click time, so a setting changed through the dialog rows applies to
// the next transition without rebuilding the table.
Row Transition(const char* caption, TransitionStyle style) {
  // The `std::string` wrapper is needed because two C strings can't be joined with `+`. "&Conical"
  // gives "&Range > &Transition > &Conical".
  return Row{std::string("&Range > &Transition > ") + caption, "", "",
             [style](Kolvi& k, RangeState& s) { TransitionClick(k, s, style); }};
}

// `kind` goes through RangeWhirlClick to effects::WhirlBitmap unchanged, so pass one of the
// effects constants.
Row Whirl(int kind, const char* caption) {
  return Row{std::string("&Range > &Whirl > ") + caption, "", "",
             [kind](Kolvi& k, RangeState& s) { RangeWhirlClick(k, s, kind); }};
}

// Appends four rows for one operation: three with a fixed colour, then "&User", whose handler gets
// no colour from the table. With "&Or" the first path is "&Range > &Logic > &Or > &Red".
void AddLogic(std::vector<Row>& rows, const char* opCaption, LogicOp op) {
  const std::string menu = std::string("&Range > &Logic > ") + opCaption + " > ";
  const struct {
    const char* caption;
    gdi::Color color;
  } colors[] = {{"&Red", gdi::RGB(255, 0, 0)}, {"&Green", gdi::RGB(0, 128, 0)}, {"&Blue", gdi::RGB(0, 0, 255)}};
  // The colour is copied into the handler, because `colors` is gone once this function returns
  // while the row lives on.
  for (const auto& c : colors)
    rows.push_back(Row{menu + c.caption, "", "", [op, color = c.color](Kolvi& k, RangeState& s) { LogicClick(k, s, op, color); }});
  rows.push_back(Row{menu + "&User", "", "", [op](Kolvi& k, RangeState& s) { LogicUserClick(k, s, op); }});
}

Row Mask(const char* caption, MaskShape shape) {
  return Row{std::string("&Range > &Mask > ") + caption, "", "",
             [shape](Kolvi& k, RangeState& s) { MaskClick(k, s, shape); }};
}

}  // namespace

std::vector<CommandRow<RangeState>> RangeCommands(ToolsState& tools) {
  // Makes a row that only stores a tool name in `tools.DrawMode`; the click itself leaves the
  // range and the canvas alone. The handler keeps the `tool` pointer, not the text, so pass string
  // literals, which outlive the rows.
  auto choose = [&tools](const char* path, const char* tool) {
    return Row{path, "", "", [&tools, tool](Kolvi&, RangeState&) { tools.DrawMode = tool; }};
  };
  std::vector<Row> rows = {
      {"&Range > &Transition > &Start Color...", "", "", TransStartColorClick},
      {"&Range > &Transition > &End Color...", "", "", TransEndColorClick},
      {"&Range > &Transition > &Bands...", "", "", TransBandsClick},
      {"&Range > &Transition > Xstep...", "", "", TransXStepClick},
      {"&Range > &Transition > Ystep...", "", "", TransYStepClick},
      Transition("&Horizontal", TransitionStyle::Horizontal),
      Transition("&Vertical", TransitionStyle::Vertical),
      Transition("&Conical", TransitionStyle::Conical),
      Transition("&Elliptical", TransitionStyle::Elliptical),
      Transition("&Rounded", TransitionStyle::Rounded),
      {"&Range > Erase", "", "", EraseClick},
      {"&Range > &Invert", "", "", InvertClick},
      {"&Range > Square > to Height", "", "", SquareToHeightClick},
      {"&Range > Square > to Width", "", "", SquareToWidthClick},
      Whirl(effects::kWhirlIn, "Whirl In"),
      Whirl(effects::kWhirlOut, "Whirl Out"),
      Whirl(effects::kWhirlCenter, "Whirl Center"),
      Whirl(effects::kDoubleWhirl, "Whirl Double"),
      {"&Range > Magnify", "", "", MagnifyClick},
  };
  // These calls append at the end, so they must stay between the two lists: that puts the twelve
  // Logic rows after "Magnify" and before "&Select All".
  AddLogic(rows, "&And", LogicOp::And);
  AddLogic(rows, "&Or", LogicOp::Or);
  AddLogic(rows, "&Xor", LogicOp::Xor);
  // A separate list, since AddLogic can't add its rows inside a braced list. Its last three rows
  // belong to the Image menu.
  const std::vector<Row> more = {
      {"&Range > &Select All", "Ctrl+A", "", SelectAllClick},
      Mask("&Squares", MaskShape::Squares),
      Mask("&Oval", MaskShape::Oval),
      Mask("&Diamond", MaskShape::Diamond),
      Mask("Octagon", MaskShape::Octagon),
      Mask("&User Mask", MaskShape::User),
      {"&Range > &Tile > &All", "", "", TileAllClick},
      {"&Range > &Tile > &Diagonal", "", "", TileDiagonalClick},
      {"&Range > &Border > &Horizontal", "", "", BorderHorizontalClick},
      {"&Range > &Border > &Vertical", "", "", BorderVerticalClick},
      {"&Range > &Border > &All", "", "", BorderAllClick},
      {"&Range > Mirror", "", "", MirrorClick},
      {"&Range > Stretch", "", "", StretchClick},
      {"&Range > Reduce", "", "", ReduceClick},
      {"&Range > Split > Set &Offset...", "", "", SplitOffsetClick},
      {"&Range > Split > &Horizontal", "", "", SplitHorizontalClick},
      {"&Range > Split > &Vertical", "", "", SplitVerticalClick},
      choose("&Range > Move", "rangemove"),
      choose("&Range > Smear", "rangesmear"),
      {"&Range > Copy Transparent > Color...", "", "", [&tools](Kolvi& k, RangeState&) { TransColorClick(k, tools); }},
      choose("&Range > Copy Transparent > &Copy", "transcopy"),
      // The user mask of Range > Mask > "&User Mask".
      {"&Image > Mask > from Image", "", "", MaskFromImageClick},
      {"&Image > Mask > from File...", "", "", MaskFromFileClick},
      {"&Image > Mask > Brush", "", "", MaskBrushClick},
  };
  // The rows are copied, and the copied handlers still refer to the caller's `tools`.
  rows.insert(rows.end(), more.begin(), more.end());
  return rows;
}

}  // namespace kolvi
