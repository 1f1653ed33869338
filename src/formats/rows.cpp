#include "formats/rows.h"

#include <cstring>

namespace formats {

void RowToBgr(const gdi::Bitmap& bmp, int y, std::uint8_t* out, bool rgb) {
  const int w = bmp.Width();
  const std::uint8_t* src = bmp.Row(y);
  const int first = rgb ? 2 : 0, last = rgb ? 0 : 2;
  if (bmp.Bpp() == 24 && !rgb) {
    std::memcpy(out, src, std::size_t(w) * 3);
    return;
  }
  if (bmp.Bpp() >= 24) {
    const int step = bmp.Bpp() / 8;
    for (int x = 0; x < w; ++x, src += step, out += 3) {
      out[first] = src[0];
      out[1] = src[1];
      out[last] = src[2];
    }
    return;
  }
  const gdi::Palette& pal = bmp.GetPalette();
  for (int x = 0; x < w; ++x, out += 3) {
    std::uint32_t i = bmp.GetIndex(x, y);
    gdi::RGBQuad q = i < pal.size() ? pal[i] : gdi::RGBQuad{};
    out[first] = q.blue;
    out[1] = q.green;
    out[last] = q.red;
  }
}

}  // namespace formats
