/*
 * Shows a QuickFilter as a list of kernels, a track bar, three radio buttons, a 5 x 5 matrix and a
 * box of presets. User input goes straight to the filter; FiltersChanged copies the filter's state
 * back into the widgets under syncing_, so that the refresh does not return as input. The
 * constructor builds and connects the widgets first, then registers the window and fills it. After
 * Detach filter_ is null and the handlers do nothing.
 */
#include "ui/image/filters_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kolvi::ui {

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TKolviFLF::TKolviFLF(QuickFilter& filter, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), filter_(&filter) {
  setObjectName("KolviFLF");
  setWindowTitle("Filters");

  list_ = new QListWidget(this);
  list_->setObjectName("QFList");
  for (int i = 0; i < effects::kFilterKernels; ++i) {
    const std::string_view name = effects::FilterKernelName(i);
    list_->addItem(QString::fromUtf8(name.data(), int(name.size())));
  }
  list_->setFixedWidth(110);
  // Tall enough for all 26 names.
  list_->setMinimumHeight(effects::kFilterKernels * list_->sizeHintForRow(0) + 2 * list_->frameWidth());
  // The list keeps its selection shown while the preview window is active.
  QPalette pal = list_->palette();
  pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
  pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
  list_->setPalette(pal);

  bar_ = new QScrollBar(Qt::Vertical, this);
  bar_->setObjectName("trkred");
  bar_->setRange(QuickFilter::kTrackMin, QuickFilter::kTrackMax);
  bar_->setPageStep(0);
  bar_->setSingleStep(1);

  const char* names[3] = {"redradio", "greenradio", "blueradio"};
  const char* colours[3] = {"red", "green", "blue"};
  auto* radios = new QVBoxLayout;
  radios->setSpacing(0);
  for (int i = 0; i < 3; ++i) {
    radios_[i] = new QRadioButton(this);
    radios_[i]->setObjectName(names[i]);
    radios_[i]->setStyleSheet(QString("QRadioButton { color: %1; }").arg(colours[i]));
    radios->addWidget(radios_[i]);
    // clicked comes from a user's click and not from setChecked, and it also comes when the button
    // is already checked.
    connect(radios_[i], &QRadioButton::clicked, this, [this, i] {
      if (!syncing_ && filter_) filter_->RadioClick(i);
    });
  }

  auto* label = new QLabel("UserMatrix", this);
  label->setObjectName("Label3");
  grid_ = new QTableWidget(5, 5, this);
  grid_->setObjectName("matrix");
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setDefaultSectionSize(34);
  grid_->verticalHeader()->setDefaultSectionSize(20);
  grid_->horizontalHeader()->setMinimumSectionSize(10);
  grid_->verticalHeader()->setMinimumSectionSize(10);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Five columns of 34 make 170 pixels and five rows of 20 make 100; the frame is added on both
  // sides, so the cells fit with the scroll bars off.
  grid_->setFixedSize(5 * 34 + 2 * grid_->frameWidth(), 5 * 20 + 2 * grid_->frameWidth());
  // Each cell gets an item now because the cellChanged handler and FiltersChanged use item(r, c)
  // without a null test.
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) grid_->setItem(r, c, new QTableWidgetItem);

  show_ = new QPushButton("Show", this);
  show_->setObjectName("btnshow");

  presets_ = new QComboBox(this);
  presets_->setObjectName("FilterPresets");
  presets_->setContextMenuPolicy(Qt::CustomContextMenu);
  drop_ = new QMenu(this);
  drop_->setObjectName("filterdrop");
  connect(drop_->addAction("&Add"), &QAction::triggered, this, [this] {
    if (filter_) filter_->AddClick();
  });
  connect(drop_->addAction("&Delete"), &QAction::triggered, this, [this] {
    if (filter_) filter_->DeleteClick();
  });
  connect(drop_->addAction("&Update"), &QAction::triggered, this, [this] {
    if (filter_) filter_->UpdateClick();
  });
  connect(presets_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { drop_->popup(presets_->mapToGlobal(p)); });

  auto* right = new QVBoxLayout;
  right->setSpacing(4);
  right->addLayout(radios);
  right->addWidget(label);
  right->addWidget(grid_);
  auto* showRow = new QHBoxLayout;
  showRow->addWidget(show_);
  showRow->addStretch(1);
  right->addLayout(showRow);
  right->addWidget(presets_);
  right->addStretch(1);
  auto* box = new QHBoxLayout(this);
  box->setContentsMargins(4, 4, 4, 4);
  box->setSpacing(4);
  box->addWidget(list_);
  box->addWidget(bar_);
  box->addLayout(right);

  // A click on an item, or a choice by the keys: QFListClick.  A press that
  // moves the selection sends both signals; it counts once.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (syncing_ || !filter_ || row < 0) return;
    // With the mouse, going from row 2 to row 5 changes the row while the button is down: pressed_
    // becomes true and the itemClicked that follows only resets it. By the keys no button is down,
    // so pressed_ stays false and a later click on that row counts.
    pressed_ = QApplication::mouseButtons() != Qt::NoButton;
    filter_->QFListClick(row);
  });
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (std::exchange(pressed_, false) || syncing_ || !filter_) return;
    filter_->QFListClick(list_->row(item));
  });
  connect(bar_, &QScrollBar::valueChanged, this, [this](int v) {
    if (!syncing_ && filter_) filter_->trkredChange(v);
  });
  connect(grid_, &QTableWidget::cellChanged, this, [this](int r, int c) {
    // The filter takes the column first: an edit in row 1, column 3 calls SetCell(3, 1, text).
    if (!syncing_ && filter_) filter_->SetCell(c, r, grid_->item(r, c)->text().toStdString());
  });
  connect(show_, &QPushButton::clicked, this, [this] {
    if (!filter_) return;
    // A cell still being typed in counts.
    if (QWidget* editor = grid_->focusWidget(); editor && editor != grid_) grid_->setFocus();
    // Has to follow the focus change: losing focus makes the editor write its text into the item,
    // and cellChanged hands it to SetCell before the filter is shown.
    filter_->btnshowClick();
  });
  // activated is sent for a user's choice, also of the entry already current, and not for
  // setCurrentIndex.
  connect(presets_, &QComboBox::activated, this, [this](int i) {
    if (!syncing_ && filter_) filter_->FilterPresetsClick(i);
  });

  filter.SetWindow(this);
  filter.FormCreate();
  FiltersChanged();
  // Comes after the first fill, so that the size takes in the captions and preset names.
  adjustSize();
}

