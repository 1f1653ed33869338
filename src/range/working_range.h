// The range a command works on: the part of the ordered range that lies on
// the canvas.  While a WorkingRange lives, RangeRect is that part (Right
// and Bottom its last pixels), so the clip helpers copy only pixels of the
// canvas; when it ends RangeRect is put back as it was set.
#pragma once

#include <cstdint>

#include "gdi/blit.h"
#include "gdi/geometry.h"
#include "shell/kolvi.h"
#include "shell/range.h"

namespace kolvi {

class WorkingRange {
 public:
  // With no part on the canvas, says "no selection" and is false.
  explicit WorkingRange(Kolvi& k) : k_(k), saved_(k.RangeRect) {
    const gdi::Rect v = VisibleRange(k.RangeRect, k.canvas);
    ok_ = !v.Empty();
    if (!ok_) {
      k.host().ShowMessage("no selection");
      return;
    }
    k.RangeRect = gdi::Rect{v.left, v.top, v.right - 1, v.bottom - 1};
    rect_ = v;
  }
  ~WorkingRange() { k_.RangeRect = saved_; }
  WorkingRange(const WorkingRange&) = delete;
  WorkingRange& operator=(const WorkingRange&) = delete;

  explicit operator bool() const { return ok_; }
  // The pixels, as a half-open rectangle.
  const gdi::Rect& Pixels() const { return rect_; }
  int Left() const { return rect_.left; }
  int Top() const { return rect_.top; }
  int Width() const { return rect_.Width(); }
  int Height() const { return rect_.Height(); }

 private:
  Kolvi& k_;
  gdi::Rect saved_;
  gdi::Rect rect_;
  bool ok_ = false;
};

// Draws a bitmap onto the canvas at (x, y) as the canvas draws a picture:
// through the canvas copy mode.
inline void DrawOnCanvas(Kolvi& k, const gdi::Bitmap& b, int x, int y) {
  if (b.Empty()) return;
  k.RequireState();
  gdi::BitBlt(k.dc, x, y, b.Width(), b.Height(), b, 0, 0, k.copyMode);
  k.Invalidate(gdi::Rect{x, y, x + b.Width(), y + b.Height()});
}

// A 64-bit coordinate brought back into the int range.
inline int SaturateCoord(std::int64_t v) {
  return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : int(v));
}

}  // namespace kolvi
