/*
 * Shows the canvas bitmap through Qt and sends pointer events back to the core in control
 * coordinates. Three spaces meet here: bitmap pixels, control pixels (the bitmap stretched to the
 * size of mypaint) and screen pixels (the control times the view zoom). Painting walks from screen
 * back to bitmap, copying rows directly when the sizes agree and resampling otherwise. The canvas
 * widget holds its own copy of the zoom, which changes only in SyncSize, so a new zoom in the core
 * takes effect once Fit has run. The surrounding area borrows the canvas widget's zoom and mapping
 * for overlays and presses outside the picture.
 */
#include "ui/canvas_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>
#include <cstring>
#include <vector>

#include "gdi/blit.h"
#include "ui/qtview.h"

namespace kolvi::ui {

// Qt leaves the button just released out of buttons(), so on a release the state names only the
// buttons still held; on a press it includes the new one.
ShiftState ShiftOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
  ShiftState s = 0;
  if (mods & Qt::ShiftModifier) s |= ssShift;
  if (mods & Qt::AltModifier) s |= ssAlt;
  if (mods & Qt::ControlModifier) s |= ssCtrl;
  if (buttons & Qt::LeftButton) s |= ssLeft;
  if (buttons & Qt::RightButton) s |= ssRight;
  if (buttons & Qt::MiddleButton) s |= ssMiddle;
  return s;
}

// Anything but right and middle counts as left, even the NoButton of a move event, so the move
// handlers pass the shift state alone.
MouseButton ButtonOf(Qt::MouseButton b) {
  if (b == Qt::RightButton) return MouseButton::Right;
  if (b == Qt::MiddleButton) return MouseButton::Middle;
  return MouseButton::Left;
}

