/*
 * Paints and recolours round dabs on 24-bit pictures, with helpers that copy, stretch and ripple
 * pictures. DabMask turns a drawn circle into one column span per row, DabMaskFor keeps such masks
 * per thread, and ColorDab and WhiteOutsideDab use the spans to tell inside from outside. Pure
 * white stands for no paint in DrawLeavingWhite and ColorDab: such a result is not written and the
 * picture keeps what it had. Both work out their clipping in 64 bits, so a position far off the
 * picture cannot overflow.
 */
#include "effects/brush_dabs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "effects/bitmap_util.h"
#include "effects/parallel.h"
#include "gdi/draw.h"
#include "gdi/stretch.h"

namespace effects {

namespace {

constexpr std::uint8_t kW = 255;

bool IsWhite(const std::uint8_t* p) { return p[0] == kW && p[1] == kW && p[2] == kW; }

// A dab larger than this is taken as this (no picture is half as wide).
constexpr int kMaxDab = 1 << 17;

// Masks up to this size are kept whole; larger ones are worked out for
// the part asked for.
constexpr int kWholeMask = 4096;

}  // namespace

// Holds for each row of the window a half-open span in the square's coordinates, found by drawing
// the ellipse in black on white and scanning it. Rows the ellipse misses keep the empty span 0 ..
// 0. One span per row is enough because an ellipse has no gaps within a row.
DabMask::DabMask(int n, const gdi::Rect& window) {
  n_ = std::clamp(n, 0, kMaxDab);
  window_ = window.Intersect(gdi::Rect{0, 0, n_, n_});
  if (window_.Empty()) window_ = gdi::Rect{};
  const int rows = window_.Height(), cols = window_.Width();
  x0_.assign(std::size_t(rows), 0);
  x1_.assign(std::size_t(rows), 0);
  if (rows <= 0 || cols <= 0) return;
  // The mask drawn strip by strip into a window of the square: the same
  // ellipse moved by the window's corner, so the same pixels.
  const int strip = std::clamp((1 << 22) / cols, 1, rows);
  // A strip has at most 2^22 pixels, which bounds the memory for big dabs: 131072 columns give
  // strips of 32 rows.
  gdi::Bitmap b(cols, strip, 24);
  gdi::DC dc(&b);
  dc.pen = gdi::Pen{gdi::PenStyle::Solid, 1, gdi::RGB(0, 0, 0)};
  dc.brush = gdi::Brush{gdi::BrushStyle::Solid, gdi::RGB(0, 0, 0), nullptr};
  for (int r0 = 0; r0 < rows; r0 += strip) {
    // The bitmap is reused, so black from the previous strip has to go before the ellipse is drawn
    // again at its new offset.
    b.Fill(gdi::RGB(255, 255, 255));
    const int ox = window_.left, oy = window_.top + r0;
    gdi::Ellipse(dc, -ox, -oy, n_ - 1 - ox, n_ - 1 - oy);
    for (int y = 0; y < strip && r0 + y < rows; ++y) {
      const std::uint8_t* row = b.Row(y);
      int first = -1, last = -1;
      for (int x = 0; x < cols; ++x)
        if (row[3 * x] == 0) {
          if (first < 0) first = x;
          last = x;
        }
      if (first >= 0) {
        x0_[std::size_t(r0 + y)] = window_.left + first;
        x1_[std::size_t(r0 + y)] = window_.left + last + 1;
      }
    }
  }
}

// Up to kWholeMask the window is ignored and a mask of the whole square comes back, so callers
// must clip the spans themselves, as ColorDab does. The reference points to thread-local storage,
// and a later call on the same thread can replace what it shows: finish with one mask before
// asking for the next.
const DabMask& DabMaskFor(int n, const gdi::Rect& window) {
  thread_local DabMask kept;
  thread_local DabMask part;
  n = std::clamp(n, 0, kMaxDab);
  if (n <= kWholeMask) {
    if (kept.Size() != n || kept.Window() != gdi::Rect{0, 0, n, n}) kept = DabMask(n);
    return kept;
  }
  part = DabMask(n, window);
  return part;
}

// Mask and bitmap share the origin (0, 0), and the bitmap must already have 24 bits. A row without
// mask has x0 = x1 = 0, so the second memset whitens all of it. With w = 10 and a span of 3 .. 7,
// columns 0 to 2 and 7 to 9 turn white.
void WhiteOutsideDab(gdi::Bitmap& bmp, const DabMask& mask) {
  const int w = bmp.Width(), h = bmp.Height();
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = bmp.Row(y);
    int x0 = 0, x1 = 0;
    if (mask.HasRow(y)) {
      x0 = std::clamp(mask.Left(y), 0, w);
      x1 = std::clamp(mask.Right(y), x0, w);
    }
    std::memset(row, kW, 3 * std::size_t(x0));
    std::memset(row + 3 * std::size_t(x1), kW, 3 * std::size_t(w - x1));
  }
}

