#include "gdi/span_painter.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "gdi/pixelrow.h"

namespace gdi {

namespace {

// The painter's target and clip, or none when nothing can be drawn.
bool Target(DC& dc, Bitmap*& bmp, const Region*& clip, Rect& box) {
  Bitmap* t = dc.Target();
  if (!t || t->Empty()) return false;
  box = dc.ClipBox();
  if (box.Empty()) return false;
  bmp = t;
  clip = dc.Clip();
  return true;
}


// Fills n bytes with the pattern p (a whole number of pixels of 3 or 4
// bytes repeated over 48 bytes, held twice over): sixteen bytes a store,
// the last store ending at the end (over bytes already written) rather
// than a byte loop.
void FillPattern(std::uint8_t* d, std::size_t n, const std::uint8_t* p) {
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
}  // namespace

SpanPainter SpanPainter::Color(DC& dc, gdi::Color c, int rop2) {
  SpanPainter p;
  Bitmap* bmp = nullptr;
  if (!Target(dc, bmp, p.clip_, p.box_)) return p;
  std::uint8_t pat[4];
  const int period = PixelPattern(bmp->Bpp(), PixelValueOf(*bmp, c), pat);
  p.op_ = MakeSolidRop(Rop2ToRop3(rop2), pat, period);
  if (p.op_.IsNop()) return p;
  p.bmp_ = bmp;
  p.bytes_ = BytesPerPixel(bmp->Bpp());
  if (p.op_.fills && (p.bytes_ == 3 || p.bytes_ == 4) && p.op_.period == p.bytes_) {
    p.fillBytes_ = p.bytes_;
    for (int i = 0; i < 96; ++i) p.fill_[i] = p.op_.xorMask[i % p.bytes_];
  }
  return p;
}

SpanPainter SpanPainter::Brush(DC& dc) {
  switch (dc.brush.style) {
    case BrushStyle::Clear: return SpanPainter{};
    case BrushStyle::Solid: return Color(dc, dc.brush.color, dc.rop2);
    default: break;
  }
  SpanPainter p;
  Bitmap* bmp = nullptr;
  if (!Target(dc, bmp, p.clip_, p.box_)) return p;
  p.pattern_ = dc.CurrentPattern();
  if (!p.pattern_) return p;
  p.solid_ = false;
  p.index_ = Rop2ToRop3(dc.rop2);
  if (p.index_ == 0xAA) return p;
  p.bmp_ = bmp;
  p.bytes_ = BytesPerPixel(bmp->Bpp());
  return p;
}

void SpanPainter::Raw(int y, int x0, int x1) {
  if (solid_ && bytes_) {
    std::uint8_t* d = bmp_->Row(y) + std::size_t(x0) * std::size_t(bytes_);
    const std::size_t n = std::size_t(x1 - x0) * std::size_t(bytes_);
    if (fillBytes_) {
      FillPattern(d, n, fill_);
      return;
    }
    ApplySolidRop(op_, d, n, 0);
    return;
  }
  if (solid_) {
    WithRowBytes(*bmp_, y, x0, x1, [&](std::uint8_t* d, std::size_t, std::size_t n) { ApplySolidRop(op_, d, n, 0); });
    return;
  }
  const std::uint8_t* prow = pattern_->Row(y);
  const std::uint8_t* mrow = pattern_->MaskRow(y);
  // The gaps of a transparent hatch stay untouched, whatever the operation.
  WithRowBytes(*bmp_, y, x0, x1, [&](std::uint8_t* d, std::size_t b0, std::size_t n) {
    if (mrow) Rop3RunMasked(index_, d, nullptr, prow + b0, mrow + b0, n);
    else Rop3Run(index_, d, nullptr, prow + b0, n);
  });
}

}  // namespace gdi
