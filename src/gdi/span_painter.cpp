/*
 * Builds painters for a colour or a brush and writes their spans. The factories settle the target,
 * clip and operation first and set bmp_ last, so a painter that leaves early keeps it null and
 * Paint does nothing. Spans already cut to the box pass through Clipped to Raw, which picks the
 * cheapest way to write them.
 */
#include "gdi/span_painter.h"

#include <algorithm>
#include <cstring>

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
  clip = dc.ClipBeyondBox();
  return true;
}


}  // namespace

SpanPainter SpanPainter::Color(DC& dc, gdi::Color c, int rop2) {
  SpanPainter p;
  Bitmap* bmp = nullptr;
  if (!Target(dc, bmp, p.clip_, p.box_)) return p;
  SetSolidRop(p.op_, Rop2ToRop3(rop2), PixelWordOf(*bmp, c), PatternPeriod(bmp->Bpp()));
  if (p.op_.IsNop()) return p;
  p.bmp_ = bmp;
  p.bytes_ = BytesPerPixel(bmp->Bpp());
  // Only an operation that ignores the destination can become a plain copy of pixel bytes.
  if (p.op_.fills && (p.bytes_ == 3 || p.bytes_ == 4) && p.op_.period == p.bytes_) p.fillBytes_ = p.bytes_;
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
  // 0xAA is the operation D' = D, which changes nothing.
  if (p.index_ == 0xAA) return p;
  p.bmp_ = bmp;
  p.bytes_ = BytesPerPixel(bmp->Bpp());
  return p;
}

void SpanPainter::FillLong(std::uint8_t* d, std::size_t n) {
  if (!fillReady_) {
    // One pixel, doubled up to 96 bytes.
    const std::size_t b = std::size_t(fillBytes_);
    // Copies four bytes even for a 3-byte pixel; the first doubling overwrites the extra one. The
    // filled length then runs 3, 6, 12, 24, 48, 96, or 4 to 64 and a last part of 32.
    std::memcpy(fill_, op_.xorMask, 4);
    for (std::size_t len = b; len < sizeof fill_; len *= 2)
      std::memcpy(fill_ + len, fill_, std::min(len, sizeof fill_ - len));
    fillReady_ = true;
  }
  FillPattern(d, n * std::size_t(fillBytes_), fill_);
}

void SpanPainter::Clipped(int y, int x0, int x1) {
  if (clip_) clip_->ForEachSpan(y, x0, x1, [&](int a, int b) { Raw(y, a, b); });
  else Raw(y, x0, x1);
}

void SpanPainter::Raw(int y, int x0, int x1) {
  if (solid_ && bytes_) {
    std::uint8_t* d = bmp_->Row(y) + std::size_t(x0) * std::size_t(bytes_);
    const std::size_t n = std::size_t(x1 - x0) * std::size_t(bytes_);
    if (fillBytes_) {
      Fill(d, std::size_t(x1 - x0));
      return;
    }
    // Phase 0 holds because d is at the start of a pixel.
    ApplySolidRop(op_, d, n, 0);
    return;
  }
  if (solid_) {
    WithRowBytes(*bmp_, y, x0, x1, [&](std::uint8_t* d, std::size_t, std::size_t n) { ApplySolidRop(op_, d, n, 0); });
    return;
  }
  // The source can be null below, since an index from Rop2ToRop3 does not read S.
  const std::uint8_t* prow = pattern_->Row(y);
  const std::uint8_t* mrow = pattern_->MaskRow(y);
  // The gaps of a transparent hatch stay untouched, whatever the operation.
  WithRowBytes(*bmp_, y, x0, x1, [&](std::uint8_t* d, std::size_t b0, std::size_t n) {
    if (mrow) Rop3RunMasked(index_, d, nullptr, prow + b0, mrow + b0, n);
    else Rop3Run(index_, d, nullptr, prow + b0, n);
  });
}

}  // namespace gdi
