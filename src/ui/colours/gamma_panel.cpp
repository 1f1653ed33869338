/*
 * Paints the colour picker and turns mouse input into changes of the document's two working
 * colours. Painting, the readout and picking share the static rectangles, and `ColorAt` maps a
 * point in them to the colour shown there. A press in the field or the grey ramp starts a pick
 * that `picking_` remembers until its button is released, and a click on a swatch goes to the
 * host's colour dialog. New colours go to the document's picker, whose `onChange` schedules the
 * repaint, and then `afterChange` tells the owner.
 */
#include "ui/colours/gamma_panel.h"

#include <QAction>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>
#include <cmath>

namespace kolvi::ui {
namespace {

QColor ToQColor(gdi::Color c) {
  c = gdi::ColorToRGB(c);
  return QColor(gdi::GetRValue(c), gdi::GetGValue(c), gdi::GetBValue(c));
}

gdi::Color ToColor(const QColor& c) { return gdi::RGB(c.red(), c.green(), c.blue()); }

// The field: the hue runs down, from red through the spectrum back to red;
// across, each hue goes from white through its pure colour to black.
QColor FieldColor(int x, int y, int w, int h) {
  // Hue follows the row: in a field 162 high, y = 81 gives 180, cyan. The last row gives 357, and
  // the cap at 359 keeps the hue in the range `fromHsv` accepts.
  const QColor pure = QColor::fromHsv(std::min(359, y * 360 / std::max(1, h)), 255, 255);
  // Runs from 0 at the left edge to 1 at the right. With a width of 59, x = 29 gives exactly 0.5,
  // the pure colour, where the two halves of the blend meet.
  const double t = w > 1 ? double(x) / (w - 1) : 0.5;
  auto mix = [](int a, int b, double f) { return int(std::lround(a + (b - a) * f)); };
  if (t <= 0.5) {
    const double f = 2 * t;
    return QColor(mix(255, pure.red(), f), mix(255, pure.green(), f), mix(255, pure.blue(), f));
  }
  const double f = 2 * t - 1;
  return QColor(mix(pure.red(), 0, f), mix(pure.green(), 0, f), mix(pure.blue(), 0, f));
}

QColor GreyAt(int x, int w) {
  // White at the left to black at the right: for a width of 59, x = 0 gives 255, x = 29 gives 127
  // and x = 58 gives 0.
  const int v = 255 - int(std::lround(255.0 * x / std::max(1, w - 1)));
  return QColor(v, v, v);
}

// Two arrows joined at a corner: the colours change places.
QIcon SwapIcon() {
  QPixmap pm(12, 12);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(2, 3, 2, 10);
  p.drawLine(2, 2, 9, 2);
  p.setBrush(Qt::black);
  p.drawPolygon(QPolygon({QPoint(0, 8), QPoint(4, 8), QPoint(2, 11)}));
  p.drawPolygon(QPolygon({QPoint(8, 0), QPoint(8, 4), QPoint(11, 2)}));
  return QIcon(pm);
}

void DrawSwatch(QPainter& p, const QRect& r, const QColor& c) {
  // Nested fills leave a one-pixel black ring and a one-pixel white ring, so a 28 pixel swatch
  // shows 24 pixels of colour.
  p.fillRect(r, Qt::black);
  p.fillRect(r.adjusted(1, 1, -1, -1), Qt::white);
  p.fillRect(r.adjusted(2, 2, -2, -2), c);
}

}  // namespace

GammaPanel::GammaPanel(App& app, QAction* swap, QWidget* parent) : QWidget(parent), app_(app) {
  setObjectName("gamma");
  setFixedSize(65, 250);
  // Without tracking, moves would arrive only while a button is held and the readout could not
  // follow a hovering pointer.
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  setToolTip("Left button: pen colour\nRight button: brush colour\nClick a swatch to choose its colour\nX swaps them");

  // The field depends only on its size, so it is computed once and `paintEvent` and `ColorAt` both
  // read this image.
  field_ = QImage(Field().size(), QImage::Format_RGB32);
  for (int y = 0; y < field_.height(); ++y)
    for (int x = 0; x < field_.width(); ++x) field_.setPixelColor(x, y, FieldColor(x, y, field_.width(), field_.height()));

  swapButton_ = new QToolButton(this);
  swapButton_->setObjectName("swap");
  swapButton_->setIcon(SwapIcon());
  swapButton_->setIconSize(QSize(12, 12));
  swapButton_->setAutoRaise(true);
  swapButton_->setFocusPolicy(Qt::NoFocus);
  swapButton_->setGeometry(50, 2, 14, 14);
  swapButton_->setToolTip(swap ? swap->toolTip() : QString());
  // `CommandActions::Action` gives null for an unknown command; the button then stays without a
  // tooltip or an effect.
  if (swap) connect(swapButton_, &QToolButton::clicked, swap, &QAction::trigger);

  // The core may outlive the panel (and the other way round at close).
  QPointer<GammaPanel> self(this);
  // The QPointer turns null when the panel is destroyed, so a callback left in the picker then
  // does nothing.
  app_.doc.picker.onChange = [self] {
    if (self) self->update();
  };
}

std::optional<QColor> GammaPanel::ColorAt(QPoint p) const {
  if (Field().contains(p)) return field_.pixelColor(p - Field().topLeft());
  if (Greys().contains(p)) return GreyAt(p.x() - Greys().left(), Greys().width());
  // The swatches overlap, so the front one is tested first, matching the order in which
  // `paintEvent` lays them down.
  if (FirstSwatch().contains(p)) return ToQColor(app_.doc.picker.FirstColor());
  if (SecondSwatch().contains(p)) return ToQColor(app_.doc.picker.SecondColor());
  return std::nullopt;
}

void GammaPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Window));
  DrawSwatch(p, SecondSwatch(), ToQColor(app_.doc.picker.SecondColor()));
  DrawSwatch(p, FirstSwatch(), ToQColor(app_.doc.picker.FirstColor()));
  p.drawImage(Field().topLeft(), field_);
  for (int x = 0; x < Greys().width(); ++x)
    p.fillRect(QRect(Greys().left() + x, Greys().top(), 1, Greys().height()), GreyAt(x, Greys().width()));
  p.setPen(palette().color(QPalette::Mid));
  p.setBrush(Qt::NoBrush);
  // Qt draws a one-pixel outline one pixel past the rectangle's width and height, so this frame
  // lies just outside the field and covers none of its colours.
  p.drawRect(Field().adjusted(-1, -1, 0, 0));
  p.drawRect(Greys().adjusted(-1, -1, 0, 0));
  if (!readout_.isEmpty()) {
    const QRect r = Readout();
    DrawSwatch(p, QRect(r.left(), r.top() + 3, 14, 14), readoutColor_);
    QFont f = font();
    f.setPixelSize(10);
    p.setFont(f);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(r.left() + 17, r.top(), r.width() - 17, r.height()), Qt::AlignVCenter | Qt::AlignLeft, readout_);
  }
}