// Draws src with its corner at (x, y), clipped to dst; both need 24 bits. With x = -3 the copy
// starts at source column 3. The result is the clipped rectangle, even if white pixels were
// skipped in it, and an empty one when nothing overlaps.
gdi::Rect DrawLeavingWhite(gdi::Bitmap& dst, int x, int y, const gdi::Bitmap& src) {
  const long long l = std::max<long long>(x, 0), t = std::max<long long>(y, 0);
  const long long r = std::min<long long>((long long)x + src.Width(), dst.Width());
  const long long b = std::min<long long>((long long)y + src.Height(), dst.Height());
  if (l >= r || t >= b) return gdi::Rect{};
  for (long long yy = t; yy < b; ++yy) {
    const std::uint8_t* s = src.Row(int(yy - y)) + 3 * std::size_t(l - x);
    std::uint8_t* d = dst.Row(int(yy)) + 3 * std::size_t(l);
    for (long long xx = l; xx < r; ++xx, s += 3, d += 3)
      if (!IsWhite(s)) CopyPx(d, s);
  }
  return gdi::Rect{int(l), int(t), int(r), int(b)};
}

void CopyRect(gdi::Bitmap& dst, const gdi::Bitmap& src, const gdi::Rect& r) {
  const gdi::Rect c = r.Normalized()
                          .Intersect(gdi::Rect{0, 0, dst.Width(), dst.Height()})
                          .Intersect(gdi::Rect{0, 0, src.Width(), src.Height()});
  if (c.Empty()) return;
  for (int y = c.top; y < c.bottom; ++y)
    std::memcpy(dst.Row(y) + 3 * std::size_t(c.left), src.Row(y) + 3 * std::size_t(c.left),
                3 * std::size_t(c.Width()));
}

// When size, depth and stride agree, dst keeps its pixel storage and whole ranges of rows are
// copied with their padding, which is why the strides have to match. Otherwise plain assignment
// does the work.
void CopyPicture(gdi::Bitmap& dst, const gdi::Bitmap& src) {
  if (&dst == &src) return;
  if (dst.Width() != src.Width() || dst.Height() != src.Height() || dst.Bpp() != 24 || src.Bpp() != 24 ||
      dst.Stride() != src.Stride()) {
    dst = src;
    return;
  }
  const std::size_t stride = src.Stride();
  ForRange(src.Height(), std::int64_t(src.Width()), [&](int y0, int y1) {
    std::memcpy(dst.Row(y0), src.Row(y0), stride * std::size_t(y1 - y0));
  });
  dst.transparent = src.transparent;
  dst.transparentColor = src.transparentColor;
  dst.monoDevice = src.monoDevice;
  dst.GetPalette() = src.GetPalette();
}

void StretchOver(const gdi::Bitmap& srcIn, gdi::Bitmap& dst) {
  Ensure24(dst);
  const Source24 src(srcIn, &dst);
  const int sw = src->Width(), sh = src->Height(), dw = dst.Width(), dh = dst.Height();
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  std::vector<std::size_t> col(static_cast<std::size_t>(dw));
  for (int j = 0; j < dw; ++j) col[std::size_t(j)] = 3 * std::size_t(gdi::StretchPick(sw, dw, j, true, true));
  std::vector<int> row(static_cast<std::size_t>(dh));
  for (int j = 0; j < dh; ++j) row[std::size_t(j)] = int(gdi::StretchPick(sh, dh, j, false, true));
  const std::size_t bytes = 3 * std::size_t(dw);
  ForRange(dh, std::int64_t(dw), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      std::uint8_t* out = dst.Row(y);
      // Enlarging picks the same source row several times, so the finished row above is copied.
      // The first row of a range does not do this, since the row above belongs to another range
      // that may not be done.
      if (y > y0 && row[std::size_t(y)] == row[std::size_t(y) - 1]) {
        std::memcpy(out, dst.Row(y - 1), bytes);
        continue;
      }
      const std::uint8_t* in = src->Row(row[std::size_t(y)]);
      for (int x = 0; x < dw; ++x) CopyPx(out + 3 * std::size_t(x), in + col[std::size_t(x)]);
    }
  });
}

