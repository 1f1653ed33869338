// The clip helpers: ClipImage filled from the canvas inside RangeRect and
// drawn back.  RangeRect is kept as dragged; these work on its normalised
// form, Right and Bottom included.
#include <cstring>

#include "formats/limits.h"
#include "gdi/blit.h"
#include "shell/kolvi.h"

namespace kolvi {
namespace {
gdi::Rect Normal(const gdi::Rect& r) { return r.Normalized(); }

// The clip image size of the range, Right and Bottom included; false when
// it is past the size cap.
bool ClipSize(const AppState& st, int* w, int* h) {
  gdi::Rect r = Normal(st.RangeRect);
  long long cw = (long long)r.right - r.left + 1, ch = (long long)r.bottom - r.top + 1;
  if (!formats::CanvasSizeOk(cw, ch)) return false;
  *w = int(cw);
  *h = int(ch);
  return true;
}
}  // namespace

void Kolvi::setclip(gdi::Color c) {
  int w = 0, h = 0;
  if (!ClipSize(st, &w, &h)) {
    host_.ShowMessage("selection too large");
    return;
  }
  clipBrushColor = c;
  if (ClipImage.Width() != w || ClipImage.Height() != h || ClipImage.Bpp() != 24) ClipImage = gdi::Bitmap(w, h, 24);
  ClipImage.Fill(c);
}

void Kolvi::copyclip() {
  int w = 0, h = 0;
  if (!ClipSize(st, &w, &h)) return;  // setclip has said so
  // The clip image takes the range's size again (what it held stays at the
  // top-left), then the source rectangle (Left, Top, Right + 1, Bottom + 1)
  // goes onto (0, 0, w, h) one to one, combined with the clip image and its
  // brush by ClipCopyMode.
  if (ClipImage.Width() != w || ClipImage.Height() != h) {
    ClipImage.Convert(24);
    ClipImage.Resize(w, h, clipBrushColor);
  }
  const gdi::Rect r = Normal(st.RangeRect);
  gdi::DC clipDC(&ClipImage);
  clipDC.brush = gdi::Brush{gdi::BrushStyle::Solid, clipBrushColor, nullptr};
  gdi::BitBlt(clipDC, 0, 0, w, h, canvas, r.left, r.top, ClipCopyMode);
  ClipImage.Convert(24);
}

void Kolvi::pasteclip() {
  if (ClipImage.Empty()) return;
  gdi::Rect r = Normal(st.RangeRect);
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
  st.RangeRect = gdi::Rect{0, 0, canvas.Width() - 1, canvas.Height() - 1};
  RangeClip();
}

}  // namespace kolvi
