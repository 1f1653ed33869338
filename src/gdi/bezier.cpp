// Cubic Bezier curves, flattened to a polyline the way the platform does
// it and drawn as one stroke.  Coordinates are scaled up by 16 (four
// fractional bits); a curve is halved at its midpoints (de Casteljau, each
// midpoint rounded up in the scaled integers) until a piece is flat or
// eight levels deep, and each piece becomes one line to its end point,
// scaled back with rounding.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gdi/draw.h"
#include "gdi/stroke.h"

namespace gdi {
namespace {

using i64 = std::int64_t;

constexpr int kShift = 4;              // fractional bits
constexpr i64 kPixel = i64(1) << kShift;  // one pixel in scaled units
constexpr int kMaxLevel = 8;

struct SP { i64 x, y; };

i64 Down(i64 v) { return (v + kPixel / 2) >> kShift; }
i64 Mid(i64 a, i64 b) { return (a + b + 1) / 2; }
SP Mid(SP a, SP b) { return SP{Mid(a.x, b.x), Mid(a.y, b.y)}; }

// Whether control point c lies between the end points a and b along one
// axis, tested as the platform tests it: a point before a must not be
// before b, any other point must not be past b.
// (Both sides worked out and one picked: the test is taken all but at
// random, a jump on it mostly mispredicted.)
bool Between(i64 c, i64 a, i64 b) {
  const bool before = c < a, notBefore = c >= b, notPast = c <= b;
  return (before & notBefore) | (!before & notPast);
}

// A piece is flat when its control points lie between its end points
// along the chord's major axis and within a pixel of the chord (its slope
// taken as a whole number of minor units per pixel) across it.
bool Flat(const SP p[4]) {
  const i64 dx = p[3].x - p[0].x, dy = p[3].y - p[0].y;
  const bool xMajor = std::llabs(dy) <= std::llabs(dx);
  auto major = [&](const SP& q) { return xMajor ? q.x : q.y; };
  auto minor = [&](const SP& q) { return xMajor ? q.y : q.x; };
  if (!(Between(major(p[1]), major(p[0]), major(p[3])) & Between(major(p[2]), major(p[0]), major(p[3]))))
    return false;
  const i64 m = Down(xMajor ? dx : dy);
  if (m == 0) return true;
  const i64 slope = (xMajor ? dy : dx) / m;
  auto near = [&](const SP& q) {
    return std::llabs(minor(q) - minor(p[0]) - slope * Down(major(q) - major(p[0]))) <= kPixel;
  };
  return near(p[1]) & near(p[2]);
}

// The points of a flattened curve: one piece of a few points (as most
// curves are) on the stack, longer ones on the heap.
class Points {
 public:
  void push_back(Point p) {
    if (n_ < kSmall) {
      small_.p[n_++] = p;
      return;
    }
    if (large_.empty()) large_.assign(small_.p, small_.p + n_);
    large_.push_back(p);
    ++n_;
  }
  const Point* data() const { return n_ <= kSmall ? small_.p : large_.data(); }
  std::size_t size() const { return n_; }

 private:
  static constexpr std::size_t kSmall = 64;
  stroke::PointRoom<kSmall> small_;
  std::size_t n_ = 0;
  std::vector<Point> large_;
};

void Flatten(const SP p[4], int level, Points& out) {
  if (level == kMaxLevel || Flat(p)) {
    out.push_back(Point{int(Down(p[3].x)), int(Down(p[3].y))});
    return;
  }
  const SP a = Mid(p[0], p[1]), b = Mid(p[1], p[2]), c = Mid(p[2], p[3]);
  const SP ab = Mid(a, b), bc = Mid(b, c), m = Mid(ab, bc);
  const SP first[4] = {p[0], a, ab, m}, second[4] = {m, bc, c, p[3]};
  Flatten(first, level + 1, out);
  Flatten(second, level + 1, out);
}

}  // namespace

void PolyBezier(DC& dc, const Point* pts, int n) {
  if (!pts || n < 4 || n % 3 != 1) return;
  Points line;
  line.push_back(pts[0]);
  for (int i = 0; i + 3 < n; i += 3) {
    SP p[4];
    for (int k = 0; k < 4; ++k) p[k] = SP{i64(pts[i + k].x) * kPixel, i64(pts[i + k].y) * kPixel};
    Flatten(p, 0, line);
  }
  stroke::StrokePath(dc, line.data(), int(line.size()), false);
}

}  // namespace gdi
