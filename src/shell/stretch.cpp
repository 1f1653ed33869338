// Resampling the whole canvas: the size spin and the interactive stretch
// in the scroll box.
#include <cstdio>
#include <new>

#include "gdi/smooth_stretch.h"
#include "shell/kolvi.h"
#include "shell/shell_commands.h"

namespace kolvi {
namespace {

std::string SizeText(int w, int h) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "W=%d  H=%d", w, h);
  return buf;
}

// The canvas := a w x h SmoothStretch of ClipImage, shown stretched.
bool StretchClipToCanvas(Kolvi& k, int w, int h) {
  // The result is built in a bitmap of its own, so running out of memory leaves the canvas as it
  // was.
  try {
    gdi::Bitmap next(w, h, 24);
    SmoothStretch(k.ClipImage, next);
    k.canvas = std::move(next);
  } catch (const std::bad_alloc&) {
    k.ReportNoMemory(w, h);
    return false;
  }
  k.mypaint.autoSize = false;
  k.mypaint.stretch = true;
  k.mypaint.width = w;
  k.mypaint.height = h;
  k.CanvasReplaced();
  return true;
}

// Scales the paint box's shown size, not the canvas's: a width of 200 goes to 250 with 1.25, and
// from there to 175 with 0.7.
void SizeSpin(Kolvi& k, double factor) {
  int w = gdi::Round(k.mypaint.width * factor);
  int h = gdi::Round(k.mypaint.height * factor);
  if (!k.CheckCanvasSize(w, h)) return;
  gdi::Rect range = k.RangeRect;
  k.GrabCanvas();
  // When ClipImage is not the canvas's size after GrabCanvas, it does not hold the whole picture;
  // RangeRect is put back and nothing is stretched.
  if (k.ClipImage.Width() != k.canvas.Width() || k.ClipImage.Height() != k.canvas.Height()) {
    k.RangeRect = range;
    return;
  }
  StretchClipToCanvas(k, w, h);
}

}  // namespace

void SizeSpinUpClick(Kolvi& k, ShellState&) { SizeSpin(k, 1.25); }
void SizeSpinDownClick(Kolvi& k, ShellState&) { SizeSpin(k, 0.7); }

// Takes the copy that ScrollBox1MouseMove resamples on each move, so a long drag does not stretch
// an already stretched picture. The tag is set last, once the copy exists.
void ScrollBox1MouseDown(Kolvi& k, ShellState& s, MouseButton, ShiftState shift, int, int) {
  if (!(shift & (ssCtrl | ssShift))) return;
  try {
    k.ClipImage = k.canvas;
    k.ClipImage.Convert(24);
  } catch (const std::bad_alloc&) {
    k.host().ShowMessage("Not enough memory to stretch the image");
    return;
  }
  s.scrollBoxTag = 1;
}

void ScrollBox1MouseMove(Kolvi& k, ShellState& s, ShiftState shift, int x, int y) {
  if (s.scrollBoxTag != 1 || !(shift & (ssCtrl | ssShift)) || k.ClipImage.Empty()) return;
  int w = k.mypaint.width, h = k.mypaint.height;
  const int cw = x < 3 ? 0 : x - 3, ch = y < 3 ? 0 : y - 3;  // below 1 is refused anyway
  if (shift & ssCtrl) {
    w = cw;
    h = ch;
  }
  // With both keys down Shift wins and keeps the proportions: a 400 x 300 ClipImage at w = 200
  // gives h = 150.
  if (shift & ssShift) {
    w = cw;
    h = gdi::Round(double(k.ClipImage.Height()) / double(k.ClipImage.Width()) * w);
  }
  // An unchanged size is skipped, except while autoSize is on: the paint box must then still
  // switch to stretching.
  if (w == k.canvas.Width() && h == k.canvas.Height() && !k.mypaint.autoSize) return;
  if (!k.CheckCanvasSize(w, h)) {
    // One message per stretch: the message box ends the drag.
    s.scrollBoxTag = 0;
    return;
  }
  if (!StretchClipToCanvas(k, w, h)) {
    s.scrollBoxTag = 0;
    return;
  }
  k.SetStatus(3, SizeText(w, h));
}

void ScrollBox1MouseUp(Kolvi&, ShellState& s, MouseButton, ShiftState, int, int) { s.scrollBoxTag = 0; }

}  // namespace kolvi