void ApplyColorRule(ColorRule rule, std::uint8_t px[3]) {
  std::uint8_t& b = px[0];
  std::uint8_t& g = px[1];
  std::uint8_t& r = px[2];
  auto darker = [](int c) { return std::uint8_t((c * 20 + 11) / 22); };  // c * 10 / 11 is never half way
  auto lighter = [](int c) {
    // Multiplies by 1.1 and rounds halves to even: 15 gives 16.5 and so 16, 25 gives 27.5 and so
    // 28. The result wraps at 256, so 233 becomes 0.
    const int n = c * 11, q = n / 10, rem = n % 10;
    return std::uint8_t((q + (rem > 5 || (rem == 5 && (q & 1)))) & 255);
  };
  switch (rule) {
    case ColorRule::Blue: g = r = 0; break;
    case ColorRule::Green: b = r = 0; break;
    case ColorRule::Red: b = g = 0; break;
    case ColorRule::NotBlue: b = 0; break;
    case ColorRule::NotGreen: g = 0; break;
    case ColorRule::NotRed: r = 0; break;
    case ColorRule::HalfBlue: b = std::uint8_t(b * 9 / 10); break;
    case ColorRule::HalfGreen: g = std::uint8_t(g * 9 / 10); break;
    case ColorRule::HalfRed: r = std::uint8_t(r * 9 / 10); break;
    case ColorRule::Darker: b = darker(b), g = darker(g), r = darker(r); break;
    case ColorRule::Lighter: b = lighter(b), g = lighter(g), r = lighter(r); break;
    case ColorRule::Gray: b = g = r = std::uint8_t((b + g + r + 1) / 3); break;  // a third is never half way
    case ColorRule::RollMix: {
      const std::uint8_t ob = b;
      b = g;
      g = r;
      r = ob;
      break;
    }
    case ColorRule::Smooth: break;  // needs the neighbours: ColorDab
  }
}

// Recolours the pixels inside the dab of radius a around (x, y) and returns the square clipped to
// the picture, which can be larger than what really changed. a is capped so that n stays within
// the size DabMask clamps to; otherwise mask and square would no longer match.
gdi::Rect ColorDab(gdi::Bitmap& img, int x, int y, int a, ColorRule rule) {
  Ensure24(img);
  a = std::min(a, kMaxDab / 2);
  if (a <= 0 || img.Empty()) return gdi::Rect{};
  const int n = 2 * a;
  const long long left = (long long)x - a, top = (long long)y - a;
  const long long l = std::max<long long>(left, 0), t = std::max<long long>(top, 0);
  const long long r = std::min<long long>(left + n, img.Width()), b = std::min<long long>(top + n, img.Height());
  if (l >= r || t >= b) return gdi::Rect{};
  // The part of the square on the picture, in the square's coordinates.
  const gdi::Rect window{int(l - left), int(t - top), int(r - left), int(b - top)};
  const DabMask& mask = DabMaskFor(n, window);
  const gdi::Rect changed{int(l), int(t), int(r), int(b)};

  if (rule != ColorRule::Smooth) {
    for (int sy = window.top; sy < window.bottom; ++sy) {
      const int x0 = std::max(mask.Left(sy), window.left), x1 = std::min(mask.Right(sy), window.right);
      if (x0 >= x1) continue;
      std::uint8_t* p = img.Row(int(top + sy)) + 3 * std::size_t(left + x0);
      for (int sx = x0; sx < x1; ++sx, p += 3) {
        std::uint8_t v[3] = {p[0], p[1], p[2]};
        ApplyColorRule(rule, v);
        if (!IsWhite(v)) CopyPx(p, v);
      }
    }
    return changed;
  }

  // Smooth: the work square is smoothed in reading order, each pixel from
  // its smoothed left and upper neighbours and its right and lower ones as
  // copied.  Beyond the picture the square is white, and smoothing cannot
  // carry anything up or left there, so two rows and columns of it around
  // the picture's part are all the work needs: the outer ones stay white
  // (or are the square's own edge, which is never smoothed).
  const gdi::Rect region = gdi::Rect{window.left - 2, window.top - 2, window.right + 2, window.bottom + 2}.Intersect(
      gdi::Rect{0, 0, n, n});
  const int rw = region.Width(), rh = region.Height();
  gdi::Bitmap work(rw, rh, 24, gdi::RGB(255, 255, 255));
  for (int sy = window.top; sy < window.bottom; ++sy)
    std::memcpy(work.Row(sy - region.top) + 3 * std::size_t(window.left - region.left),
                img.Row(int(top + sy)) + 3 * std::size_t(l), 3 * std::size_t(window.Width()));
  // The outermost rows and columns are read but not smoothed. With a = 1 the square is 2 x 2 and
  // has no inner pixels, so the dab changes nothing.
  for (int wy = 1; wy < rh - 1; ++wy) {
    std::uint8_t* row = work.Row(wy);
    const std::uint8_t* up = work.Row(wy - 1);
    const std::uint8_t* down = work.Row(wy + 1);
    for (int wx = 1; wx < rw - 1; ++wx) {
      std::uint8_t* p = row + 3 * std::size_t(wx);
      const std::size_t o = 3 * std::size_t(wx);
      for (int c = 0; c < 3; ++c) p[c] = std::uint8_t(RoundQuarter(p[c - 3] + p[c + 3] + up[o + c] + down[o + c]));
    }
  }
  // The whole work area was smoothed, but only pixels within the mask go back: those outside the
  // circle influence the result without changing themselves.
  for (int sy = window.top; sy < window.bottom; ++sy) {
    const int x0 = std::max(mask.Left(sy), window.left), x1 = std::min(mask.Right(sy), window.right);
    if (x0 >= x1) continue;
    const std::uint8_t* s = work.Row(sy - region.top) + 3 * std::size_t(x0 - region.left);
    std::uint8_t* p = img.Row(int(top + sy)) + 3 * std::size_t(left + x0);
    for (int sx = x0; sx < x1; ++sx, p += 3, s += 3)
      if (!IsWhite(s)) CopyPx(p, s);
  }
  return changed;
}

