// Warps that move whole rows or runs of them: waves, the seamless tile
// edges, squeezes, splits and the panel's shear.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "effects/arith.h"
#include "effects/bitmap_util.h"
#include "effects/parallel.h"
#include "effects/row_stretch.h"
#include "effects/warps.h"

namespace effects {

namespace {
constexpr long double kPi = 3.14159265358979323846264338327950288L;

// y / (H - 1), the row's place from top (0) to bottom (1); a picture one
// row high has only its top row.
long double RowPlace(int y, int h) { return h > 1 ? (long double)y / (h - 1) : 0.0L; }
}  // namespace

void Wave(gdi::Bitmap& bmp, int amplitude, int frequency, int kind) {
  Ensure24(bmp);
  const int a = amplitude, w = bmp.Width(), h = bmp.Height();
  // No amplitude, no wave (the step (pi/2) / a has no value).
  if (a <= 0 || bmp.Empty()) return;
  const std::int64_t last = std::int64_t(h) - 1 - 2 * std::int64_t(a);  // the last source row
  if (last < a) return;
  // Column x moves by the offset worked out after column x - 1.
  std::vector<int> shift(std::size_t(w), 0);
  const long double g = (kPi / 2) / a;
  for (int x = 0; x + 1 < w; ++x) {
    const long double sx = std::sin(x * g);
    long double e = 0;
    if (kind == 0) e = a * sx;
    else if (kind == 1) e = a * sx * std::cos(x * g);
    else if (kind == 2) e = a * sx * std::sin(frequency * g * x);
    shift[std::size_t(x) + 1] = gdi::Round(e);
  }
  // Source row r lands on row a + r + shift: one source row per target
  // pixel, so the rows can be filled in any order from a copy.
  const gdi::Bitmap copy = bmp;
  const std::uint8_t* const cb = copy.Bits();
  const std::size_t cs = copy.Stride();
  const int* const sh = shift.data();
  ForRange(h - a, w, [&](int i0, int i1) {
    for (int y = a + i0; y < a + i1; ++y) {
      std::uint8_t* d = bmp.Row(y);
      for (int x = 0; x < w; ++x, d += 3) {
        const std::int64_t r = std::int64_t(y) - a - sh[x];
        if (r >= a && r <= last) CopyPx(d, cb + cs * std::size_t(r) + 3 * std::size_t(x));
      }
    }
  });
}

void Seamless(gdi::Bitmap& bmp, int divisor) {
  Ensure24(bmp);
  if (divisor < 1 || bmp.Empty()) return;
  const int w = bmp.Width(), h = bmp.Height();
  // Row b must be there to blend towards: at most the last row.
  const int b = std::min(h / divisor, h - 1), k = w / divisor;
  std::memcpy(bmp.Row(0), bmp.Row(h - 1), 3 * std::size_t(w));
  if (b > 1) {
    const std::uint8_t* top = bmp.Row(0);
    const std::uint8_t* base = bmp.Row(b);
    ForRange(b - 1, w, [&](int i0, int i1) {
      for (int y = 1 + i0; y < 1 + i1; ++y) {
        std::uint8_t* d = bmp.Row(y);
        for (std::size_t i = 0; i < 3 * std::size_t(w); ++i) {
          const long double c0 = top[i], cb = base[i];
          d[i] = gdi::ClampByte(RoundL(c0 + (cb - c0) / b * y));
        }
      }
    });
  }
  ForRange(h, std::max(k, 1), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      std::uint8_t* row = bmp.Row(y);
      CopyPx(row + 3 * std::size_t(w - 1), row);
      if (k < 2) continue;
      const std::uint8_t* l = row + 3 * std::size_t(w - 1);
      const std::uint8_t* e = row + 3 * std::size_t(w - k);
      long double lv[3], ev[3];
      for (int c = 0; c < 3; ++c) lv[c] = l[c], ev[c] = e[c];
      for (int g = 1; g < k; ++g)
        for (int c = 0; c < 3; ++c)
          row[3 * std::size_t(w - 1 - g) + c] = gdi::ClampByte(RoundL((ev[c] - lv[c]) / k * g + lv[c]));
    }
  });
}