namespace {

// The pixels of r of a bitmap as a 24-bit bitmap, with the overlays painted
// over them.
gdi::Bitmap Composed(const gdi::Bitmap& b, const OverlayList& overlays, const QRect& r) {
  // Pixel (0, 0) of the result is the top left of r, so callers must subtract that corner.
  gdi::Bitmap view(r.width(), r.height(), 24);
  gdi::DC dc(&view);
  gdi::BitBlt(dc, 0, 0, r.width(), r.height(), b, r.left(), r.top(), gdi::SRCCOPY);
  // QRect::right() is the last column inside, while the overlays take an exclusive edge: left 10
  // and width 5 give right() 14, passed as 15.
  overlays.Paint(view, gdi::Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
  return view;
}

// Hidden overlays do not count. A false answer lets the painters read the bitmap directly instead
// of making a composed copy.
bool OverlaysMeet(const OverlayList& overlays, const QRect& r) {
  const gdi::Rect area{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
  for (const Overlay* o : overlays.Items())
    if (o->Visible() && !o->Bounds().Intersect(area).Empty()) return true;
  return false;
}

}  // namespace

CanvasWidget::CanvasWidget(App& app, QWidget* parent) : QWidget(parent), app_(app) {
  setObjectName("mypaint");
  // Moves must arrive with no button held too.
  setMouseTracking(true);
  // Qt then does not clear the widget before a paint, so paintEvent has to cover every pixel it is
  // asked for.
  setAttribute(Qt::WA_OpaquePaintEvent);
  SyncSize();
}

// Must follow each change of the core's zoom or of the control's size; until then painting and
// pointer mapping go on with the old zoom. The lower bound of 1 keeps an empty control from giving
// an empty widget.
void CanvasWidget::SyncSize() {
  zoom_ = app_.shell.zoom;
  setFixedSize(zoom_.ScreenSize(std::max(1, app_.doc.mypaint.width)),
               zoom_.ScreenSize(std::max(1, app_.doc.mypaint.height)));
}

// Right and bottom are exclusive. When stretched, the near edges round down and the far edges up,
// with one pixel added: for a bitmap 100 wide on a control 50 wide, columns 11 to 14 give x0 = 5 -
// 1 = 4 and x1 = 7 + 1 = 8. Too small a result would leave stale pixels after a repaint.
QRect CanvasWidget::ToWidget(const gdi::Rect& r) const {
  const gdi::Bitmap& b = app_.doc.canvas;
  if (b.Empty()) return QRect();
  const int cw = std::max(1, app_.doc.mypaint.width), ch = std::max(1, app_.doc.mypaint.height);
  long long x0 = r.left, y0 = r.top, x1 = r.right, y1 = r.bottom;
  if (cw != b.Width() || ch != b.Height()) {
    // Stretched: the control pixels that show these bitmap pixels, and one
    // around.
    x0 = (long long)r.left * cw / b.Width() - 1;
    y0 = (long long)r.top * ch / b.Height() - 1;
    x1 = ((long long)r.right * cw + b.Width() - 1) / b.Width() + 1;
    y1 = ((long long)r.bottom * ch + b.Height() - 1) / b.Height() + 1;
  }
  // Both edges are mapped and the size is their difference, so the rounding of a separately scaled
  // width cannot open a gap.
  const int wx0 = zoom_.ToScreen(int(x0)), wy0 = zoom_.ToScreen(int(y0));
  const int wx1 = zoom_.ToScreen(int(x1)), wy1 = zoom_.ToScreen(int(y1));
  return QRect(wx0, wy0, wx1 - wx0, wy1 - wy0);
}

// Goes half way from this pixel's screen start to the next one's: at 8 x, pixel 3 starts at 24,
// the next at 32, and the result is 28.
QPoint CanvasWidget::ToWidget(QPoint c) const {
  const int x0 = zoom_.ToScreen(c.x()), y0 = zoom_.ToScreen(c.y());
  return QPoint(x0 + (zoom_.ToScreen(c.x() + 1) - x0) / 2, y0 + (zoom_.ToScreen(c.y() + 1) - y0) / 2);
}

CanvasWidget::Pointer CanvasWidget::Of(QMouseEvent* e) const {
  const QPointF pos = e->position();
  // Floor, not a cast, as a cast would pull -0.5 to 0 and put a drag just outside the left or top
  // edge back on the picture.
  const QPoint c = ToControl(QPoint(int(std::floor(pos.x())), int(std::floor(pos.y()))));
  return {ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), c.x(), c.y()};
}

void CanvasWidget::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const gdi::Bitmap& b = app_.doc.canvas;
  if (b.Empty()) {
    p.fillRect(e->rect(), Qt::white);
    return;
  }
  const QRect whole(0, 0, b.Width(), b.Height());
  // Direct copying needs all three spaces to coincide: no zoom, a control as large as the bitmap,
  // and a widget that already has that size.
  const bool plain = zoom_ == ViewZoom{} && b.Width() == app_.doc.mypaint.width && b.Height() == app_.doc.mypaint.height &&
                     width() == b.Width() && height() == b.Height();
  if (!plain) {
    for (const QRect& piece : e->region()) PaintScaled(p, piece.intersected(rect()));
    return;
  }
  // Only the dirty pieces (a long rubber band sends many small ones),
  // straight from the bitmap's rows when it has 24 bits and no overlay is
  // above them.
  const QImage view = b.Bpp() == 24 ? ImageView(b) : QImage();
  for (const QRect& piece : e->region()) {
    const QRect r = piece.intersected(whole);
    if (r.isEmpty()) continue;
    // A null view means the bitmap does not have 24 bits and has to go through the converting
    // copy.
    if (!view.isNull() && !OverlaysMeet(app_.overlays, r)) {
      p.drawImage(r.topLeft(), view, r);
    } else {
      const gdi::Bitmap composed = Composed(b, app_.overlays, r);
      p.drawImage(r.topLeft(), ImageView(composed));
    }
  }
}

