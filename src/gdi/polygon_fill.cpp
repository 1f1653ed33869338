// Polygons: the interior by the fill mode, then the closed outline.  The
// interior is scanned only over the rows and columns that can be seen, so
// vertices far outside the picture cost nothing.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "gdi/draw.h"
#include "gdi/figure.h"
#include "gdi/polygon_scan.h"
#include "gdi/span_painter.h"
#include "gdi/stroke.h"

namespace gdi {

namespace figure {

using i64 = std::int64_t;

namespace scan {
std::vector<Edge>& Edges() {
  thread_local std::vector<Edge> edges;
  return edges;
}
std::vector<Cross>& Crossings() {
  thread_local std::vector<Cross> crossings;
  return crossings;
}
}  // namespace scan

void PolygonSpans(const P64* pts, const int* counts, int polys, PolyFillMode mode, const Rect& box, Spans& out) {
  ScanPolygons(pts, counts, polys, mode, box, [&](int y, int x0, int x1) { out.push_back(Span{y, x0, x1}); });
}

}  // namespace figure

namespace {

// The interior, less what a wide pen will cover (as for the other closed
// figures, the brush is not put under a wide outline).
void FillPolygons(DC& dc, const Point* pts, const int* counts, int polys) {
  if (dc.brush.style == BrushStyle::Clear) return;
  int total = 0;
  for (int i = 0; i < polys; ++i) total += counts[i];
  std::vector<figure::P64> p;
  p.reserve(std::size_t(total));
  for (int i = 0; i < total; ++i) p.push_back({pts[i].x, pts[i].y});
  if (!stroke::PenIsWide(dc.pen) || stroke::PenIsClear(dc.pen)) {
    // Painted as it is scanned.
    SpanPainter brush = SpanPainter::Brush(dc);
    if (!brush.Active()) return;
    figure::ScanPolygons(p.data(), counts, polys, dc.polyFill, brush.Box(),
                         [&](int y, int x0, int x1) { brush.Paint(y, x0, x1); });
    return;
  }
  figure::Spans spans;
  figure::PolygonSpans(p.data(), counts, polys, dc.polyFill, dc.ClipBox(), spans);
  {
    const Point* q = pts;
    for (int i = 0; i < polys; ++i) {
      spans = figure::Subtract(spans, stroke::WideStrokeSpans(dc, q, counts[i], true));
      q += counts[i];
    }
  }
  figure::PaintBrush(dc, spans);
}

}  // namespace

void Polygon(DC& dc, const Point* pts, int n) {
  if (!pts || n < 2) return;
  if (n > 2) FillPolygons(dc, pts, &n, 1);
  stroke::StrokePath(dc, pts, n, true);
}

void PolyPolygon(DC& dc, const Point* pts, const int* counts, int polys) {
  if (!pts || !counts || polys < 1) return;
  for (int i = 0; i < polys; ++i)
    if (counts[i] < 2) return;
  FillPolygons(dc, pts, counts, polys);
  const Point* p = pts;
  for (int i = 0; i < polys; ++i) {
    stroke::StrokePath(dc, p, counts[i], true);
    p += counts[i];
  }
}

}  // namespace gdi
