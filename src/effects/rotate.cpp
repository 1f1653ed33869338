// Rotation about a centre (bilinear) and the exact quarter turn.
#include <algorithm>
#include <cmath>

#include "effects/arith.h"
#include "effects/bitmap_util.h"
#include "effects/parallel.h"
#include "effects/warps.h"

namespace effects {

void Rotate(const gdi::Bitmap& srcIn, gdi::Bitmap& dst, int centerX, int centerY, double angle) {
  Ensure24(dst);
  const Source24 src(srcIn, &dst);
  const int w = src->Width(), h = src->Height();
  const int dw = dst.Width(), dh = dst.Height();
  if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0) return;
  const double theta = -angle * 3.14159265358979323846 / 180;
  const double s = std::sin(theta), k = std::cos(theta);
  const int ox = (dw - w) / 2, oy = (dh - h) / 2;
  const double cx = centerX, cy = centerY;
  ForRange(dh, dw * 2, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const double t = 2 * (double(y) - cy) + 1;
      const double st = s * t, kt = k * t;
      std::uint8_t* d = dst.Row(y);
      for (int x = 0; x < dw; ++x, d += 3) {
        const double m = 2 * (double(x) - cx) + 1;
        const double u = cx + (k * m - st - 1) / 2 - ox;
        const double v = cy + (s * m + kt - 1) / 2 - oy;
        const int ux = RoundD(u), vy = RoundD(v);
        if (unsigned(ux) >= unsigned(w) || unsigned(vy) >= unsigned(h)) continue;
        const int x2 = std::min(ux + 1, w - 1), y2 = std::min(vy + 1, h - 1);
        const double fu = u - ux, fv = v - vy;
        const std::uint8_t* p00 = Px(*src, ux, vy);
        const std::uint8_t* p10 = Px(*src, x2, vy);
        const std::uint8_t* p01 = Px(*src, ux, y2);
        const std::uint8_t* p11 = Px(*src, x2, y2);
        for (int c = 0; c < 3; ++c) {
          const double top = p00[c] + fu * (p10[c] - p00[c]);
          const double bottom = p01[c] + fu * (p11[c] - p01[c]);
          d[c] = gdi::ClampByte(RoundD(top + fv * (bottom - top)));
        }
      }
    }
  });
}

void TurnClockwise(const gdi::Bitmap& srcIn, gdi::Bitmap& dst) {
  const Source24 src(srcIn, &dst);
  const int w = src->Width(), h = src->Height();
  if (w <= 0 || h <= 0) {
    dst = gdi::Bitmap();
    return;
  }
  if (dst.Width() != h || dst.Height() != w || dst.Bpp() != 24) dst = gdi::Bitmap(h, w, 24);
  // Tiles small enough that their source and destination rows stay in the
  // cache; each chunk owns a band of destination rows (source columns).
  constexpr int kTile = 32;
  const int bands = (w + kTile - 1) / kTile;
  ForRange(bands, std::int64_t(kTile) * h, [&](int b0, int b1) {
    for (int b = b0; b < b1; ++b) {
      const int x0 = b * kTile, x1 = std::min(w, x0 + kTile);
      for (int yt = 0; yt < h; yt += kTile) {
        const int yEnd = std::min(h, yt + kTile);
        for (int x = x0; x < x1; ++x) {
          std::uint8_t* d = dst.Row(x) + 3 * std::size_t(h - 1 - yt);
          for (int y = yt; y < yEnd; ++y, d -= 3) CopyPx(d, Px(*src, x, y));
        }
      }
    }
  });
}

}  // namespace effects
