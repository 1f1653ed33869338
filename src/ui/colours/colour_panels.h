// The client area of the main window: the scroll box with the canvas, and
// at the right edge the panel with the colour picker `gamma` and, outside
// it, `patpanel` with the pattern list above the colour list, each list in
// its own page scroller.
#pragma once

#include <QWidget>
#include <functional>

#include "app/app.h"

namespace kolvi::ui {

class ColorListBox;
class CommandActions;
class GammaPanel;
class PageScroller;
class PatternListBox;

class ColourPanels : public QWidget {
  Q_OBJECT
 public:
  // `canvasSide` (the scroll box) fills the rest of the area.
  ColourPanels(App& app, CommandActions& actions, QWidget* canvasSide, QWidget* parent);

  ColorListBox* ColorList() const { return colorlist_; }
  PatternListBox* PatList() const { return patlist_; }
  GammaPanel* Gamma() const { return gamma_; }

  // After a click on a list or the picker changed the drawing state.
  std::function<void()> afterChange;

 private:
  ColorListBox* colorlist_;
  PatternListBox* patlist_;
  GammaPanel* gamma_;
};

}  // namespace kolvi::ui
