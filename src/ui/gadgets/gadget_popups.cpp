/*
 * Builds the menu of a registry root on first request and keeps it in a map, so later calls get
 * the same QMenu.
 */
#include "ui/gadgets/gadget_popups.h"

#include <QMenu>
#include <QWidget>

#include "ui/command_actions.h"

namespace kolvi::ui {

GadgetPopups::GadgetPopups(CommandActions& actions, QWidget* parent)
    : QObject(parent), actions_(actions), parent_(parent) {
  setObjectName("GadgetPopups");
}

QMenu* GadgetPopups::Menu(const std::string& root) {
  auto it = menus_.find(root);
  if (it != menus_.end()) return it->second;
  auto* menu = new QMenu(parent_);
  menu->setObjectName(QString::fromStdString(root));
  actions_.BuildMenu(menu, root);
  menus_[root] = menu;
  return menu;
}

void GadgetPopups::Open(const std::string& root, QPoint global) {
  QMenu* menu = Menu(root);
  // A root without entries opens nothing, and its empty menu stays in the map.
  if (menu->isEmpty()) return;
  actions_.Refresh();  // the check marks of the settings the pop-up shows
  menu->exec(global);
}

}  // namespace kolvi::ui
