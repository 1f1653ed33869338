#pragma once

#include <QMainWindow>
#include <QWidget>

#include "gdi/bitmap.h"

namespace kolvi::ui {

// Shows a bitmap 1:1 at the top-left.
class CanvasView : public QWidget {
  Q_OBJECT
 public:
  explicit CanvasView(gdi::Bitmap* bitmap, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  gdi::Bitmap* bitmap_;
};

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  MainWindow();
  gdi::Bitmap& Canvas() { return canvas_; }
  CanvasView* View() { return view_; }

 private:
  gdi::Bitmap canvas_;
  CanvasView* view_;
};

}  // namespace kolvi::ui
