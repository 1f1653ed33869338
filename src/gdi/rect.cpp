// Rectangles: Rectangle with pen and brush, and the brush-only helpers
// FillRect, FrameRect and InvertRect.
#include <algorithm>

#include "gdi/draw.h"
#include "gdi/span_painter.h"
#include "gdi/stroke.h"

namespace gdi {
namespace {

// A rectangle given right to left or bottom to top covers the pixels
// after its right edge up to and including its left one, as a mirrored
// pattern copy does.
Rect MirrorNormalized(const Rect& r) {
  Rect n = r;
  if (n.right < n.left) { n.left = r.right + 1; n.right = r.left + 1; }
  if (n.bottom < n.top) { n.top = r.bottom + 1; n.bottom = r.top + 1; }
  return n;
}

void FillBrushRect(DC& dc, const Rect& r, int rop2) {
  if (r.Empty()) return;
  Rect c = r.Intersect(dc.ClipBox());
  if (c.Empty()) return;
  int saved = dc.rop2;
  dc.rop2 = rop2;
  SpanPainter brush = SpanPainter::Brush(dc);
  dc.rop2 = saved;
  if (!brush.Active()) return;
  for (int y = c.top; y < c.bottom; ++y) brush.Paint(y, c.left, c.right);
}

}  // namespace

namespace stroke {

// The outline of a box as a closed path, starting where the platform's
// outlines start for the arc direction.
void BoxPath(const DC& dc, const Rect& r, Point out[4]) {
  const int l = r.left, t = r.top, rr = r.right - 1, b = r.bottom - 1;
  if (dc.arcDirection == ArcDirection::Clockwise) {
    out[0] = {rr, b}; out[1] = {l, b}; out[2] = {l, t}; out[3] = {rr, t};
  } else {
    out[0] = {rr, t}; out[1] = {l, t}; out[2] = {l, b}; out[3] = {rr, b};
  }
}

// The box a closed figure's pen follows: InsideFrame pens wider than one
// pixel move it inward so the whole pen stays inside the given box.
Rect PenBox(const Pen& pen, const Rect& r) {
  if (pen.style != PenStyle::InsideFrame || pen.width <= 1) return r;
  const int w = std::min(pen.width, kMaxPenWidth);
  return Rect{r.left + w / 2, r.top + w / 2, r.right - (w - 1) / 2, r.bottom - (w - 1) / 2};
}

// The interior a closed figure's brush fills inside a pen box: the pixels
// the pen does not reach (with a Clear pen, the box less its right column
// and bottom row).
Rect InteriorBox(const Pen& pen, const Rect& r) {
  if (pen.style == PenStyle::Clear) return Rect{r.left, r.top, r.right - 1, r.bottom - 1};
  const int w = std::clamp(pen.width, 1, kMaxPenWidth);
  return Rect{r.left + w - w / 2, r.top + w - w / 2, r.right - 1 - w / 2, r.bottom - 1 - w / 2};
}

}  // namespace stroke

void Rectangle(DC& dc, int left, int top, int right, int bottom) {
  Rect box = stroke::ClampBox(Rect{left, top, right, bottom}).Normalized();
  if (box.Empty()) return;
  // An InsideFrame box smaller than the pen turns inside out; the pen
  // still follows its corners.
  box = stroke::PenBox(dc.pen, box);
  if (dc.brush.style != BrushStyle::Clear) FillBrushRect(dc, stroke::InteriorBox(dc.pen, box), dc.rop2);
  if (dc.pen.width <= 1 && !stroke::PenIsClear(dc.pen) && stroke::DashFor(dc.pen.style).count == 0 &&
      box.Width() >= 2 && box.Height() >= 2) {
    // A solid one-pixel pen round a box at least two pixels each way
    // touches each pixel of the frame once, whatever the path's order:
    // its rows and columns painted directly.
    SpanPainter ink = SpanPainter::Pen(dc);
    if (!ink.Active()) return;
    const int l = box.left, t = box.top, r = box.right - 1, b = box.bottom - 1;
    ink.Paint(t, l, r + 1);
    const int y0 = std::max(t + 1, ink.Box().top), y1 = std::min(b, ink.Box().bottom);
    const bool left = l >= ink.Box().left && l < ink.Box().right, right = r >= ink.Box().left && r < ink.Box().right;
    for (int y = y0; y < y1; ++y) {
      if (left) ink.Paint(y, l, l + 1);
      if (right) ink.Paint(y, r, r + 1);
    }
    ink.Paint(b, l, r + 1);
    return;
  }
  Point path[4];
  stroke::BoxPath(dc, box, path);
  stroke::StrokePath(dc, path, 4, true);
}

void FillRect(DC& dc, const Rect& r) {
  if (dc.brush.style == BrushStyle::Clear) return;
  FillBrushRect(dc, MirrorNormalized(stroke::ClampBox(r)), R2_COPYPEN);
}

void FrameRect(DC& dc, const Rect& rect) {
  const Rect r = stroke::ClampBox(rect);
  if (r.Empty() || dc.brush.style == BrushStyle::Clear) return;
  FillBrushRect(dc, Rect{r.left, r.top, r.right, r.top + 1}, R2_COPYPEN);
  FillBrushRect(dc, Rect{r.left, r.bottom - 1, r.right, r.bottom}, R2_COPYPEN);
  FillBrushRect(dc, Rect{r.left, r.top + 1, r.left + 1, r.bottom - 1}, R2_COPYPEN);
  FillBrushRect(dc, Rect{r.right - 1, r.top + 1, r.right, r.bottom - 1}, R2_COPYPEN);
}

void InvertRect(DC& dc, const Rect& r) {
  Rect n = MirrorNormalized(stroke::ClampBox(r)).Intersect(dc.ClipBox());
  if (n.Empty()) return;
  SpanPainter ink = SpanPainter::Color(dc, 0, R2_NOT);
  if (!ink.Active()) return;
  for (int y = n.top; y < n.bottom; ++y) ink.Paint(y, n.left, n.right);
}

}  // namespace gdi
