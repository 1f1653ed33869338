/*
 * Filters 24-bit pixels in two separate ways: numbered row kernels that work in place, and a 5 x 5
 * convolution that reads from a padded copy. For the first, ApplyFilterKernels builds one Kernels
 * object from the values, then hands it three neighbouring rows, one channel at a time, from the
 * top down. That order shapes the result, because a row sees the finished row above it and
 * whatever was written into it from there. Convolve5x5 has no such dependence: once its copy is
 * complete, bands of rows can be worked apart, with ConvolvePlain finishing the bytes the wide
 * code left.
 */
#include "effects/quick_filter.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "effects/arith.h"
#include "effects/bitmap_util.h"
#include "effects/colour_simd.h"
#include "effects/parallel.h"
#include "effects/simd.h"

namespace effects {

namespace {

// The position of a name is the kernel number that Run's cases, the table rows and the header's
// constants use, so the order must stay in step with them.
constexpr std::string_view kNames[kFilterKernels] = {
    "And",        "Or",          "Xor",       "ShiftLeft",   "ShiftRight", "FastSweep", "SlowSweep",
    "Reduce",     "AddRight",    "AvgRight",  "RunAvgRight", "RunAvgLeft", "EmbossRight", "EmbossLeft",
    "Trace",      "Drip",        "Add",       "Multiply",    "Moderate",   "Columns",   "Troop",
    "FadeUp",     "Glas",        "Mondriaan", "Grain",       "UserMatrix"};

// One channel of three rows: element i is byte 3 i of the row pointer.
struct Channel {
  std::uint8_t* p;
  std::uint8_t& operator[](int i) const { return p[3 * std::ptrdiff_t(i)]; }
};

using Byte = std::uint8_t;
// Keeps the low byte, so sums wrap instead of saturating: 300 becomes 44 and -1 becomes 255.
inline Byte B(int v) { return Byte(v & 255); }

// The kernels on one channel of the row C, with P above and N below; n is
// the index of the last pixel.  Tables are worked out once per pass.
struct Kernels {
  // Held by reference, so the values must outlive this object.
  const FilterValues& v;
  Byte t;  // T, the low byte of the value
  // The kernels that map each byte on its own, as tables: And, Or, Xor,
  // ShiftLeft, ShiftRight, Reduce, Add and Multiply.
  Byte table[kFilterKernels][256] = {};
  // Marks the rows of table that are filled; Run sends the other kernel numbers to its switch.
  bool tabled[kFilterKernels] = {};

  explicit Kernels(const FilterValues& values) : v(values), t(Byte(values.value & 255)) {
    // Multiply: Round((2 * FilterValue / 2555 + 0.9) * V) in extended
    // precision, kept modulo 256.
    const long double factor = (long double)(2 * (long double)values.value) / 2555.0L + 0.9L;
    const int fv = values.value;
    for (int i = 0; i < 256; ++i) {
      table[0][i] = Byte(i & t);
      table[1][i] = Byte(i | t);
      table[2][i] = Byte(i ^ t);
      table[3][i] = B(i << 1);
      table[4][i] = Byte(i >> 1);
      // Rounds down to a multiple of the full value, not of its low byte: with 16, byte 37 becomes
      // 16 * 2 = 32.
      table[7][i] = fv != 0 ? B(fv * (i / fv)) : Byte(i);  // Reduce (a value of 0 never comes from the bar)
      table[16][i] = B(i + t);
      // With a value of 16 the factor is about 0.9125, so byte 100 becomes 91.
      table[17][i] = B(gdi::Round(factor * (long double)i));
    }
    for (int k : {0, 1, 2, 3, 4, 7, 16, 17}) tabled[k] = true;
  }

