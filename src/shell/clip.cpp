// The clip helpers: ClipImage filled from the canvas inside RangeRect and
// drawn back, on the ordered range (shell/range.h).
#include <cstring>

#include "formats/limits.h"
#include "gdi/blit.h"
#include "shell/kolvi.h"
#include "shell/range.h"

namespace kolvi {
namespace {

// The clip image size of the range; false when it is past the canvas
// limits.
bool ClipSize(const gdi::Rect& range, int* w, int* h) {
  const long long cw = RangeWidth(range), ch = RangeHeight(range);
  if (!formats::CanvasSizeOk(cw, ch)) return false;
  *w = int(cw);
  *h = int(ch);
  return true;
}

}  // namespace

void Kolvi::setclip(gdi::Color c) {
  int w = 0, h = 0;
  if (!ClipSize(RangeRect, &w, &h)) {
    host_.ShowMessage("selection too large");
    return;
  }
  clipBrushColor = c;
  if (ClipImage.Width() != w || ClipImage.Height() != h || ClipImage.Bpp() != 24) ClipImage = gdi::Bitmap(w, h, 24);
  ClipImage.Fill(c);
}

void Kolvi::copyclip() {
  int w = 0, h = 0;
  if (!ClipSize(RangeRect, &w, &h)) return;  // setclip has said so
  // The clip image takes the range's size again (what it held stays at the
  // top-left), then the source rectangle (Left, Top, Right + 1, Bottom + 1)
  // goes onto (0, 0, w, h) one to one, combined with the clip image and its
  // brush by ClipCopyMode.
  if (ClipImage.Width() != w || ClipImage.Height() != h) {
    ClipImage.Convert(24);
    ClipImage.Resize(w, h, clipBrushColor);
  }
  const gdi::Rect r = NormalRange(RangeRect);
  gdi::DC clipDC(&ClipImage);
  clipDC.brush = gdi::Brush{gdi::BrushStyle::Solid, clipBrushColor, nullptr};
  gdi::BitBlt(clipDC, 0, 0, w, h, canvas, r.left, r.top, ClipCopyMode);
  ClipImage.Convert(24);
}

void Kolvi::pasteclip() {
  if (ClipImage.Empty()) return;
  const gdi::Rect r = NormalRange(RangeRect);
  RequireState();
  gdi::BitBlt(dc, r.left, r.top, ClipImage.Width(), ClipImage.Height(), ClipImage, 0, 0, copyMode);
  Invalidate(gdi::Rect{r.left, r.top, r.left + ClipImage.Width(), r.top + ClipImage.Height()});
}

void Kolvi::clipmirror() {
  const int h = ClipImage.Height();
  const std::size_t bytes = 3 * std::size_t(ClipImage.Width());
  if (ClipImage.Bpp() != 24) return;
  for (int i = 0; i < h / 2; ++i) std::memcpy(ClipImage.Row(h - 1 - i), ClipImage.Row(i), bytes);
}

void Kolvi::RangeClip() {
  ClipCopyMode = gdi::SRCCOPY;
  setclip(gdi::RGB(255, 255, 255));
  copyclip();
}

void Kolvi::GrabCanvas() {
  RangeRect = WholeCanvasInclusive(canvas);
  RangeClip();
}

}  // namespace kolvi
