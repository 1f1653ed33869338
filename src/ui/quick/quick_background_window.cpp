/*
 * Lets the user edit a QuickBackground through a preset combo, a formula list, three radio buttons
 * and four scroll bars. User actions go to the model, and BackgroundChanged brings the model's
 * state back into the widgets. Setting a widget can emit the same signals as a user's action, so
 * syncing_ is on during that update and the handlers for the list, combo, radios and bars return
 * early. As with the other windows over a model, Detach cuts the links in both directions, and
 * every handler that calls the model checks model_ first.
 */
#include "ui/quick/quick_background_window.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "ui/first_place.h"

namespace kolvi::ui {

namespace {

QString Text(std::string_view s) { return QString::fromUtf8(s.data(), int(s.size())); }

// The coloured disc above a bar; an outline for the factor's.
class Disc : public QWidget {
 public:
  Disc(QColor colour, QWidget* parent) : QWidget(parent), colour_(colour) { setFixedSize(16, 16); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    // An invalid colour, as QColor() gives, means no fill.
    p.setBrush(colour_.isValid() ? QBrush(colour_) : QBrush(Qt::NoBrush));
    // With the pen 1 wide the outline covers 1 to 15 in both directions, which keeps it within the
    // 16 by 16 widget.
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  }

 private:
  QColor colour_;
};

}  // namespace

TKolviQBF::TKolviQBF(QuickBackground& model, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), model_(&model) {
  setObjectName("KolviQBF");
  setWindowTitle(QuickBackground::kCaption);

  presets_ = new QComboBox(this);
  presets_->setObjectName("qbpresets");
  // With this policy a right click emits customContextMenuRequested. Its point is relative to the
  // combo, while popup needs screen coordinates, hence mapToGlobal.
  presets_->setContextMenuPolicy(Qt::CustomContextMenu);
  menu_ = new QMenu(this);
  menu_->setObjectName("qbpop");
  connect(menu_->addAction("&Add Backdrop"), &QAction::triggered, this, [this] {
    if (model_) model_->AddBackdrop1Click();
  });
  connect(menu_->addAction("&Delete Backdrop"), &QAction::triggered, this, [this] {
    if (model_) model_->DeleteBackdrop1Click();
  });
  connect(menu_->addAction("&Update Backdrop"), &QAction::triggered, this, [this] {
    if (model_) model_->UpdateBackdrop1Click();
  });
  connect(presets_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { menu_->popup(presets_->mapToGlobal(p)); });

  list_ = new QListWidget(this);
  list_->setObjectName("QBList");
  for (std::string_view name : effects::kBackdropFormulaNames) list_->addItem(Text(name));
  // The list keeps its selection shown while the preview window is active.
  QPalette pal = list_->palette();
  pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
  pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
  list_->setPalette(pal);

  const char* radioNames[3] = {"redradio", "greenradio", "blueradio"};
  const char* colours[3] = {"red", "green", "blue"};
  auto* radios = new QVBoxLayout;
  radios->setSpacing(0);
  for (int i = 0; i < 3; ++i) {
    // Radio buttons with the same parent exclude one another, so the three need no button group.
    radios_[i] = new QRadioButton(this);
    radios_[i]->setObjectName(radioNames[i]);
    radios_[i]->setStyleSheet(QString("QRadioButton { color: %1; }").arg(colours[i]));
    radios->addWidget(radios_[i]);
    connect(radios_[i], &QRadioButton::clicked, this, [this, i] {
      if (!syncing_ && model_) model_->RadioClick(i);
    });
  }

  const char* barNames[4] = {"trkred", "trkgreen", "trkblue", "trkfactor"};
  const char* tips[4] = {"first level (the blue byte)", "second level (the green byte)",
                         "third level (the red byte)", "factor"};
  const QColor discs[4] = {Qt::red, QColor(0, 160, 0), Qt::blue, QColor()};
  auto* bars = new QGridLayout;
  bars->setHorizontalSpacing(2);
  bars->setVerticalSpacing(2);
  for (int i = 0; i < 4; ++i) {
    auto* s = new QScrollBar(Qt::Vertical, this);
    s->setObjectName(barNames[i]);
    s->setToolTip(tips[i]);
    // The first three bars hold byte levels from 0 to 255, the fourth the factor. The range is set
    // before valueChanged is connected, because a minimum above 0 would move the value and send it
    // to the model as if the user had done it.
    s->setRange(i < 3 ? 0 : kFactorMin, i < 3 ? 255 : kFactorMax);
    s->setSingleStep(1);
    s->setPageStep(16);
    bars_[i] = s;
    auto* disc = new Disc(discs[i], this);
    disc->setToolTip(tips[i]);
    bars->addWidget(disc, 0, i, Qt::AlignHCenter);
    bars->addWidget(s, 1, i, Qt::AlignHCenter);
    connect(s, &QScrollBar::valueChanged, this, [this, i](int v) {
      if (syncing_ || !model_) return;
      if (i < 3)
        model_->SetLevel(i, v);
      else
        model_->SetFactor(v);
    });
  }
  bars->setRowStretch(1, 1);

  auto* left = new QVBoxLayout;
  left->setSpacing(4);
  left->addWidget(list_, 1);
  left->addLayout(radios);
  auto* middle = new QHBoxLayout;
  middle->setSpacing(6);
  middle->addLayout(left, 1);
  middle->addLayout(bars);
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(4, 4, 4, 4);
  box->setSpacing(4);
  box->addWidget(presets_);
  box->addLayout(middle, 1);

  // A click on an item, or a choice by the keys: QBListClick.  A press that
  // moves the selection sends both signals; it counts once.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    // While a mouse button is down the row change is left to itemClicked, so this path serves the
    // keys. Row -1 means that no row is current.
    if (syncing_ || !model_ || row < 0 || QApplication::mouseButtons() != Qt::NoButton) return;
    model_->QBListClick(row);
  });
  // This also fires for the row that is already current, so clicking a formula again applies it
  // again.
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (!syncing_ && model_) model_->QBListClick(list_->row(item));
  });
  // activated comes only from a user's choice, even of the entry already shown, and not from
  // setCurrentIndex.
  connect(presets_, &QComboBox::activated, this, [this](int i) {
    if (!syncing_ && model_) model_->qbpresetsClick(i);
  });

  // From here on the model can call BackgroundChanged, so all the widgets it touches have to exist
  // by now. The direct call after FormCreate shows the state that it leaves.
  model.SetWindow(this);
  model.FormCreate();
  BackgroundChanged();
  resize(217, 359);
}

