/*
 * Turns the core's commands into Qt actions and fills menus with them. `Action` makes an action on
 * first request and keeps it in `actions_`, so a menu entry and a button for one command share a
 * single QAction. Triggering it runs the command through the App by its path, then `Refresh` reads
 * the states of all made actions again, and `afterCommand` is called last.
 */
#include "ui/command_actions.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QWidget>

#include "app/app.h"
#include "ui/icons.h"

namespace kolvi::ui {
namespace {

// The busy cursor while a command runs.  A window the command opens meanwhile
// (a dialog, a message box) shows the usual pointer while it is up.
class BusyCursor : public QObject {
 public:
  BusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qApp->installEventFilter(this);
  }
  ~BusyCursor() override {
    qApp->removeEventFilter(this);
    // While a window is open the cursor has already been restored, so restoring it here too would
    // pop an override that belongs to someone else.
    if (open_.empty()) QApplication::restoreOverrideCursor();
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !w->isWindow()) return false;
    if (e->type() == QEvent::Show && !open_.contains(w)) {
      // Only the first window lifts the busy cursor and only the last to close brings it back,
      // which keeps Qt's cursor stack balanced.
      if (open_.empty()) QApplication::restoreOverrideCursor();
      open_.insert(w);
    } else if ((e->type() == QEvent::Hide || e->type() == QEvent::Destroy) && open_.remove(w) && open_.empty()) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    return false;
  }

 private:
  QSet<QObject*> open_;
};

}  // namespace

QString ActionText(const Command& c) {
  QString text = QString::fromStdString(c.label ? c.label() : std::string(c.Caption()));
  // Qt shows text after a tab in the shortcut column without making it a working shortcut.
  if (c.scope == ShortcutScope::ShownOnly && !c.shortcut.empty()) text += "\t" + QString::fromStdString(c.shortcut);
  return text;
}

CommandActions::CommandActions(App& app, QWidget* parent) : QObject(parent), app_(app), parent_(parent) {
  setObjectName("CommandActions");
}

QAction* CommandActions::Make(const Command& c) {
  auto* a = new QAction(ActionText(c), parent_);
  a->setObjectName(QString::fromStdString(c.path));
  if (!c.icon.empty()) a->setIcon(CommandIcon(c.icon));
  if (!c.hint.empty()) a->setToolTip(QString::fromStdString(c.hint));
  if (!c.shortcut.empty() && c.scope != ShortcutScope::ShownOnly) {
    a->setShortcut(QKeySequence(QString::fromStdString(c.shortcut)));
    a->setShortcutContext(c.scope == ShortcutScope::Application ? Qt::ApplicationShortcut : Qt::WindowShortcut);
  }
  if (c.Checkable()) {
    a->setCheckable(true);
    a->setChecked(c.IsChecked());
  }
  a->setEnabled(c.IsEnabled());
  a->setVisible(c.IsVisible());
  // The pointer is kept in the lambda and in `actions_`, so the command must stay at this address
  // as long as the action lives.
  const Command* cmd = &c;
  connect(a, &QAction::triggered, this, [this, cmd] {
    {
      // The inner block ends the busy cursor before the refresh and the callback run.
      BusyCursor busy;
      app_.Run(cmd->path);
    }
    // Qt has already toggled a checkable action by now; the refresh puts back what the command's
    // query says.
    Refresh();
    if (afterCommand) afterCommand(*cmd);
  });
  // The parent window carries the shortcut even when the menu is not open.
  parent_->addAction(a);
  actions_[c.path] = Made{cmd, a};
  return a;
}

QAction* CommandActions::Action(const std::string& path) {
  const Command* c = app_.Commands().Find(path);
  if (!c) return nullptr;
  // Looks up by the found command's own path, so different spellings that `Find` accepts lead to
  // one action.
  auto it = actions_.find(c->path);
  return it != actions_.end() ? it->second.action : Make(*c);
}

void CommandActions::BuildMenu(QMenu* menu, const std::string& path) {
  for (const CommandRegistry::Entry& e : app_.Commands().Children(path)) {
    if (!e.command) {
      // The caption is what follows the last step mark in the path.
      const std::string caption = e.path.substr(e.path.rfind(std::string(kPathStep)) + kPathStep.size());
      QMenu* sub = menu->addMenu(QString::fromStdString(caption));
      sub->setObjectName(QString::fromStdString(e.path));
      BuildMenu(sub, e.path);
    } else if (e.command->Separator()) {
      menu->addSeparator();
    } else {
      menu->addAction(Action(e.command->path));
    }
  }
}

void CommandActions::BuildMenuBar(QMenuBar* bar) {
  for (const std::string& root : app_.Commands().Roots()) {
    if (!CommandRegistry::IsMainMenu(root)) continue;
    QMenu* menu = bar->addMenu(QString::fromStdString(root));
    menu->setObjectName(QString::fromStdString(root));
    BuildMenu(menu, root);
  }
}

void CommandActions::Refresh() {
  for (auto& [path, made] : actions_) {
    if (made.command->Checkable()) made.action->setChecked(made.command->IsChecked());
    made.action->setEnabled(made.command->IsEnabled());
    // Texts and visibility are read again only for commands that supply a function for them; the
    // others keep what `Make` set.
    if (made.command->label) made.action->setText(ActionText(*made.command));
    if (made.command->visible) made.action->setVisible(made.command->IsVisible());
  }
}

}  // namespace kolvi::ui
