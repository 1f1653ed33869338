// Regions from ellipses, rounded rectangles and polygons.
#include <algorithm>
#include <cmath>
#include <cstdint>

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

Region Region::RoundRect(const Rect& rc, int w, int h) {
  Rect r = rc.Normalized();
  if (r.Empty()) return Region();
  long long width = (long long)r.right - r.left, height = (long long)r.bottom - r.top;
  long long ew = std::min<long long>(std::llabs((long long)w), width);
  long long eh = std::min<long long>(std::llabs((long long)h), height);
  if (ew < 2 || eh < 2) return FromRect(r);
  if (height > kMaxRows) return FromRect(r);
  // Corner ellipse with radii a, b centred (a, b) inside the corner box.
  const double a = ew / 2.0, b = eh / 2.0;
  std::vector<Span> spans;
  spans.reserve(std::size_t(height));
  for (long long y = 0; y < height; ++y) {
    long long inset = 0;
    double dy = -1;
    if (y < eh / 2) dy = b - (y + 0.5);
    else if (y >= height - eh / 2) dy = (y + 0.5) - (height - b);
    if (dy > 0) {
      double t = 1.0 - (dy * dy) / (b * b);
      double half = t > 0 ? a * std::sqrt(t) : 0;
      inset = (long long)std::llround(a - half);
    }
    long long x0 = r.left + inset, x1 = r.right - inset;
    if (x0 < x1) spans.push_back(Span{int(r.top + y), int(x0), int(x1)});
  }
  return FromSpans(std::move(spans));
}

Region Region::Ellipse(const Rect& rc) {
  Rect r = rc.Normalized();
  return RoundRect(r, r.right - r.left, r.bottom - r.top);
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
      long long num = (e.x1 - e.x0) * (y - e.y0), den = e.y1 - e.y0;
      long long q = num / den, rem = num % den;
      if (rem > 0) ++q;
      xs.emplace_back(e.x0 + q, e.dir);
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
