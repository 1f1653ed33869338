// Polygons: the interior by the fill mode, then the closed outline.  The
// interior is scanned only over the rows and columns that can be seen, so
// vertices far outside the picture cost nothing.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "gdi/draw.h"
#include "gdi/figure.h"
#include "gdi/stroke.h"

namespace gdi {

namespace figure {

using i64 = std::int64_t;

void PolygonSpans(const P64* pts, const int* counts, int polys, PolyFillMode mode, const Rect& box, Spans& out) {
  struct Edge { i64 x0, y0, x1, y1; int dir; };  // y0 < y1
  std::vector<Edge> edges;
  i64 top = 0, bottom = 0;
  const P64* p = pts;
  for (int k = 0; k < polys; ++k) {
    const int n = counts[k];
    for (int i = 0; i < n; ++i) {
      const P64 a = p[i], b = p[(i + 1) % n];
      if (a.y == b.y) continue;
      const Edge e = a.y < b.y ? Edge{a.x, a.y, b.x, b.y, 1} : Edge{b.x, b.y, a.x, a.y, -1};
      top = edges.empty() ? e.y0 : std::min(top, e.y0);
      bottom = edges.empty() ? e.y1 : std::max(bottom, e.y1);
      edges.push_back(e);
    }
    p += std::max(n, 0);
  }
  top = std::max<i64>(top, box.top);
  bottom = std::min<i64>(bottom, box.bottom);
  std::vector<std::pair<i64, int>> xs;
  for (i64 y = top; y < bottom; ++y) {
    xs.clear();
    for (const Edge& e : edges) {
      if (y < e.y0 || y >= e.y1) continue;
      // Where the edge crosses the row, rounded up: pixel x is inside when
      // x >= the left crossing and x < the right one.
      const __int128 num = __int128(e.x1 - e.x0) * (y - e.y0), den = e.y1 - e.y0;
      __int128 q = num / den;
      if (num % den > 0) ++q;
      xs.emplace_back(i64(e.x0 + q), e.dir);
    }
    std::sort(xs.begin(), xs.end());
    int wind = 0;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
      wind += mode == PolyFillMode::Alternate ? 1 : xs[i].second;
      const bool in = mode == PolyFillMode::Alternate ? (wind & 1) != 0 : wind != 0;
      const i64 x0 = std::max<i64>(xs[i].first, box.left), x1 = std::min<i64>(xs[i + 1].first, box.right);
      if (in && x0 < x1) out.push_back(Span{int(y), int(x0), int(x1)});
    }
  }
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
  figure::Spans spans;
  figure::PolygonSpans(p.data(), counts, polys, dc.polyFill, dc.ClipBox(), spans);
  if (stroke::PenIsWide(dc.pen) && !stroke::PenIsClear(dc.pen)) {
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
