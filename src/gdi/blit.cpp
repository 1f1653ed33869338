#include "gdi/blit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi/brushpattern.h"
#include "gdi/colormap.h"
#include "gdi/pixelrow.h"
#include "gdi/rop.h"
#include "gdi/stretch.h"

namespace gdi {

namespace {

// Gathers count 24-bit pixels from the source row s at the byte offsets
// into o: four bytes a pixel where they stay inside the source row (the
// fourth is written over by the next pixel), three for the last.
void Gather24(std::uint8_t* __restrict o, const std::uint8_t* __restrict s, const std::uint32_t* __restrict offsets,
              std::size_t count, std::size_t stride) {
  if (count == 0) return;
  for (std::size_t rx = 0; rx + 1 < count; ++rx, o += 3) {
    const std::size_t c = offsets[rx];
    if (c + 4 <= stride) {
      std::uint32_t v;
      std::memcpy(&v, s + c, 4);
      std::memcpy(o, &v, 4);
    } else {
      std::memcpy(o, s + c, 3);
    }
  }
  std::memcpy(o, s + offsets[count - 1], 3);
}

// One axis of a transfer: walk index j runs over the destination pixels
// start + step * j (j < n), and over the source pixels likewise.
struct Axis {
  std::int64_t dStart = 0, dn = 0, sStart = 0, sn = 0;
  int dStep = 1, sStep = 1;

  Axis(int d, int dExt, int s, int sExt) {
    dStart = d;
    dStep = dExt < 0 ? -1 : 1;
    dn = dExt < 0 ? -(std::int64_t)dExt : dExt;
    sStart = s;
    sStep = sExt < 0 ? -1 : 1;
    sn = sExt < 0 ? -(std::int64_t)sExt : sExt;
  }
  // Destination pixels covered, as [lo, hi).
  std::int64_t DLo() const { return dStep > 0 ? dStart : dStart - dn + 1; }
  std::int64_t DHi() const { return dStep > 0 ? dStart + dn : dStart + 1; }
  bool Forward() const { return dStep > 0 && sStep > 0; }
  std::int64_t Walk(std::int64_t c) const { return (c - dStart) * dStep; }
  std::int64_t Src(std::int64_t k) const { return sStart + sStep * k; }
};

// For each destination coordinate of [lo, hi) the source coordinates
// that land on it: the kept one and the inclusive run (smaller first).
struct AxisTable {
  std::int64_t lo = 0;
  std::vector<std::int64_t> pick, first, last;
};

AxisTable BuildTable(const Axis& a, std::int64_t lo, std::int64_t hi, bool horizontal) {
  AxisTable t;
  t.lo = lo;
  for (std::int64_t c = lo; c < hi; ++c) {
    std::int64_t j = a.Walk(c);
    SourceRange r = StretchCombined(a.sn, a.dn, j, a.Forward());
    std::int64_t s0 = a.Src(r.lo), s1 = a.Src(r.hi);
    t.pick.push_back(a.Src(StretchPick(a.sn, a.dn, j, horizontal, a.Forward())));
    t.first.push_back(std::min(s0, s1));
    t.last.push_back(std::max(s0, s1));
  }
  return t;
}

// The source coordinate kept for destination index i, if any source
// pixel of its run lies inside [0, n): a run cut by the source's edge
// keeps its pixel inside.
bool Picked(const AxisTable& t, std::size_t i, std::int64_t n, std::int64_t& out) {
  const std::int64_t lo = std::max<std::int64_t>(t.first[i], 0), hi = std::min(t.last[i], n - 1);
  if (lo > hi) return false;
  out = std::clamp(t.pick[i], lo, hi);
  return true;
}

// Source pixels as raw values of the destination's format.
class SourceReader {
 public:
  SourceReader(const Bitmap& src, const DC& dc, const Bitmap& dst)
      : src_(src), dst_(dst), text_(dc.textColor), bk_(dc.bkColor) {
    sameFormat_ = !src.monoDevice && src.Bpp() == dst.Bpp() && (src.Bpp() > 8 || src.GetPalette() == dst.GetPalette());
    if (sameFormat_) return;
    if (dst.Bpp() <= 8) map_ = InverseColorMap::For(dst.GetPalette());
    if (src.Bpp() <= 8) {
      const std::size_t n = std::size_t(1) << src.Bpp();
      indexValue_.resize(n);
      for (std::size_t i = 0; i < n; ++i) {
        Color c = i < src.GetPalette().size() ? src.GetPalette()[i].ToColor() : 0;
        if (src.monoDevice && src.Bpp() == 1) c = ColorToRGB(i ? dc.bkColor : dc.textColor);
        indexValue_[i] = ToDest(c);
      }
    }
  }
  bool SameFormat() const { return sameFormat_; }
  // The colour of a source pixel, as the source shows it.
  Color SourceColor(std::int64_t x, std::int64_t y) const {
    std::uint32_t raw = ReadPixel(src_.Row(int(y)), src_.Bpp(), int(x));
    if (src_.Bpp() > 8) return raw;
    if (src_.monoDevice && src_.Bpp() == 1) return ColorToRGB(raw ? bk_ : text_);
    return raw < src_.GetPalette().size() ? src_.GetPalette()[raw].ToColor() : 0;
  }
  // x and y inside the source.
  std::uint32_t Value(std::int64_t x, std::int64_t y) const {
    std::uint32_t raw = ReadPixel(src_.Row(int(y)), src_.Bpp(), int(x));
    if (sameFormat_) return raw;
    if (src_.Bpp() <= 8) return indexValue_[raw];
    return ToDest(raw);
  }

