#pragma once
// Inline part of region.h.

#include <algorithm>

namespace gdi {

template <class F>
void Region::ForEachSpan(int y, int x0, int x1, F&& f) const {
  if (x0 >= x1) return;
  // Bottoms never decrease from band to band: the first rectangle whose
  // bottom lies below y starts the only band that can hold row y.
  auto it = std::partition_point(rects_.begin(), rects_.end(), [y](const Rect& r) { return r.bottom <= y; });
  if (it == rects_.end() || it->top > y) return;
  const int top = it->top;
  // Within the band the rectangles are sorted by left: skip those ending
  // before x0.
  auto end = std::partition_point(it, rects_.end(), [top](const Rect& r) { return r.top <= top; });
  it = std::partition_point(it, end, [x0](const Rect& r) { return r.right <= x0; });
  for (; it != end; ++it) {
    if (it->left >= x1) break;
    int a = it->left > x0 ? it->left : x0;
    int b = it->right < x1 ? it->right : x1;
    if (a < b) f(a, b);
  }
}

}  // namespace gdi
