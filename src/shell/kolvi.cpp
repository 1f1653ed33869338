/*
 * Holds the document's start state and keeps the window informed of changes to it. Drawing code
 * changes the canvas and reports the area to Invalidate, which tells the change tracker at once
 * and queues the rectangle until FlushRepaint sends it to the observer. A change of the whole
 * bitmap goes through CanvasReplaced instead. Refusals and memory failures are reported to the
 * user through the Host.
 */
#include "shell/kolvi.h"

#include <algorithm>
#include <new>

#include "formats/limits.h"
#include "shell/range.h"

namespace kolvi {

Kolvi::Kolvi(Host& host) : host_(host) { Reset(); }

void Kolvi::Reset() {
  ClipImage = gdi::Bitmap();
  ClipCopyMode = gdi::SRCCOPY;
  clipBrushColor = gdi::RGB(255, 255, 255);
  RangeRect = gdi::Rect{0, 0, 0, 0};
  picker.Reset();

  // The canvas and its drawing state.
  dc = gdi::DC(&canvas);
  dc.font.face = kDefaults.fontName;
  // Converts points to pixels at 96 dpi: 9 points would give 9 * 96 / 72 = 12, stored as -12,
  // since a negative height means character height in GDI.
  dc.font.height = -gdi::MulDiv(kDefaults.fontSize, 96, 72);
  mypaint = ImageControl{};
  canvas = gdi::Bitmap(kDefaults.canvasWidth, kDefaults.canvasHeight, 24);
  SetBrushColor(kDefaults.brushColor);
  canvas.Fill(dc.brush.color);
  // Set after SetBrushColor, which would turn Clear back into Solid, and set directly because
  // SetBrushStyle would whiten the default colour.
  dc.brush.style = gdi::BrushStyle::Clear;
  dc.pen = gdi::Pen{gdi::PenStyle::Solid, kDefaults.penWidth, kDefaults.penColor};
  dc.rop2 = gdi::R2_COPYPEN;
  copyMode = gdi::SRCCOPY;

  UndoIndex = 1;
  UndoImages.Fill(gdi::Bitmap(kDefaults.undoWidth, kDefaults.undoHeight, 24, gdi::RGB(255, 255, 255)));
  status_ = {"", "Pen=Copy", "", ""};
  dirty_.clear();
  SyncControl();
  // Comes last, so that the finished start canvas is what later changes are compared with.
  changes_.MarkSaved(canvas);
}

void Kolvi::SetBrushColor(gdi::Color c) {
  dc.brush.color = c;
  if (dc.brush.style == gdi::BrushStyle::Clear) dc.brush.style = gdi::BrushStyle::Solid;
}

void Kolvi::SetBrushStyle(gdi::BrushStyle s) {
  if (s == gdi::BrushStyle::Clear) dc.brush.color = gdi::RGB(255, 255, 255);
  // The chosen tile keeps painting; only the colour follows the rule.
  if (dc.brush.style == gdi::BrushStyle::Pattern && dc.brush.pattern) return;
  dc.brush.style = s;
}

void Kolvi::RequireState() {
  dc.bkMode = dc.brush.style == gdi::BrushStyle::Solid ? gdi::BkMode::Opaque : gdi::BkMode::Transparent;
}

void Kolvi::SetStatus(int panel, const std::string& text) {
  if (panel < 0 || panel > 3 || status_[std::size_t(panel)] == text) return;
  status_[std::size_t(panel)] = text;
  observer_->StatusChanged(panel);
}

void Kolvi::Invalidate(const gdi::Rect& r) {
  gdi::Rect c = r.Normalized().Intersect(WholeCanvas(canvas));
  if (c.Empty()) return;
  // The tracker is told before the test for covered rectangles, because an area already queued for
  // repaint can still have got new pixels.
  changes_.Touch(canvas, c);
  for (const gdi::Rect& d : dirty_)
    if (d.left <= c.left && d.top <= c.top && d.right >= c.right && d.bottom >= c.bottom) return;
  dirty_.push_back(c);
  if (dirty_.size() <= kDirtyRects) return;
  // Reached with one rectangle over the limit. The result is the bounding box, so {0,0,10,10} and
  // {90,90,100,100} become {0,0,100,100}, unchanged pixels included.
  gdi::Rect all = dirty_[0];
  for (const gdi::Rect& d : dirty_)
    all = gdi::Rect{std::min(all.left, d.left), std::min(all.top, d.top), std::max(all.right, d.right),
                    std::max(all.bottom, d.bottom)};
  dirty_.assign(1, all);
}

void Kolvi::InvalidateAll() { Invalidate(WholeCanvas(canvas)); }

void Kolvi::FlushRepaint() {
  std::vector<gdi::Rect> rects;
  // Emptied before the calls, so an observer that invalidates during Repaint adds to a new list
  // and not to the one being walked.
  rects.swap(dirty_);
  for (const gdi::Rect& r : rects) observer_->Repaint(r);
}

void Kolvi::CanvasReplaced() {
  changes_.TouchAll();
  SyncControl();
  // Queued rectangles belong to the old bitmap, and the observer shows everything again anyway.
  dirty_.clear();
  observer_->CanvasReplaced();
}

void Kolvi::SyncControl() {
  if (mypaint.autoSize) {
    mypaint.width = canvas.Width();
    mypaint.height = canvas.Height();
  }
}

void Kolvi::ReportNoMemory(int w, int h) {
  host_.ShowMessage("Not enough memory for an image of " + std::to_string(w) + " x " + std::to_string(h));
}

bool Kolvi::CheckCanvasSize(int w, int h) {
  if (formats::CanvasSizeOk(w, h)) return true;
  host_.ShowMessage(formats::CanvasSizeError(w, h));
  return false;
}

bool Kolvi::SetCanvasSize(int w, int h) {
  if (!CheckCanvasSize(w, h)) return false;
  try {
    // Works on a copy and moves it in last, so the canvas keeps its old size and pixels if either
    // resize throws. The control and the observer are not told here; CanvasReplaced does that.
    gdi::Bitmap next = canvas;
    next.Resize(w, h, gdi::RGB(255, 255, 255));
    ResizeUndoImages(w, h);
    canvas = std::move(next);
  } catch (const std::bad_alloc&) {
    ReportNoMemory(w, h);
    return false;
  } catch (const gdi::Error& e) {
    host_.ShowMessage(e.what());
    return false;
  }
  return true;
}

}  // namespace kolvi
