// Regions as y-x banded rectangle lists: the rectangles of one band share
// top and bottom, are sorted by left and never touch; bands are sorted by
// top and never overlap.
#pragma once

#include <vector>

#include "gdi/geometry.h"

namespace gdi {

enum class PolyFillMode { Alternate = 1, Winding = 2 };
enum class RegionOp { And = 1, Or = 2, Xor = 3, Diff = 4, Copy = 5 };

class Region {
 public:
  Region() = default;  // empty
  static Region FromRect(const Rect& r);              // CreateRectRgn
  static Region Ellipse(const Rect& r);               // CreateEllipticRgn
  static Region RoundRect(const Rect& r, int w, int h);  // CreateRoundRectRgn
  static Region Polygon(const Point* pts, int n, PolyFillMode mode);
  static Region PolyPolygon(const Point* pts, const int* counts, int polys, PolyFillMode mode);
  // Builds a region from spans (any order, overlaps allowed).
  static Region FromSpans(std::vector<Span> spans);

  // a op b; Copy gives a.
  static Region Combine(const Region& a, const Region& b, RegionOp op);

  void Offset(int dx, int dy);
  bool Contains(int x, int y) const;
  bool Empty() const { return rects_.empty(); }
  Rect Bounds() const;
  const std::vector<Rect>& Rects() const { return rects_; }

  // Calls f(x0, x1) for each piece of [x0, x1) on row y that lies inside
  // the region, left to right.
  template <class F>
  void ForEachSpan(int y, int x0, int x1, F&& f) const;

  friend bool operator==(const Region& a, const Region& b) { return a.rects_ == b.rects_; }

 private:
  std::vector<Rect> rects_;
};

}  // namespace gdi

#include "gdi/region_inl.h"
