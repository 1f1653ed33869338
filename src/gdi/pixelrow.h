// Pixel values inside rows of any depth: where a run of pixels lies in
// the bytes of a row, the value a colour takes in a bitmap, and single
// pixel access on raw rows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gdi/bitmap.h"

namespace gdi {

// The bytes covering pixels [x0, x1) of a row: [b0, b1), and for 1- and
// 4-bit rows the bits of the first and last byte that belong to the run.
struct ByteRun {
  std::size_t b0 = 0, b1 = 0;
  std::uint8_t firstMask = 0xFF, lastMask = 0xFF;
};
ByteRun ByteRunOf(int bpp, int x0, int x1);

// Bytes per pixel for whole-byte formats, 0 for 1 and 4 bits.
constexpr int BytesPerPixel(int bpp) { return bpp >= 8 ? bpp / 8 : 0; }

// The raw value of a colour in a bitmap: nearest palette index or RGB.
std::uint32_t PixelValueOf(const Bitmap& bmp, Color c);
// The repeating byte pattern of a raw value (1, 3 or 4 bytes); returns
// the period.
int PixelPattern(int bpp, std::uint32_t v, std::uint8_t out[4]);

// The period of PixelPattern for a depth.
constexpr int PatternPeriod(int bpp) { return bpp == 24 ? 3 : (bpp == 32 ? 4 : 1); }
// The bytes of PixelPattern as a word, the first byte lowest, for the
// colour c in the bitmap (bytes past the period 0).
inline std::uint32_t PixelWordOf(const Bitmap& bmp, Color c) {
  const int bpp = bmp.Bpp();
  if (bpp > 8) {
    // $00BBGGRR as the bytes B, G, R (and 0).
    const std::uint32_t v = IsSystemColor(c) ? ColorToRGB(c) : (c & 0x00FFFFFFu);
    return ((v >> 16) & 0xFFu) | (v & 0xFF00u) | ((v & 0xFFu) << 16);
  }
  const std::uint32_t v = std::uint32_t(bmp.NearestIndex(ColorToRGB(c)));
  switch (bpp) {
    case 1: return (v & 1) ? 0xFFu : 0x00u;
    case 4: return (v & 15) * 0x11u;
    default: return v & 0xFFu;
  }
}

inline std::uint32_t ReadPixel(const std::uint8_t* r, int bpp, int x) {
  switch (bpp) {
    case 1: return (r[x >> 3] >> (7 - (x & 7))) & 1u;
    case 4: return (x & 1) ? (r[x >> 1] & 15u) : (r[x >> 1] >> 4);
    case 8: return r[x];
    case 24: { const std::uint8_t* p = r + 3 * std::size_t(x); return RGB(p[2], p[1], p[0]); }
    default: { const std::uint8_t* p = r + 4 * std::size_t(x); return RGB(p[2], p[1], p[0]); }
  }
}

inline void WritePixel(std::uint8_t* r, int bpp, int x, std::uint32_t v) {
  switch (bpp) {
    case 1: {
      std::uint8_t m = std::uint8_t(0x80 >> (x & 7));
      r[x >> 3] = (v & 1) ? std::uint8_t(r[x >> 3] | m) : std::uint8_t(r[x >> 3] & ~m);
      break;
    }
    case 4:
      if (x & 1) r[x >> 1] = std::uint8_t((r[x >> 1] & 0xF0) | (v & 15));
      else r[x >> 1] = std::uint8_t((r[x >> 1] & 0x0F) | ((v & 15) << 4));
      break;
    case 8: r[x] = std::uint8_t(v); break;
    case 24: {
      std::uint8_t* p = r + 3 * std::size_t(x);
      p[0] = std::uint8_t(v >> 16); p[1] = std::uint8_t(v >> 8); p[2] = std::uint8_t(v);
      break;
    }
    default: {
      std::uint8_t* p = r + 4 * std::size_t(x);
      p[0] = std::uint8_t(v >> 16); p[1] = std::uint8_t(v >> 8); p[2] = std::uint8_t(v); p[3] = 0;
      break;
    }
  }
}

// Runs op(d, n) on the bytes of pixels [x0, x1) of row y (already inside
// the bitmap), keeping the bits of neighbouring pixels that share the
// first or last byte.
template <class Op>
void WithRowBytes(Bitmap& bmp, int y, int x0, int x1, Op&& op) {
  ByteRun br = ByteRunOf(bmp.Bpp(), x0, x1);
  std::uint8_t* row = bmp.Row(y);
  std::size_t n = br.b1 - br.b0;
  std::uint8_t first = row[br.b0], last = row[br.b1 - 1];
  op(row + br.b0, br.b0, n);
  if (br.firstMask != 0xFF) row[br.b0] = std::uint8_t((first & ~br.firstMask) | (row[br.b0] & br.firstMask));
  if (br.lastMask != 0xFF) row[br.b1 - 1] = std::uint8_t((last & ~br.lastMask) | (row[br.b1 - 1] & br.lastMask));
}

}  // namespace gdi
