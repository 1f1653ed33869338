// Internal to the drawing primitives: paints row spans with one colour
// (a pen) or with the DC's brush, through the DC's pen mode, clipped to
// the bitmap and the clip region.  Everything that does not change from
// span to span (the operation's masks, the brush's layout, the clip box)
// is worked out once, so a figure can paint row by row at little cost.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "gdi/brushpattern.h"
#include "gdi/dc.h"
#include "gdi/rop.h"

namespace gdi {

// Fills n bytes with the pattern p (a whole number of pixels of 3 or 4
// bytes repeated over 48 bytes, held twice over): sixteen bytes a store,
// the last store ending at the end (over bytes already written) rather
// than a byte loop.
inline void FillPattern(std::uint8_t* d, std::size_t n, const std::uint8_t* p) {
  if (n < 16) {
    for (std::size_t k = 0; k < n; ++k) d[k] = p[k];
    return;
  }
  std::size_t k = 0;
#ifdef __SSE2__
  const __m128i v0 = _mm_load_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i v1 = _mm_load_si128(reinterpret_cast<const __m128i*>(p + 16));
  const __m128i v2 = _mm_load_si128(reinterpret_cast<const __m128i*>(p + 32));
  for (; k + 48 <= n; k += 48) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k), v0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k + 16), v1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k + 32), v2);
  }
  for (; k + 16 <= n; k += 16)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k), _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k % 48)));
  if (k < n)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + n - 16),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + (n - 16) % 48)));
#else
  for (; k + 16 <= n; k += 16) std::memcpy(d + k, p + k % 48, 16);
  if (k < n) std::memcpy(d + n - 16, p + (n - 16) % 48, 16);
#endif
}

class SpanPainter {
 public:
  // The colour through the raster operation rop2.
  static SpanPainter Color(DC& dc, gdi::Color c, int rop2);
  static SpanPainter Pen(DC& dc) { return Color(dc, dc.pen.color, dc.rop2); }
  // The DC's brush through its pen mode; paints nothing for a Clear
  // brush (or a pattern brush without a pattern).
  static SpanPainter Brush(DC& dc);

  // Whether anything can be painted at all.
  bool Active() const { return bmp_ != nullptr; }
  // The rows and columns that can be painted.
  const Rect& Box() const { return box_; }

  // Paints [x0, x1) on row y.
  void Paint(int y, int x0, int x1) {
    if (!bmp_ || y < box_.top || y >= box_.bottom) return;
    if (x0 < box_.left) x0 = box_.left;
    if (x1 > box_.right) x1 = box_.right;
    if (x0 >= x1) return;
    if (fillBytes_ && !clip_) Fill(bmp_->Row(y) + std::size_t(x0) * std::size_t(fillBytes_), std::size_t(x1 - x0));
    else Clipped(y, x0, x1);
  }

 private:
  void Clipped(int y, int x0, int x1);
  void Raw(int y, int x0, int x1);
  // A plain fill of n pixels at d: the few pixels of a small figure one
  // by one, longer runs from the colour's bytes laid out once.
  void Fill(std::uint8_t* d, std::size_t n) {
    if (n == 0) return;
    if (n <= 16) {
      // The colour in a local: the row bytes cannot alias it then.
      std::uint8_t c[4];
      std::memcpy(c, op_.xorMask, 4);
      if (fillBytes_ == 3) {
        // Four bytes a pixel, the fourth written over by the next pixel;
        // the last pixel its three.
        for (std::size_t k = 1; k < n; ++k, d += 3) std::memcpy(d, c, 4);
        std::memcpy(d, c, 3);
      } else {
        for (std::size_t k = 0; k < n; ++k, d += 4) std::memcpy(d, c, 4);
      }
      return;
    }
    FillLong(d, n);
  }
  void FillLong(std::uint8_t* d, std::size_t n);
  Bitmap* bmp_ = nullptr;
  const Region* clip_ = nullptr;
  Rect box_;
  int bytes_ = 0;  // bytes per pixel, 0 for 1- and 4-bit rows
  // A solid colour: D' = (D & and) ^ xor.
  bool solid_ = true;
  SolidRop op_;
  // A plain fill of 3 or 4 bytes a pixel (op_.fills): the colour's bytes
  // repeated over 96 bytes (its 48-byte period twice), laid out the first
  // time a run needs them.
  int fillBytes_ = 0;
  bool fillReady_ = false;
  alignas(16) std::uint8_t fill_[96];
  // A patterned brush: its rows and the operation.
  std::shared_ptr<const BrushPattern> pattern_;
  std::uint8_t index_ = 0xAA;
};

}  // namespace gdi