TKolviQBF::~TKolviQBF() { Detach(); }

// Clears the model's pointer to this window before dropping its own; a repeated call returns at
// once.
void TKolviQBF::Detach() {
  if (!model_) return;
  model_->SetWindow(nullptr);
  model_ = nullptr;
}

void TKolviQBF::showEvent(QShowEvent* e) {
  BackgroundChanged();  // FormShow: setlabels
  QWidget::showEvent(e);
}

void TKolviQBF::ShowBackground() {
  PlaceBesideColourPanels(this, placed_);
  show();
  raise();
  activateWindow();
}

void TKolviQBF::BackgroundChanged() {
  if (!model_) return;
  syncing_ = true;
  if (list_->currentRow() != model_->ListIndex()) list_->setCurrentRow(model_->ListIndex());
  for (int i = 0; i < 3; ++i) {
    radios_[i]->setText(QString::fromStdString(model_->RadioCaption(i)));
    // Qt ignores unchecking the checked button of an exclusive set. The old one goes off when the
    // new one is checked, so the order of the loop does not matter.
    radios_[i]->setChecked(model_->CheckedRadio() == i);
    bars_[i]->setValue(model_->Level(i));
  }
  bars_[3]->setValue(model_->Factor());
  const int n = model_->PresetCount();
  bool same = presets_->count() == n;
  // Compares names up to the first difference. The combo is refilled only when the count or a name
  // differs, so moving a bar does not rebuild it.
  for (int i = 0; same && i < n; ++i) same = presets_->itemText(i) == QString::fromStdString(model_->PresetName(i));
  if (!same) {
    presets_->clear();
    for (int i = 0; i < n; ++i) presets_->addItem(QString::fromStdString(model_->PresetName(i)));
  }
  // Has to follow the refill, because clear and addItem change the current index. An index of -1
  // leaves the combo without a selection.
  presets_->setCurrentIndex(model_->SelectedPreset());
  syncing_ = false;
}

}  // namespace kolvi::ui
