#include "ui/canvas_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

#include "ui/qtview.h"

namespace kolvi::ui {

ShiftState ShiftOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
  ShiftState s = 0;
  if (mods & Qt::ShiftModifier) s |= ssShift;
  if (mods & Qt::AltModifier) s |= ssAlt;
  if (mods & Qt::ControlModifier) s |= ssCtrl;
  if (buttons & Qt::LeftButton) s |= ssLeft;
  if (buttons & Qt::RightButton) s |= ssRight;
  if (buttons & Qt::MiddleButton) s |= ssMiddle;
  return s;
}

MouseButton ButtonOf(Qt::MouseButton b) {
  if (b == Qt::RightButton) return MouseButton::Right;
  if (b == Qt::MiddleButton) return MouseButton::Middle;
  return MouseButton::Left;
}

void Forward(Kolvi& core, QMouseEvent* e, void (Kolvi::*h)(MouseButton, ShiftState, int, int)) {
  QPoint pt = e->position().toPoint();
  (core.*h)(ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), pt.x(), pt.y());
}

void Forward(Kolvi& core, QMouseEvent* e, void (Kolvi::*h)(ShiftState, int, int)) {
  QPoint pt = e->position().toPoint();
  (core.*h)(ShiftOf(e->modifiers(), e->buttons()), pt.x(), pt.y());
}

CanvasWidget::CanvasWidget(Kolvi& core, QWidget* parent) : QWidget(parent), core_(core) {
  setObjectName("mypaint");
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  SyncSize();
}

void CanvasWidget::SyncSize() {
  setFixedSize(std::max(1, core_.mypaint.width), std::max(1, core_.mypaint.height));
}

QRect CanvasWidget::ToWidget(const gdi::Rect& r) const {
  const gdi::Bitmap& b = core_.canvas;
  if (b.Empty()) return QRect();
  if (width() == b.Width() && height() == b.Height()) return QRect(r.left, r.top, r.Width(), r.Height());
  double sx = double(width()) / b.Width(), sy = double(height()) / b.Height();
  return QRect(int(r.left * sx) - 1, int(r.top * sy) - 1, int(r.Width() * sx) + 3, int(r.Height() * sy) + 3);
}

namespace {
// The pixels of r of a palette bitmap, converted for the screen.
QImage PartOf(const gdi::Bitmap& b, const QRect& r) {
  QImage img(r.size(), QImage::Format_RGB32);
  for (int y = 0; y < r.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < r.width(); ++x) {
      gdi::Color c = b.GetPixel(r.left() + x, r.top() + y);
      line[x] = qRgb(gdi::GetRValue(c), gdi::GetGValue(c), gdi::GetBValue(c));
    }
  }
  return img;
}
}  // namespace

void CanvasWidget::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const gdi::Bitmap& b = core_.canvas;
  if (b.Empty()) {
    p.fillRect(e->rect(), Qt::white);
    return;
  }
  if (b.Width() == width() && b.Height() == height()) {
    // Only the dirty pieces (a long rubber band sends many small ones),
    // straight from the bitmap's rows when it has 24 bits.
    const QImage view = b.Bpp() == 24 ? ImageView(b) : QImage();
    for (const QRect& piece : e->region()) {
      const QRect r = piece.intersected(QRect(0, 0, b.Width(), b.Height()));
      if (r.isEmpty()) continue;
      if (!view.isNull()) p.drawImage(r.topLeft(), view, r);
      else p.drawImage(r.topLeft(), PartOf(b, r));
    }
  } else {
    p.drawImage(rect(), ImageOf(b));  // stretched to the control
  }
}

void CanvasWidget::mousePressEvent(QMouseEvent* e) { Forward(core_, e, &Kolvi::mypaintMouseDown); }
void CanvasWidget::mouseMoveEvent(QMouseEvent* e) { Forward(core_, e, &Kolvi::mypaintMouseMove); }
void CanvasWidget::mouseReleaseEvent(QMouseEvent* e) { Forward(core_, e, &Kolvi::mypaintMouseUp); }

ScrollBoxArea::ScrollBoxArea(Kolvi& core, QWidget* parent) : QWidget(parent), core_(core) {
  setObjectName("ScrollBox1");
  canvas_ = new CanvasWidget(core, this);
  canvas_->move(0, 0);
}

void ScrollBoxArea::Fit(const QSize& viewport) {
  canvas_->SyncSize();
  resize(std::max(viewport.width(), canvas_->width()), std::max(viewport.height(), canvas_->height()));
}

void ScrollBoxArea::mousePressEvent(QMouseEvent* e) { Forward(core_, e, &Kolvi::ScrollBox1MouseDown); }
void ScrollBoxArea::mouseMoveEvent(QMouseEvent* e) { Forward(core_, e, &Kolvi::ScrollBox1MouseMove); }
void ScrollBoxArea::mouseReleaseEvent(QMouseEvent* e) { Forward(core_, e, &Kolvi::ScrollBox1MouseUp); }

ScrollBox::ScrollBox(Kolvi& core, QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(false);
  area_ = new ScrollBoxArea(core, this);
  setWidget(area_);
  setBackgroundRole(QPalette::Window);
}

void ScrollBox::resizeEvent(QResizeEvent* e) {
  QScrollArea::resizeEvent(e);
  Fit();
}

}  // namespace kolvi::ui