// Builds the image of one dirty piece by looking up, for each screen pixel, the bitmap pixel it
// shows. Columns are mapped once for the whole piece and rows as they come.
void CanvasWidget::PaintScaled(QPainter& p, const QRect& r) {
  if (r.isEmpty()) return;
  const gdi::Bitmap& b = app_.doc.canvas;
  const int bw = b.Width(), bh = b.Height();
  const int cw = std::max(1, app_.doc.mypaint.width), ch = std::max(1, app_.doc.mypaint.height);
  // The bitmap column and row each screen column and row shows: screen to
  // control by the zoom, control to bitmap by the stretch.
  auto bitmapX = [&](int wx) {
    // The clamp also serves the probe one pixel left of the widget: it gives column 0 again, so no
    // grid line appears on the outer edge. The long long keeps c * bw from overflowing.
    const long long c = std::clamp(zoom_.ToControl(wx), 0, cw - 1);
    return int(cw == bw ? c : c * bw / cw);
  };
  auto bitmapY = [&](int wy) {
    const long long c = std::clamp(zoom_.ToControl(wy), 0, ch - 1);
    return int(ch == bh ? c : c * bh / ch);
  };
  const int w = r.width(), h = r.height();
  // One entry more than the piece is wide: col[0] is the column just left of it. Grid lines
  // therefore do not depend on where Qt cuts the pieces.
  std::vector<int> col(std::size_t(w) + 1);
  for (int i = -1; i < w; ++i) col[std::size_t(i + 1)] = bitmapX(r.left() + i);
  // The mapping never decreases, so the first and last entries bound the source columns; the + 1
  // makes the end exclusive.
  const int sx0 = col[1], sx1 = col[std::size_t(w)] + 1;
  const int sy0 = bitmapY(r.top()), sy1 = bitmapY(r.bottom()) + 1;
  // The source pixels: the bitmap's own rows, or a 24-bit copy of the part
  // shown with the overlays painted over it.
  const QRect src(sx0, sy0, sx1 - sx0, sy1 - sy0);
  // Declared out here because from may point to it until the last row is read. ox and oy are its
  // corner in the bitmap, and stay 0 when the bitmap itself is read.
  gdi::Bitmap composed;
  const gdi::Bitmap* from = &b;
  int ox = 0, oy = 0;
  if (b.Bpp() != 24 || OverlaysMeet(app_.overlays, src)) {
    composed = Composed(b, app_.overlays, src);
    from = &composed;
    ox = sx0;
    oy = sy0;
  }
  // Byte offsets into a source row; grid columns where a new bitmap pixel
  // starts.
  const bool grid = zoom_.Factor() >= 8;
  std::vector<std::size_t> offset(static_cast<std::size_t>(w));
  std::vector<std::uint8_t> gridCol(static_cast<std::size_t>(w));
  for (int i = 0; i < w; ++i) {
    offset[std::size_t(i)] = 3 * std::size_t(col[std::size_t(i + 1)] - ox);
    gridCol[std::size_t(i)] = grid && col[std::size_t(i + 1)] != col[std::size_t(i)];
  }
  QImage img(w, h, QImage::Format_RGB32);
  int lastY = -1;
  bool lastGrid = false;
  // The row above the piece, for the same reason as col[0].
  int prevY = bitmapY(r.top() - 1);
  for (int y = 0; y < h; ++y) {
    const int by = bitmapY(r.top() + y);
    const bool gridRow = grid && by != prevY;
    prevY = by;
    auto* dst = reinterpret_cast<std::uint32_t*>(img.scanLine(y));
    // Enlarged rows repeat, so a row equal in source and grid state is copied from the one above.
    // At 8 x, a bitmap row below the first is drawn twice, once with the grid line and once
    // without, then copied six times. lastY starts at -1, so the first row never looks above the
    // image.
    if (by == lastY && gridRow == lastGrid) {
      std::memcpy(dst, img.constScanLine(y - 1), std::size_t(w) * 4);
      continue;
    }
    lastY = by;
    lastGrid = gridRow;
    const std::uint8_t* row = from->Row(by - oy);
    for (int i = 0; i < w; ++i) {
      const std::uint8_t* px = row + offset[std::size_t(i)];
      // Source bytes run blue, green, red. On a grid line the mask drops the bits the shift
      // carries into the neighbouring channel: white FF becomes 7F + 40 = BF and black becomes 40.
      std::uint32_t v = (std::uint32_t(px[2]) << 16) | (std::uint32_t(px[1]) << 8) | px[0];
      // The grid: half way to middle grey, so it shows on black and white.
      if (gridRow || gridCol[std::size_t(i)]) v = ((v >> 1) & 0x7F7F7Fu) + 0x404040u;
      dst[i] = 0xFF000000u | v;
    }
  }
  p.drawImage(r.topLeft(), img);
}

