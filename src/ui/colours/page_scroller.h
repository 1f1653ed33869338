// A vertical page scroller: shows a part of a taller widget and, while
// there is more of it above or below, an arrow button at that end; a press
// on an arrow (held: repeated) or the mouse wheel scrolls.
#pragma once

#include <QWidget>

class QToolButton;

namespace kolvi::ui {

class PageScroller : public QWidget {
  Q_OBJECT
 public:
  // `step`: the pixels one arrow press scrolls.
  PageScroller(QWidget* content, int step, QWidget* parent);
  QWidget* Content() const { return content_; }
  int Offset() const { return offset_; }
  // Scrolls so that `offset` pixels of the content are above the view.
  void ScrollTo(int offset);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Place();

  QWidget* content_;
  QToolButton* up_;
  QToolButton* down_;
  int step_;
  int offset_ = 0;
};

}  // namespace kolvi::ui
