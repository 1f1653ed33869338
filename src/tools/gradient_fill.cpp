#include "tools/gradient_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "shell/kolvi.h"

namespace kolvi {
namespace {

// The running value rounded to nearest (ties to even) and clamped to a
// byte.  Clamped to -1..256 first, which gives the same byte as rounding
// first; in that range adding and taking away 1.5 * 2^23 rounds exactly
// in the default rounding mode (the build never lets the compiler fold
// the two).
inline std::uint8_t Channel(float v) {
  constexpr float kMagic = 12582912.0f;
  v = std::min(std::max(v, -1.0f), 256.0f);
  return gdi::ClampByte(int((v + kMagic) - kMagic));
}

// One step of a run: the channel difference over the run's length, a
// real division stored in single precision (0 for a one-pixel run).
inline float Step(int first, int second, long long length) {
  return length == 0 ? 0.0f : float(double(second - first) / double(length));
}

struct Box {
  long long xa, ya, xb, yb;
};
Box Sorted(long long x1, long long y1, long long x2, long long y2) {
  return Box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

int ClampInt(long long v) { return int(std::clamp<long long>(v, -(1ll << 30), 1ll << 30)); }

// What a fill of the box (and the smoothing just around it) can touch.
void InvalidateBox(Kolvi& k, const Box& b, long long grow) {
  k.Invalidate(gdi::Rect{ClampInt(b.xa - grow), ClampInt(b.ya - grow), ClampInt(b.xb + grow + 1),
                         ClampInt(b.yb + grow + 1)});
}

}  // namespace

Rgb ToRgb(gdi::Color c) { return Rgb{gdi::GetRed(c), gdi::GetGreen(c), gdi::GetBlue(c)}; }

gdi::Color CanvasSample(const gdi::Bitmap& b, long long x, long long y) {
  if (b.Empty()) return gdi::RGB(255, 255, 255);
  x = std::clamp<long long>(x, 0, b.Width() - 1);
  y = std::clamp<long long>(y, 0, b.Height() - 1);
  return b.GetPixel(int(x), int(y));
}

gdi::Color MixColors(gdi::Color first, gdi::Color second) {
  const Rgb a = ToRgb(first), b = ToRgb(second);
  return gdi::RGB((a.r + b.r) >> 1, (a.g + b.g) >> 1, (a.b + b.b) >> 1);
}

void CanvasTo24(Kolvi& k) {
  if (k.canvas.Bpp() == 24) return;
  k.canvas.Convert(24);
  k.CanvasReplaced();
}

void FinishWorkCopy(Kolvi& k) { k.ClipImage = k.canvas; }

void SmoothPixel(gdi::Bitmap& b, long long x, long long y) {
  if (b.Bpp() != 24 || x <= 0 || y <= 0 || x >= b.Width() - 1 || y >= b.Height() - 1) return;
  std::uint8_t* p = b.Row(int(y)) + 3 * std::size_t(x);
  const std::uint8_t* up = b.Row(int(y) - 1) + 3 * std::size_t(x);
  const std::uint8_t* down = b.Row(int(y) + 1) + 3 * std::size_t(x);
  for (int c = 0; c < 3; ++c) p[c] = std::uint8_t((up[c] + p[c + 3] + down[c] + p[c - 3]) >> 2);
}

namespace {

// The bytes of one run from x1 to x2 (x1 <= x2) for the pixels x0 .. x0 +
// n - 1 of it, the running values advanced over the pixels before x0.
void RunBytes(long long x1, long long x2, Rgb first, Rgb second, long long x0, long long n, std::uint8_t* out) {
  const long long length = x2 - x1;
  const float sr = Step(first.r, second.r, length), sg = Step(first.g, second.g, length),
              sb = Step(first.b, second.b, length);
  float r = float(first.r), g = float(first.g), b = float(first.b);
  for (long long x = x1; x < x0; ++x) {
    r += sr;
    g += sg;
    b += sb;
  }
  for (long long i = 0; i < n; ++i, out += 3) {
    r += sr;
    g += sg;
    b += sb;
    out[0] = Channel(b);
    out[1] = Channel(g);
    out[2] = Channel(r);
  }
}

}  // namespace

void HorzGradientLine(gdi::Bitmap& b, long long x1, long long x2, long long y, Rgb first, Rgb second, bool smooth) {
  if (b.Bpp() != 24 || y < 0 || y >= b.Height()) return;
  if (x1 > x2) std::swap(x1, x2);
  const long long x0 = std::max<long long>(x1, 0), xe = std::min<long long>(x2, b.Width() - 1);
  if (x0 <= xe) RunBytes(x1, x2, first, second, x0, xe - x0 + 1, b.Row(int(y)) + 3 * std::size_t(x0));
  if (smooth) {
    SmoothPixel(b, x1 - 1, y);
    SmoothPixel(b, x2 + 1, y);
  }
}

void VertGradientLine(gdi::Bitmap& b, long long y1, long long y2, long long x, Rgb first, Rgb second, bool smooth) {
  if (b.Bpp() != 24 || x < 0 || x >= b.Width()) return;
  if (y1 > y2) std::swap(y1, y2);
  const long long y0 = std::max<long long>(y1, 0), ye = std::min<long long>(y2, b.Height() - 1);
  if (y0 <= ye) {
    std::vector<std::uint8_t> run(3 * std::size_t(ye - y0 + 1));
    RunBytes(y1, y2, first, second, y0, ye - y0 + 1, run.data());
    for (long long y = y0; y <= ye; ++y)
      std::memcpy(b.Row(int(y)) + 3 * std::size_t(x), run.data() + 3 * std::size_t(y - y0), 3);
  }
  if (smooth) {
    SmoothPixel(b, x, y1 - 1);
    SmoothPixel(b, x, y2 + 1);
  }
}

void GradientEllipse(gdi::Bitmap& b, long long cx, long long cy, long long rx, long long ry, Rgb first,
                     Rgb second) {
  if (rx < 0 || ry < 0 || rx > kMaxGradientRadius || ry > kMaxGradientRadius) return;
  const long long A = 2 * rx * rx;
  long long r = A * ry - 1;
  long long t = r / 2;
  long long u = 1, k = 0, v = ry;
  while (v >= 0) {
    HorzGradientLine(b, cx - k, cx + k, cy + v, first, second, true);
    HorzGradientLine(b, cx - k, cx + k, cy - v, first, second, true);
    if (t >= 0) {
      u += 2 * ry * ry;
      t = t - u - 1;
      ++k;
    }
    if (t < 0) {
      r -= A;
      t = t + r - 1;
      --v;
    }
  }
}

void GradientSphere(Kolvi& k, Rgb first, Rgb second, int x1, int y1, int x2, int y2) {
  CanvasTo24(k);
  const Box box = Sorted(x1, y1, x2, y2);
  const long long rx = (box.xb - box.xa) / 2, ry = (box.yb - box.ya) / 2;
  GradientEllipse(k.canvas, box.xa + rx, box.ya + ry, rx, ry, first, second);
  FinishWorkCopy(k);
  InvalidateBox(k, box, 2);
}

long long SphereCount(long long wx, long long wy) {
  const long long hx = wx / 2, hy = wy / 2;
  return hy < hx ? hx / (hy + 1) : hy / (hx + 1);
}

void SphereRowFill(Kolvi& k, SphereRow row, Rgb first, Rgb second, int x1, int y1, int x2, int y2) {
  CanvasTo24(k);
  const Box box = Sorted(x1, y1, x2, y2);
  const long long wx = box.xb - box.xa, wy = box.yb - box.ya, hx = wx / 2, hy = wy / 2;
  const long long n = SphereCount(wx, wy);
  if (n == 0) {
    // Equal half extents: one sphere fills the box.
    GradientEllipse(k.canvas, box.xa + hx, box.ya + hy, hx, hy, first, second);
  } else {
    const long long gx = wx / n, gy = wy / n;
    const bool wide = gy < gx;
    const long long cell = wide ? gx : gy;  // the step along the row
    const long double e = wide ? wx : wy;
    const long double pi = 3.14159265358979323846264338327950288L;
    // Sphere i lies within half a cell before its cell and one after (and
    // a pixel of smoothing): only those that can reach the canvas are
    // drawn, so a row of a billion spheres costs what the canvas shows.
    const long long start = wide ? box.xa : box.ya;
    const long long side = wide ? k.canvas.Width() : k.canvas.Height();
    const long long first_i = std::max<long long>(0, -start / cell - 2);
    const long long last_i = std::min<long long>(n - 1, (side - start) / cell + 2);
    for (long long i = first_i; i <= last_i; ++i) {
      long long radius = 0, along = 0;  // along: the centre's offset along the row
      switch (row) {
        case SphereRow::Multi:
        case SphereRow::Droplet:
          radius = cell / 2;
          if (row == SphereRow::Droplet) radius = radius * 4 / 5;
          along = i * cell + radius;
          break;
        case SphereRow::Wave:
        case SphereRow::RisingWave: {
          const long long R = (cell / 2) * 4 / 5;
          along = R + i * cell;
          const long double p = along;
          const long double angle = row == SphereRow::Wave ? p * pi / e - pi / 2 : p * pi / e;
          radius = std::llabs((long long)gdi::Round((long double)R * std::sin(angle)));
          break;
        }
      }
      const long long cx = wide ? box.xa + along : box.xa + hx;
      const long long cy = wide ? box.ya + hy : box.ya + along;
      GradientEllipse(k.canvas, cx, cy, radius, radius, first, second);
    }
  }
  FinishWorkCopy(k);
  InvalidateBox(k, box, 2);
}

void interpRect(Kolvi& k, int x1, int y1, int x2, int y2) {
  CanvasTo24(k);
  const Box box = Sorted(x1, y1, x2, y2);
  gdi::Bitmap& b = k.canvas;
  if (box.xa < 0 || box.ya < 0 || box.xb > b.Width() - 1 || box.yb > b.Height() - 1) {
    FinishWorkCopy(k);
    return;
  }
  const int xa = int(box.xa), ya = int(box.ya), xb = int(box.xb), yb = int(box.yb);
  const std::uint8_t* tl = b.Row(ya) + 3 * std::size_t(xa);
  const std::uint8_t* tr = b.Row(ya) + 3 * std::size_t(xb);
  const std::uint8_t* bl = b.Row(yb) + 3 * std::size_t(xa);
  const std::uint8_t* br = b.Row(yb) + 3 * std::size_t(xb);
  const std::uint8_t TL[3] = {tl[0], tl[1], tl[2]}, TR[3] = {tr[0], tr[1], tr[2]};
  const std::uint8_t BL[3] = {bl[0], bl[1], bl[2]}, BR[3] = {br[0], br[1], br[2]};
  constexpr std::uint64_t kOne = 1u << 20;
  const std::uint64_t xs = xb > xa ? kOne / std::uint64_t(xb - xa) : 0;
  const std::uint64_t ys = yb > ya ? kOne / std::uint64_t(yb - ya) : 0;
  for (int j = 0; j <= yb - ya; ++j) {
    const std::uint64_t S = std::uint64_t(j) * ys, U = kOne - S;
    std::int64_t acc[3], inc[3];
    for (int c = 0; c < 3; ++c) {
      const std::int64_t left = std::int64_t((U * TL[c] + S * BL[c]) >> 20);
      const std::int64_t right = std::int64_t((U * TR[c] + S * BR[c]) >> 20);
      acc[c] = left << 20;
      inc[c] = (right - left) * std::int64_t(xs);
    }
    std::uint8_t* p = b.Row(ya + j) + 3 * std::size_t(xa);
    for (int x = xa; x <= xb; ++x, p += 3)
      for (int c = 0; c < 3; ++c) {
        p[c] = std::uint8_t(acc[c] >> 20);
        acc[c] += inc[c];
      }
  }
  FinishWorkCopy(k);
  InvalidateBox(k, box, 0);
}

void ColumnFill(Kolvi& k, int x1, int y1, int x2, int y2) {
  CanvasTo24(k);
  const Box box = Sorted(x1, y1, x2, y2);
  gdi::Bitmap& b = k.canvas;
  const Rgb first = ToRgb(CanvasSample(b, box.xa, box.ya)), second = ToRgb(CanvasSample(b, box.xb, box.yb));
  // Every row gets the same run: the bytes are worked out once.  The
  // smoothing goes row by row, top to bottom, as each row's run is drawn.
  const long long x0 = std::max<long long>(box.xa, 0), xe = std::min<long long>(box.xb, b.Width() - 1);
  std::vector<std::uint8_t> run;
  if (x0 <= xe) {
    run.resize(3 * std::size_t(xe - x0 + 1));
    RunBytes(box.xa, box.xb, first, second, x0, xe - x0 + 1, run.data());
  }
  const long long y0 = std::max<long long>(box.ya, 0), ye = std::min<long long>(box.yb, b.Height() - 1);
  for (long long y = y0; y <= ye; ++y) {
    if (!run.empty()) std::memcpy(b.Row(int(y)) + 3 * std::size_t(x0), run.data(), run.size());
    SmoothPixel(b, box.xa - 1, y);
    SmoothPixel(b, box.xb + 1, y);
  }
  FinishWorkCopy(k);
  InvalidateBox(k, box, 1);
}

}  // namespace kolvi