void CanvasWidget::mousePressEvent(QMouseEvent* e) {
  const Pointer m = Of(e);
  app_.MouseDown(m.button, m.shift, m.x, m.y);
  if (afterPointer) afterPointer();
}
void CanvasWidget::mouseMoveEvent(QMouseEvent* e) {
  const Pointer m = Of(e);
  app_.MouseMove(m.shift, m.x, m.y);
}
// The pop-up comes last, after the core and afterPointer have dealt with the release.
void CanvasWidget::mouseReleaseEvent(QMouseEvent* e) {
  const Pointer m = Of(e);
  app_.MouseUp(m.button, m.shift, m.x, m.y);
  if (afterPointer) afterPointer();
  PopupAfterRelease(e);
}
// The second press of a double click.
void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  const Pointer m = Of(e);
  app_.MouseDoubleClick(m.button, m.shift, m.x, m.y);
  if (afterPointer) afterPointer();
}

// The request is taken from the overlays even when no openPopup is set; an empty name means none
// was made.
void CanvasWidget::PopupAfterRelease(QMouseEvent* e) {
  const std::string menu = app_.overlays.TakePopup();
  if (!menu.empty() && openPopup) openPopup(menu, e->globalPosition().toPoint());
}

ScrollBoxArea::ScrollBoxArea(App& app, QWidget* parent) : QWidget(parent), app_(app) {
  setObjectName("ScrollBox1");
  canvas_ = new CanvasWidget(app, this);
  // Both widgets share an origin, which is why the area can use the canvas widget's ToControl
  // without an offset.
  canvas_->move(0, 0);
}

void ScrollBoxArea::Fit(const QSize& viewport) {
  // First, as the size below is read from the canvas widget.
  canvas_->SyncSize();
  resize(std::max(viewport.width(), canvas_->width()), std::max(viewport.height(), canvas_->height()));
}

// The overlays beyond the canvas, over the area's own background, zoomed
// as the canvas is (the canvas widget paints the part over the canvas).
void ScrollBoxArea::paintEvent(QPaintEvent* e) {
  const OverlayList& overlays = app_.overlays;
  if (overlays.Items().empty()) return;
  QPainter p(this);
  const ViewZoom& z = canvas_->Zoom();
  const QColor bg = palette().color(backgroundRole());
  for (const QRect& piece : e->region()) {
    // The control pixels the piece shows.
    const int x0 = z.ToControl(piece.left()), y0 = z.ToControl(piece.top());
    const int x1 = z.ToControl(piece.right()) + 1, y1 = z.ToControl(piece.bottom()) + 1;
    const gdi::Rect area{x0, y0, x1, y1};
    bool meet = false;
    for (const Overlay* o : overlays.Items())
      if (o->Visible() && !o->Bounds().Intersect(area).Empty()) meet = true;
    if (!meet) continue;
    gdi::Bitmap view(x1 - x0, y1 - y0, 24, gdi::RGB(bg.red(), bg.green(), bg.blue()));
    overlays.Paint(view, area);
    // Whole control pixels are drawn, which may reach past the piece: at 8 x, a piece from 803 to
    // 810 shows control pixels 100 and 101, drawn from 800 up to 816. The clip keeps the excess
    // off the neighbours.
    const QRect target(z.ToScreen(x0), z.ToScreen(y0), z.ToScreen(x1) - z.ToScreen(x0), z.ToScreen(y1) - z.ToScreen(y0));
    p.save();
    p.setClipRect(piece);
    p.drawImage(target, ImageView(view));
    p.restore();
  }
}

