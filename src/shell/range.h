// The range rectangle.  `RangeRect` is kept as it was set: the range tool
// stores the drag's start as Left, Top and its end as Right, Bottom, so
// Right may be less than Left.  Every command that works on the range reads
// it through these helpers, which put it in order; in that order Right and
// Bottom are pixels of the range (a range from 10 to 20 is 11 pixels wide).
//
// Two writers cover the whole canvas, in two conventions that the original
// program kept apart and that other commands rely on:
//   * WholeCanvas: 0, 0, width, height ("Select All", New Banner, Open,
//     Clear Image, the canvas resize), one past the last pixel;
//   * WholeCanvasInclusive: 0, 0, width - 1, height - 1 (GrabCanvas, for
//     the size spin and the effect brushes), the last pixel itself.
#pragma once

#include "gdi/bitmap.h"
#include "gdi/geometry.h"

namespace kolvi {

// Left <= Right and Top <= Bottom, Right and Bottom still inside the range.
inline gdi::Rect NormalRange(const gdi::Rect& r) { return r.Normalized(); }

// The size of the ordered range, its last column and row included; 64-bit,
// so a range across the whole coordinate space cannot overflow.
inline long long RangeWidth(const gdi::Rect& r) {
  const gdi::Rect n = NormalRange(r);
  return (long long)n.right - n.left + 1;
}
inline long long RangeHeight(const gdi::Rect& r) {
  const gdi::Rect n = NormalRange(r);
  return (long long)n.bottom - n.top + 1;
}

inline gdi::Rect WholeCanvas(const gdi::Bitmap& canvas) { return gdi::Rect{0, 0, canvas.Width(), canvas.Height()}; }
inline gdi::Rect WholeCanvasInclusive(const gdi::Bitmap& canvas) {
  return gdi::Rect{0, 0, canvas.Width() - 1, canvas.Height() - 1};
}

// The part of the ordered range that lies on the canvas, as a half-open
// pixel rectangle (Right and Bottom one past the range); empty when none.
inline gdi::Rect VisibleRange(const gdi::Rect& r, const gdi::Bitmap& canvas) {
  const gdi::Rect n = NormalRange(r);
  const long long right = (long long)n.right + 1, bottom = (long long)n.bottom + 1;
  gdi::Rect open{n.left, n.top, int(right > canvas.Width() ? canvas.Width() : right),
                 int(bottom > canvas.Height() ? canvas.Height() : bottom)};
  gdi::Rect c = open.Intersect(WholeCanvas(canvas));
  return c.Empty() ? gdi::Rect{} : c;
}

}  // namespace kolvi
