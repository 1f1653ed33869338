/*
 * Fills the tool bar and the Options menu with entries that change the core's drawing state. Each
 * table of styles, widths or modes is walked once, and each row becomes an action whose handler
 * holds that row's value or address and passes it to a core function when triggered. The core is
 * held by reference in these handlers, so it must outlive the menus. Brush and width choices also
 * put their own picture on the button.
 */
#include "ui/pen_brush_menus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "gdi/draw.h"
#include "shell/kolvi.h"
#include "shell/pen_brush_settings.h"
#include "ui/shape_menu.h"

namespace kolvi::ui {
namespace {

// The drawn line is capped at 10 pixels so that it stays a line inside the picture: width 3 is
// drawn as 3, width 25 as 10. The command itself still gets the full width.
QIcon WidthIcon(int width) {
  return DrawnIcon([width](gdi::DC& dc) {
    dc.pen.width = std::min(width, 10);
    gdi::MoveTo(dc, 3, 8);
    gdi::LineTo(dc, 13, 8);
  });
}

// The grey outline keeps the picture visible for a style that fills nothing.
QIcon BrushIcon(gdi::BrushStyle style) {
  return DrawnIcon([style](gdi::DC& dc) {
    dc.brush.style = style;
    dc.brush.color = gdi::RGB(0, 0, 0);
    dc.pen.color = gdi::RGB(128, 128, 128);
    gdi::Rectangle(dc, 1, 1, 15, 15);
  });
}

QIcon PenModeIcon() {
  return DrawnIcon([](gdi::DC& dc) {
    dc.brush.color = gdi::RGB(0, 0, 160);
    gdi::Rectangle(dc, 1, 1, 11, 11);
    // From here on drawing is XORed, so the overlap shows the mode at work: blue (0, 0, 160) with
    // yellow (255, 255, 0) gives (255, 255, 160).
    dc.rop2 = gdi::R2_XORPEN;
    dc.pen.color = dc.brush.color = gdi::RGB(255, 255, 0);
    gdi::Rectangle(dc, 5, 5, 15, 15);
  });
}

QToolButton* DropDown(QToolBar& bar, const char* hint, const QIcon& icon) {
  auto* b = new QToolButton(&bar);
  // The hint doubles as the object name, by which findChild can find the button later.
  b->setObjectName(hint);
  b->setToolTip(hint);
  b->setIcon(icon);
  b->setPopupMode(QToolButton::InstantPopup);
  b->setAutoRaise(true);
  b->setMenu(new QMenu(b));
  bar.addWidget(b);
  return b;
}

// A menu command that runs fn on the core and shows what it changed.
template <class F>
QAction* Command(QMenu* menu, const QString& name, const QString& caption, const QIcon& icon, Kolvi& core, F fn) {
  QAction* a = menu->addAction(icon, caption);
  a->setObjectName(name);
  // The menu is the connection's context, so the handler goes when the menu does. The flush must
  // follow fn, as it shows what fn changed.
  QObject::connect(a, &QAction::triggered, menu, [&core, fn] {
    fn(core);
    core.FlushRepaint();
  });
  return a;
}

// The title must match exactly, ampersand included; otherwise a new menu is added at the end of
// the menu bar.
QMenu* OptionsMenu(QMainWindow& w) {
  for (QAction* a : w.menuBar()->actions())
    if (a->menu() && a->menu()->title() == "&Options") return a->menu();
  return w.menuBar()->addMenu("&Options");
}

}  // namespace

void AddPenBrushMenus(QMainWindow& window, QToolBar& bar, Kolvi& core) {
  QToolButton* brush = DropDown(bar, "Solid/Clear", BrushIcon(core.dc.brush.style));
  for (const BrushStyleEntry& e : BrushStyleMenu()) {
    const gdi::BrushStyle s = e.style;
    QAction* a = Command(brush->menu(), QString("brushstyle:") + e.caption, e.caption, BrushIcon(s), core,
                         [s](Kolvi& k) { brushset(k, s); });
    // Connected after the core's handler, so it runs second. Only a click here changes the
    // picture.
    QObject::connect(a, &QAction::triggered, brush, [brush, a] { brush->setIcon(a->icon()); });
  }

  QToolButton* width = DropDown(bar, "Line Width", WidthIcon(1));
  for (const LineWidthEntry& e : LineWidthMenu()) {
    const int w = e.width;
    QAction* a = Command(width->menu(), QString("penwidth:") + e.caption, e.caption, WidthIcon(w), core,
                         [w](Kolvi& k) { SetLineWidth(k, w); });
    QObject::connect(a, &QAction::triggered, width, [width, a] { width->setIcon(a->icon()); });
  }
  // No picture follows this choice: the button keeps the last listed width's.
  Command(width->menu(), "penwidth:Other Size...", "Other Size...", QIcon(), core, [](Kolvi& k) { OtherSizeClick(k); });
  width->menu()->addSeparator();
  for (const PenStyleEntry& e : PenStyleMenu()) {
    const gdi::PenStyle s = e.style;
    Command(width->menu(), QString("penstyle:") + e.caption, e.caption, QIcon(), core, [s](Kolvi& k) { SetPenStyle(k, s); });
  }

  QToolButton* mode = DropDown(bar, "Set Pen Mode", PenModeIcon());
  for (const PenModeEntry& e : PenModeMenu()) {
    // The address is kept, not a copy, so the table must outlive the menu.
    const PenModeEntry* entry = &e;
    Command(mode->menu(), QString("penmode:") + e.caption, e.caption, QIcon(), core,
            [entry](Kolvi& k) { SetPenMode(k, *entry); });
  }

  auto* copy = bar.findChild<QToolButton*>("Copy Selection");
  if (!copy) copy = DropDown(bar, "Copy Selection", DrawnIcon([](gdi::DC& dc) {
                               gdi::Rectangle(dc, 1, 1, 10, 10);
                               dc.pen.style = gdi::PenStyle::Dot;
                               dc.brush.style = gdi::BrushStyle::Clear;
                               gdi::Rectangle(dc, 5, 5, 15, 15);
                             }));
  // A button found on the bar may have no menu yet.
  if (!copy->menu()) copy->setMenu(new QMenu(copy));
  copy->menu()->addSeparator();
  for (const CopyModeEntry& e : CopyModeMenu()) {
    const std::uint32_t rop3 = e.rop3;
    Command(copy->menu(), QString("copymode:") + e.caption, e.caption, QIcon(), core,
            [rop3](Kolvi& k) { SetCopyMode(k, rop3); });
  }

  QMenu* options = OptionsMenu(window);
  Command(options, "Line Tolerance...", "Line Tolerance...", QIcon(), core, [](Kolvi& k) { LineToleranceClick(k); });
  Command(options, "&Rounding...", "&Rounding...", QIcon(), core, [](Kolvi& k) { RoundingClick(k); });
}

}  // namespace kolvi::ui
