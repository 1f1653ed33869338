// Resampling the whole canvas: the size spin and the interactive stretch
// in the scroll box.
#include <cstdio>
#include <new>

#include "shell/kolvi.h"
#include "gdi/smooth_stretch.h"

namespace kolvi {
namespace {
std::string SizeText(int w, int h) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "W=%d  H=%d", w, h);
  return buf;
}
}  // namespace

bool Kolvi::StretchClipToCanvas(int w, int h) {
  try {
    gdi::Bitmap next(w, h, 24);
    SmoothStretch(ClipImage, next);
    canvas = std::move(next);
  } catch (const std::bad_alloc&) {
    ReportNoMemory(w, h);
    return false;
  }
  mypaint.autoSize = false;
  mypaint.stretch = true;
  mypaint.width = w;
  mypaint.height = h;
  CanvasReplaced();
  return true;
}

void Kolvi::SizeSpin(double factor) {
  int w = gdi::Round(mypaint.width * factor);
  int h = gdi::Round(mypaint.height * factor);
  if (!CheckCanvasSize(w, h)) return;
  gdi::Rect range = st.RangeRect;
  GrabCanvas();
  if (ClipImage.Width() != canvas.Width() || ClipImage.Height() != canvas.Height()) {
    st.RangeRect = range;
    return;
  }
  StretchClipToCanvas(w, h);
}

void Kolvi::ScrollBox1MouseDown(MouseButton, ShiftState s, int, int) {
  if (!(s & (ssCtrl | ssShift))) return;
  try {
    ClipImage = canvas;
    ClipImage.Convert(24);
  } catch (const std::bad_alloc&) {
    host_.ShowMessage("Not enough memory to stretch the image");
    return;
  }
  scrollBoxTag = 1;
}

void Kolvi::ScrollBox1MouseMove(ShiftState s, int x, int y) {
  if (scrollBoxTag != 1 || !(s & (ssCtrl | ssShift)) || ClipImage.Empty()) return;
  int w = mypaint.width, h = mypaint.height;
  const int cw = x < 3 ? 0 : x - 3, ch = y < 3 ? 0 : y - 3;  // below 1 is refused anyway
  if (s & ssCtrl) {
    w = cw;
    h = ch;
  }
  if (s & ssShift) {
    w = cw;
    h = gdi::Round(double(ClipImage.Height()) / double(ClipImage.Width()) * w);
  }
  if (w == canvas.Width() && h == canvas.Height() && !mypaint.autoSize) return;
  if (!CheckCanvasSize(w, h)) {
    // One message per stretch: the message box ends the drag.
    scrollBoxTag = 0;
    return;
  }
  if (!StretchClipToCanvas(w, h)) {
    scrollBoxTag = 0;
    return;
  }
  SetStatus(3, SizeText(w, h));
}

void Kolvi::ScrollBox1MouseUp(MouseButton, ShiftState, int, int) { scrollBoxTag = 0; }

}  // namespace kolvi
