// Point operations: every pixel from its own value alone.  The byte-wise
// ones go through a 256-entry table worked out once per call; all spread
// their rows over the engine's threads.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "effects/arith.h"
#include "effects/bitmap_util.h"
#include "effects/filters.h"
#include "effects/parallel.h"
#include "effects/random.h"
#include "effects/simd.h"
#include "effects/tables.h"

namespace effects {

namespace {

using Lut = std::array<std::uint8_t, 256>;

// Every channel byte of every pixel through the table.
void ApplyLut(gdi::Bitmap& bmp, const Lut& lut) {
  // The conversion has to come first, because the row length below counts three bytes per pixel.
  Ensure24(bmp);
  if (bmp.Empty()) return;
  const std::size_t n = 3 * std::size_t(bmp.Width());
  ForRange(bmp.Height(), bmp.Width(), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) simd::LutRow(bmp.Row(y), bmp.Row(y), n, lut.data());
  });
}

template <class F>
Lut MakeLut(F&& f) {
  Lut t{};
  // The 64-bit result is limited to -1 .. 256 before it is narrowed to int, so a huge amount
  // cannot wrap round into a plausible value.
  for (int c = 0; c < 256; ++c) t[std::size_t(c)] = gdi::ClampByte(int(std::clamp<std::int64_t>(f(c), -1, 256)));
  return t;
}

// The draws of one row of the noise filters come from a generator that
// stands where one thread would be when it reaches the row.
template <class RowFn>
void NoiseRows(gdi::Bitmap& bmp, std::uint64_t drawsPerRow, RowFn&& row) {
  // The row callback must draw exactly drawsPerRow numbers. Each band skips ahead by that count
  // times its first row, so the noise does not depend on how the rows are split: with 300 draws
  // per row, a band starting at row 10 skips 3000.
  Ensure24(bmp);
  if (bmp.Empty()) return;
  const std::uint32_t start = gdi::TheRandom().SeedValue();
  ForRange(bmp.Height(), bmp.Width(), [&](int y0, int y1) {
    gdi::RandomGenerator g = GeneratorAfter(start, drawsPerRow * std::uint64_t(y0));
    for (int y = y0; y < y1; ++y) row(bmp.Row(y), g);
  });
  // The bands drew from their own generators, so the shared one is moved on here by the draws of
  // the whole bitmap.
  gdi::TheRandom().Seed(LcgSteps(drawsPerRow * std::uint64_t(bmp.Height())).Apply(start));
}

}  // namespace

void NoiseColor(gdi::Bitmap& bmp, int amount) {
  const int half = amount / 2;
  const int w = bmp.Width();
  // One draw for each channel byte, so the three channels of a pixel shift independently. A
  // negative width counts as 0, since the cast would turn it into a huge number.
  NoiseRows(bmp, 3 * std::uint64_t(std::max(w, 0)), [&](std::uint8_t* r, gdi::RandomGenerator& g) {
    for (std::size_t i = 0; i < 3 * std::size_t(w); ++i)
      r[i] = gdi::ClampByte(int(std::clamp<std::int64_t>(std::int64_t(r[i]) + g.Next(amount) - half, -1, 256)));
  });
}

void NoiseMono(gdi::Bitmap& bmp, int amount) {
  const int half = amount / 2;
  const int w = bmp.Width();
  NoiseRows(bmp, std::uint64_t(std::max(w, 0)), [&](std::uint8_t* r, gdi::RandomGenerator& g) {
    for (int x = 0; x < w; ++x, r += 3) {
      // One draw serves all three channels, so they shift by the same amount until one is clamped.
      const std::int64_t n = std::int64_t(g.Next(amount)) - half;
      for (int c = 0; c < 3; ++c) r[c] = gdi::ClampByte(int(std::clamp<std::int64_t>(r[c] + n, -1, 256)));
    }
  });
}

void Contrast(gdi::Bitmap& bmp, int amount) {
  ApplyLut(bmp, MakeLut([&](int c) -> std::int64_t {
             // Values move away from 127 in proportion to their distance from it: with amount 51,
             // 227 gains 100 * 51 / 255 = 20 and becomes 247, while 27 becomes 7.
             const std::int64_t d = std::int64_t(std::abs(127 - c)) * amount / 255;
             return c > 127 ? c + d : c - d;
           }));
}

void Brightness(gdi::Bitmap& bmp, int amount) {
  // Adds a share of the distance left to 255: with amount 51, 155 becomes 175. Amount 255 turns
  // everything white.
  ApplyLut(bmp, MakeLut([&](int c) -> std::int64_t { return c + std::int64_t(amount) * (255 - c) / 255; }));
}

void Darker(gdi::Bitmap& bmp, int amount) {
  // Takes off a share of the value itself: with amount 51, 100 becomes 80. Amount 255 gives black.
  ApplyLut(bmp, MakeLut([&](int c) -> std::int64_t { return c - std::int64_t(amount) * c / 255; }));
}

void Saturation(gdi::Bitmap& bmp, int amount) {
  Ensure24(bmp);
  if (bmp.Empty()) return;
  const int w = bmp.Width();
  ForRange(bmp.Height(), w, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) simd::SaturationRow(bmp.Row(y), std::size_t(w), amount);
  });
}

void ColorBand(gdi::Bitmap& bmp, Channel channel, bool keepOthers, int low, int high) {
  Ensure24(bmp);
  if (bmp.Empty()) return;
  const int k = int(channel);
  Lut band{};
  // Both limits are exclusive: low 10 and high 12 let only 11 through.
  for (int v = 0; v < 256; ++v) band[std::size_t(v)] = (low < v && v < high) ? 255 : 0;
  const int w = bmp.Width();
  ForRange(bmp.Height(), w, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) simd::BandRow(bmp.Row(y), std::size_t(w), k, keepOthers, band.data());
  });
}

