// Where a tool window opens the first time: beside the colour panels of the
// main window, below its tool bar, so that it covers neither the menus nor
// the picture's corner.  Later showings keep where the user put it.
#pragma once

#include <QRect>
#include <QWidget>
#include <algorithm>

namespace kolvi::ui {

inline void PlaceBesideColourPanels(QWidget* w, bool& placed) {
  if (placed || !w->parentWidget()) return;
  const QRect p = w->parentWidget()->geometry();
  w->move(std::max(p.left(), p.right() - w->width() - 110), p.top() + 90);
  placed = true;
}

}  // namespace kolvi::ui
