// The Quick Background `TKolviQBF` ("QuickBack"): a stay-on-top tool window
// with the presets combo `qbpresets` (its pop-up "&Add Backdrop", "&Delete
// Backdrop", "&Update Backdrop"), the list of the 41 formulas `QBList`, the
// radio buttons `redradio`, `greenradio`, `blueradio` that show each
// slot's formula, and the scroll bars `trkred`, `trkgreen`, `trkblue`
// (levels) and `trkfactor` under their discs, laid out over the core's
// QuickBackground.  Every change shows a new backdrop in the preview
// window.
#pragma once

#include <QWidget>

#include "quick/quick_background.h"

class QComboBox;
class QListWidget;
class QMenu;
class QRadioButton;
class QScrollBar;

namespace kolvi::ui {

class TKolviQBF : public QWidget, private QuickBackground::Window {
  Q_OBJECT
 public:
  TKolviQBF(QuickBackground& model, QWidget* parent);
  ~TKolviQBF() override;

  QComboBox* qbpresets() const { return presets_; }
  QMenu* PresetMenu() const { return menu_; }
  QListWidget* QBList() const { return list_; }
  QRadioButton* Radio(int slot) const { return radios_[slot]; }
  // The level bars of the three slots (0 .. 2) and the factor bar (3).
  QScrollBar* Bar(int i) const { return bars_[i]; }
  // The core is going: stop using it.
  void Detach();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void ShowBackground() override;
  void BackgroundChanged() override;

  QuickBackground* model_;
  QComboBox* presets_;
  QMenu* menu_;
  QListWidget* list_;
  QRadioButton* radios_[3] = {};
  QScrollBar* bars_[4] = {};
  bool syncing_ = false;
  bool placed_ = false;
};

}  // namespace kolvi::ui