  void Run(int k, Channel P, Channel V, Channel N, int n) const {
    // The range test comes first because k indexes tabled.
    if (k >= 0 && k < kFilterKernels && tabled[k]) {
      const Byte* m = table[k];
      for (int i = 0; i <= n; ++i) V[i] = m[V[i]];
      return;
    }
    switch (k) {
      // The added amount alternates between T and 255 - T: for T = 16 the pixels gain 16, 239, 16
      // and so on.
      case 5: {  // FastSweep
        int s = t;
        for (int i = 0; i <= n; ++i) {
          V[i] = B(V[i] + s);
          s = 255 - s;
        }
        break;
      }
      case 6: {  // SlowSweep
        int s = 1;
        for (int i = 0; i <= n; ++i) {
          V[i] = B(V[i] + s);
          // The test for 0 must come before the remainder, which would otherwise divide by zero.
          if (v.value != 0 && s % v.value == 0) s = 255 - s;
        }
        break;
      }
      case 8: {  // AddRight
        // The first byte is saved before the loop overwrites it, since the last pixel takes it as
        // its right neighbour: 10, 20, 30 becomes 30, 50, 40.
        const int f = V[0];
        for (int i = 0; i <= n - 1; ++i) V[i] = B(V[i] + V[i + 1]);
        V[n] = B(V[n] + f);
        break;
      }
      case 9: {  // AvgRight
        // The row closes into a ring as in AddRight: 10, 20, 30 becomes 15, 25, 20.
        const int f = V[0];
        for (int i = 0; i <= n - 1; ++i) V[i] = Byte((V[i] + V[i + 1]) >> 1);
        V[n] = Byte((f + V[n]) >> 1);
        break;
      }
      case 10: {  // RunAvgRight
        // Each result feeds the next average, so a bright pixel leaves a fading tail: 100, 0, 0
        // becomes 100, 50, 25.
        int r = V[0];
        for (int i = 0; i <= n; ++i) {
          V[i] = Byte((r + V[i]) >> 1);
          r = V[i];
        }
        break;
      }
      case 11: {  // RunAvgLeft
        int r = V[n];
        for (int i = n; i >= 0; --i) {
          V[i] = Byte((r + V[i]) >> 1);
          r = V[i];
        }
        break;
      }
      case 12:
      case 13: {  // EmbossRight, EmbossLeft
        // Changes between neighbours are marked with the two values in turn, starting afresh on
        // each row and channel. The right neighbour is still unmarked when compared, and pixels in
        // flat runs keep their value.
        bool on = true;
        const Byte first = k == 12 ? v.embossHigh : v.embossLow, second = k == 12 ? v.embossLow : v.embossHigh;
        for (int i = 0; i <= n - 2; ++i)
          if (V[i] != V[i + 1]) {
            V[i] = on ? first : second;
            on = !on;
          }
        break;
      }
      case 14:  // Trace
        for (int i = 0; i <= n - 2; ++i)
          if (V[i] != V[i + 1] || V[i] != N[i]) V[i] = v.traceValue;
        break;
      case 15: {  // Drip
        // The shared generator gives n / 2 + 1 draws per row and channel, so changing the order of
        // rows or channels would change the picture.
        gdi::RandomGenerator& rnd = gdi::TheRandom();
        for (int c = n / 2 + 1; c > 0; --c) {
          const int at = rnd.Next(n);
          N[at] = V[at];
        }
        break;
      }
      case 18:  // Moderate
        for (int i = 0; i <= n - 2; ++i)
          if (std::abs(V[i] - V[i + 1]) < 8 || std::abs(V[i] - N[i]) < 8) V[i] = B(V[i] + 1);
        break;
      // Once one pixel matches, the rest of the loop does too: V[i + 1] and N[i + 1] get the same
      // byte and so differ by 0 at the next step. From 100 the row runs on 105, 110, 115.
      case 19:  // Columns
        for (int i = 0; i <= n - 2; ++i) {
          const int b = V[i];
          if (std::abs(b - V[i + 1]) < 4 || std::abs(b - N[i]) < 4) {
            V[i + 1] = B(b + 5);
            N[i] = B(b + 5);
            N[i + 1] = B(b + 5);
          }
        }
        break;
      case 20:  // Troop
        for (int i = 0; i <= n - 2; ++i)
          if (V[i] == V[i + 1] || V[i] == N[i]) N[i + 1] = B(V[i] + 1);
        break;
      case 21:  // FadeUp
        for (int i = 0; i <= n - 2; ++i)
          if (V[i] != V[i + 1] && V[i] != N[i]) V[i] = N[i + 1];
        break;
      // The sum can wrap: three bytes of 200 give 200 + 50 + 50 = 300, stored as 44.
      case 22:  // Glas
        for (int i = 0; i <= n - 2; ++i) V[i] = B(V[i] + V[i + 1] / 4 + N[i + 1] / 4);
        break;
      // Starts at 1 because it reads the pixel to the left, which already holds its new value, as
      // does the row above.
      case 23:  // Mondriaan
        for (int i = 1; i <= n - 2; ++i) V[i] = B(V[i] + P[i] / 8 + V[i - 1] / 8 + V[i + 1] / 8 + N[i] / 8);
        break;
      case 24:  // Grain
        for (int i = 1; i <= n - 2; ++i) V[i] = Byte(V[i - 1] ^ V[i + 1]);
        break;
      case 25: {  // UserMatrix: the 3 x 3 kernel nothing sets
        if (v.kernelDivisor == 0) break;  // its divisor 0 would fail: the channel stays
        const std::array<int, 9>& w = v.kernelWeights;
        for (int i = 1; i <= n - 2; ++i) {
          // Summed in 64 bits, since int weights times bytes can overflow 32.
          const std::int64_t s = std::int64_t(w[0]) * P[i - 1] + std::int64_t(w[1]) * P[i] +
                                 std::int64_t(w[2]) * P[i + 1] + std::int64_t(w[3]) * V[i - 1] +
                                 std::int64_t(w[4]) * V[i] + std::int64_t(w[5]) * V[i + 1] +
                                 std::int64_t(w[6]) * N[i - 1] + std::int64_t(w[7]) * N[i] +
                                 std::int64_t(w[8]) * N[i + 1];
          V[i] = Byte((Div64(s, v.kernelDivisor) + v.kernelBias) & 255);
        }
        break;
      }
      default: break;
    }
  }
};

// The plain form of one convolved row (bytes [from, n)).
void ConvolvePlain(const std::uint8_t* const rows[5], std::uint8_t* d, std::size_t from, std::size_t n,
                   const std::int16_t w[25], int divisor) {
  // Stepping by 3 bytes stays in one channel. The taps reach from 6 bytes before j to 6 after, so
  // rows must point past the left padding; the signed cast keeps j = 0 valid.
  for (std::size_t j = from; j < n; ++j) {
    std::int32_t s = 0;
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) s += std::int32_t(w[5 * r + c]) * rows[r][std::ptrdiff_t(j) + 3 * (c - 2)];
    d[j] = gdi::ClampByte(s / divisor);
  }
}

}  // namespace

