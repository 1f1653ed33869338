#include "ui/mainwindow.h"

#include <QPainter>
#include <QScrollArea>

#include "ui/qtview.h"

namespace kolvi::ui {

CanvasView::CanvasView(gdi::Bitmap* bitmap, QWidget* parent) : QWidget(parent), bitmap_(bitmap) {
  setFixedSize(sizeHint());
}

QSize CanvasView::sizeHint() const { return QSize(bitmap_->Width(), bitmap_->Height()); }

void CanvasView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, ImageOf(*bitmap_));
}

MainWindow::MainWindow() : canvas_(256, 256, 24, gdi::RGB(255, 255, 255)) {
  setWindowTitle("Kolvi");
  auto* scroll = new QScrollArea(this);
  view_ = new CanvasView(&canvas_, scroll);
  scroll->setWidget(view_);
  setCentralWidget(scroll);
  resize(640, 480);
}

}  // namespace kolvi::ui
