/*
 * Lays out a tree of effects and four scroll bars over an EffectsPanel and keeps the two in step.
 * A choice in the tree or a moved bar goes to the panel; PanelChanged brings the panel's state
 * back into the widgets, with syncing_ set so that the refresh is not taken for user input. The
 * callback given to RunInBackground queues a Poll on the application's thread. Detach cuts these
 * ties and clears panel_, which the handlers test before each use.
 */
#include "ui/image/effects_window.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTreeWidget>
#include <algorithm>
#include <cstring>

#include "ui/first_place.h"

namespace kolvi::ui {

std::optional<gdi::Bitmap> ClipboardBitmap() {
  const QImage img = QApplication::clipboard()->image();
  if (img.isNull()) return std::nullopt;
  // Three bytes per pixel, as in the 24-bit target. Rows are copied one at a time because QImage
  // pads each to a multiple of 4 bytes: 5 pixels are 15 bytes in a 16-byte line.
  const QImage rgb = img.convertToFormat(QImage::Format_BGR888);
  gdi::Bitmap b(rgb.width(), rgb.height(), 24);
  for (int y = 0; y < rgb.height(); ++y) std::memcpy(b.Row(y), rgb.constScanLine(y), std::size_t(rgb.width()) * 3);
  return b;
}

TKolviEffectsF::TKolviEffectsF(EffectsPanel& panel, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), panel_(&panel) {
  setObjectName("KolviEffectsF");
  setWindowTitle("Kolvi Effects");
  resize(230, 330);

  tree_ = new QTreeWidget(this);
  tree_->setObjectName("ETree");
  tree_->setHeaderHidden(true);
  tree_->setMouseTracking(true);  // hot tracking
  tree_->setStyleSheet(
      "QTreeWidget { background: black; color: yellow; }"
      "QTreeWidget::item:hover { color: white; text-decoration: underline; }"
      "QTreeWidget::item:selected { background: navy; color: yellow; }");
  // The tree keeps its selection shown while another window is active.
  QPalette pal = tree_->palette();
  pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
  tree_->setPalette(pal);
  QTreeWidgetItem* group = nullptr;
  int node = 0;
  // An entry at depth 0 starts a group and any deeper one goes under the latest group, so the list
  // has to begin with a depth 0 entry.
  for (const effects::EffectEntry& e : effects::EffectTree()) {
    QTreeWidgetItem* item;
    const QString caption = QString::fromUtf8(e.Caption().data(), int(e.Caption().size()));
    if (e.Depth() == 0) {
      item = new QTreeWidgetItem(tree_, QStringList(caption));
      group = item;
    } else {
      item = new QTreeWidgetItem(group, QStringList(caption));
    }
    // The node number equals the index in items_, so what a click sends to EListClick is what
    // Item() takes back.
    item->setData(0, Qt::UserRole, node);
    item->setData(0, Qt::UserRole + 1, e.imageIndex);  // the node's image index
    items_.push_back(item);
    ++node;
  }

  auto makeBar = [this](EffectsPanel::Bar b, Qt::Orientation o, const char* name) {
    auto* s = new QScrollBar(o, this);
    s->setObjectName(name);
    s->setPageStep(0);
    s->setSingleStep(1);
    bars_[b] = s;
    connect(s, &QScrollBar::valueChanged, this, [this, b](int v) {
      if (syncing_ || !panel_) return;
      panel_->SetPosition(b, v);
    });
  };
  makeBar(EffectsPanel::EBar, Qt::Vertical, "EBar");
  makeBar(EffectsPanel::extrabar, Qt::Horizontal, "extrabar");
  makeBar(EffectsPanel::cxbar, Qt::Horizontal, "cxbar");
  makeBar(EffectsPanel::cybar, Qt::Horizontal, "cybar");

  auto* top = new QHBoxLayout;
  top->setSpacing(2);
  top->addWidget(tree_, 1);
  top->addWidget(bars_[EffectsPanel::EBar]);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(1);
  const char* labels[] = {"turb", "rot cx", "rot cy"};
  for (int i = 0; i < 3; ++i) {
    grid->addWidget(new QLabel(labels[i], this), i, 0);
    // Row i shows bar i + 1, so the labels rely on the numeric order of EffectsPanel::Bar, with
    // EBar at 0.
    grid->addWidget(bars_[i + 1], i, 1);
  }
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(2, 2, 2, 2);
  box->setSpacing(2);
  box->addLayout(top, 1);
  box->addLayout(grid);

  // EListClick on a click and on a choice by the keys.
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
    if (syncing_ || !panel_) return;
    panel_->EListClick(item ? item->data(0, Qt::UserRole).toInt() : -1);
  });
  // A click on the selected entry sets its slider again.
  connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
    if (syncing_ || !panel_ || !item || item != tree_->currentItem()) return;
    panel_->EListClick(item->data(0, Qt::UserRole).toInt());
  });

  panel.secondPicture = [] { return ClipboardBitmap(); };
  // Results come back from the worker's thread; they are shown here.
  QPointer<TKolviEffectsF> self(this);
  panel.RunInBackground([self] {
    // Posted to qApp, which does not depend on this window's life. The QPointer is tested when the
    // queued call runs, on the thread that destroys widgets, so a late result finds null instead
    // of a dead window.
    QMetaObject::invokeMethod(qApp, [self] {
      if (self) self->Poll();
    }, Qt::QueuedConnection);
  });
  panel.SetWindow(this);
  PanelChanged();
}

TKolviEffectsF::~TKolviEffectsF() { Detach(); }

// Runs once: a later call, such as the destructor's, finds panel_ null and returns.
void TKolviEffectsF::Detach() {
  if (!panel_) return;
  panel_->SetWindow(nullptr);
  panel_->StopBackground();
  panel_->secondPicture = nullptr;
  panel_ = nullptr;
}

QTreeWidgetItem* TKolviEffectsF::Item(int node) const {
  return node >= 0 && node < int(items_.size()) ? items_[std::size_t(node)] : nullptr;
}

void TKolviEffectsF::Poll() {
  if (panel_) panel_->Poll();
}

void TKolviEffectsF::ShowPanel() {
  PlaceBesideColourPanels(this, placed_);
  show();
  raise();
  activateWindow();
}

void TKolviEffectsF::PanelChanged() {
  if (!panel_) return;
  // setRange and setValue emit valueChanged. A bar at 50 given the range 0 to 10 is clamped to 10,
  // and without the flag that 10 would go to SetPosition as if the user had moved it.
  syncing_ = true;
  for (int b = 0; b < 4; ++b) {
    const ScrollBarState& s = panel_->BarState(EffectsPanel::Bar(b));
    bars_[b]->setRange(s.min, s.max);
    bars_[b]->setValue(s.position);
  }
  // A selection outside the tree, such as -1, gives a null item, which clears the current one.
  QTreeWidgetItem* item = Item(panel_->Selected());
  if (tree_->currentItem() != item) tree_->setCurrentItem(item);
  syncing_ = false;
}

}  // namespace kolvi::ui