std::string_view FilterKernelName(int index) {
  return index >= 0 && index < kFilterKernels ? kNames[index] : std::string_view();
}

int FindFilterKernel(std::string_view name) {
  for (int i = 0; i < kFilterKernels; ++i) {
    const std::string_view k = kNames[i];
    // Equal lengths keep name[j] within bounds below.
    if (k.size() != name.size()) continue;
    bool same = true;
    for (std::size_t j = 0; j < k.size() && same; ++j)
      same = std::tolower(static_cast<unsigned char>(k[j])) == std::tolower(static_cast<unsigned char>(name[j]));
    if (same) return i;
  }
  return -1;
}

void ApplyFilterKernels(gdi::Bitmap& bmp, const std::array<int, 3>& kernels, const FilterValues& values) {
  Ensure24(bmp);
  const int w = bmp.Width(), h = bmp.Height();
  // The outer rows never serve as C, so fewer than three rows leave nothing to filter, though the
  // depth is already converted.
  if (w < 1 || h < 3) return;
  const Kernels run(values);
  const int n = w - 1;
  for (int y = 1; y <= h - 2; ++y) {
    std::uint8_t* p = bmp.Row(y - 1);
    std::uint8_t* c = bmp.Row(y);
    std::uint8_t* nx = bmp.Row(y + 1);
    for (int ch = 0; ch < 3; ++ch) run.Run(kernels[std::size_t(ch)], {p + ch}, {c + ch}, {nx + ch}, n);
  }
}

