/*
 * Shows a window onto a taller widget by moving that widget up by `offset_` inside itself. Arrows
 * and wheel go through `ScrollTo`, and `Place` brings offset, content and arrows into line after
 * each scroll or resize. The offset stays between 0 and the content's excess height.
 */
#include "ui/colours/page_scroller.h"

#include <QEvent>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

namespace kolvi::ui {
namespace {
constexpr int kArrowHeight = 12;
}  // namespace

PageScroller::PageScroller(QWidget* content, int step, QWidget* parent)
    : QWidget(parent), content_(content), step_(std::max(1, step)) {
  content_->setParent(this);
  content_->installEventFilter(this);  // its own size changes
  auto arrow = [this](Qt::ArrowType type, int delta) {
    auto* b = new QToolButton(this);
    b->setArrowType(type);
    b->setAutoRepeat(true);
    b->setAutoRaise(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedHeight(kArrowHeight);
    connect(b, &QToolButton::clicked, this, [this, delta] { ScrollTo(offset_ + delta); });
    return b;
  };
  up_ = arrow(Qt::UpArrow, -step_);
  down_ = arrow(Qt::DownArrow, step_);
  up_->setObjectName("up");
  down_->setObjectName("down");
  Place();
}

void PageScroller::ScrollTo(int offset) {
  const int most = std::max(0, content_->height() - height());
  offset_ = std::clamp(offset, 0, most);
  Place();
}

void PageScroller::Place() {
  const int most = std::max(0, content_->height() - height());
  // A taller view or shorter content lowers the limit, so the old offset is clamped again: content
  // 400 in a view of 145 allows 255 at most.
  offset_ = std::clamp(offset_, 0, most);
  content_->move(0, -offset_);
  // The resize re-enters `Place` through the event filter; the width test ends that recursion.
  if (content_->width() != width()) content_->resize(width(), content_->height());
  up_->setGeometry(0, 0, width(), kArrowHeight);
  down_->setGeometry(0, height() - kArrowHeight, width(), kArrowHeight);
  up_->setVisible(offset_ > 0);
  down_->setVisible(offset_ < most);
  // The arrows lie over the content and must stay above it.
  up_->raise();
  down_->raise();
}

void PageScroller::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Place();
}

void PageScroller::wheelEvent(QWheelEvent* e) {
  const int notches = e->angleDelta().y() / 120;
  if (notches != 0) ScrollTo(offset_ - notches * 3 * step_);
  e->accept();
}

bool PageScroller::eventFilter(QObject* watched, QEvent* e) {
  if (watched == content_ && e->type() == QEvent::Resize) Place();
  return QWidget::eventFilter(watched, e);
}

}  // namespace kolvi::ui
