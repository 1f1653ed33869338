// The globe and the two cylinders.  Source pixels are pushed to their
// places in the order the original walks them (from the bottom row up,
// right to left), so where several land on one place the last one stays;
// the costly sines are worked out first, in parallel.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "effects/arith.h"
#include "effects/bitmap_util.h"
#include "effects/distort.h"
#include "effects/parallel.h"

namespace effects {
namespace {

constexpr long double kHalfPi = 1.570796326794896619231321691639751442L;

gdi::Bitmap StartResult(const gdi::Bitmap& src, const Projection& p) {
  return p.retainBorders ? src : NewWhite(src.Width(), src.Height());
}

long double Profile(long double angle, bool sinus) { return sinus ? std::sin(angle) : std::cos(angle); }

// The globe's offsets toward the centre for |dx| = 0 .. nx - 1 and |dy| =
// 0 .. ny - 1: Round(g * |dx|), Round(g * |dy|), or kOut beyond the radius.
// g depends on the distance alone and Round is symmetric, so one quarter
// serves all four.  The original works in extended precision; doubles give
// the same offsets unless g * |d| comes within 1e-7 of a rounding boundary
// (a double is off by less than 1e-10 here), and those are done again in
// extended precision.
template <class Off>
struct GlobeOffsets {
  static constexpr Off kOut = std::numeric_limits<Off>::min();
  std::int64_t nx = 0, ny = 0;
  std::vector<Off> ox, oy;
  // Every offset within 0 .. |d|: no pixel crosses an axis through the
  // centre (so for factors 0 .. 1).
  bool inward = true;

