// The menus and pop-ups of the window, made from the core's command
// registry: one QAction per command, named by its path, running it through
// the core and showing what changed.  Check marks and enabled states are
// read from the commands' queries after every command.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <string>

#include "shell/command.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace kolvi {
class App;
}

namespace kolvi::ui {

class CommandActions : public QObject {
  Q_OBJECT
 public:
  // parent: the window whose shortcuts the actions are (also their owner).
  CommandActions(App& app, QWidget* parent);

  // The main menus, in order, into the bar.
  void BuildMenuBar(QMenuBar* bar);
  // The entries of a menu path (a pop-up root or a submenu) into `menu`.
  void BuildMenu(QMenu* menu, const std::string& path);

  // The action of a command path (as CommandRegistry::Find finds it), made
  // on first use; null when there is no such command.
  QAction* Action(const std::string& path);
  // Check marks and enabled states from the queries.
  void Refresh();

  // Called after every command the actions ran.
  std::function<void(const Command&)> afterCommand;

 private:
  QAction* Make(const Command& c);

  App& app_;
  QWidget* parent_;
  struct Made {
    const Command* command;
    QAction* action;
  };
  std::map<std::string, Made> actions_;  // by the command's exact path
};

// The caption for Qt: the shortcut of a ShownOnly command after a tab.
QString ActionText(const Command& c);

}  // namespace kolvi::ui
