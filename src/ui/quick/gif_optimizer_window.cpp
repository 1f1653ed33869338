/*
 * Shows the state of a GifOptimizer and passes the user's actions on to it. Clicks and menu
 * choices call the model, and the model calls back through the Window interface: OptimizerChanged
 * copies its whole state into the widgets, and Progress moves the bar during a conversion. The
 * model and the window point at each other, so Detach has to cut both links before either goes
 * away; after it the handlers find model_ null and do nothing.
 */
#include "ui/quick/gif_optimizer_window.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/quick/quick_preview.h"

namespace kolvi::ui {
namespace {

QString Text(std::string_view s) { return QString::fromUtf8(s.data(), int(s.size())); }

// A panel with its caption and a picture centred in a scroll box.
QGroupBox* PicturePanel(const QString& caption, PictureView*& view, const char* name, QWidget* parent) {
  // The view is created without a parent because setWidget hands it to the scroll area. That area
  // does not resize its widget, so the view keeps the picture's size: a small picture is centred,
  // a large one scrolls. The caller gets the view through the reference parameter.
  auto* box = new QGroupBox(caption, parent);
  auto* scroll = new QScrollArea(box);
  scroll->setAlignment(Qt::AlignCenter);
  view = new PictureView;
  view->setObjectName(name);
  scroll->setWidget(view);
  auto* l = new QVBoxLayout(box);
  l->setContentsMargins(2, 2, 2, 2);
  l->addWidget(scroll);
  return box;
}

// Bits per pixel times planes of the screen the window is on.
int ScreenBits(QWidget* w) {
  QScreen* s = w->screen();
  // Without a screen the depth counts as 24.
  return s ? s->depth() : 24;
}

}  // namespace

TKolviReduceF::TKolviReduceF(GifOptimizer& model, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      model_(&model) {
  setObjectName("KolviReduceF");
  setWindowTitle("GIF Optimizer");
  resize(620, 387);

  menu_ = new QMenuBar(this);
  QMenu* palette = menu_->addMenu("&Palette");
  auto* paletteGroup = new QActionGroup(this);
  for (const GifMenuItem& item : kGifPaletteItems) {
    QAction* a;
    // This entry is a submenu of bit counts. Its menu action joins the palette group, so it can
    // carry the check mark like the other entries, but it has no handler: only a chosen bit count
    // reaches the model.
    if (item.code == formats::kReduceQuantize) {
      QMenu* sub = palette->addMenu(Text(item.caption));
      a = sub->menuAction();
      auto* bitsGroup = new QActionGroup(this);
      for (const GifMenuItem& b : kGifBitsItems) {
        QAction* ba = sub->addAction(Text(b.caption));
        ba->setCheckable(true);
        bitsGroup->addAction(ba);
        bitsItems_[b.code] = ba;
        // The code is captured by value, since the loop variable is gone when the action fires.
        connect(ba, &QAction::triggered, this, [this, bits = b.code] {
          if (model_) model_->MenuPaletteOptimizedBitsClick(bits);
        });
      }
    } else {
      a = palette->addAction(Text(item.caption));
      connect(a, &QAction::triggered, this, [this, code = item.code] {
        if (!model_) return;
        // The depth is read at the click, so it is that of the screen the window is on at that
        // moment.
        if (code == formats::kReduceHalftone) model_->MenuPaletteHalftoneClick(ScreenBits(this));
        else model_->MenuPaletteClick(code);
      });
    }
    a->setCheckable(true);
    paletteGroup->addAction(a);
    paletteItems_[item.code] = a;
  }
  QMenu* dithering = menu_->addMenu("&Dithering");
  auto* ditherGroup = new QActionGroup(this);
  for (const GifMenuItem& item : kGifDitherItems) {
    QAction* a = dithering->addAction(Text(item.caption));
    a->setCheckable(true);
    ditherGroup->addAction(a);
    ditherItems_[item.code] = a;
    connect(a, &QAction::triggered, this, [this, code = item.code] {
      if (model_) model_->MenuDitheringClick(code);
    });
  }

  QGroupBox* left = PicturePanel("Bitmap", bitmap_, "ImageBitmap", this);
  QGroupBox* right = PicturePanel("GIF <= 256 colors", gif_, "ImageGIF", this);
  auto* panels = new QHBoxLayout;
  panels->setSpacing(2);
  panels->addWidget(left, 1);  // the left panel keeps half the width
  panels->addWidget(right, 1);

  transparent_ = new QCheckBox("Transparent", this);
  transparent_->setObjectName("ckTransparent");
  convert_ = new QPushButton("Convert", this);
  convert_->setObjectName("ButtonConvert");
  sizecap_ = new QLabel("size=", this);
  sizecap_->setObjectName("sizecap");
  sizecap_->setMinimumWidth(160);
  save_ = new QPushButton("GIFSave", this);
  save_->setObjectName("btnsave");
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(4, 2, 4, 2);
  bar->addWidget(transparent_);
  bar->addWidget(convert_);
  bar->addWidget(sizecap_);
  bar->addWidget(save_);
  bar->addStretch(1);
  progress_ = new QProgressBar(this);
  progress_->setObjectName("ProgressBar1");
  progress_->setRange(0, 100);
  progress_->setValue(0);
  progress_->setTextVisible(false);
  progress_->setFixedHeight(14);

  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(2);
  box->setMenuBar(menu_);
  box->addLayout(panels, 1);
  box->addLayout(bar);
  box->addWidget(progress_);

  // toggled also fires when OptimizerChanged sets the box, but then it only writes back the value
  // just read from the model. The buttons and menu items use clicked and triggered, which
  // setChecked does not emit.
  connect(transparent_, &QCheckBox::toggled, this, [this](bool on) {
    if (model_) model_->transparent = on;
  });
  connect(convert_, &QPushButton::clicked, this, [this] {
    if (model_) model_->ButtonConvertClick();
  });
  connect(save_, &QPushButton::clicked, this, [this] {
    if (model_) model_->btnsaveClick();
  });
  // Registered last, because OptimizerChanged uses the views, the label, the buttons and the item
  // maps. The direct call then fills them for the first time.
  model.SetWindow(this);
  OptimizerChanged();
}

TKolviReduceF::~TKolviReduceF() { Detach(); }

// Takes the window out of the model, so that it is not called after destruction. A second call,
// such as the destructor's after an explicit one, finds model_ null and does nothing.
void TKolviReduceF::Detach() {
  if (model_) model_->SetWindow(nullptr);
  model_ = nullptr;
}

void TKolviReduceF::ShowOptimizer() {
  if (!placed_ && parentWidget()) {  // the first time over the middle of the main window
    const QRect p = parentWidget()->geometry();
    // A main window centred at (500, 400) puts a 620 by 387 window at (190, 207). Later calls
    // leave the window where the user moved it; without a parent the position is left to the
    // window system.
    move(p.center() - QPoint(width() / 2, height() / 2));
    placed_ = true;
  }
  show();
  raise();
  activateWindow();
}

void TKolviReduceF::OptimizerChanged() {
  if (!model_) return;
  bitmap_->SetPicture(model_->Bitmap());
  gif_->SetPicture(model_->Gif());
  bitmap_->update();
  gif_->update();
  sizecap_->setText(QString::fromStdString(model_->SizeCaption()));
  convert_->setEnabled(model_->ConvertEnabled());
  transparent_->setChecked(model_->transparent);
  // The item whose code equals the model's is checked and the others are cleared, so a code
  // without an item leaves its menu with no check mark.
  for (auto& [code, a] : paletteItems_) a->setChecked(code == model_->palette);
  for (auto& [bits, a] : bitsItems_) a->setChecked(bits == model_->bits);
  for (auto& [code, a] : ditherItems_) a->setChecked(code == model_->dither);
}

void TKolviReduceF::Progress(int percent) {
  progress_->setValue(percent);
  progress_->repaint();  // the conversion runs on this thread
}

}  // namespace kolvi::ui
