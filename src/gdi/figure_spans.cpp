// Span-set helpers for the closed figures.
#include <algorithm>

#include "gdi/figure.h"
#include "gdi/span_painter.h"

namespace gdi::figure {
namespace {

// Applies f to the spans of each row of a and b together.
template <class Op>
Spans Combine(const Spans& a, const Spans& b, Op op) {
  Spans out;
  size_t i = 0, j = 0;
  // Both lists must be sorted by row: a row whose spans came in two separate groups would reach op
  // twice. A row found in only one list still reaches op, with an empty range for the other.
  while (i < a.size() || j < b.size()) {
    int y = i < a.size() ? a[i].y : b[j].y;
    // The smaller of the two next rows goes first: with a at row 5 and b at row 3, y is 3 and a's
    // range is empty.
    if (j < b.size() && b[j].y < y) y = b[j].y;
    size_t i1 = i, j1 = j;
    while (i1 < a.size() && a[i1].y == y) ++i1;
    while (j1 < b.size() && b[j1].y == y) ++j1;
    op(y, a.data() + i, a.data() + i1, b.data() + j, b.data() + j1, out);
    i = i1;
    j = j1;
  }
  return out;
}

}  // namespace

Spans FromRegion(const Region& r, const Rect& box) {
  Spans out;
  const auto& rects = r.Rects();
  size_t band = 0;
  while (band < rects.size()) {
    size_t end = band;
    while (end < rects.size() && rects[end].top == rects[band].top) ++end;
    // The first rectangle's bottom stands for the whole band, so rectangles that share a top must
    // share a bottom too.
    int y0 = std::max(rects[band].top, box.top), y1 = std::min(rects[band].bottom, box.bottom);
    // Rows are the outer loop so that spans come out by row, then x, even when a band holds
    // several rectangles.
    for (int y = y0; y < y1; ++y)
      for (size_t k = band; k < end; ++k) {
        int x0 = std::max(rects[k].left, box.left), x1 = std::min(rects[k].right, box.right);
        if (x0 < x1) out.push_back(Span{y, x0, x1});
      }
    band = end;
  }
  return out;
}

Spans Subtract(const Spans& a, const Spans& b) {
  return Combine(a, b, [](int y, const Span* a0, const Span* a1, const Span* b0, const Span* b1, Spans& out) {
    for (const Span* s = a0; s < a1; ++s) {
      // x is where the uncut rest of s begins. Taking [4, 6) from [2, 10) emits [2, 4), moves x to
      // 6 and leaves [6, 10) for the end.
      int x = s->x0;
      for (const Span* t = b0; t < b1 && x < s->x1; ++t) {
        if (t->x1 <= x || t->x0 >= s->x1) continue;
        if (t->x0 > x) out.push_back(Span{y, x, t->x0});
        x = std::max(x, t->x1);
      }
      if (x < s->x1) out.push_back(Span{y, x, s->x1});
    }
  });
}

Spans Intersect(const Spans& a, const Spans& b) {
  return Combine(a, b, [](int y, const Span* a0, const Span* a1, const Span* b0, const Span* b1, Spans& out) {
    for (const Span* s = a0; s < a1; ++s)
      for (const Span* t = b0; t < b1; ++t) {
        int x0 = std::max(s->x0, t->x0), x1 = std::min(s->x1, t->x1);
        // Ends are exclusive, so spans that merely touch give x0 == x1 and are dropped.
        if (x0 < x1) out.push_back(Span{y, x0, x1});
      }
  });
}

Spans Outline(const Spans& shape) {
  // Interior: pixels whose left and right neighbours are in the same span
  // and whose upper and lower neighbours are in the shape.
  Spans shrunk, up, down;
  for (const Span& s : shape) {
    // A span of one or two pixels has no interior; [3, 6) keeps only pixel 4.
    if (s.x1 - s.x0 > 2) shrunk.push_back(Span{s.y, s.x0 + 1, s.x1 - 1});
    up.push_back(Span{s.y + 1, s.x0, s.x1});    // row above, seen from below
    down.push_back(Span{s.y - 1, s.x0, s.x1});  // row below, seen from above
  }
  // Shifting every span by one row keeps up and down sorted, as Intersect needs.
  Spans interior = Intersect(Intersect(shrunk, up), down);
  return Subtract(shape, interior);
}

void PaintPen(DC& dc, const Spans& s) {
  if (s.empty()) return;
  SpanPainter ink = SpanPainter::Pen(dc);
  if (!ink.Active()) return;
  for (const Span& sp : s) ink.Paint(sp.y, sp.x0, sp.x1);
}

void PaintBrush(DC& dc, const Spans& s) {
  if (dc.brush.style == BrushStyle::Clear || s.empty()) return;
  SpanPainter brush = SpanPainter::Brush(dc);
  if (!brush.Active()) return;
  for (const Span& sp : s) brush.Paint(sp.y, sp.x0, sp.x1);
}

}  // namespace gdi::figure
