/*
 * Builds the client area as one row: the canvas side takes the spare width, while the picker's
 * panel and the list panel keep fixed widths at the right. The picker and both lists share one
 * callback, which looks at `afterChange` when it fires, so the owner may set that member after
 * construction. Commands reach the panels through `CommandActions`, as the swap button's action
 * and as the pattern list's pop-up.
 */
#include "ui/colours/colour_panels.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

#include "ui/colours/colour_lists.h"
#include "ui/colours/gamma_panel.h"
#include "ui/colours/page_scroller.h"
#include "ui/command_actions.h"

namespace kolvi::ui {

ColourPanels::ColourPanels(App& app, CommandActions& actions, QWidget* canvasSide, QWidget* parent)
    : QWidget(parent) {
  setObjectName("ClientArea");
  auto changed = [this] {
    if (afterChange) afterChange();
  };

  // The picker's panel, 69 wide.
  auto* gammaPanel = new QWidget(this);
  gammaPanel->setObjectName("gammapanel");
  gammaPanel->setFixedWidth(69);
  gamma_ = new GammaPanel(app, actions.Action("Swap Colors"), gammaPanel);
  gamma_->move(2, 0);
  gamma_->afterChange = changed;

  // patpanel, 23 wide: the pattern list in a scroller 145 high, the colour
  // list in one that takes the rest.
  auto* patpanel = new QWidget(this);
  patpanel->setObjectName("patpanel");
  patpanel->setFixedWidth(23);
  auto* popup = new QMenu(patpanel);
  popup->setObjectName("patpopup");
  actions.BuildMenu(popup, "Patterns");
  // Made without a parent, like the colour list below, because the PageScroller adopts its
  // content.
  patlist_ = new PatternListBox(app, popup, nullptr);
  patlist_->afterChange = changed;
  colorlist_ = new ColorListBox(app, nullptr);
  colorlist_->afterChange = changed;
  auto* patScroller = new PageScroller(patlist_, patlist_->ItemHeight(), patpanel);
  patScroller->setFixedHeight(145);
  auto* colorScroller = new PageScroller(colorlist_, colorlist_->ItemHeight(), patpanel);
  auto* column = new QVBoxLayout(patpanel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(patScroller);
  // Stretch 1 here against the pattern scroller's fixed height gives the colour list all further
  // height.
  column->addWidget(colorScroller, 1);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(canvasSide, 1);
  row->addWidget(gammaPanel);
  row->addWidget(patpanel);
}

}  // namespace kolvi::ui
