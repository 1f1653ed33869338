/*
 * Draws two vertical lists of equal-height items and turns clicks on them into colour and pattern
 * changes in the core. The base class does the geometry, the selection and the partial repaints,
 * and leaves the inside of each item to DrawItem. The colour list selects on the press and applies
 * on the release, while the pattern list does both on the press. afterChange runs once the core
 * has been called.
 */
#include "ui/colours/colour_lists.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "shell/colours.h"

namespace kolvi::ui {
namespace {

QColor ToQColor(gdi::Color c) {
  c = gdi::ColorToRGB(c);
  return QColor(gdi::GetRValue(c), gdi::GetGValue(c), gdi::GetBValue(c));
}

// Reads through GetPixel, so it does not depend on how the tile's rows are stored.
QImage TileImage(const gdi::Bitmap& tile) {
  QImage img(tile.Width(), tile.Height(), QImage::Format_RGB32);
  for (int y = 0; y < tile.Height(); ++y)
    for (int x = 0; x < tile.Width(); ++x) img.setPixelColor(x, y, ToQColor(tile.GetPixel(x, y)));
  return img;
}

}  // namespace

OwnerDrawList::OwnerDrawList(int count, int itemHeight, int extra, QWidget* parent)
    : QWidget(parent), count_(count), itemHeight_(itemHeight), extra_(extra) {
  setFocusPolicy(Qt::NoFocus);
  // paintEvent fills the whole dirty rectangle itself, including the strip below the last item.
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(sizeHint());
}

QSize OwnerDrawList::sizeHint() const { return QSize(23, count_ * itemHeight_ + extra_); }

// A negative y is refused before the division, which rounds towards zero: -5 / 12 is 0 and would
// hit the first item. The extra strip at the bottom gives an index past the end, hence -1.
int OwnerDrawList::ItemAt(QPoint p) const {
  if (p.x() < 0 || p.x() >= width() || p.y() < 0) return -1;
  const int i = p.y() / itemHeight_;
  return i < count_ ? i : -1;
}

QRect OwnerDrawList::ItemRect(int i) const { return QRect(0, i * itemHeight_, width(), itemHeight_); }

// An index out of range leaves the selection alone; -1 clears it. Only the old and the new item
// are repainted.
void OwnerDrawList::SetSelected(int i) {
  if (i < -1 || i >= count_ || i == selected_) return;
  if (selected_ >= 0) update(ItemRect(selected_));
  selected_ = i;
  if (selected_ >= 0) update(ItemRect(selected_));
}

void OwnerDrawList::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.fillRect(e->rect(), palette().color(QPalette::Base));
  // Only the items the dirty rectangle touches: with height 12, rows 30 to 50 need items 2 to 4.
  const int first = std::max(0, e->rect().top() / itemHeight_);
  const int last = std::min(count_ - 1, e->rect().bottom() / itemHeight_);
  for (int i = first; i <= last; ++i) {
    const QRect r = ItemRect(i);
    if (i == selected_) {
      p.fillRect(r, palette().color(QPalette::Highlight));
      // The focus mark on the margin, so a dark swatch keeps a visible edge.
      p.setPen(QPen(palette().color(QPalette::HighlightedText), 0, Qt::DotLine));
      p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    DrawItem(p, i, r.adjusted(1, 1, -1, -1));
  }
}

// ---------------------------------------------------------------------------

ColorListBox::ColorListBox(App& app, QWidget* parent)
    : OwnerDrawList(int(ColorListItems().size()), 16, 16, parent), app_(app) {
  setObjectName("colorlist");
  setToolTip("click for brush\nshift-click for pen");
  setMouseTracking(true);
}

void ColorListBox::DrawItem(QPainter& p, int i, const QRect& inner) {
  p.fillRect(inner, ToQColor(ColorItemColor(ColorListItems()[std::size_t(i)])));
}

void ColorListBox::mousePressEvent(QMouseEvent* e) {
  // The left button selects, as a list box does.
  if (e->button() == Qt::LeftButton) {
    const int i = ItemAt(e->position().toPoint());
    if (i >= 0) SetSelected(i);
  }
}

void ColorListBox::mouseMoveEvent(QMouseEvent* e) { colorlistMouseMove(app_.doc, ItemAt(e->position().toPoint())); }

// Applies the selected item, not the one under the pointer, so a press below the last item
// followed by a release applies the earlier selection. Selected() may still be -1 here.
void ColorListBox::mouseReleaseEvent(QMouseEvent* e) {
  colorlistMouseUp(app_.doc, Selected(), e->modifiers() & Qt::ShiftModifier);
  if (afterChange) afterChange();
}

// ---------------------------------------------------------------------------

PatternListBox::PatternListBox(App& app, QMenu* popup, QWidget* parent)
    : OwnerDrawList(kPatternCount, 12, 0, parent), app_(app), popup_(popup) {
  setObjectName("PatList");
  setToolTip("Patterns\nRight-click to\nUpdate or Edit");
  // "Update" redraws its item.
  connect(popup_, &QMenu::triggered, this, [this] {
    // The core's patternItem leads and the list follows. SetSelected does nothing when the item is
    // already selected, so the full update is what shows a changed tile.
    SetSelected(app_.colours.patternItem);
    update();
  });
}

void PatternListBox::DrawItem(QPainter& p, int i, const QRect& inner) {
  // Drawing into a rectangle stretches the tile to fit it.
  p.drawImage(inner, TileImage(PatternLibTile(app_.colours, i)));
}

void PatternListBox::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const int i = ItemAt(e->position().toPoint());
  // A click that hits no item changes neither the selection nor the brush.
  if (i < 0) return;
  SetSelected(i);
  PatListClick(app_.doc, app_.colours, i);
  if (afterChange) afterChange();
}

// popup() returns at once; the choice arrives later through the triggered signal connected above.
void PatternListBox::contextMenuEvent(QContextMenuEvent* e) { popup_->popup(e->globalPos()); }

}  // namespace kolvi::ui
