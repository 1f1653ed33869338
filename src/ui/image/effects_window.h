// The Quick Effects panel `TKolviEffectsF` ("Kolvi Effects"): a stay-on-top
// tool window with the tree of effects `ETree`, the slider `EBar` beside it
// and the bars "turb" (`extrabar`), "rot cx" (`cxbar`) and "rot cy"
// (`cybar`), laid out over the core's EffectsPanel.  Effects run on the
// panel's worker; the window shows each result as it arrives.
#pragma once

#include <QWidget>

#include "image/effects_panel.h"

class QScrollBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace kolvi::ui {

class TKolviEffectsF : public QWidget, private EffectsPanel::Window {
  Q_OBJECT
 public:
  TKolviEffectsF(EffectsPanel& panel, QWidget* parent);
  ~TKolviEffectsF() override;

  QTreeWidget* ETree() const { return tree_; }
  QScrollBar* Bar(EffectsPanel::Bar b) const { return bars_[b]; }
  // The tree item of a node of effects::EffectTree().
  QTreeWidgetItem* Item(int node) const;
  // The core is going: stop using it.
  void Detach();

 private:
  void ShowPanel() override;
  void PanelChanged() override;
  void Poll();

  EffectsPanel* panel_;
  QTreeWidget* tree_;
  QScrollBar* bars_[4] = {};
  std::vector<QTreeWidgetItem*> items_;
  bool syncing_ = false;
  bool placed_ = false;
};

// The clipboard's bitmap as a 24-bit picture, if it holds one.
std::optional<gdi::Bitmap> ClipboardBitmap();

}  // namespace kolvi::ui
