// The "Filters" window `TKolviFLF` (Image > Quick > "Quick &Filter..." F4):
// a stay-on-top tool window with the kernel list `QFList`, the value bar
// `trkred`, the three channel buttons `redradio`, `greenradio` and
// `blueradio`, the 5 x 5 grid `matrix` with "Show" and the presets combo
// `FilterPresets` with its pop-up "&Add", "&Delete", "&Update", laid out
// over the core's QuickFilter.  Results go to the shared preview.
#pragma once

#include <QWidget>

#include "image/quick_filter.h"

class QComboBox;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTableWidget;

namespace kolvi::ui {

class TKolviFLF : public QWidget, private QuickFilter::Window {
  Q_OBJECT
 public:
  // Made with the main window: the presets file is read now.
  TKolviFLF(QuickFilter& filter, QWidget* parent);
  ~TKolviFLF() override;

  QListWidget* QFList() const { return list_; }
  QScrollBar* trkred() const { return bar_; }
  QRadioButton* Radio(int i) const { return radios_[i]; }
  QTableWidget* matrix() const { return grid_; }
  QPushButton* btnshow() const { return show_; }
  QComboBox* FilterPresets() const { return presets_; }
  QMenu* filterdrop() const { return drop_; }
  // The core is going: stop using it.
  void Detach();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void ShowFilters() override;
  void FiltersChanged() override;

  QuickFilter* filter_;
  QListWidget* list_;
  QScrollBar* bar_;
  QRadioButton* radios_[3] = {};
  QTableWidget* grid_;
  QPushButton* show_;
  QComboBox* presets_;
  QMenu* drop_;
  bool syncing_ = false;
  bool pressed_ = false;  // the list's row changed under a pressed button
};

}  // namespace kolvi::ui
