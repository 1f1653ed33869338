/*
 * Maps pixel columns to byte ranges with edge masks, and colours to raw values and the bytes that
 * repeat along a row.
 */
#include "gdi/pixelrow.h"

namespace gdi {

ByteRun ByteRunOf(int bpp, int x0, int x1) {
  ByteRun r;
  if (bpp >= 8) {
    std::size_t bp = std::size_t(bpp / 8);
    r.b0 = std::size_t(x0) * bp;
    r.b1 = std::size_t(x1) * bp;
    return r;
  }
  std::size_t bit0 = std::size_t(x0) * std::size_t(bpp), bit1 = std::size_t(x1) * std::size_t(bpp);
  r.b0 = bit0 / 8;
  r.b1 = (bit1 + 7) / 8;
  r.firstMask = std::uint8_t(0xFF >> (bit0 % 8));
  // 1-bit pixels 3 to 9 (x1 = 10) give bytes 0 and 1 with masks 0x1F and 0xC0.
  r.lastMask = (bit1 % 8) ? std::uint8_t(0xFF << (8 - bit1 % 8)) : std::uint8_t(0xFF);
  // Both ends share one byte, so the masks intersect: 1-bit pixels 2 to 4 give 0x3F & 0xF8 = 0x38.
  if (r.b1 - r.b0 == 1) {
    r.firstMask = std::uint8_t(r.firstMask & r.lastMask);
    r.lastMask = r.firstMask;
  }
  return r;
}

std::uint32_t PixelValueOf(const Bitmap& bmp, Color c) {
  c = ColorToRGB(c);
  return bmp.Bpp() <= 8 ? std::uint32_t(bmp.NearestIndex(c)) : c;
}

int PixelPattern(int bpp, std::uint32_t v, std::uint8_t out[4]) {
  switch (bpp) {
    case 1: out[0] = (v & 1) ? 0xFF : 0x00; return 1;
    // Multiplying by 0x11 copies the value into both halves: 5 gives 0x55.
    case 4: out[0] = std::uint8_t((v & 15) * 0x11); return 1;
    case 8: out[0] = std::uint8_t(v); return 1;
    case 24: out[0] = std::uint8_t(v >> 16); out[1] = std::uint8_t(v >> 8); out[2] = std::uint8_t(v); return 3;
    default:
      out[0] = std::uint8_t(v >> 16); out[1] = std::uint8_t(v >> 8); out[2] = std::uint8_t(v); out[3] = 0;
      return 4;
  }
}

}  // namespace gdi
