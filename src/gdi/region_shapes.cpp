// Regions from ellipses, rounded rectangles and polygons.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gdi/figure.h"
#include "gdi/region.h"

namespace gdi {

namespace {

// Tallest polygon region built whole; a taller one keeps the rows within
// +-kBitmapRows.
constexpr long long kMaxRows = 1 << 20;
constexpr long long kBitmapRows = 1 << 15;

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
  std::vector<figure::P64> points;
  std::vector<int> sizes;
  long long minY = INT32_MAX, maxY = INT32_MIN;
  const Point* p = pts;
  for (int k = 0; k < polys; ++k) {
    const int n = counts[k];
    if (n >= 2) {
      for (int i = 0; i < n; ++i) {
        points.push_back({p[i].x, p[i].y});
        minY = std::min<long long>(minY, p[i].y);
        maxY = std::max<long long>(maxY, p[i].y);
      }
      sizes.push_back(n);
    }
    p += std::max(n, 0);
  }
  if (sizes.empty() || minY >= maxY) return Region();
  // A polygon taller than kMaxRows keeps only the rows any bitmap can
  // have, so far vertices cost nothing and the part that can be seen stays.
  Rect box{INT32_MIN, int(minY), INT32_MAX, int(maxY)};
  if (maxY - minY > kMaxRows) {
    box.top = int(std::max(minY, -kBitmapRows));
    box.bottom = int(std::min(maxY, kBitmapRows));
  }
  figure::Spans spans;
  if (box.top < box.bottom) figure::PolygonSpans(points.data(), sizes.data(), int(sizes.size()), mode, box, spans);
  return FromSpans(std::move(spans));
}

}  // namespace gdi
