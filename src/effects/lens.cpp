// The lens and twist warps and the wrapping bilinear sample they read with.
#include <algorithm>
#include <cmath>

#include "effects/arith.h"
#include "effects/bitmap_util.h"
#include "effects/parallel.h"
#include "effects/warps.h"

namespace effects {

namespace {

// The angle of (dx, dy), in single precision.
float AngleOf(double dy, double dx) {
  // A vertical offset would divide by zero below, so it gets a quarter turn directly. Twist skips
  // the centre pixel, so dx and dy are not both 0 here.
  if (dx == 0) return dy > 0 ? 1.5707963267948966f : -1.5707963267948966f;
  float a = float(std::atan(dy / dx));
  // atan covers the right half plane; adding pi carries the left half over, so dx = -1, dy = 0
  // gives pi rather than 0.
  if (dx < 0) a = float(double(a) + 3.14159265358979323846);
  return a;
}

// The sample of a 24-bit source with pixels.
inline void Sample(const gdi::Bitmap& src, float sx, float sy, std::uint8_t* out) {
  const std::int64_t w = src.Width(), h = src.Height();
  std::int64_t tx = Trunc64(sx), ty = Trunc64(sy);
  float wx0, wx1, wy0, wy1;
  if (sy >= 0) {
    wy1 = sy - float(ty);
    wy0 = 1 - wy1;
  } else {
    wy0 = float(ty) - sy;
    wy1 = 1 - wy0;
  }
  if (sx >= 0) {
    wx1 = sx - float(tx);
    wx0 = 1 - wx1;
  } else {
    wx0 = float(tx) - sx;
    wx1 = 1 - wx0;
  }
  // Column -1 goes to w - 2, so that the pair read is w - 2 and w - 1: with w = 10, sx = -1.25
  // weighs column 8 by 0.25 and column 9 by 0.75.
  if (tx < 0) tx = w - ((-tx) % w) - 1;
  else if (tx > w - 1) tx = tx % w;
  if (ty < 0) ty = h - ((-ty) % h) - 1;
  else if (ty > h - 1) ty = ty % h;
  // In the last column w - tx - 1 is 0, so the right edge blends with the left one; rows do the
  // same from bottom to top.
  const std::int64_t col[2] = {tx, tx + 1 >= w ? w - tx - 1 : tx + 1};
  const std::int64_t row[2] = {ty, ty + 1 >= h ? h - ty - 1 : ty + 1};
  const float wx[2] = {wx0, wx1}, wy[2] = {wy0, wy1};
  float sum[3] = {0, 0, 0};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      const float wt = wx[i] * wy[j];
      const std::uint8_t* p = src.Row(int(row[j])) + 3 * col[i];
      sum[0] += p[0] * wt;
      sum[1] += p[1] * wt;
      sum[2] += p[2] * wt;
    }
  for (int c = 0; c < 3; ++c) out[c] = gdi::ClampByte(RoundF(sum[c]));
}

// A real as the float the sample takes, kept inside the float range.
inline float ToFloat(double v) { return float(std::clamp(v, -1e38, 1e38)); }

}  // namespace

void WrapSample(const gdi::Bitmap& srcIn, float sx, float sy, std::uint8_t out[3]) {
  const Source24 src(srcIn);
  if (src->Empty()) {
    out[0] = out[1] = out[2] = 0;
    return;
  }
  Sample(*src, sx, sy, out);
}

void Fisheye(const gdi::Bitmap& srcIn, gdi::Bitmap& dst, double amount) {
  Ensure24(dst);
  const Source24 src(srcIn, &dst);
  if (src->Empty() || dst.Empty()) return;
  const double cx = src->Width() / 2.0, cy = src->Height() / 2.0;
  const double r = amount * dst.Width();
  const int dw = dst.Width();
  ForRange(dst.Height(), std::int64_t(dw) * 8, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      std::uint8_t* d = dst.Row(y);
      const double dy = y - cy;
      for (int x = 0; x < dw; ++x, d += 3) {
        const double dx = x - cx;
        const double dist = std::sqrt(dx * dx + dy * dy);
        double sx = cx, sy = cy;
        if (dist != 0 && r != 0) {
          if (dist == r) {
            // The lens's rim has no image: the pixel keeps its own place.
            sx = x;
            sy = y;
          } else {
            // Distance read from the centre, for r = 100: dist 20 reads at 12.5 (magnified), 50 at
            // 50 (unchanged), 80 at 200 (shrunk, wrapping past the edges). Beyond the rim it turns
            // negative: dist 200 gives -100, a point on the opposite side of the centre.
            const double hh = (1 / (1 - dist / r) - 1) * (r / 2);
            sx = cx + dx * hh / dist;
            sy = cy + dy * hh / dist;
          }
        }
        // Close to the rim hh grows without a useful bound, hence the clamp in ToFloat before
        // narrowing.
        Sample(*src, ToFloat(sx), ToFloat(sy), d);
      }
    }
  });
}

void Twist(const gdi::Bitmap& srcIn, gdi::Bitmap& dst, int amount) {
  Ensure24(dst);
  const Source24 src(srcIn, &dst);
  const int w = std::min(src->Width(), dst.Width()), h = std::min(src->Height(), dst.Height());
  if (w <= 0 || h <= 0) return;
  const double cx = (src->Width() - 1) / 2.0, cy = (src->Height() - 1) / 2.0;
  // Handled apart because dist / amount below would divide by zero.
  if (amount == 0) {
    // No twist has an amount 0: the picture stays as it is.
    for (int y = 0; y < h; ++y) std::memcpy(dst.Row(y), src->Row(y), 3 * std::size_t(w));
    return;
  }
  const double halfPi = double(1.5707963267948966f);
  ForRange(h, std::int64_t(w) * 16, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      std::uint8_t* d = dst.Row(y);
      const double dy = y - cy;
      for (int x = 0; x < w; ++x, d += 3) {
        const double dx = x - cx;
        const double dist = std::sqrt(dx * dx + dy * dy);
        double sx = cx, sy = cy;
        if (dist != 0) {
          // The turn shrinks by dist / amount radians going outwards, starting from a quarter turn
          // near the centre. With amount 10 the two cancel at dist of about 15.7, where a pixel
          // reads its own place; a negative amount adds to the quarter turn instead.
          const double beta = AngleOf(dy, dx) - dist / amount + halfPi;
          sx = cx + dist * std::cos(beta);
          sy = cy + dist * std::sin(beta);
        }
        Sample(*src, ToFloat(sx), ToFloat(sy), d);
      }
    }
  });
}

}  // namespace effects
