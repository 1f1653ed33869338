// Commands that make a new canvas or change its size or pixel format.
#include <new>

#include "shell/ini_file.h"
#include "shell/kolvi.h"

namespace kolvi {
namespace {
constexpr gdi::Color kWhite = gdi::RGB(255, 255, 255);

int AskInt(Host& host, const std::string& prompt, const std::string& def, int fallback) {
  int v = 0;
  return ParseInt(host.InputBox("Kolvi", prompt, def), &v) ? v : fallback;
}
}  // namespace

bool Kolvi::SetCanvasSize(int w, int h) {
  if (!CheckCanvasSize(w, h)) return false;
  try {
    gdi::Bitmap next = canvas;
    next.Resize(w, h, kWhite);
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

void Kolvi::NewClick() {
  int h = AskInt(host_, "Image height:", "100", 100);
  int w = AskInt(host_, "Image width:", "100", 100);
  if (!CheckCanvasSize(w, h)) return;
  mypaint.autoSize = true;
  dc.pen.style = gdi::PenStyle::Solid;
  if (!SetCanvasSize(w, h)) return;
  SetBrushColor(kWhite);
  canvas.Fill(kWhite);
  SetStatus(0, "");
  CanvasReplaced();
}

void Kolvi::NewBannerClick() {
  mypaint.autoSize = true;
  SetBrushColor(kWhite);
  st.pickerColor2 = kWhite;
  if (!SetCanvasSize(468, 60)) return;
  st.RangeRect = gdi::Rect{0, 0, 468, 60};
  CanvasReplaced();
}

void Kolvi::btnresizecanvasClick() {
  int h = AskInt(host_, "Enter height:", std::to_string(canvas.Height()), canvas.Height());
  int w = AskInt(host_, "Enter width:", std::to_string(canvas.Width()), canvas.Width());
  if (!CheckCanvasSize(w, h)) return;
  mypaint.autoSize = true;
  SetBrushColor(kWhite);
  st.pickerColor2 = kWhite;
  if (SetCanvasSize(w, h)) st.RangeRect = gdi::Rect{0, 0, w, h};
  CanvasReplaced();
}

void Kolvi::ClearImageClick() {
  SetBrushColor(kWhite);
  dc.pen.style = gdi::PenStyle::Solid;
  st.pickerColor2 = kWhite;
  canvas.Fill(kWhite);
  SetBrushStyle(gdi::BrushStyle::Clear);
  st.RangeRect = gdi::Rect{0, 0, canvas.Width(), canvas.Height()};
  observer_->ToolChanged();  // the brush-style button shows "Clear"
  InvalidateAll();
  FlushRepaint();
}

void Kolvi::PixelFormatClick(int bpp) {
  if (bpp != 4 && bpp != 8 && bpp != 24) return;
  try {
    canvas.Convert(bpp);
  } catch (const std::bad_alloc&) {
    host_.ShowMessage("Not enough memory to convert the image");
    return;
  }
  pixelFormat = bpp;
  CanvasReplaced();
}

}  // namespace kolvi