// Moves each source pixel to a new distance from the centre, fp = f + (r / x) * sin(2 pi x f / r):
// with r = 100 and x = 5, a distance of 5 becomes 25. Pixels whose fp is not between 0 and r are
// dropped, the centre included. dst is not cleared, so places where nothing lands keep their old
// colours.
void RippleDab(const gdi::Bitmap& srcIn, gdi::Bitmap& dst, double amount) {
  Ensure24(dst);
  const Source24 src(srcIn, &dst);
  const int w = std::min(src->Width(), dst.Width()), h = std::min(src->Height(), dst.Height());
  const int r = w / 2, m = h / 2;
  // amount == amount is false for a NaN, and r = 0 would divide by zero in the distance formula.
  if (r <= 0 || h <= 0 || !(amount == amount)) return;
  const double x = std::max(amount, 1.0);
  const double twoPi = 2 * 3.14159265358979323846;
  // Where each source pixel lands (-1: nowhere), worked out on every core;
  // then copied in reading order, so a later pixel wins a shared target
  // as it does one by one.
  const int dw = dst.Width();
  std::vector<std::int32_t> to(std::size_t(w) * std::size_t(h));
  ForRange(h, std::int64_t(w) * 8, [&](int y0, int y1) {
    for (int row = y0; row < y1; ++row) {
      std::int32_t* out = to.data() + std::size_t(row) * std::size_t(w);
      for (int col = 0; col < w; ++col) {
        const double dx = col - r, dy = r - row;
        const double f = std::sqrt(dx * dx + dy * dy);
        const double fp = f + (r / x) * std::sin(twoPi * x * f / r);
        out[col] = -1;
        if (!(fp > 0 && fp < r)) continue;
        const double phi = std::atan2(dy, dx);
        const long long tc = (long long)r + gdi::Round(fp * std::cos(phi));
        const long long tr = (long long)m + gdi::Round(fp * std::sin(phi));
        if (tc < 0 || tc >= dst.Width() || tr < 0 || tr >= dst.Height()) continue;
        out[col] = std::int32_t(tr * dw + tc);
      }
    }
  });
  for (int row = 0; row < h; ++row) {
    const std::uint8_t* s = src->Row(row);
    const std::int32_t* t = to.data() + std::size_t(row) * std::size_t(w);
    for (int col = 0; col < w; ++col) {
      if (t[col] < 0) continue;
      const int tr = t[col] / dw, tc = t[col] % dw;
      CopyPx(Px(dst, tc, tr), s + 3 * std::size_t(col));
    }
  }
}

}  // namespace effects