Matrix5 BoxMatrix() {
  Matrix5 m;
  m.fill(1);
  return m;
}

Matrix5 RingMatrix() {
  // The weights add up to 16, and a pixel's own value does not count towards its result.
  Matrix5 m{};
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) m[std::size_t(5 * r + c)] = (r == 0 || r == 4 || c == 0 || c == 4) ? 1 : 0;
  return m;
}

void Convolve5x5(gdi::Bitmap& bmp, const Matrix5& weights) {
  Ensure24(bmp);
  if (bmp.Empty()) return;
  const int w = bmp.Width(), h = bmp.Height();
  int sum = 0;
  for (std::int16_t v : weights) sum += v;
  // Weights that cancel out, as in an edge detector, are left unscaled rather than divided by
  // zero.
  const int divisor = sum == 0 ? 1 : sum;
  // The source: each row with its first and last pixel repeated twice
  // beyond its ends, so every tap of a row exists.
  const std::size_t bytes = 3 * std::size_t(w);
  const std::size_t stride = bytes + 12 + 20;  // 20 more: room for the wide loads' ends
  // Not cleared first: every byte a tap reads is written below.
  struct Buffer {
    // Kept because Free needs the size as well as the pointer.
    std::size_t bytes;
    std::uint8_t* p;
    explicit Buffer(std::size_t n) : bytes(n), p(static_cast<std::uint8_t*>(gdi::PixelBuffer::Allocate(n))) {}
    ~Buffer() { gdi::PixelBuffer::Free(p, bytes); }
    std::uint8_t* data() const { return p; }
  } src(stride * std::size_t(h));
  ForRange(h, w, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      std::uint8_t* s = src.data() + stride * std::size_t(y);
      const std::uint8_t* row = bmp.Row(y);
      // Pixel 0 lands at byte 6, leaving room for two repeated pixels on its left.
      std::memcpy(s + 6, row, bytes);
      for (int k = 0; k < 2; ++k) {
        std::memcpy(s + 3 * k, row, 3);
        std::memcpy(s + 6 + bytes + 3 * k, row + bytes - 3, 3);
      }
      // Clears the 20 spare bytes, which only wide loads can touch.
      std::memset(s + 12 + bytes, 0, stride - 12 - bytes);
    }
  });
  const bool wide = simd::HaveAvx2();
  const colour_simd::ConvolvePlan plan = wide ? colour_simd::ConvolvePlan::For(weights.data(), divisor)
                                              : colour_simd::ConvolvePlan{};
  const std::int16_t* wt = weights.data();
  // Must follow the complete copy, because this pass overwrites the bitmap's rows.
  ForRange(h, std::int64_t(w) * 25, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const std::uint8_t* rows[5];
      // Clamping repeats the outer rows: for y = 0 in a tall picture the five are 0, 0, 0, 1, 2.
      for (int r = 0; r < 5; ++r) rows[r] = src.data() + stride * std::size_t(ClampInt(y + r - 2, 0, h - 1)) + 6;
      std::uint8_t* d = bmp.Row(y);
      // The count of bytes already done is where the plain loop takes over; without AVX2 it is 0
      // and the plain loop does the whole row.
      const std::size_t done = wide ? colour_simd::ConvolveRow(rows, d, bytes, plan) : 0;
      ConvolvePlain(rows, d, done, bytes, wt, divisor);
    }
  });
}

}  // namespace effects
