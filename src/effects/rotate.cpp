// Rotation about a centre (bilinear) and the exact quarter turn.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "effects/arith.h"
#include "effects/bitmap_util.h"
#include "effects/parallel.h"
#include "effects/rotate_kernel.h"
#include "effects/simd.h"
#include "effects/warps.h"

namespace effects {

void Rotate(const gdi::Bitmap& srcIn, gdi::Bitmap& dst, int centerX, int centerY, double angle) {
  Ensure24(dst);
  const Source24 src(srcIn, &dst);
  const int w = src->Width(), h = src->Height();
  const int dw = dst.Width(), dh = dst.Height();
  if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0 || !std::isfinite(angle)) return;
  const double theta = -angle * 3.14159265358979323846 / 180;
  const double s = std::sin(theta), k = std::cos(theta);
  const int ox = (dw - w) / 2, oy = (dh - h) / 2;
  const simd::RotateParams params{src->Bits(), src->Stride(), src->ByteCount(), w, h, s, k, double(centerX),
                                  double(centerY), ox, oy};
  // Tiles of the destination: the source pixels a tile reads lie close
  // together, in a few dozen rows, whatever the angle, and the pages of its
  // rows and theirs stay few enough for the address cache (taller or wider
  // tiles are slower).  The bands of tiles go the way that moves their
  // source to the right along the source's rows (down the picture when
  // s <= 0, up when s > 0), where the cache fetches ahead.
  constexpr int kTileW = 128, kTileH = 8;
  const int bands = (dh + kTileH - 1) / kTileH;
  ForRange(bands, std::int64_t(dw) * kTileH * 2, [&](int b0, int b1) {
    simd::RotateSpan spans[kTileH];
    for (int i = b0; i < b1; ++i) {
      const int band = s > 0 ? b1 - 1 - (i - b0) : i;
      const int y0 = band * kTileH, y1 = std::min(dh, y0 + kTileH);
      for (int y = y0; y < y1; ++y) spans[y - y0] = RotateSpanOf(params, y, dw);
      simd::RotateRows(params, spans, dst.Bits(), dst.Stride(), dw, y0, y1, kTileW);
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
  // Strips of 512 source columns cut into bands of 256 rows; each band is
  // worked from its bottom row up, so that the strip's 512 destination rows
  // are written forwards and the partly written cache lines of all of them
  // stay in the cache; the source rows are read forwards too.  Blocks write
  // apart from each other.
  constexpr int kStrip = 512, kBand = 256;
  const int strips = (w + kStrip - 1) / kStrip, bands = (h + kBand - 1) / kBand;
  ForRange(strips * bands, std::int64_t(kStrip) * kBand, [&](int i0, int i1) {
    for (int i = i0; i < i1; ++i) {
      const int x0 = (i / bands) * kStrip, y1 = h - (i % bands) * kBand;
      simd::TurnBlock(src->Bits(), src->Stride(), dst.Bits(), dst.Stride(), w, h, x0, std::min(w, x0 + kStrip),
                      std::max(0, y1 - kBand), y1);
    }
  });
}

}  // namespace effects
