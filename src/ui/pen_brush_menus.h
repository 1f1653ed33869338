// The drawing-state commands in the window: the tool-bar drop-downs for
// line width and pen style ("Line Width"), brush style ("Solid/Clear")
// and pen mode ("Set Pen Mode"), the copy modes of the Copy Selection
// drop-down, and "Line Tolerance..." and "&Rounding..." in the Options
// menu.
#pragma once

class QMainWindow;
class QToolBar;

namespace kolvi {
class Kolvi;
}

namespace kolvi::ui {

// Adds the drop-downs to the end of the bar and the options to the
// window's Options menu.  The Copy Selection button is made when the bar
// has none yet; its copy modes go below a separator.
void AddPenBrushMenus(QMainWindow& window, QToolBar& bar, Kolvi& core);

}  // namespace kolvi::ui