TKolviFLF::~TKolviFLF() { Detach(); }

void TKolviFLF::Detach() {
  if (!filter_) return;
  filter_->SetWindow(nullptr);
  filter_ = nullptr;
}

void TKolviFLF::closeEvent(QCloseEvent* e) {
  // The filter is told before the base class handles the event; a plain hide() does not pass
  // through here.
  if (filter_) filter_->Hidden();
  QWidget::closeEvent(e);
}

void TKolviFLF::ShowFilters() {
  show();
  raise();
  activateWindow();
}

void TKolviFLF::FiltersChanged() {
  if (!filter_) return;
  // Changing the row, the bar or a cell's text emits the signals connected above; the flag keeps
  // them from reaching the filter.
  syncing_ = true;
  if (list_->currentRow() != filter_->ListIndex()) list_->setCurrentRow(filter_->ListIndex());
  for (int i = 0; i < 3; ++i) {
    radios_[i]->setText(Text(filter_->RadioCaption(i)));
    // The buttons exclude each other, and Qt ignores unchecking the checked one. Going from 0 to
    // 2, the call for 0 has no effect, and checking 2 then clears it.
    radios_[i]->setChecked(filter_->CheckedRadio() == i);
  }
  bar_->setValue(filter_->TrackPosition());
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      QTableWidgetItem* item = grid_->item(r, c);
      const QString t = Text(filter_->Cell(c, r));
      if (item->text() != t) item->setText(t);
    }
  const int n = filter_->PresetCount();
  // Names are compared in order, so a rename at equal count also rebuilds the box: with "A", "B"
  // shown and "A", "C" in the filter, the loop ends after index 1 with same false.
  bool same = presets_->count() == n;
  for (int i = 0; same && i < n; ++i) same = presets_->itemText(i) == Text(filter_->PresetName(i));
  if (!same) {
    presets_->clear();
    for (int i = 0; i < n; ++i) presets_->addItem(Text(filter_->PresetName(i)));
  }
  // Has to follow the rebuild, since adding to an empty box makes its first entry current.
  presets_->setCurrentIndex(filter_->SelectedPreset());
  syncing_ = false;
}

}  // namespace kolvi::ui
