/*
 * Turns and scales points by converting the offset from a centre to distance and angle, changing
 * one of the two and converting back to rounded integers.
 */
#include "tools/figure_geometry.h"

#include <cmath>

#include "gdi/pixel.h"

namespace kolvi {
namespace {

struct Polar {
  long double d, t;
};

Polar ToPolar(gdi::Point from, gdi::Point to) {
  const long double dx = (long double)to.x - from.x, dy = (long double)to.y - from.y;
  return Polar{std::sqrt(dx * dx + dy * dy), std::atan2(dy, dx == 0 ? 0.001L : dx)};
}

gdi::Point FromPolar(gdi::Point c, long double d, long double t) {
  return gdi::Point{gdi::Round(c.x + d * std::cos(t)), gdi::Round(c.y + d * std::sin(t))};
}

}  // namespace

gdi::Point rotate(gdi::Point c, gdi::Point p, long double a) {
  const Polar q = ToPolar(c, p);
  return FromPolar(c, q.d, q.t + a);
}

// A fraction above 1 lands beyond E, a negative one on the opposite side of S.
gdi::Point reducevector(gdi::Point s, gdi::Point e, long double f) {
  const Polar q = ToPolar(s, e);
  return FromPolar(s, f * q.d, q.t);
}

}  // namespace kolvi
