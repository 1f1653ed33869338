// The gadgets' pop-up menus (`Labelpop`, ...), made from the core's command
// registry the first time each opens.  The core's overlay under a right
// click names the pop-up and learns that it was opened on it; the commands
// then act on that gadget.
#pragma once

#include <QObject>
#include <QPoint>
#include <map>
#include <string>

class QMenu;
class QWidget;

namespace kolvi::ui {

class CommandActions;

class GadgetPopups : public QObject {
  Q_OBJECT
 public:
  GadgetPopups(CommandActions& actions, QWidget* parent);
  // The pop-up of a registry root, made on first use.
  QMenu* Menu(const std::string& root);
  // Shows it at a screen point and returns when it closes.
  void Open(const std::string& root, QPoint global);

 private:
  CommandActions& actions_;
  QWidget* parent_;
  std::map<std::string, QMenu*> menus_;
};

}  // namespace kolvi::ui
