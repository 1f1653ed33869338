// The canvas image control (`mypaint`) and the scroll box around it
// (`ScrollBox1`): both turn Qt pointer events into core calls.
#pragma once

#include <QScrollArea>
#include <QWidget>

#include "shell/kolvi.h"

class QMouseEvent;

namespace kolvi::ui {

ShiftState ShiftOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons);
MouseButton ButtonOf(Qt::MouseButton b);
// Passes a Qt pointer event to a core handler.
void Forward(Kolvi& core, QMouseEvent* e, void (Kolvi::*handler)(MouseButton, ShiftState, int, int));
void Forward(Kolvi& core, QMouseEvent* e, void (Kolvi::*handler)(ShiftState, int, int));

// Shows the canvas bitmap at the image control's size and passes its
// pointer events to the pointer handlers.  Qt keeps the pointer grabbed
// while a button is held, so the release always arrives here.
class CanvasWidget : public QWidget {
  Q_OBJECT
 public:
  CanvasWidget(Kolvi& core, QWidget* parent);
  // Takes the image control's size.
  void SyncSize();
  // Canvas pixel rectangle to widget rectangle.
  QRect ToWidget(const gdi::Rect& r) const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  Kolvi& core_;
};

// The area of the scroll box around the canvas: presses there with Ctrl or
// Shift stretch the canvas.
class ScrollBoxArea : public QWidget {
  Q_OBJECT
 public:
  ScrollBoxArea(Kolvi& core, QWidget* parent);
  CanvasWidget* Canvas() const { return canvas_; }
  // At least the viewport, at least the canvas.
  void Fit(const QSize& viewport);

 protected:
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  Kolvi& core_;
  CanvasWidget* canvas_;
};

class ScrollBox : public QScrollArea {
  Q_OBJECT
 public:
  ScrollBox(Kolvi& core, QWidget* parent);
  ScrollBoxArea* Area() const { return area_; }
  void Fit() { area_->Fit(viewport()->size()); }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  ScrollBoxArea* area_;
};

}  // namespace kolvi::ui