 private:
  std::uint32_t ToDest(Color c) const { return map_ ? std::uint32_t(map_->Nearest(c)) : c; }
  const Bitmap& src_;
  const Bitmap& dst_;
  Color text_, bk_;
  bool sameFormat_ = false;
  std::shared_ptr<const InverseColorMap> map_;
  std::vector<std::uint32_t> indexValue_;
};

// The P operand of a blit: the brush laid out across the target.
struct PatternSource {
  std::shared_ptr<const BrushPattern> pattern;
  std::vector<std::uint8_t> solid;  // one row for solid and clear brushes
  const std::uint8_t* Row(int y) const { return pattern ? pattern->Row(y) : solid.data(); }
  const std::uint8_t* MaskRow(int y) const { return pattern ? pattern->MaskRow(y) : nullptr; }
};

PatternSource MakePatternSource(const DC& dc, const Bitmap& dst) {
  PatternSource p;
  p.pattern = dc.CurrentPattern();
  if (p.pattern) return p;
  // Read only by operations that ignore it (see Transfer).
  p.solid.assign(dst.Stride(), 0xFF);
  if (dc.brush.style == BrushStyle::Solid) {
    std::uint8_t pat[4];
    const int period = PixelPattern(dst.Bpp(), PixelValueOf(dst, dc.brush.color), pat);
    for (std::size_t i = 0; i < p.solid.size(); ++i) p.solid[i] = pat[i % std::size_t(period)];
  }
  return p;
}

// Applies rop3 to the bytes of pixels [x0, x1) on row y, with S from srow
// and only the pixels set in valid (if any) changing.
// srow is read at srcShift bytes from the destination's offsets.
void ApplyRow(Bitmap& dst, int y, int x0, int x1, std::uint8_t index, const std::uint8_t* srow,
              const std::uint8_t* prow, const std::uint8_t* pmask, const std::uint8_t* valid,
              std::ptrdiff_t srcShift = 0) {
  // The brush's gaps matter only where the operation reads the brush.
  if (!Rop3UsesPattern(index)) pmask = nullptr;
  // What the gaps of a transparent hatch get; D itself when it is 0xAA.
  const std::uint8_t gapIndex = pmask ? Rop3WithoutPattern(index) : 0xAA;
  WithRowBytes(dst, y, x0, x1, [&](std::uint8_t* d, std::size_t b0, std::size_t n) {
    const std::uint8_t* s = srow ? srow + (std::ptrdiff_t(b0) + srcShift) : nullptr;
    const std::uint8_t* p = prow + b0;
    if (!pmask && !valid) {
      Rop3Run(index, d, s, p, n);
      return;
    }
    // Combine the two masks into one.
    thread_local std::vector<std::uint8_t> m, gap;
    m.resize(n);
    for (std::size_t k = 0; k < n; ++k)
      m[k] = std::uint8_t((pmask ? pmask[b0 + k] : 0xFF) & (valid ? valid[b0 + k] : 0xFF));
    if (gapIndex != 0xAA) {
      // The gaps still combine S and D: worked out from the old D first.
      gap.assign(d, d + n);
      Rop3Run(gapIndex, gap.data(), s, nullptr, n);
    }
    Rop3RunMasked(index, d, s, p, m.data(), n);
    if (gapIndex != 0xAA)
      for (std::size_t k = 0; k < n; ++k) {
        const std::uint8_t g = std::uint8_t(~pmask[b0 + k] & (valid ? valid[b0 + k] : 0xFF));
        d[k] = std::uint8_t((d[k] & ~g) | (gap[k] & g));
      }
  });
}

std::uint32_t AllOnes(int bpp) { return bpp <= 8 ? (1u << bpp) - 1 : 0xFFFFFFu; }

bool Transfer(DC& dc, int x, int y, int w, int h, const Bitmap* srcIn, int sx, int sy, int sw, int sh,
              std::uint8_t index, int mode, const Color* key, bool keyToBrush) {
  Bitmap* dst = dc.Target();
  if (!dst || dst->Empty() || w == 0 || h == 0) return true;
  const bool usesSource = srcIn && (Rop3UsesSource(index) || key);
  if (usesSource && (sw == 0 || sh == 0 || srcIn->Empty())) return true;

  const Axis ax(x, w, sx, usesSource ? sw : w), ay(y, h, sy, usesSource ? sh : h);
  // The destination rectangle cut to the clip box.
  const Rect box = dc.ClipBox();
  const std::int64_t x0 = std::max<std::int64_t>(ax.DLo(), box.left), x1 = std::min<std::int64_t>(ax.DHi(), box.right);
  const std::int64_t y0 = std::max<std::int64_t>(ay.DLo(), box.top), y1 = std::min<std::int64_t>(ay.DHi(), box.bottom);
  if (x0 >= x1 || y0 >= y1) return true;

  const int bpp = dst->Bpp();
  const PatternSource pat = MakePatternSource(dc, *dst);
  // A brush that puts no pixel anywhere (null, or a pattern brush without
  // a pattern) drops out of the operation.
  if (!pat.pattern && dc.brush.style != BrushStyle::Solid && Rop3UsesPattern(index)) {
    index = Rop3WithoutPattern(index);
    if (index == 0xAA) return true;
  }
  if (!usesSource) {
    for (std::int64_t yy = y0; yy < y1; ++yy)
      dc.ForEachVisible(int(yy), int(x0), int(x1), [&](int a, int b) {
        ApplyRow(*dst, int(yy), a, b, index, nullptr, pat.Row(int(yy)), pat.MaskRow(int(yy)), nullptr);
      });
    return true;
  }

  // A source that is the target itself is read from a copy.
  Bitmap copy;
  const Bitmap* src = srcIn;
  if (srcIn == dst) {
    copy = *dst;
    src = &copy;
  }
  const SourceReader reader(*src, dc, *dst);
  if (!key && reader.SameFormat() && bpp >= 8 && ax.sn == ax.dn && ay.sn == ay.dn && ax.sStep == ax.dStep &&
      ay.sStep == ay.dStep) {
    // A plain copy: the source rows are read in place, whole runs at a time.
    const std::int64_t bytes = bpp / 8;
    for (std::int64_t yy = y0; yy < y1; ++yy) {
      const std::int64_t syy = ay.Src(ay.Walk(yy));
      if (syy < 0 || syy >= src->Height()) continue;
      const std::int64_t shift = ax.Src(ax.Walk(x0)) - x0;  // source x minus destination x
      const std::int64_t lo = std::max<std::int64_t>(x0, -shift), hi = std::min<std::int64_t>(x1, src->Width() - shift);
      if (lo >= hi) continue;
      const std::uint8_t* srow = src->Row(int(syy));
      dc.ForEachVisible(int(yy), int(lo), int(hi), [&](int a, int b) {
        ApplyRow(*dst, int(yy), a, b, index, srow, pat.Row(int(yy)), pat.MaskRow(int(yy)), nullptr,
                 std::ptrdiff_t(shift * bytes));
      });
    }
    return true;
  }
  const AxisTable tx = BuildTable(ax, x0, x1, true);
  const AxisTable ty = BuildTable(ay, y0, y1, false);
  const bool combine = (mode == BLACKONWHITE || mode == WHITEONBLACK) && !key;
  const std::int64_t sW = src->Width(), sH = src->Height();
  const std::uint32_t ones = AllOnes(bpp);

  std::vector<std::uint8_t> srow(dst->Stride() + 8), valid(dst->Stride() + 8);
  const bool shrinking = ax.sn > ax.dn || ay.sn > ay.dn;
  if (!key && (!combine || !shrinking) && reader.SameFormat() && bpp >= 8) {
    // One source pixel per destination pixel, in the same format: gather
    // the bytes through a column table and reuse a row the rows below
    // repeat.
    const std::size_t bytes = std::size_t(bpp / 8);
    std::vector<std::int64_t> col(std::size_t(x1 - x0), -1);
    bool allColumns = true;
    for (std::size_t rx = 0; rx < col.size(); ++rx) {
      std::int64_t px;
      if (Picked(tx, rx, sW, px)) col[rx] = px * std::int64_t(bytes);
      else allColumns = false;
    }
    for (std::int64_t xx = x0; xx < x1; ++xx)
      WritePixel(valid.data(), bpp, int(xx), col[std::size_t(xx - x0)] >= 0 ? ones : 0u);
    if (index == 0xCC && allColumns && !dc.Clip()) {
      // A plain copy: gathered straight into the destination's rows, and a
      // row that repeats the source row of the one before copied from it.
      const std::size_t sStride = src->Stride();
      const std::size_t n = std::size_t(x1 - x0) * bytes;
      std::vector<std::uint32_t> offsets(col.begin(), col.end());
      const std::uint8_t* lastDst = nullptr;
      std::int64_t lastRow = -1;
      for (std::int64_t yy = y0; yy < y1; ++yy) {
        std::int64_t py;
        if (!Picked(ty, std::size_t(yy - y0), sH, py)) continue;
        std::uint8_t* o = dst->Row(int(yy)) + std::size_t(x0) * bytes;
        if (py == lastRow) {
          std::memcpy(o, lastDst, n);
        } else {
          const std::uint8_t* s = src->Row(int(py));
          if (bytes == 3) Gather24(o, s, offsets.data(), offsets.size(), sStride);
          else
            for (std::size_t rx = 0; rx < offsets.size(); ++rx, o += bytes) std::memcpy(o, s + offsets[rx], bytes);
          lastRow = py;
        }
        lastDst = dst->Row(int(yy)) + std::size_t(x0) * bytes;
      }
      return true;
    }
    std::int64_t lastRow = -1;
    for (std::int64_t yy = y0; yy < y1; ++yy) {
      std::int64_t py;
      if (!Picked(ty, std::size_t(yy - y0), sH, py)) continue;
      if (py != lastRow) {
        const std::uint8_t* s = src->Row(int(py));
        std::uint8_t* o = srow.data() + std::size_t(x0) * bytes;
        for (std::size_t rx = 0; rx < col.size(); ++rx, o += bytes)
          if (col[rx] >= 0) std::memcpy(o, s + col[rx], bytes);
        lastRow = py;
      }
      dc.ForEachVisible(int(yy), int(x0), int(x1), [&](int a, int b) {
        ApplyRow(*dst, int(yy), a, b, index, srow.data(), pat.Row(int(yy)), pat.MaskRow(int(yy)),
                 allColumns ? nullptr : valid.data());
      });
    }
    return true;
  }
  for (std::int64_t yy = y0; yy < y1; ++yy) {
    const std::size_t ry = std::size_t(yy - y0);
    dc.ForEachVisible(int(yy), int(x0), int(x1), [&](int a, int b) {
      bool anyInvalid = false, anyValid = false;
      for (int xx = a; xx < b; ++xx) {
        const std::size_t rx = std::size_t(xx - x0);
        std::uint32_t v = 0;
        bool ok = false, isKey = false;
        if (combine && (tx.first[rx] != tx.last[rx] || ty.first[ry] != ty.last[ry])) {
          // Every source pixel of the run, ANDed (black wins) or ORed.
          v = mode == BLACKONWHITE ? ones : 0;
          for (std::int64_t sy2 = std::max<std::int64_t>(ty.first[ry], 0); sy2 <= std::min(ty.last[ry], sH - 1); ++sy2)
            for (std::int64_t sx2 = std::max<std::int64_t>(tx.first[rx], 0); sx2 <= std::min(tx.last[rx], sW - 1); ++sx2) {
              std::uint32_t s = reader.Value(sx2, sy2);
              v = mode == BLACKONWHITE ? (v & s) : (v | s);
              ok = true;
            }
        } else {
          std::int64_t px, py;
          if (Picked(tx, rx, sW, px) && Picked(ty, ry, sH, py)) {
            v = reader.Value(px, py);
            ok = true;
            isKey = key && reader.SourceColor(px, py) == *key;
          }
        }
        if (isKey && !keyToBrush) ok = false;
        WritePixel(srow.data(), bpp, xx, v);
        const bool takeBrush = isKey && keyToBrush;
        WritePixel(valid.data(), bpp, xx, ok ? (takeBrush ? 0u : ones) : 0u);
        anyInvalid = anyInvalid || !ok || takeBrush;
        anyValid = anyValid || ok;
      }
      if (!anyValid) return;
      ApplyRow(*dst, int(yy), a, b, index, srow.data(), pat.Row(int(yy)), pat.MaskRow(int(yy)),
               anyInvalid ? valid.data() : nullptr);
      if (keyToBrush && anyInvalid) {
        // The key colour's pixels take the brush.
        for (int xx = a; xx < b; ++xx) {
          const std::size_t rx = std::size_t(xx - x0);
          std::int64_t px, py;
          if (Picked(tx, rx, sW, px) && Picked(ty, ry, sH, py) && reader.SourceColor(px, py) == *key)
            dc.FillSpanBrush(int(yy), xx, xx + 1);
        }
      }
    });
  }
  return true;
}

}  // namespace

bool PatBlt(DC& dc, int x, int y, int w, int h, std::uint32_t rop) {
  const std::uint8_t index = Rop3Index(rop);
  if (Rop3UsesSource(index)) return false;
  return Transfer(dc, x, y, w, h, nullptr, 0, 0, w, h, index, COLORONCOLOR, nullptr, false);
}

namespace {
bool StretchInMode(DC& dc, int x, int y, int w, int h, const Bitmap& src, int sx, int sy, int sw, int sh,
                   std::uint32_t rop, int mode) {
  const std::uint8_t index = Rop3Index(rop);
  if (!Rop3UsesSource(index)) return PatBlt(dc, x, y, w, h, rop);
  return Transfer(dc, x, y, w, h, &src, sx, sy, sw, sh, index, mode, nullptr, false);
}
}  // namespace

bool BitBlt(DC& dc, int x, int y, int w, int h, const Bitmap& src, int sx, int sy, std::uint32_t rop) {
  return StretchBlt(dc, x, y, w, h, src, sx, sy, w, h, rop);
}

bool StretchBlt(DC& dc, int x, int y, int w, int h, const Bitmap& src, int sx, int sy, int sw, int sh,
                std::uint32_t rop) {
  return StretchInMode(dc, x, y, w, h, src, sx, sy, sw, sh, rop, dc.stretchMode);
}

bool StretchDraw(DC& dc, int x, int y, int w, int h, const Bitmap& src, int sx, int sy, int sw, int sh,
                 std::uint32_t rop) {
  return StretchInMode(dc, x, y, w, h, src, sx, sy, sw, sh, rop, COLORONCOLOR);
}

void TransparentDraw(DC& dc, int x, int y, int w, int h, const Bitmap& src, int sx, int sy, int sw, int sh,
                     Color key) {
  const Color k = ColorToRGB(key);
  Transfer(dc, x, y, w, h, &src, sx, sy, sw, sh, Rop3Index(SRCCOPY), COLORONCOLOR, &k, false);
}

void CopyReplacingColor(DC& dc, int x, int y, int w, int h, const Bitmap& src, int sx, int sy, int sw, int sh,
                        Color from) {
  const Color k = ColorToRGB(from);
  // The brush replaces the colour plainly, whatever the pen mode.
  const int rop2 = dc.rop2;
  dc.rop2 = R2_COPYPEN;
  Transfer(dc, x, y, w, h, &src, sx, sy, sw, sh, Rop3Index(SRCCOPY), COLORONCOLOR, &k, true);
  dc.rop2 = rop2;
}

}  // namespace gdi
