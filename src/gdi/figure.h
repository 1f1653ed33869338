// Internal to the drawing primitives: closed figures as sets of row spans.
#pragma once

#include <algorithm>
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
// Keeps the pixels for which keep(x, y) is true, where keep can change
// along a row only near the places crossings(y, xs) lists (it appends
// them to xs): keep is asked pixel by pixel within two pixels of those
// places and once for each stretch between them, so the cost follows the
// number of spans, not of pixels.
template <class F, class C>
Spans Filter(const Spans& s, F keep, C crossings) {
  Spans out;
  std::vector<double> xs;
  std::vector<int> marks;
  for (const Span& sp : s) {
    xs.clear();
    crossings(sp.y, xs);
    marks.clear();
    for (double c : xs)
      if (c > sp.x0 - 4.0 && c < sp.x1 + 4.0) marks.push_back(int(c));
    std::sort(marks.begin(), marks.end());
    bool inRun = false;
    int run = 0;  // start of the kept run being built
    auto take = [&](int a, bool k) {
      if (k && !inRun) run = a;
      if (!k && inRun) out.push_back(Span{sp.y, run, a});
      inRun = k;
    };
    int x = sp.x0;
    std::size_t m = 0;
    while (x < sp.x1) {
      while (m < marks.size() && marks[m] + 3 <= x) ++m;
      const int near = m < marks.size() ? std::max(marks[m] - 2, sp.x0) : sp.x1;
      if (x < near) {
        const int end = std::min(near, sp.x1);
        take(x, keep(x, sp.y));
        x = end;
      } else {
        const int end = std::min(marks[m] + 3, sp.x1);
        for (; x < end; ++x) take(x, keep(x, sp.y));
      }
    }
    if (inRun) out.push_back(Span{sp.y, run, sp.x1});
  }
  return out;
}

void PaintPen(DC& dc, const Spans& s);
void PaintBrush(DC& dc, const Spans& s);

}  // namespace gdi::figure
