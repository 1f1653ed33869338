// The canvas image control (`mypaint`) and the scroll box around it
// (`ScrollBox1`): both turn Qt pointer events into core calls.
#pragma once

#include <QScrollArea>
#include <QWidget>

#include "app/app.h"

class QMouseEvent;

namespace kolvi::ui {

ShiftState ShiftOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons);
MouseButton ButtonOf(Qt::MouseButton b);

// Shows the canvas bitmap at the image control's size with the overlays
// above it, and passes its pointer events to the core.  Qt keeps the
// pointer grabbed while a button is held, so the release always arrives
// here.
class CanvasWidget : public QWidget {
  Q_OBJECT
 public:
  CanvasWidget(App& app, QWidget* parent);
  // Takes the image control's size.
  void SyncSize();
  // Canvas pixel rectangle to widget rectangle.
  QRect ToWidget(const gdi::Rect& r) const;

  // Called after a press or a release reached the core.
  std::function<void()> afterPointer;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  App& app_;
};

// The area of the scroll box around the canvas: presses there with Ctrl or
// Shift stretch the canvas.
class ScrollBoxArea : public QWidget {
  Q_OBJECT
 public:
  ScrollBoxArea(App& app, QWidget* parent);
  CanvasWidget* Canvas() const { return canvas_; }
  // At least the viewport, at least the canvas.
  void Fit(const QSize& viewport);

 protected:
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  App& app_;
  CanvasWidget* canvas_;
};

class ScrollBox : public QScrollArea {
  Q_OBJECT
 public:
  ScrollBox(App& app, QWidget* parent);
  ScrollBoxArea* Area() const { return area_; }
  void Fit() { area_->Fit(viewport()->size()); }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  ScrollBoxArea* area_;
};

}  // namespace kolvi::ui
