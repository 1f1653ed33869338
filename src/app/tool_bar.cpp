// The tool bar, left to right, as the main window shows it.  An item whose
// command or drop-down has no command yet is left out, and so is a
// separator with nothing shown on one side of it.
#include "app/app.h"

namespace kolvi {
namespace {

using Item = ToolBarItem;
using Kind = ToolBarItem::Kind;
using Face = ToolBarItem::Face;

// The table is built on the first call and shared by every later one, so ToolBar() copies an entry
// before changing it. The order here is the order on the bar.
const std::vector<Item>& Layout() {
  static const std::vector<Item> items = {
      {Kind::DropDown, "Shape", "", "Shape", "", Face::Chosen, "Shape > Lines > Line"},
      {Kind::Separator},
      {Kind::ArrowUp, "SizeSpinUp", "Size Spin > Up"},
      {Kind::ArrowDown, "SizeSpinDown", "Size Spin > Down"},
      {Kind::Button, "Turn", "Turn", "", "turn"},
      {Kind::Separator},
      {Kind::DropDown, "Effects", "", "Effects", "effects"},
      {Kind::Separator},
      {Kind::DropDown, "Solid/Clear", "", "Solid/Clear", "brush:Clear", Face::CheckedImage},
      {Kind::DropDown, "Line Width", "", "Line Width", "width", Face::CheckedImage},
      {Kind::DropDown, "Set Pen Mode", "", "Set Pen Mode", "penmode", Face::CheckedCaption},
      {Kind::Separator},
      {Kind::Button, "Select Range", "Select Range", "", "snapshot"},
      {Kind::DropDown, "Copy Selection", "Copy Selection", "Copy Selection", "copyselection", Face::ChosenImage},
      {Kind::Separator},
      {Kind::Button, "Pick Brush", "Pick Brush", "", "paintpick"},
      {Kind::Button, "Floodfill", "Floodfill", "", "floodfill"},
      {Kind::DropDown, "FloodFill Range ", "FloodFill Range ", "FloodFill Range ", "floodfillrange"},
      {Kind::Separator},
      {Kind::Button, "Clear Image", "Clear Image", "", "clear"},
      {Kind::Button, "Undo", "Undo", "", "undo"},
  };
  return items;
}

}  // namespace

// The registry is asked afresh on each call, so the result reflects the commands registered by
// then.
std::vector<ToolBarItem> App::ToolBar() const {
  std::vector<ToolBarItem> out;
  bool pendingSeparator = false;
  for (const Item& item : Layout()) {
    if (item.kind == Kind::Separator) {
      // A separator is only remembered here and written once a later item is shown, so none can
      // lead or end the bar and neighbours merge. With no Effects commands, the separators on both
      // sides of that entry become one between Turn and Solid/Clear.
      pendingSeparator = !out.empty();
      continue;
    }
    const bool hasMenu = !item.menu.empty() && !commands_.Children(item.menu).empty();
    const bool hasCommand = !item.command.empty() && commands_.Find(item.command);
    // Either one is enough: Shape has no command of its own and stays for its menu alone.
    if (!hasMenu && !hasCommand) continue;
    if (pendingSeparator) out.push_back(Item{Kind::Separator});
    pendingSeparator = false;
    Item shown = item;
    // An item kept for its menu must not carry a command path the registry cannot find.
    if (!hasCommand) shown.command.clear();
    out.push_back(shown);
  }
  return out;
}

}  // namespace kolvi
