// Regions from ellipses, rounded rectangles and polygons.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gdi/figure.h"
#include "gdi/region.h"

namespace gdi {

namespace {

// Largest extent we rasterise row by row; regions past it are cut.
constexpr long long kMaxRows = 1 << 20;

struct Edge {
  long long x0, y0, x1, y1;  // y0 < y1
  int dir;
};

}  // namespace

namespace {

// A round rectangle (or ellipse) area as a row-by-row approximation, for
// boxes too large to step through pixel by pixel.
Region CoarseRoundRect(const Rect& r, long long ew, long long eh) {
  const long long height = (long long)r.bottom - r.top;
  const long long step = std::max<long long>(1, height / 256);
  const double a = ew / 2.0, b = eh / 2.0;
  Region out;
  for (long long y = 0; y < height; y += step) {
    long long inset = 0;
    double dy = -1;
    if (y < eh / 2) dy = b - (y + 0.5);
    else if (y >= height - eh / 2) dy = (y + 0.5) - (height - b);
    if (dy > 0 && b > 0) {
      double t = 1.0 - (dy * dy) / (b * b);
      inset = (long long)std::llround(a - (t > 0 ? a * std::sqrt(t) : 0));
    }
    const long long x0 = r.left + inset, x1 = r.right - inset;
    const long long y1 = std::min(height, y + step);
    if (x0 < x1)
      out = Region::Combine(out, Region::FromRect(Rect{int(x0), int(r.top + y), int(x1), int(r.top + y1)}), RegionOp::Or);
  }
  return out;
}

constexpr long long kMaxSteppedSide = 1 << 15;

}  // namespace

Region Region::RoundRect(const Rect& rc, int w, int h) {
  Rect r = rc.Normalized();
  if (r.Empty()) return Region();
  const long long width = (long long)r.right - r.left, height = (long long)r.bottom - r.top;
  const long long ew = std::llabs((long long)w), eh = std::llabs((long long)h);
  // Corners too small to round: the box less its right column and bottom row.
  if (ew < 2 || eh < 2) return FromRect(Rect{r.left, r.top, r.right - 1, r.bottom - 1});
  if (width > kMaxSteppedSide || height > kMaxSteppedSide) return CoarseRoundRect(r, std::min(ew, width), std::min(eh, height));
  // The drawn round rectangle of the box less its right column and bottom row.
  const Rect inner{r.left, r.top, r.right - 1, r.bottom - 1};
  if (inner.Empty()) return Region();
  return FromSpans(figure::RoundRectSpans(inner, int(std::min(ew, width)), int(std::min(eh, height)), inner));
}

Region Region::Ellipse(const Rect& rc) {
  Rect r = rc.Normalized();
  if (r.Empty()) return Region();
  const long long width = (long long)r.right - r.left, height = (long long)r.bottom - r.top;
  if (width > kMaxSteppedSide || height > kMaxSteppedSide) return CoarseRoundRect(r, width, height);
  // The drawn ellipse of the box less its right column and bottom row.
  const Rect inner{r.left, r.top, r.right - 1, r.bottom - 1};
  if (inner.Empty()) return Region();
  if (width == 2 && height == 2) return FromRect(inner);
  std::vector<Span> spans = figure::EllipseSpans(inner, inner);
  return FromSpans(std::move(spans));
}

Region Region::Polygon(const Point* pts, int n, PolyFillMode mode) {
  return PolyPolygon(pts, &n, 1, mode);
}

Region Region::PolyPolygon(const Point* pts, const int* counts, int polys, PolyFillMode mode) {
  if (!pts || !counts || polys <= 0) return Region();
  std::vector<Edge> edges;
  long long minY = INT32_MAX, maxY = INT32_MIN;
  const Point* p = pts;
  for (int k = 0; k < polys; ++k) {
    int n = counts[k];
    if (n < 2) { p += std::max(n, 0); continue; }
    for (int i = 0; i < n; ++i) {
      Point a = p[i], b = p[(i + 1) % n];
      if (a.y == b.y) continue;
      Edge e = a.y < b.y ? Edge{a.x, a.y, b.x, b.y, 1} : Edge{b.x, b.y, a.x, a.y, -1};
      minY = std::min(minY, e.y0);
      maxY = std::max(maxY, e.y1);
      edges.push_back(e);
    }
    p += n;
  }
  if (edges.empty() || maxY - minY > kMaxRows) return Region();
  std::vector<Span> spans;
  std::vector<std::pair<long long, int>> xs;
  for (long long y = minY; y < maxY; ++y) {
    xs.clear();
    for (const Edge& e : edges) {
      if (y < e.y0 || y >= e.y1) continue;
      // x where the edge crosses row y, rounded up: pixel x is inside when
      // x >= the left crossing and x < the right one.
      const __int128 num = __int128(e.x1 - e.x0) * (y - e.y0), den = e.y1 - e.y0;
      __int128 q = num / den;
      if (num % den > 0) ++q;
      xs.emplace_back((long long)(e.x0 + q), e.dir);
    }
    std::sort(xs.begin(), xs.end());
    int wind = 0;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
      wind += mode == PolyFillMode::Alternate ? 1 : xs[i].second;
      bool in = mode == PolyFillMode::Alternate ? (wind & 1) : wind != 0;
      if (in && xs[i].first < xs[i + 1].first)
        spans.push_back(Span{int(y), int(std::clamp<long long>(xs[i].first, INT32_MIN, INT32_MAX)),
                             int(std::clamp<long long>(xs[i + 1].first, INT32_MIN, INT32_MAX))});
    }
  }
  return FromSpans(std::move(spans));
}

}  // namespace gdi
