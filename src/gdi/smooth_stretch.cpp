/*
 * Steps a fixed-point position through the source for each target pixel and blends the four source
 * pixels around it.
 */
#include "gdi/smooth_stretch.h"

#include <cstdint>

namespace gdi {

void SmoothStretch(const Bitmap& source, Bitmap& target) {
  if (source.Empty() || target.Empty()) return;
  // The copy is 24-bit, so this recurses only once.
  if (source.Bpp() != 24) {
    Bitmap copy = source;
    copy.Convert(24);
    SmoothStretch(copy, target);
    return;
  }
  if (target.Bpp() != 24) target.Convert(24);
  const int sw = source.Width(), sh = source.Height();
  const int tw = target.Width(), th = target.Height();
  // Dividing by tw rather than tw - 1 keeps the walk inside the source: for 2 pixels onto 4 the
  // step is 8192 and the last fx is 24576.
  const std::int64_t xstep = (std::int64_t(sw - 1) * 32768) / tw;
  const std::int64_t ystep = (std::int64_t(sh - 1) * 32768) / th;
  std::int64_t sy = 0;
  for (int y = 0; y < th; ++y, sy += ystep) {
    int iy = int(sy >> 15);
    const std::uint8_t* r0 = source.Row(iy);
    const std::uint8_t* r1 = (sh == 1) ? r0 : source.Row(iy + 1 < sh ? iy + 1 : iy);
    const int fy = int(sy & 32767), gy = 32768 - fy;
    std::uint8_t* out = target.Row(y);
    std::int64_t sx = 0;
    for (int x = 0; x < tw; ++x, sx += xstep) {
      const int ix = int(sx >> 15), fx = int(sx & 32767);
      const int ix1 = (sw == 1 || ix + 1 >= sw) ? ix : ix + 1;
      // The left weight takes what rounding cuts from the right one, so the four sum to 32768 and
      // a flat colour stays unchanged.
      const int wTR = (fx * gy) >> 15, wTL = gy - wTR;
      const int wBR = (fx * fy) >> 15, wBL = fy - wBR;
      const std::uint8_t* a = r0 + 3 * ix;
      const std::uint8_t* b = r0 + 3 * ix1;
      const std::uint8_t* c = r1 + 3 * ix;
      const std::uint8_t* d = r1 + 3 * ix1;
      for (int ch = 0; ch < 3; ++ch)
        out[3 * x + ch] = std::uint8_t((a[ch] * wTL + b[ch] * wTR + c[ch] * wBL + d[ch] * wBR) >> 15);
    }
  }
}

}  // namespace gdi
