// The two owner-drawn lists of `patpanel`: the pattern list `PatList` and
// the named-colour list `colorlist`.  Each item is drawn into its rectangle
// shrunk by one pixel; the margin shows the selection.
#pragma once

#include <QWidget>
#include <functional>

#include "app/app.h"

class QMenu;

namespace kolvi::ui {

class OwnerDrawList : public QWidget {
  Q_OBJECT
 public:
  // `extra`: pixels of list below the last item.
  OwnerDrawList(int count, int itemHeight, int extra, QWidget* parent);
  int Count() const { return count_; }
  int ItemHeight() const { return itemHeight_; }
  // The item at a point of the list, -1 for none.
  int ItemAt(QPoint p) const;
  QRect ItemRect(int i) const;
  // -1 for none.
  int Selected() const { return selected_; }
  void SetSelected(int i);

  QSize sizeHint() const override;

  // After a click changed the drawing state.
  std::function<void()> afterChange;

 protected:
  virtual void DrawItem(QPainter& p, int i, const QRect& inner) = 0;
  void paintEvent(QPaintEvent*) override;

 private:
  int count_, itemHeight_, extra_;
  int selected_ = -1;
};

// `colorlist`: swatches of the named colours; the hover names the colour
// in status panel 3; a release of any button applies the selected item
// (with Shift to the pen, else to the brush).
class ColorListBox : public OwnerDrawList {
  Q_OBJECT
 public:
  ColorListBox(App& app, QWidget* parent);

 protected:
  void DrawItem(QPainter& p, int i, const QRect& inner) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  App& app_;
};

// `PatList`: the 32 tiles of the pattern library, stretched; a click makes
// the tile the brush; the right button opens the pop-up `patpopup`.
class PatternListBox : public OwnerDrawList {
  Q_OBJECT
 public:
  PatternListBox(App& app, QMenu* popup, QWidget* parent);
  QMenu* Popup() const { return popup_; }

 protected:
  void DrawItem(QPainter& p, int i, const QRect& inner) override;
  void mousePressEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  App& app_;
  QMenu* popup_;
};

}  // namespace kolvi::ui
