/*
 * Paints horizontal runs of a bitmap row with a colour or the current brush, and keeps the clip
 * region that limits them. FillRegion goes row by row through FillSpanBrush, which hands solid
 * brushes to FillSpanColor and takes other layouts from CurrentPattern. ForEachVisible then cuts
 * each run before bytes are written. CurrentPattern is const but replaces a cached layout, keyed
 * by the drawing state it was built from.
 */
#include "gdi/dc.h"

#include "gdi/brushpattern.h"
#include "gdi/pixelrow.h"
#include "gdi/rop.h"
#include "gdi/span_painter.h"

namespace gdi {

void DC::SelectClip(const Region* r) {
  if (r) clip_ = *r;
  else clip_.reset();
}

// Without a clip the base takes the bitmap's size at this moment, so a later SetTarget does not
// adjust the stored result. With no target the base is an empty rectangle.
void DC::CombineClip(const Region& r, RegionOp op) {
  if (op == RegionOp::Copy) {
    clip_ = r;
    return;
  }
  // With no clip region yet everything is drawable: combine with the
  // whole bitmap.
  Region base = clip_ ? *clip_
                      : Region::FromRect(Rect{0, 0, bitmap_ ? bitmap_->Width() : 0, bitmap_ ? bitmap_->Height() : 0});
  clip_ = Region::Combine(base, r, op);
}

void DC::FillSpanColor(int y, int x0, int x1, Color c, int rop) {
  if (!bitmap_ || bitmap_->Empty()) return;
  std::uint8_t pat[4];
  const int period = PixelPattern(bitmap_->Bpp(), PixelValueOf(*bitmap_, c), pat);
  const SolidRop op = MakeSolidRop(Rop2ToRop3(rop), pat, period);
  if (op.IsNop()) return;
  ForEachVisible(y, x0, x1, [&](int a, int b) {
    // The pattern repeats with each pixel, so every piece starts at phase 0 and the byte offset is
    // ignored.
    WithRowBytes(*bitmap_, y, a, b, [&](std::uint8_t* d, std::size_t, std::size_t n) { ApplySolidRop(op, d, n, 0); });
  });
}

void DC::FillSpanBrush(int y, int x0, int x1) {
  if (!bitmap_ || bitmap_->Empty()) return;
  switch (brush.style) {
    case BrushStyle::Clear: return;
    case BrushStyle::Solid: FillSpanColor(y, x0, x1, brush.color, rop2); return;
    default: break;
  }
  auto pattern = CurrentPattern();
  if (!pattern) return;
  const std::uint8_t index = Rop2ToRop3(rop2);
  const std::uint8_t* prow = pattern->Row(y);
  // The gaps of a transparent hatch stay untouched, whatever the operation.
  const std::uint8_t* mrow = pattern->MaskRow(y);
  ForEachVisible(y, x0, x1, [&](int a, int b) {
    // b0 picks the place in the pattern row, so a piece left by clipping stays aligned with its
    // neighbours.
    WithRowBytes(*bitmap_, y, a, b, [&](std::uint8_t* d, std::size_t b0, std::size_t n) {
      if (mrow) Rop3RunMasked(index, d, nullptr, prow + b0, mrow + b0, n);
      else Rop3Run(index, d, nullptr, prow + b0, n);
    });
  });
}

void DC::FillSpansBrush(const std::vector<Span>& spans) {
  if (spans.empty()) return;
  // One painter serves all spans, so the brush is set up once.
  SpanPainter brush = SpanPainter::Brush(*this);
  if (!brush.Active()) return;
  for (const Span& s : spans) brush.Paint(s.y, s.x0, s.x1);
}

void DC::FillRegion(const Region& r) {
  if (!bitmap_ || bitmap_->Empty()) return;
  for (const Rect& rc : r.Rects()) {
    // Only rows are clamped here: a rectangle from -5 to 900 on a 600-row bitmap loops over 0 to
    // 599. Columns are cut later by ForEachVisible.
    int top = rc.top < 0 ? 0 : rc.top;
    int bottom = rc.bottom > bitmap_->Height() ? bitmap_->Height() : rc.bottom;
    for (int y = top; y < bottom; ++y) FillSpanBrush(y, rc.left, rc.right);
  }
}

bool DC::PatternKey::operator==(const PatternKey& o) const {
  return target == o.target && width == o.width && height == o.height && bpp == o.bpp && style == o.style &&
         color == o.color && textColor == o.textColor && bkColor == o.bkColor && bkMode == o.bkMode &&
         pattern == o.pattern && org == o.org;  // the palette is compared on its own
}

// The key of the current state, without its palette.
DC::PatternKey DC::CurrentKey() const {
  PatternKey k;
  k.target = bitmap_;
  if (bitmap_) {
    // Kept beside the pointer, so a target whose size or depth changes at the same address still
    // misses the cache.
    k.width = bitmap_->Width();
    k.height = bitmap_->Height();
    k.bpp = bitmap_->Bpp();
  }
  k.style = brush.style;
  k.color = brush.color;
  k.pattern = brush.pattern;
  // Only the state the brush's layout reads takes part.
  const bool hatch = HatchBits(brush.style) != nullptr;
  if (hatch || brush.style == BrushStyle::MonoPattern) k.bkColor = bkColor;
  if (brush.style == BrushStyle::MonoPattern) k.textColor = textColor;
  if (hatch) k.bkMode = bkMode;
  k.org = brushOrg;
  return k;
}

std::shared_ptr<const BrushPattern> DC::CurrentPattern() const {
  if (!bitmap_ || brush.style == BrushStyle::Solid || brush.style == BrushStyle::Clear) return nullptr;
  PatternKey key = CurrentKey();
  const bool palette = bitmap_->Bpp() <= 8;
  // The kept palette is compared with the target's in place, not copied.
  const bool same = pattern_ && key == patternKey_ && (!palette || patternKey_.palette == bitmap_->GetPalette());
  if (same) return pattern_;
  // A null result is never taken as a match, so the next call builds again.
  pattern_ = BuildBrushPattern(*this, *bitmap_);
  patternKey_ = std::move(key);
  // Must follow the move, which overwrites the kept palette with the key's default one.
  if (palette) patternKey_.palette = bitmap_->GetPalette();
  return pattern_;
}

}  // namespace gdi
