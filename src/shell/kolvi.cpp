#include "shell/kolvi.h"

#include <algorithm>
#include <new>

#include "formats/limits.h"

namespace kolvi {

Kolvi::Kolvi(Host& host) : host_(host) {
  RegisterToolFamilies(tools);
  FormCreate();
}

void Kolvi::FormCreate() {
  st = AppState{};
  tool = ToolState{};
  sineRamp = BuildSineRamp();
  sinCosTable = BuildSinCosTable();
  tool.SavedPenMode = gdi::R2_COPYPEN;
  ClipImage = gdi::Bitmap();
  ClipCopyMode = gdi::SRCCOPY;
  Timer1.Stop();
  Timer1.SetInterval(st.timerInterval);

  // The canvas and its drawing state.
  dc = gdi::DC(&canvas);
  dc.font.face = st.fontName;
  dc.font.height = -gdi::MulDiv(st.fontSize, 96, 72);
  mypaint = ImageControl{};
  canvas = gdi::Bitmap(st.canvasWidth, st.canvasHeight, 24);
  SetBrushColor(st.brushColor);
  canvas.Fill(dc.brush.color);
  dc.brush.style = gdi::BrushStyle::Clear;
  dc.pen = gdi::Pen{gdi::PenStyle::Solid, st.penWidth, st.penColor};
  dc.rop2 = gdi::R2_COPYPEN;
  copyMode = gdi::SRCCOPY;
  pixelFormat = 24;

  for (gdi::Bitmap& b : UndoImages) b = gdi::Bitmap(st.undoWidth, st.undoHeight, 24, gdi::RGB(255, 255, 255));
  status_ = {"", "Pen=Copy", "", ""};
  SyncControl();
}

void Kolvi::FormShow() { PushImage(); }

void Kolvi::SetDrawMode(const std::string& name) {
  st.DrawMode = name;
  observer_->ToolChanged();
}

void Kolvi::SetBrushColor(gdi::Color c) {
  dc.brush.color = c;
  if (dc.brush.style == gdi::BrushStyle::Clear) dc.brush.style = gdi::BrushStyle::Solid;
}

void Kolvi::SetBrushStyle(gdi::BrushStyle s) {
  dc.brush.style = s;
  if (s == gdi::BrushStyle::Clear) dc.brush.color = gdi::RGB(255, 255, 255);
}

void Kolvi::RequireState() {
  dc.bkMode = dc.brush.style == gdi::BrushStyle::Solid ? gdi::BkMode::Opaque : gdi::BkMode::Transparent;
}

void Kolvi::HelpContentsClick() { host_.ShowHelp(ExePath + st.helpPage); }
void Kolvi::AboutClick() { host_.ShowMessage(st.aboutText); }
void Kolvi::WebSiteClick() { host_.OpenUrl(st.webSite); }

void Kolvi::SetStatus(int panel, const std::string& text) {
  if (panel < 0 || panel > 3 || status_[std::size_t(panel)] == text) return;
  status_[std::size_t(panel)] = text;
  observer_->StatusChanged(panel);
}

void Kolvi::Invalidate(const gdi::Rect& r) {
  gdi::Rect c = r.Normalized().Intersect(gdi::Rect{0, 0, canvas.Width(), canvas.Height()});
  if (c.Empty()) return;
  for (const gdi::Rect& d : dirty_)
    if (d.left <= c.left && d.top <= c.top && d.right >= c.right && d.bottom >= c.bottom) return;
  dirty_.push_back(c);
  if (dirty_.size() <= kDirtyRects) return;
  gdi::Rect all = dirty_[0];
  for (const gdi::Rect& d : dirty_)
    all = gdi::Rect{std::min(all.left, d.left), std::min(all.top, d.top), std::max(all.right, d.right),
                    std::max(all.bottom, d.bottom)};
  dirty_.assign(1, all);
}

void Kolvi::InvalidateAll() { Invalidate(gdi::Rect{0, 0, canvas.Width(), canvas.Height()}); }

void Kolvi::FlushRepaint() {
  std::vector<gdi::Rect> rects;
  rects.swap(dirty_);
  for (const gdi::Rect& r : rects) observer_->Repaint(r);
}

void Kolvi::CanvasReplaced() {
  SyncControl();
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

}  // namespace kolvi