  GlobeOffsets(std::int64_t nx_, std::int64_t ny_, std::int64_t r, long double a, bool sinus)
      : nx(nx_), ny(ny_), ox(std::size_t(nx * ny)), oy(std::size_t(nx * ny)) {
    const std::int64_t r2 = r * r;
    const double ad = double(a);
    constexpr double kNear = 0.5 - 1e-7;
    constexpr int kMax = std::numeric_limits<Off>::max();
    std::atomic<bool> in{true};
    ForRange(int(ny), nx * 40, [&](int y0, int y1) {
      for (int ay = y0; ay < y1; ++ay) {
        const std::int64_t ay2 = std::int64_t(ay) * ay;
        Off* rx = ox.data() + std::size_t(ay * nx);
        Off* ry = oy.data() + std::size_t(ay * nx);
        for (std::int64_t ax = 0; ax < nx; ++ax) {
          const std::int64_t n = ax * ax + ay2;
          if (n > r2) {
            rx[ax] = ry[ax] = kOut;
            continue;
          }
          const double d = std::sqrt(double(n));
          const double g = n == 0 ? 0 : (sinus ? std::sin(d * ad) : std::cos(d * ad));
          const double vx = g * double(ax), vy = g * double(ay);
          int ix = RoundD(vx), iy = RoundD(vy);
          if (std::fabs(vx - ix) > kNear || std::fabs(vy - iy) > kNear) {
            const long double gl = Profile(std::sqrt((long double)n) * a, sinus);
            ix = RoundL(gl * (long double)ax);
            iy = RoundL(gl * (long double)ay);
          }
          rx[ax] = Off(ClampInt(ix, -kMax, kMax));
          ry[ax] = Off(ClampInt(iy, -kMax, kMax));
          if (ix < 0 || ix > ax || iy < 0 || iy > ay) in = false;
        }
      }
    });
    inward = in;
  }
};

// Walks the sources of rows [y1 .. y0] and columns [x1 .. x0] (downward,
// as the original walks them) and hands each one's target to put(source x,
// y, target x, y).
template <class Off, class Put>
void WalkGlobe(const GlobeOffsets<Off>& t, int w, int h, int cx, int cy, std::int64_t y0, std::int64_t y1,
               std::int64_t x0, std::int64_t x1, Put&& put) {
  y0 = std::min<std::int64_t>(y0, h - 1);
  x0 = std::min<std::int64_t>(x0, w - 1);
  y1 = std::max<std::int64_t>(y1, 0);
  x1 = std::max<std::int64_t>(x1, 0);
  for (std::int64_t y = y0; y >= y1; --y) {
    const std::int64_t dy = y - cy;
    const std::int64_t ay = dy < 0 ? -dy : dy;
    if (ay >= t.ny) continue;
    const Off* rox = t.ox.data() + ay * t.nx;
    const Off* roy = t.oy.data() + ay * t.nx;
    for (std::int64_t x = x0; x >= x1; --x) {
      const std::int64_t dx = x - cx;
      const std::int64_t ax = dx < 0 ? -dx : dx;
      if (ax >= t.nx || rox[ax] == GlobeOffsets<Off>::kOut) continue;
      const std::int64_t tx = x - (dx < 0 ? -std::int64_t(rox[ax]) : std::int64_t(rox[ax]));
      const std::int64_t ty = y - (dy < 0 ? -std::int64_t(roy[ax]) : std::int64_t(roy[ax]));
      if (tx < 0 || tx >= w || ty < 0 || ty >= h) continue;
      put(x, y, tx, ty);
    }
  }
}

// Where several sources land on one place the last one walked stays: the
// one with the smallest y * w + x.  With every pixel pushed inward, a
// source strictly inside one quarter around the centre lands in that
// quarter or on one of the two axes, so the four quarters are walked in
// parallel, writing the places off the axes at once; the places on the
// axes keep the smallest source of every quarter (and of the axes
// themselves), and those are written last.
template <class Off>
void PushGlobe(const gdi::Bitmap& src, gdi::Bitmap& dst, int cx, int cy, std::int64_t r, long double a, bool sinus) {
  const int w = src.Width(), h = src.Height();
  // Only offsets within the radius matter.
  auto span = [r](int c, int n) {
    const std::int64_t far = std::max(std::llabs(c), std::llabs(std::int64_t(n) - 1 - c));
    return std::min(far, r) + 1;
  };
  const GlobeOffsets<Off> t(span(cx, w), span(cy, h), r, a, sinus);
  auto copy = [&](std::int64_t x, std::int64_t y, std::int64_t tx, std::int64_t ty) {
    CopyPx(Px(dst, int(tx), int(ty)), Px(src, int(x), int(y)));
  };
  if (!t.inward) {
    WalkGlobe(t, w, h, cx, cy, h - 1, 0, w - 1, 0, copy);
    return;
  }
  constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
  struct Axes {
    std::vector<std::int64_t> column, row;  // the smallest source landing at (cx, y), at (x, cy)
  };
  const std::int64_t lx = std::int64_t(cx) - 1, ly = std::int64_t(cy) - 1, hx = std::int64_t(cx) + 1,
                     hy = std::int64_t(cy) + 1;
  // The four quarters, then the two axes (rows, then columns, as walked).
  const std::int64_t parts[5][4] = {
      {h - 1, hy, w - 1, hx}, {h - 1, hy, lx, 0}, {ly, 0, w - 1, hx}, {ly, 0, lx, 0}, {0, 0, 0, 0}};
  std::vector<Axes> axes(5, Axes{std::vector<std::int64_t>(std::size_t(h), kNone),
                                 std::vector<std::int64_t>(std::size_t(w), kNone)});
  RunChunks({0, 1, 2, 3, 4, 5}, [&](int i0, int i1) {
    for (int i = i0; i < i1; ++i) {
      Axes& mine = axes[std::size_t(i)];
      auto put = [&](std::int64_t x, std::int64_t y, std::int64_t tx, std::int64_t ty) {
        const std::int64_t at = y * w + x;
        if (tx == cx) mine.column[std::size_t(ty)] = std::min(mine.column[std::size_t(ty)], at);
        else if (ty == cy) mine.row[std::size_t(tx)] = std::min(mine.row[std::size_t(tx)], at);
        else copy(x, y, tx, ty);
      };
      if (i < 4) {
        const std::int64_t* p = parts[i];
        WalkGlobe(t, w, h, cx, cy, p[0], p[1], p[2], p[3], put);
      } else {
        WalkGlobe(t, w, h, cx, cy, cy, cy, w - 1, 0, put);  // the centre row (the centre itself too)
        WalkGlobe(t, w, h, cx, cy, h - 1, 0, cx, cx, put);  // the centre column
      }
    }
  });
  for (int ty = 0; ty < h; ++ty) {
    std::int64_t best = kNone;
    for (const Axes& ax : axes) best = std::min(best, ax.column[std::size_t(ty)]);
    if (best != kNone) copy(best % w, best / w, cx, ty);
  }
  for (int tx = 0; tx < w; ++tx) {
    std::int64_t best = kNone;
    for (const Axes& ax : axes) best = std::min(best, ax.row[std::size_t(tx)]);
    if (best != kNone) copy(best % w, best / w, tx, cy);
  }
}

}  // namespace

gdi::Bitmap ProjectGlobe(const gdi::Bitmap& source, int centerX, int centerY, const Projection& p) {
  if (source.Empty()) return gdi::Bitmap();
  const Source24 src(source);
  gdi::Bitmap dst = StartResult(*src, p);
  const std::int64_t r = src->Width() / 2;
  const long double a = kHalfPi / (long double)r * (long double)p.factor;
  if (r <= std::numeric_limits<std::int16_t>::max())
    PushGlobe<std::int16_t>(*src, dst, centerX, centerY, r, a, p.sinus);
  else
    PushGlobe<std::int32_t>(*src, dst, centerX, centerY, r, a, p.sinus);
  return dst;
}

gdi::Bitmap ProjectCylinderHorizontal(const gdi::Bitmap& source, int centerY, const Projection& p) {
  if (source.Empty()) return gdi::Bitmap();
  const Source24 src(source);
  gdi::Bitmap dst = StartResult(*src, p);
  const int h = src->Height();
  const std::size_t bytes = 3 * std::size_t(src->Width());
  const long double step = kHalfPi / (long double)(h / 2);
  const long double factor = p.factor;
  for (int y = h - 1; y >= 0; --y) {
    const std::int64_t dy = std::int64_t(y) - centerY;
    const long double g = dy == 0 ? (p.sinus ? 0 : 1) : Profile(step * (long double)dy, p.sinus);
    const std::int64_t ty = centerY + std::int64_t(RoundL((long double)dy * std::fabs(g * factor)));
    if (ty >= 0 && ty < h) std::memcpy(dst.Row(int(ty)), src->Row(y), bytes);
  }
  return dst;
}

gdi::Bitmap ProjectCylinderVertical(const gdi::Bitmap& source, int centerX, const Projection& p) {
  if (source.Empty()) return gdi::Bitmap();
  const Source24 src(source);
  gdi::Bitmap dst = StartResult(*src, p);
  const int w = src->Width();
  const long double step = kHalfPi / (long double)(w / 2);
  const long double factor = p.factor;
  // Every row moves its columns alike: the column that lands on each place,
  // the leftmost of several (the last one the walk from the right copies).
  std::vector<int> from(std::size_t(w), -1);
  for (int x = w - 1; x >= 0; --x) {
    const std::int64_t dx = std::int64_t(x) - centerX;
    const long double g = dx == 0 ? (p.sinus ? 0 : 1) : Profile(step * (long double)dx, p.sinus);
    const std::int64_t tx = centerX + std::int64_t(RoundL((long double)dx * std::fabs(g * factor)));
    if (tx >= 0 && tx < w) from[std::size_t(tx)] = x;
  }
  ForRange(src->Height(), std::int64_t(w), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const std::uint8_t* in = src->Row(y);
      std::uint8_t* out = dst.Row(y);
      for (int x = 0; x < w; ++x)
        if (from[std::size_t(x)] >= 0) CopyPx(out + 3 * std::size_t(x), in + 3 * std::size_t(from[std::size_t(x)]));
    }
  });
  return dst;
}

}  // namespace effects
