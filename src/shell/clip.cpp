// The clip helpers: ClipImage filled from the canvas inside RangeRect and
// drawn back.  RangeRect is kept as dragged; these work on its normalised
// form, Right and Bottom included.
#include <algorithm>
#include <cstring>
#include <new>

#include "shell/kolvi.h"

namespace kolvi {
namespace {

gdi::Rect Normal(const gdi::Rect& r) { return r.Normalized(); }

// Copies the w x h block of src at (sx, sy) onto dst at (dx, dy), 1:1;
// pixels outside either bitmap are left alone.
void CopyBlock(const gdi::Bitmap& src, int sx, int sy, gdi::Bitmap& dst, int dx, int dy, int w, int h) {
  // Cut to the source, then to the destination.
  int x0 = std::max({0, -sx, -dx});
  int y0 = std::max({0, -sy, -dy});
  int x1 = std::min({w, src.Width() - sx, dst.Width() - dx});
  int y1 = std::min({h, src.Height() - sy, dst.Height() - dy});
  if (x1 <= x0 || y1 <= y0) return;
  if (src.Bpp() == 24 && dst.Bpp() == 24) {
    for (int y = y0; y < y1; ++y)
      std::memmove(dst.Row(dy + y) + 3 * std::size_t(dx + x0), src.Row(sy + y) + 3 * std::size_t(sx + x0),
                   3 * std::size_t(x1 - x0));
    return;
  }
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) dst.SetPixel(dx + x, dy + y, src.GetPixel(sx + x, sy + y));
}

}  // namespace

void Kolvi::setclip(gdi::Color c) {
  gdi::Rect r = Normal(st.RangeRect);
  long long w = (long long)r.right - r.left + 1, h = (long long)r.bottom - r.top + 1;
  if (w > st.maxSide || h > st.maxSide || w * h > st.maxPixels) {
    host_.ShowMessage("selection too large");
    return;
  }
  clipBrushColor = c;
  if (ClipImage.Width() != w || ClipImage.Height() != h || ClipImage.Bpp() != 24)
    ClipImage = gdi::Bitmap(int(w), int(h), 24);
  ClipImage.Fill(c);
}

void Kolvi::copyclip() {
  gdi::Rect r = Normal(st.RangeRect);
  int w = r.right - r.left + 1, h = r.bottom - r.top + 1;
  if (ClipImage.Width() != w || ClipImage.Height() != h) return;  // setclip refused this range
  // The source rectangle (Left, Top, Right + 1, Bottom + 1) onto (0, 0, w, h)
  // unstretched; only source copy is ever set here.
  if (ClipCopyMode == gdi::SRCCOPY) CopyBlock(canvas, r.left, r.top, ClipImage, 0, 0, w, h);
  ClipImage.Convert(24);
}

void Kolvi::pasteclip() {
  if (ClipImage.Empty()) return;
  gdi::Rect r = Normal(st.RangeRect);
  if (copyMode == gdi::SRCCOPY) CopyBlock(ClipImage, 0, 0, canvas, r.left, r.top, ClipImage.Width(), ClipImage.Height());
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
