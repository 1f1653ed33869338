#pragma once
// Inline part of region.h.

namespace gdi {

template <class F>
void Region::ForEachSpan(int y, int x0, int x1, F&& f) const {
  for (const Rect& r : rects_) {
    if (r.top > y) break;
    if (y >= r.bottom) continue;
    int a = r.left > x0 ? r.left : x0;
    int b = r.right < x1 ? r.right : x1;
    if (a < b) f(a, b);
  }
}

}  // namespace gdi