void GammaPanel::ShowReadout(QPoint p) {
  const std::optional<QColor> c = ColorAt(p);
  const QString text = c ? c->name(QColor::HexRgb).mid(1).toUpper() : QString();
  // Skips the repaint while the pointer stays on one colour.
  if (text == readout_ && (!c || *c == readoutColor_)) return;
  readout_ = text;
  if (c) readoutColor_ = *c;
  update(Readout());
}

void GammaPanel::Pick(QPoint p, Qt::MouseButton b) {
  // A drag that leaves the field picks from its nearest edge.
  if (!Greys().contains(p))
    p = QPoint(std::clamp(p.x(), Field().left(), Field().right()), std::clamp(p.y(), Field().top(), Field().bottom()));
  // `right()` and `bottom()` are inclusive, so a clamped point is still inside the field. A drag
  // to (100, 20) becomes (61, 48), the top right corner, which is black.
  const std::optional<QColor> c = ColorAt(p);
  if (!c) return;
  if (b == Qt::LeftButton) app_.doc.picker.SetFirstColor(ToColor(*c));
  else app_.doc.picker.SetSecondColor(ToColor(*c));
  if (afterChange) afterChange();
}

void GammaPanel::AskFor(bool first) {
  ColorPicker& picker = app_.doc.picker;
  const std::optional<gdi::Color> c = app_.doc.host().PickColor(first ? picker.FirstColor() : picker.SecondColor());
  // No result from the host leaves both colours alone and `afterChange` uncalled.
  if (!c) return;
  if (first) picker.SetFirstColor(*c);
  else picker.SetSecondColor(*c);
  if (afterChange) afterChange();
}

void GammaPanel::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return;
  if (Field().contains(p) || Greys().contains(p)) {
    // Pressing the other button during a drag takes the pick over, and releasing the first one
    // then no longer ends it.
    picking_ = e->button();
    Pick(p, picking_);
  }
}

void GammaPanel::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  // Testing the held buttons as well stops the picking if the release never reached this widget.
  if (picking_ != Qt::NoButton && (e->buttons() & picking_)) Pick(p, picking_);
  ShowReadout(p);
}

void GammaPanel::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  // A release during a pick never opens the dialog, even when the pointer has ended up over a
  // swatch.
  if (picking_ != Qt::NoButton) {
    if (e->button() == picking_) picking_ = Qt::NoButton;
    return;
  }
  if (e->button() != Qt::LeftButton) return;
  // The swatch in front first.
  if (FirstSwatch().contains(p)) AskFor(true);
  else if (SecondSwatch().contains(p)) AskFor(false);
}

void GammaPanel::leaveEvent(QEvent* e) {
  QWidget::leaveEvent(e);
  readout_.clear();
  update(Readout());
}

}  // namespace kolvi::ui
