// Cubic Bezier curves, flattened to a polyline and drawn as one stroke.
#include <cmath>
#include <vector>

#include "gdi/draw.h"
#include "gdi/stroke.h"

namespace gdi {
namespace {

struct PD { double x, y; };

// Appends the curve's points after p0 (p0 itself is already in out).
void Flatten(PD p0, PD p1, PD p2, PD p3, std::vector<Point>& out, int depth) {
  // Flat enough when the control points lie within two pixels of the
  // chord together (the platform's curves are about this coarse), or the
  // curve is tiny.
  const double dx = p3.x - p0.x, dy = p3.y - p0.y;
  const double d1 = std::fabs((p1.x - p3.x) * dy - (p1.y - p3.y) * dx);
  const double d2 = std::fabs((p2.x - p3.x) * dy - (p2.y - p3.y) * dx);
  const double len2 = dx * dx + dy * dy;
  const bool flat = (d1 + d2) * (d1 + d2) <= 4 * len2 ||
                    (len2 < 1e-12 && std::fabs(p1.x - p0.x) + std::fabs(p1.y - p0.y) + std::fabs(p2.x - p0.x) +
                                             std::fabs(p2.y - p0.y) < 0.5);
  if (flat || depth >= 16) {
    Point q{int(std::lround(p3.x)), int(std::lround(p3.y))};
    if (!(q == out.back())) out.push_back(q);
    return;
  }
  PD a{(p0.x + p1.x) / 2, (p0.y + p1.y) / 2}, b{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2},
      c{(p2.x + p3.x) / 2, (p2.y + p3.y) / 2};
  PD ab{(a.x + b.x) / 2, (a.y + b.y) / 2}, bc{(b.x + c.x) / 2, (b.y + c.y) / 2};
  PD m{(ab.x + bc.x) / 2, (ab.y + bc.y) / 2};
  Flatten(p0, a, ab, m, out, depth + 1);
  Flatten(m, bc, c, p3, out, depth + 1);
}

}  // namespace

void PolyBezier(DC& dc, const Point* pts, int n) {
  if (!pts || n < 4 || n % 3 != 1) return;
  std::vector<Point> line{pts[0]};
  for (int i = 0; i + 3 < n; i += 3) {
    auto d = [](Point p) { return PD{double(p.x), double(p.y)}; };
    Flatten(d(pts[i]), d(pts[i + 1]), d(pts[i + 2]), d(pts[i + 3]), line, 0);
  }
  if (line.size() < 2) line.push_back(line[0]);
  stroke::StrokePath(dc, line.data(), int(line.size()), false);
}

}  // namespace gdi
