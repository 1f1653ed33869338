// The colour picker `gamma` (65 x 250): the two working colours as
// swatches (the pen's FirstColor in front, the brush's SecondColor behind
// it), a swap button, a colour field to pick from (left button: the pen's
// colour, right button: the brush's), a grey ramp, and the colour under
// the pointer as hexadecimal RRGGBB.  A click on a swatch opens the colour
// dialog for it.  Every change goes through the document's picker, which
// sets the pen and brush colours and tells this panel to repaint.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/app.h"

class QToolButton;

namespace kolvi::ui {

class GammaPanel : public QWidget {
  Q_OBJECT
 public:
  // `swap`: the command the swap button runs ("Swap Colors").
  GammaPanel(App& app, QAction* swap, QWidget* parent);

  // The places of its parts, for tests and the layout.
  static QRect FirstSwatch() { return QRect(3, 3, 28, 28); }
  static QRect SecondSwatch() { return QRect(21, 15, 28, 28); }
  static QRect Field() { return QRect(3, 48, 59, 162); }
  static QRect Greys() { return QRect(3, 212, 59, 10); }
  static QRect Readout() { return QRect(3, 226, 59, 20); }
  QToolButton* SwapButton() const { return swapButton_; }
  // The colour the panel shows at a point: the field, the greys or a
  // swatch; none elsewhere.
  std::optional<QColor> ColorAt(QPoint p) const;
  // What the readout says now ("" when the pointer is over no colour).
  QString ReadoutText() const { return readout_; }

  QSize sizeHint() const override { return QSize(65, 250); }

  // After the panel changed the drawing state.
  std::function<void()> afterChange;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  void Pick(QPoint p, Qt::MouseButton b);
  void AskFor(bool first);
  void ShowReadout(QPoint p);

  App& app_;
  QToolButton* swapButton_;
  QImage field_;
  QString readout_;
  QColor readoutColor_;
  Qt::MouseButton picking_ = Qt::NoButton;
};

}  // namespace kolvi::ui