void Squeeze(const gdi::Bitmap& srcIn, gdi::Bitmap& dst, int amount, int kind) {
  Ensure24(dst);
  const Source24 src(srcIn, &dst);
  const int w = src->Width(), h = std::min(src->Height(), dst.Height());
  if (w <= 0 || h <= 0 || dst.Empty()) return;
  const int hs = src->Height();
  const int am = std::clamp(amount, 0, w / 2);
  ForRange(h, w, [&](int y0, int y1) {
    std::vector<int> scratch;
    for (int y = y0; y < y1; ++y) {
      const long double q = RowPlace(y, hs);
      std::int64_t left = 0, right = 0;
      switch (kind) {
        case kSqueezeHorizontal: left = am, right = w - am; break;
        case kSqueezeTop: {
          const int d = gdi::Round((long double)(std::int64_t(am) * (hs - y - 1)) / hs);
          left = d, right = w - d;
          break;
        }
        case kSqueezeBottom: {
          const int d = gdi::Round((long double)(std::int64_t(am) * y) / hs);
          left = d, right = w - d;
          break;
        }
        case kSqueezeDiamond: {
          const int f = gdi::Round(am * std::fabs(std::cos(q * kPi)));
          left = f, right = w - f;
          break;
        }
        case kSqueezeWaste: {
          const int f = gdi::Round(am * std::fabs(std::sin(q * kPi)));
          left = f, right = w - f;
          break;
        }
        case kSqueezeRound: {
          const int e = gdi::Round(am * std::fabs(std::sin(q * kPi)));
          left = w / 2 - e, right = w / 2 + e;
          break;
        }
        case kSqueezeDoubleRound: {
          const int e = gdi::Round(std::fabs(std::sin(q * kPi * 2)) * am);
          left = w / 2 - e, right = w / 2 + e;
          break;
        }
        default: break;  // no such squeeze: nothing drawn
      }
      if (right <= left) continue;
      StretchRow(src->Row(y), w, dst.Row(y), dst.Width(), left, int(right - left), scratch);
    }
  });
}

void Split(const gdi::Bitmap& srcIn, gdi::Bitmap& dst, int amount, int kind) {
  Ensure24(dst);
  const Source24 src(srcIn, &dst);
  const int w = src->Width(), hs = src->Height();
  const int h = std::min(hs, dst.Height());
  if (w <= 0 || h <= 0 || dst.Empty()) return;
  if (amount <= 0) {
    // The picture as it is (amount 0; a negative amount splits nothing too).
    const std::size_t n = 3 * std::size_t(std::min(w, dst.Width()));
    for (int y = 0; y < h; ++y) std::memcpy(dst.Row(y), src->Row(y), n);
    return;
  }
  if (kind != kSplitRound && kind != kSplitWaste) return;
  const int half = w / 2;
  if (half == 0) return;
  const int m = std::min(half, amount);
  ForRange(h, w, [&](int y0, int y1) {
    std::vector<int> scratch;
    for (int y = y0; y < y1; ++y) {
      const long double q = RowPlace(y, hs);
      const int c = kind == kSplitRound ? gdi::Round(m * std::fabs(std::sin(q * kPi)))
                                        : gdi::Round(std::fabs(std::cos(q * kPi)) * m);
      if (c <= 0) continue;
      const std::uint8_t* row = src->Row(y);
      StretchRow(row, half, dst.Row(y), dst.Width(), 0, c, scratch);
      StretchRow(row + 3 * std::size_t(half), half, dst.Row(y), dst.Width(), std::int64_t(w) - c, c, scratch);
    }
  });
}

void Shear(gdi::Bitmap& bmp, int a) {
  Ensure24(bmp);
  if (bmp.Empty()) return;
  const int w = bmp.Width(), h = bmp.Height();
  const long double part = a / 100.0L;
  const long double span = part * h + w;
  // A shear that would squeeze the rows to nothing or turn them over is
  // left out.
  if (!(span > 0)) return;
  const long double factor = w / span;
  // Each pixel lands on Round(factor * (shift + x)): one value per sum,
  // worked out once.
  const std::int64_t maxShift = std::max<std::int64_t>(0, gdi::Round(part * (h - 1)));
  const std::int64_t minShift = std::min<std::int64_t>(0, gdi::Round(part * (h - 1)));
  std::vector<int> place(std::size_t(maxShift - minShift + w));
  for (std::size_t i = 0; i < place.size(); ++i) place[i] = RoundL(factor * (long double)(std::int64_t(i) + minShift));
  gdi::Bitmap out = NewWhite(w, h);
  ForRange(h, w, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const std::int64_t shift = gdi::Round(part * y);
      const std::uint8_t* s = bmp.Row(y);
      std::uint8_t* d = out.Row(y);
      const int* pl = place.data() + (shift - minShift);
      for (int x = 0; x < w; ++x, s += 3) {
        const int nx = pl[x];
        // Rows of a tall narrow picture can round one past the right edge.
        if (unsigned(nx) < unsigned(w)) CopyPx(d + 3 * std::size_t(nx), s);
      }
    }
  });
  bmp = std::move(out);
}

}  // namespace effects
