// Internal to the drawing primitives: the scan of polygons row by row.
// Each edge that is not level is stepped from row to row (its crossing
// kept as a quotient and a remainder), and the crossings of a row are
// kept in order from the row above; the spans go to a callback as they
// are found, so a figure can paint while it scans.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "gdi/figure.h"

namespace gdi::figure {

namespace scan {
struct Edge {
  std::int64_t y0, y1, dy;
  std::int64_t x0, dx;
  std::int64_t dq, dr;  // floor and remainder of dx / dy
  int dir;
};
// An edge crossing the current row: where, and how it steps on.
struct Cross {
  std::int64_t x;
  std::int64_t xq, rem;  // floor and remainder of the crossing at the current row
  std::int64_t dq, dr, dy, y1;
  int dir;
};
// Scratch lists of the thread, kept from scan to scan (emit must not scan
// polygons itself).
std::vector<Edge>& Edges();
std::vector<Cross>& Crossings();
}  // namespace scan

// Calls emit(y, x0, x1) for the interior of the polygons (counts[k]
// points each, one after another) by the fill mode, row by row from the
// top, limited to box.
template <class F>
void ScanPolygons(const P64* pts, const int* counts, int polys, PolyFillMode mode, const Rect& box, F&& emit) {
  // The edges that are not level, top end first, stepped row by row: the
  // crossing with row y is x0 + ceil(dx (y - y0) / dy), kept as
  // x0 + floor(dx (y - y0) / dy) and the remainder in [0, dy).
  using scan::Edge;
  using scan::Cross;
  std::vector<Edge>& edges = scan::Edges();
  std::vector<Cross>& act = scan::Crossings();
  edges.clear();
  act.clear();
  const P64* p = pts;
  for (int k = 0; k < polys; ++k) {
    const int n = counts[k];
    for (int i = 0; i < n; ++i) {
      const P64 a = p[i], b = p[(i + 1) % n];
      if (a.y == b.y) continue;
      const P64 u = a.y < b.y ? a : b, v = a.y < b.y ? b : a;
      Edge e{};
      e.y0 = u.y;
      e.y1 = v.y;
      e.dy = v.y - u.y;
      e.x0 = u.x;
      e.dx = v.x - u.x;
      e.dq = e.dx / e.dy;
      e.dr = e.dx % e.dy;
      if (e.dr < 0) { e.dr += e.dy; --e.dq; }
      e.dir = a.y < b.y ? 1 : -1;
      edges.push_back(e);
    }
    p += std::max(n, 0);
  }
  if (edges.empty()) return;
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  std::int64_t bottom = edges.front().y1;
  for (const Edge& e : edges) bottom = std::max(bottom, e.y1);
  const std::int64_t top = std::max<std::int64_t>(edges.front().y0, box.top);
  bottom = std::min<std::int64_t>(bottom, box.bottom);
  std::size_t next = 0;
  // The next row where an edge leaves or joins.
  std::int64_t event = top;
  for (std::int64_t y = top; y < bottom; ++y) {
    if (y >= event) {
      // Edges that end above this row leave; those that reach it join,
      // worked out at it once.
      std::size_t kept = 0;
      for (std::size_t i = 0; i < act.size(); ++i)
        if (act[i].y1 > y) act[kept++] = act[i];
      act.resize(kept);
      for (; next < edges.size() && edges[next].y0 <= y; ++next) {
        const Edge& e = edges[next];
        if (e.y1 <= y) continue;
        const __int128 num = __int128(e.dx) * (y - e.y0);
        __int128 q = num / e.dy, r = num % e.dy;
        if (r < 0) { r += e.dy; --q; }
        act.push_back(Cross{0, e.x0 + std::int64_t(q), std::int64_t(r), e.dq, e.dr, e.dy, e.y1, e.dir});
      }
      event = next < edges.size() ? edges[next].y0 : bottom;
      for (const Cross& c : act) event = std::min(event, c.y1);
    }
    // Rounded up: pixel x is inside when x >= the left crossing and x <
    // the right one.  The crossings stay in their order from the row
    // above, which changes little from row to row.
    for (std::size_t i = 0; i < act.size(); ++i) {
      Cross& c = act[i];
      c.x = c.xq + (c.rem > 0);
      c.rem += c.dr;
      const bool carry = c.rem >= c.dy;
      c.xq += c.dq + carry;
      c.rem -= carry ? c.dy : 0;
      for (std::size_t j = i; j > 0 && act[j].x < act[j - 1].x; --j) std::swap(act[j], act[j - 1]);
    }
    int wind = 0;
    for (std::size_t i = 0; i + 1 < act.size(); ++i) {
      wind += mode == PolyFillMode::Alternate ? 1 : act[i].dir;
      const bool in = mode == PolyFillMode::Alternate ? (wind & 1) != 0 : wind != 0;
      const std::int64_t x0 = std::max<std::int64_t>(act[i].x, box.left), x1 = std::min<std::int64_t>(act[i + 1].x, box.right);
      if (in && x0 < x1) emit(int(y), int(x0), int(x1));
    }
  }
}

}  // namespace gdi::figure
