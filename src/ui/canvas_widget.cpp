#include "ui/canvas_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

#include "gdi/blit.h"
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

namespace {

struct Pointer {
  MouseButton button;
  ShiftState shift;
  int x, y;
};
Pointer Of(QMouseEvent* e) {
  const QPoint pt = e->position().toPoint();
  return {ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), pt.x(), pt.y()};
}

// The pixels of r of a bitmap as a 24-bit bitmap, with the overlays painted
// over them.
gdi::Bitmap Composed(const gdi::Bitmap& b, const OverlayList& overlays, const QRect& r) {
  gdi::Bitmap view(r.width(), r.height(), 24);
  gdi::DC dc(&view);
  gdi::BitBlt(dc, 0, 0, r.width(), r.height(), b, r.left(), r.top(), gdi::SRCCOPY);
  overlays.Paint(view, gdi::Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
  return view;
}

bool OverlaysMeet(const OverlayList& overlays, const QRect& r) {
  const gdi::Rect area{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
  for (const Overlay* o : overlays.Items())
    if (o->Visible() && !o->Bounds().Intersect(area).Empty()) return true;
  return false;
}

}  // namespace

CanvasWidget::CanvasWidget(App& app, QWidget* parent) : QWidget(parent), app_(app) {
  setObjectName("mypaint");
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  SyncSize();
}

void CanvasWidget::SyncSize() {
  setFixedSize(std::max(1, app_.doc.mypaint.width), std::max(1, app_.doc.mypaint.height));
}

QRect CanvasWidget::ToWidget(const gdi::Rect& r) const {
  const gdi::Bitmap& b = app_.doc.canvas;
  if (b.Empty()) return QRect();
  if (width() == b.Width() && height() == b.Height()) return QRect(r.left, r.top, r.Width(), r.Height());
  double sx = double(width()) / b.Width(), sy = double(height()) / b.Height();
  return QRect(int(r.left * sx) - 1, int(r.top * sy) - 1, int(r.Width() * sx) + 3, int(r.Height() * sy) + 3);
}

void CanvasWidget::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const gdi::Bitmap& b = app_.doc.canvas;
  if (b.Empty()) {
    p.fillRect(e->rect(), Qt::white);
    return;
  }
  const QRect whole(0, 0, b.Width(), b.Height());
  if (b.Width() == width() && b.Height() == height()) {
    // Only the dirty pieces (a long rubber band sends many small ones),
    // straight from the bitmap's rows when it has 24 bits and no overlay
    // is above them.
    const QImage view = b.Bpp() == 24 ? ImageView(b) : QImage();
    for (const QRect& piece : e->region()) {
      const QRect r = piece.intersected(whole);
      if (r.isEmpty()) continue;
      if (!view.isNull() && !OverlaysMeet(app_.overlays, r)) {
        p.drawImage(r.topLeft(), view, r);
      } else {
        const gdi::Bitmap composed = Composed(b, app_.overlays, r);
        p.drawImage(r.topLeft(), ImageView(composed));
      }
    }
  } else {
    // Stretched to the control.
    const gdi::Bitmap composed = Composed(b, app_.overlays, whole);
    p.drawImage(rect(), ImageView(composed));
  }
}

void CanvasWidget::mousePressEvent(QMouseEvent* e) {
  const Pointer m = Of(e);
  app_.MouseDown(m.button, m.shift, m.x, m.y);
  if (afterPointer) afterPointer();
}
void CanvasWidget::mouseMoveEvent(QMouseEvent* e) {
  const Pointer m = Of(e);
  app_.MouseMove(m.shift, m.x, m.y);
}
void CanvasWidget::mouseReleaseEvent(QMouseEvent* e) {
  const Pointer m = Of(e);
  app_.MouseUp(m.button, m.shift, m.x, m.y);
  if (afterPointer) afterPointer();
}

ScrollBoxArea::ScrollBoxArea(App& app, QWidget* parent) : QWidget(parent), app_(app) {
  setObjectName("ScrollBox1");
  canvas_ = new CanvasWidget(app, this);
  canvas_->move(0, 0);
}

void ScrollBoxArea::Fit(const QSize& viewport) {
  canvas_->SyncSize();
  resize(std::max(viewport.width(), canvas_->width()), std::max(viewport.height(), canvas_->height()));
}

void ScrollBoxArea::mousePressEvent(QMouseEvent* e) {
  const Pointer m = Of(e);
  app_.ScrollBoxDown(m.button, m.shift, m.x, m.y);
}
void ScrollBoxArea::mouseMoveEvent(QMouseEvent* e) {
  const Pointer m = Of(e);
  app_.ScrollBoxMove(m.shift, m.x, m.y);
}
void ScrollBoxArea::mouseReleaseEvent(QMouseEvent* e) {
  const Pointer m = Of(e);
  app_.ScrollBoxUp(m.button, m.shift, m.x, m.y);
}

ScrollBox::ScrollBox(App& app, QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(false);
  area_ = new ScrollBoxArea(app, this);
  setWidget(area_);
  setBackgroundRole(QPalette::Window);
}

void ScrollBox::resizeEvent(QResizeEvent* e) {
  QScrollArea::resizeEvent(e);
  Fit();
}

}  // namespace kolvi::ui
