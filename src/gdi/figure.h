// Internal to the drawing primitives: closed figures as sets of row spans.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/dc.h"
#include "gdi/region.h"

namespace gdi::figure {

// Row spans, sorted by row then x, not overlapping.
using Spans = std::vector<Span>;

// The pixels of the ellipse in box (right and bottom included in the
// figure, as Ellipse draws it), limited to clip.
Spans EllipseSpans(const Rect& box, const Rect& clip);

// A rectangle with corners rounded by the quarters of a cw x ch ellipse.
Spans RoundRectSpans(const Rect& box, int cw, int ch, const Rect& clip);

// The interior of polygons (counts[k] points each, one after another) by
// the fill mode, limited to a box, appended to out.
struct P64 { std::int64_t x, y; };
void PolygonSpans(const P64* pts, const int* counts, int polys, PolyFillMode mode, const Rect& box, Spans& out);

// The spans of a region, limited to a box.
Spans FromRegion(const Region& r, const Rect& box);
// a less b, a and b intersected.
Spans Subtract(const Spans& a, const Spans& b);
Spans Intersect(const Spans& a, const Spans& b);
// The pixels of a shape with a 4-neighbour outside it (its one-pixel
// outline), and the rest (its interior).
Spans Outline(const Spans& shape);
// Keeps the pixels for which keep(x, y) is true.
template <class F>
Spans Filter(const Spans& s, F keep) {
  Spans out;
  for (const Span& sp : s) {
    int run = -1;
    for (int x = sp.x0; x <= sp.x1; ++x) {
      bool k = x < sp.x1 && keep(x, sp.y);
      if (k && run < 0) run = x;
      if (!k && run >= 0) { out.push_back(Span{sp.y, run, x}); run = -1; }
    }
  }
  return out;
}

void PaintPen(DC& dc, const Spans& s);
void PaintBrush(DC& dc, const Spans& s);

}  // namespace gdi::figure
