/*
 * Shows the app's preview picture in a floating window with buttons to use, save or step it. The
 * buttons call app_->preview, and the preview, which holds this window as its observer, answers
 * through PreviewChanged; that call updates the picture and also shows or hides the window.
 * PictureView does the drawing from an image of its own.
 */
#include "ui/quick/quick_preview.h"

#include <QCheckBox>
#include <algorithm>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/app.h"
#include "ui/qtview.h"

namespace kolvi::ui {

// Qt does not clear the background for an opaque widget, so paintEvent has to fill every pixel. It
// does, because SetPicture makes the widget exactly as large as the image.
PictureView::PictureView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void PictureView::SetPicture(const gdi::Bitmap& picture) {
  // For a 24-bit bitmap ImageOf only views the bitmap's rows. The copy keeps the image valid when
  // the bitmap later changes or goes away.
  image_ = picture.Empty() ? QImage() : ImageOf(picture).copy();
  resize(image_.size());
  updateGeometry();
}

void PictureView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (image_.isNull()) {
    p.fillRect(rect(), palette().window());
    return;
  }
  p.drawImage(0, 0, image_);
}

TQuickPreviewF::TQuickPreviewF(App& app, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), app_(&app) {
  setObjectName("QuickPreviewF");
  setWindowTitle("Kolvi Preview");
  resize(312, 347);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("ScrollBox1");
  image_ = new PictureView;
  image_->setObjectName("Image1");
  scroll_->setWidget(image_);
  scroll_->setWidgetResizable(false);
  use_ = new QPushButton("Use", this);
  use_->setObjectName("btnUse");
  trans_ = new QCheckBox("transparent", this);
  trans_->setObjectName("trans");
  save_ = new QPushButton("Save...", this);
  save_->setObjectName("goSave");
  next_ = new QPushButton("0", this);
  next_->setObjectName("goNext");
  use_->setFixedWidth(56);
  save_->setFixedWidth(64);
  next_->setFixedWidth(48);
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(4, 2, 4, 2);
  bar->addWidget(use_);
  bar->addWidget(trans_);
  bar->addWidget(save_);
  bar->addWidget(next_);
  bar->addStretch(1);
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);
  box->addWidget(scroll_, 1);
  box->addLayout(bar);

  connect(use_, &QPushButton::clicked, this, [this] {
    if (!app_) return;
    app_->preview.Use(app_->doc);
    app_->doc.FlushRepaint();
    // The callback is optional, and calling an empty one would throw.
    if (afterUse) afterUse();
  });
  connect(trans_, &QCheckBox::toggled, this, [this](bool on) {
    if (app_) app_->preview.transparent = on;
  });
  connect(save_, &QPushButton::clicked, this, [this] {
    if (app_) app_->preview.SaveClick(app_->doc);
  });
  connect(next_, &QPushButton::clicked, this, [this] {
    if (app_) app_->preview.NextClick(app_->doc);
  });
  app.preview.SetObserver(this);
}

TQuickPreviewF::~TQuickPreviewF() { Detach(); }

// Removes the observer before app_ is cleared. PreviewChanged relies on this: it reads app_
// without a check.
void TQuickPreviewF::Detach() {
  if (app_) app_->preview.SetObserver(nullptr);
  app_ = nullptr;
}

void TQuickPreviewF::closeEvent(QCloseEvent* e) {
  // FormClose: the frame series ends.
  if (app_ && app_->preview.Shown()) app_->preview.Close();
  e->accept();
}

// The version number tells whether the picture is new, so a change of the check box or frame
// number alone copies no pixels.
void TQuickPreviewF::PreviewChanged() {
  const Preview& p = app_->preview;
  if (p.PictureVersion() != shownVersion_) {
    shownVersion_ = p.PictureVersion();
    image_->SetPicture(p.Picture());
    image_->repaint();  // at once, also while a slider is dragged
  }
  trans_->setChecked(p.transparent);
  next_->setText(QString::number(p.FrameNumber()));
  if (p.Shown() && !isVisible()) {
    // The first time to the left of where the effect windows open.
    if (!placed_ && parentWidget()) {
      const QRect r = parentWidget()->geometry();
      // With a right edge of 1299 and a width of 312 the window starts at 1299 - 312 - 360 = 627.
      // For a narrow main window from 100 to 699 that would be 27, so the left edge, 100, is used.
      move(std::max(r.left(), r.right() - width() - 360), r.top() + 90);
      placed_ = true;
    }
    show();
  }
  // hide sends no close event, so this does not run closeEvent and call Close again.
  if (!p.Shown() && isVisible()) hide();
}

}  // namespace kolvi::ui