void Solarize(const gdi::Bitmap& src, gdi::Bitmap& dst, int threshold) {
  Ensure24(dst);
  const Source24 s(src, &dst);
  // Only the area common to both bitmaps is processed; the rest of dst keeps its pixels.
  const int w = std::min(s->Width(), dst.Width()), h = std::min(s->Height(), dst.Height());
  if (w <= 0 || h <= 0) return;
  ForRange(h, w, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) simd::SolarizeRow(s->Row(y), dst.Row(y), std::size_t(w), threshold);
  });
}

void Posterize(const gdi::Bitmap& src, gdi::Bitmap& dst, int step) {
  Ensure24(dst);
  const Source24 s(src, &dst);
  // Keeps the division below away from zero; step 1 gives a table that changes nothing.
  if (step < 1) step = 1;
  Lut t{};
  // Each value goes to the nearest multiple of step: with step 100, 140 becomes 100 and 160
  // becomes 200, while 255 would reach 300 and is held at 255.
  for (int c = 0; c < 256; ++c)
    t[std::size_t(c)] = std::uint8_t(std::min<std::int64_t>(255, std::int64_t(step) * gdi::Round(c / (long double)step)));
  const int w = std::min(s->Width(), dst.Width()), h = std::min(s->Height(), dst.Height());
  if (w <= 0 || h <= 0) return;
  ForRange(h, w, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) simd::LutRow(s->Row(y), dst.Row(y), 3 * std::size_t(w), t.data());
  });
}

void Blend(const gdi::Bitmap& a, const gdi::Bitmap& b, gdi::Bitmap& out, long double weight) {
  // The result takes the size of a. Both sources are set up before out is converted or resized.
  const Source24 sa(a, &out), sb(b, &out);
  const int w = sa->Width(), h = sa->Height();
  if (w <= 0 || h <= 0) {
    out = gdi::Bitmap();
    return;
  }
  Ensure24(out);
  if (out.Width() != w || out.Height() != h) out.Resize(w, h, gdi::RGB(255, 255, 255));
  // Every pair of channel values at once.
  std::vector<std::uint8_t> mix(65536);
  // The row is the value from a and the column the value from b: with weight 0.25, 100 and 200
  // give 125. Weight 0 yields a, weight 1 yields b.
  for (int i = 0; i < 256; ++i)
    for (int j = 0; j < 256; ++j)
      mix[std::size_t(i) * 256 + std::size_t(j)] = gdi::ClampByte(gdi::Round((1 - weight) * i + weight * j));
  const int bw = std::min(w, sb->Width()), bh = std::min(h, sb->Height());
  ForRange(h, w, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const std::uint8_t* pa = sa->Row(y);
      std::uint8_t* d = out.Row(y);
      std::size_t i = 0;
      if (y < bh) {
        const std::uint8_t* pb = sb->Row(y);
        for (; i < 3 * std::size_t(bw); ++i) d[i] = mix[std::size_t(pa[i]) * 256 + pb[i]];
      }
      // Carries on where the mixing stopped, or from 0 in rows below b, so whatever b does not
      // cover is copied from a unmixed.
      for (; i < 3 * std::size_t(w); ++i) d[i] = pa[i];
    }
  });
}

namespace {
void ColorMask(gdi::Bitmap& bmp, gdi::Color color, bool keep) {
  Ensure24(bmp);
  const gdi::Color c = gdi::ColorToRGB(color);
  const std::uint8_t cb = std::uint8_t(gdi::GetBValue(c)), cg = std::uint8_t(gdi::GetGValue(c)),
                     cr = std::uint8_t(gdi::GetRValue(c));
  const int w = bmp.Width();
  if (!bmp.Empty()) {
    ForRange(bmp.Height(), w, [&](int y0, int y1) {
      for (int y = y0; y < y1; ++y) simd::MaskRow(bmp.Row(y), std::size_t(w), cb, cg, cr, keep);
    });
  }
  // Set for an empty bitmap too: black becomes the transparent colour whichever way the mask
  // works.
  bmp.transparent = true;
  bmp.transparentColor = gdi::RGB(0, 0, 0);
}
}  // namespace

void KeepColor(gdi::Bitmap& bmp, gdi::Color color) { ColorMask(bmp, color, true); }
void RemoveColor(gdi::Bitmap& bmp, gdi::Color color) { ColorMask(bmp, color, false); }

void SplitLight(gdi::Bitmap& bmp, int count) {
  Lut t{};
  // Starts from the identity and runs the ramp over the table instead of the picture, so the
  // pixels are visited once whatever the count. Two passes take 128 to 181 and then to 229.
  for (int c = 0; c < 256; ++c) t[std::size_t(c)] = std::uint8_t(c);
  const auto& ramp = SineRamp();
  // Entries 0 and 255 stay and the ramp only lifts, so 255 passes reach
  // the ramp's end; more change nothing.
  const int passes = std::clamp(count, 0, 256);
  for (int k = 0; k < passes; ++k)
    for (auto& v : t) v = ramp[v];
  // The table is still the identity, so converting the depth is all that is left to do.
  if (passes == 0) {
    Ensure24(bmp);
    return;
  }
  ApplyLut(bmp, t);
}

void Smooth(gdi::Bitmap& bmp, int) { Ensure24(bmp); }

}  // namespace effects
