// The canvas image control (`mypaint`) and the scroll box around it
// (`ScrollBox1`): both turn Qt pointer events into core calls.
#pragma once

#include <QScrollArea>
#include <QWidget>

#include <functional>

#include "app/app.h"
#include "shell/view_zoom.h"

class QMouseEvent;
class QWheelEvent;

namespace kolvi::ui {

ShiftState ShiftOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons);
MouseButton ButtonOf(Qt::MouseButton b);

// Shows the canvas bitmap at the image control's size times the view zoom,
// with the overlays above it, and passes its pointer events to the core in
// the control's coordinates.  Qt keeps the pointer grabbed while a button is
// held, so the release always arrives here.  Zoomed, each screen pixel shows
// the control pixel floor(x / zoom) (nearest neighbour), the pointer maps the
// same way, and from 8 x on a one-pixel grid marks the canvas pixels.  Only
// the pieces Qt asks for are scaled.
class CanvasWidget : public QWidget {
  Q_OBJECT
 public:
  CanvasWidget(App& app, QWidget* parent);
  // Takes the image control's size and the view zoom of the core.
  void SyncSize();
  const ViewZoom& Zoom() const { return zoom_; }
  // Canvas pixel rectangle to widget rectangle.
  QRect ToWidget(const gdi::Rect& r) const;
  // Widget point to control point, and the widget point at the middle of a
  // control pixel.
  QPoint ToControl(QPoint w) const { return QPoint(zoom_.ToControl(w.x()), zoom_.ToControl(w.y())); }
  QPoint ToWidget(QPoint c) const;

  // Called after a press or a release reached the core.
  std::function<void()> afterPointer;
  // Opens the pop-up menu an overlay asked for (a root of the command
  // registry) at a screen point; the scroll box's area uses it too.
  std::function<void(const std::string& menu, QPoint global)> openPopup;
  // After a release: the pop-up a right click over an overlay asked for.
  void PopupAfterRelease(QMouseEvent* e);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;

 private:
  struct Pointer {
    MouseButton button;
    ShiftState shift;
    int x, y;
  };
  Pointer Of(QMouseEvent* e) const;
  // The screen pixels of r, zoomed or stretched.
  void PaintScaled(QPainter& p, const QRect& r);

  App& app_;
  ViewZoom zoom_;
};

// The area of the scroll box around the canvas: presses there with Ctrl or
// Shift stretch the canvas.  Overlays may lie beyond the canvas: they are
// shown over the area too, in the same coordinates and zoom, and take the
// pointer there first.
class ScrollBoxArea : public QWidget {
  Q_OBJECT
 public:
  ScrollBoxArea(App& app, QWidget* parent);
  CanvasWidget* Canvas() const { return canvas_; }
  // At least the viewport, at least the canvas.
  void Fit(const QSize& viewport);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;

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
  // Shows the core's view zoom, keeping the canvas point under `anchor` (a
  // viewport point) where it is; the viewport's middle when none.
  void ApplyZoom(std::optional<QPoint> anchor = std::nullopt);

  // Called after the wheel changed the zoom.
  std::function<void()> zoomed;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  App& app_;
  ScrollBoxArea* area_;
  int wheelRest_ = 0;  // wheel turns below one step
};

}  // namespace kolvi::ui