// In the control's units, so a stretch follows the pointer at any zoom.
void ScrollBoxArea::mousePressEvent(QMouseEvent* e) {
  const QPoint c = canvas_->ToControl(e->position().toPoint());
  app_.ScrollBoxDown(ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), c.x(), c.y());
}
void ScrollBoxArea::mouseMoveEvent(QMouseEvent* e) {
  const QPoint c = canvas_->ToControl(e->position().toPoint());
  app_.ScrollBoxMove(ShiftOf(e->modifiers(), e->buttons()), c.x(), c.y());
}
void ScrollBoxArea::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint c = canvas_->ToControl(e->position().toPoint());
  app_.ScrollBoxUp(ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), c.x(), c.y());
  // Overlays beyond the canvas thus open their menus through the same callback as those above it.
  canvas_->PopupAfterRelease(e);
}
void ScrollBoxArea::mouseDoubleClickEvent(QMouseEvent* e) {
  const QPoint c = canvas_->ToControl(e->position().toPoint());
  app_.ScrollBoxDoubleClick(ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), c.x(), c.y());
  if (canvas_->afterPointer) canvas_->afterPointer();
}

ScrollBox::ScrollBox(App& app, QWidget* parent) : QScrollArea(parent), app_(app) {
  setFrameShape(QFrame::NoFrame);
  // The area's size is set by Fit alone.
  setWidgetResizable(false);
  area_ = new ScrollBoxArea(app, this);
  setWidget(area_);
  setBackgroundRole(QPalette::Window);
}

void ScrollBox::resizeEvent(QResizeEvent* e) {
  QScrollArea::resizeEvent(e);
  Fit();
}

// Expects the new zoom in app_.shell.zoom already, with the canvas widget still on the old one.
// With scroll 100 and anchor 50 at 2 x, the control point is 150 / 2 = 75; at 4 x the scroll
// becomes 75 * 4 - 50 = 250.
void ScrollBox::ApplyZoom(std::optional<QPoint> anchor) {
  const QPoint at = anchor.value_or(QPoint(viewport()->width() / 2, viewport()->height() / 2));
  // A copy, since Fit overwrites the zoom that Zoom() refers to.
  const ViewZoom before = area_->Canvas()->Zoom();
  // The control point under the anchor, in fractions of a pixel.
  const double cx = (at.x() + horizontalScrollBar()->value()) / before.Factor();
  const double cy = (at.y() + verticalScrollBar()->value()) / before.Factor();
  // Before the scroll bars are set: they clamp to their range, which follows the area's new size.
  Fit();
  const ViewZoom now = area_->Canvas()->Zoom();
  horizontalScrollBar()->setValue(int(std::lround(cx * now.Factor() - at.x())));
  verticalScrollBar()->setValue(int(std::lround(cy * now.Factor() - at.y())));
  area_->Canvas()->update();
}

void ScrollBox::wheelEvent(QWheelEvent* e) {
  if (!(e->modifiers() & Qt::ControlModifier)) {
    QScrollArea::wheelEvent(e);
    return;
  }
  // Ctrl with the wheel: one zoom step a notch, about the pointer.
  e->accept();
  // Fine wheels send parts of a notch, which add up here: three turns of 50 make 150, one step in,
  // and 30 remain for the next event.
  wheelRest_ += e->angleDelta().y();
  ViewZoom z = app_.shell.zoom;
  for (; wheelRest_ >= 120; wheelRest_ -= 120) z = z.In();
  for (; wheelRest_ <= -120; wheelRest_ += 120) z = z.Out();
  // Less than a notch so far, or the zoom did not change.
  if (z == app_.shell.zoom) return;
  // Stored before ApplyZoom, which reads it through SyncSize.
  app_.shell.zoom = z;
  ApplyZoom(viewport()->mapFromGlobal(e->globalPosition().toPoint()));
  if (zoomed) zoomed();
}

}  // namespace kolvi::ui
