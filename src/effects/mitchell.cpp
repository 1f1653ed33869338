/*
 * Resamples a 24-bit bitmap in two passes over weight tables. MakeTaps turns a source and a
 * destination length into a flat list of indices and weights, once for the width and once for the
 * height. The first pass sums along each source row into a buffer of doubles, and the second adds
 * up whole buffer rows for each destination row. A task writes only its own rows, and the first
 * pass must end before the second reads the buffer.
 */
#include "effects/mitchell.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "effects/arith.h"
#include "effects/bitmap_util.h"
#include "effects/parallel.h"

namespace effects {

// Both cubic pieces give 1/18 at t = 1 and the outer one reaches 0 at t = 2, so the weight never
// jumps.
double MitchellFilter(double x) {
  const double t = std::fabs(x);
  if (t < 1) return (7.0 / 6.0) * t * t * t - 2.0 * t * t + 8.0 / 9.0;
  if (t < 2) return -(7.0 / 18.0) * t * t * t + 2.0 * t * t - (10.0 / 3.0) * t + 16.0 / 9.0;
  return 0;
}

namespace {

// The source pixels of each destination pixel along one side and their
// normalised weights.
struct Taps {
  std::vector<int> first;  // per destination pixel: where its taps start; one more at the end
  std::vector<int> index;  // source pixel (edges repeated)
  std::vector<double> weight;
};

Taps MakeTaps(int srcN, int dstN) {
  Taps t;
  t.first.reserve(std::size_t(dstN) + 1);
  const double scale = double(dstN) / double(srcN);
  const double fscale = std::min(scale, 1.0);  // a shrink widens the filter
  const double support = 2.0 / fscale;
  for (int i = 0; i < dstN; ++i) {
    t.first.push_back(int(t.index.size()));
    // Going from 4 pixels to 2, i = 0 has centre 0.5 and support 4, so j runs from -3 to 4 and is
    // stored as 0, 0, 0, 0, 1, 2, 3, 3.
    const double center = (i + 0.5) / scale - 0.5;
    const int lo = int(std::ceil(center - support)), hi = int(std::floor(center + support));
    double total = 0;
    const std::size_t start = t.weight.size();
    for (int j = lo; j <= hi; ++j) {
      const double w = MitchellFilter((center - j) * fscale);
      if (w == 0) continue;
      t.index.push_back(std::clamp(j, 0, srcN - 1));
      t.weight.push_back(w);
      total += w;
    }
    // In that halving the raw weights add up to 2; undivided they would double the brightness.
    if (total != 0)
      for (std::size_t k = start; k < t.weight.size(); ++k) t.weight[k] /= total;
  }
  t.first.push_back(int(t.index.size()));
  return t;
}

}  // namespace

void MitchellResample(const gdi::Bitmap& srcIn, gdi::Bitmap& dst) {
  Ensure24(dst);
  const Source24 src(srcIn, &dst);
  const int sw = src->Width(), sh = src->Height(), dw = dst.Width(), dh = dst.Height();
  // Must precede MakeTaps, which divides by the source length and clamps to srcN - 1.
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  const Taps across = MakeTaps(sw, dw), down = MakeTaps(sh, dh);
  // Rows first: every source row resampled to the destination's width.
  const std::size_t line = std::size_t(dw) * 3;
  std::vector<double> mid(std::size_t(sh) * line);
  // (Plain pointers in the loops: every pixel reads several taps.)
  const int* acrossFirst = across.first.data();
  const int* acrossIndex = across.index.data();
  const double* acrossWeight = across.weight.data();
  ForRange(sh, std::int64_t(dw) * 12, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const std::uint8_t* row = src->Row(y);
      double* out = mid.data() + std::size_t(y) * line;
      for (int x = 0; x < dw; ++x, out += 3) {
        double s0 = 0, s1 = 0, s2 = 0;
        for (int k = acrossFirst[x], end = acrossFirst[x + 1]; k < end; ++k) {
          const std::uint8_t* p = row + 3 * std::size_t(acrossIndex[k]);
          const double w = acrossWeight[k];
          s0 += w * p[0];
          s1 += w * p[1];
          s2 += w * p[2];
        }
        out[0] = s0;
        out[1] = s1;
        out[2] = s2;
      }
    }
  });
  // Then the columns.
  const int* downFirst = down.first.data();
  const int* downIndex = down.index.data();
  const double* downWeight = down.weight.data();
  const double* midRows = mid.data();
  ForRange(dh, std::int64_t(dw) * 12, [&](int y0, int y1) {
    std::vector<double> sums(line);
    double* acc = sums.data();
    for (int y = y0; y < y1; ++y) {
      std::fill(acc, acc + line, 0.0);
      for (int k = downFirst[y], end = downFirst[y + 1]; k < end; ++k) {
        const double w = downWeight[k];
        const double* in = midRows + std::size_t(downIndex[k]) * line;
        for (std::size_t i = 0; i < line; ++i) acc[i] += w * in[i];
      }
      std::uint8_t* out = dst.Row(y);
      // The filter is negative near its ends, so a sum can fall outside 0..255.
      for (std::size_t i = 0; i < line; ++i) out[i] = gdi::ClampByte(RoundD(acc[i]));
    }
  });
}

}  // namespace effects
