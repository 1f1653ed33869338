#include "effects/colour_simd.h"

#include <algorithm>
#include <cstdlib>

#include "effects/image_colours.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define KOLVI_COLOUR_AVX2 1
#define AVX2 __attribute__((target("avx2")))
#endif

namespace effects::colour_simd {

Divider Divider::For(int d) {
  Divider v;
  v.sign = d < 0 ? -1 : 1;
  const std::uint32_t a = std::uint32_t(std::abs(d));
  v.limit = std::int32_t(std::min<std::uint64_t>(256ull * a - 1, 0x7FFFFFFF));
  int log = 0;
  while ((std::uint64_t(1) << log) < a) ++log;
  v.shift = 28 + log;
  // ceil(2^shift / a) < 2^29 + 1: exact for numerators below 2^28 (the
  // error of the rounded-up reciprocal stays under 1 / a).
  v.multiplier = std::uint32_t(((std::uint64_t(1) << v.shift) + a - 1) / a);
  return v;
}

std::uint8_t Divider::Apply(std::int32_t s) const {
  std::int64_t n = std::int64_t(sign) * s;
  if (n <= 0) return 0;
  if (n > limit) n = limit;
  return std::uint8_t((std::uint64_t(n) * multiplier) >> shift);
}

ConvolvePlan ConvolvePlan::For(const std::int16_t w[25], int divisor) {
  ConvolvePlan p;
  int absolute = 0;
  for (int i = 0; i < 25; ++i) {
    p.w[i] = w[i];
    absolute += std::abs(int(w[i]));
  }
  p.divider = Divider::For(divisor);
  const int a = std::abs(divisor);
  if (absolute > 128) return p;
  int log = 0;
  while ((1 << log) < a) ++log;
  p.identity16 = a == 1;
  if (!p.identity16) {
    // ceil(2^(15 + log) / a) < 2^16: exact for N < 2^15 (checked below).
    const std::uint32_t m = ((1u << (15 + log)) + std::uint32_t(a) - 1) / std::uint32_t(a);
    if (m > 0xFFFF) return p;
    p.multiplier16 = std::uint16_t(m);
    p.shift16 = log - 1;
  }
  const int limit = std::min(p.divider.limit, 32767);
  for (int n = 0; n <= limit; ++n)
    if (p.Apply16(n) != p.divider.Apply(n * p.divider.sign)) return p;
  p.narrow = true;
  return p;
}

std::uint8_t ConvolvePlan::Apply16(int n) const {
  if (identity16) return std::uint8_t(std::min(n, 255));
  return std::uint8_t(((std::uint32_t(n) * multiplier16) >> 16) >> shift16);
}

#if KOLVI_COLOUR_AVX2
namespace {

struct Tables {
  // spread[o]: byte i of output block o from grey lane (16 o + i) / 3.
  alignas(16) std::int8_t spread[3][16];
  constexpr Tables() : spread{} {
    for (int o = 0; o < 3; ++o)
      for (int i = 0; i < 16; ++i) spread[o][i] = std::int8_t((16 * o + i) / 3);
  }
};
constexpr Tables kTables;

AVX2 inline __m128i L(const void* p) { return _mm_load_si128(static_cast<const __m128i*>(p)); }
AVX2 inline __m128i U(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }


// The grey of 16-bit sums n = 30 r + 59 g + 11 b: (n + 50) div 100, and
// the lanes where n mod 100 is 50.  There the sum of the three double
// products may fall either side of the half, so those pixels are done by
// the formula itself.
AVX2 inline __m256i GreyOfSums(__m256i n, __m256i& ties) {
  const __m256i up = _mm256_add_epi16(n, _mm256_set1_epi16(50));
  // floor(x / 100) = (x * 41944) >> 22 for x < 43690.
  const __m256i q = _mm256_srli_epi16(_mm256_mulhi_epu16(up, _mm256_set1_epi16(short(41944))), 6);
  ties = _mm256_cmpeq_epi16(_mm256_mullo_epi16(q, _mm256_set1_epi16(100)), up);
  return q;
}

// n of eight pixels (24 bytes), as eight 32-bit lanes in pixel order: each
// pixel's bytes spread to (b, g, r, 0), then 11 b + 59 g and 30 r summed.
AVX2 inline __m256i Sums8(const std::uint8_t* s) {
  const __m256i v = _mm256_inserti128_si256(_mm256_castsi128_si256(U(s)), U(s + 12), 1);
  const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,  //
                                          0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m256i weights = _mm256_setr_epi8(11, 59, 30, 0, 11, 59, 30, 0, 11, 59, 30, 0, 11, 59, 30, 0,  //
                                           11, 59, 30, 0, 11, 59, 30, 0, 11, 59, 30, 0, 11, 59, 30, 0);
  const __m256i pairs = _mm256_maddubs_epi16(_mm256_shuffle_epi8(v, spread), weights);
  return _mm256_madd_epi16(pairs, _mm256_set1_epi16(1));
}

template <bool kTwo>
AVX2 void GrayAvx2(const std::uint8_t* s, std::uint8_t* d, std::size_t n, std::uint8_t* d2) {
  // After the packs the 32-bit groups of four pixels stand in the order
  // 0, 2, 4, 6, 1, 3, 5, 7; this puts them back.
  const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
  std::size_t x = 0;
  // The last load of a step reaches 4 bytes past its 32 pixels: two more
  // pixels of the row must follow.
  for (; x + 34 <= n; x += 32, s += 96, d += 96, d2 += kTwo ? 96 : 0) {
    __m256i ta, tb;
    const __m256i qa = GreyOfSums(_mm256_packs_epi32(Sums8(s), Sums8(s + 24)), ta);
    const __m256i qb = GreyOfSums(_mm256_packs_epi32(Sums8(s + 48), Sums8(s + 72)), tb);
    __m256i grey = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(qa, qb), order);
    std::uint32_t ties =
        std::uint32_t(_mm256_movemask_epi8(_mm256_permutevar8x32_epi32(_mm256_packs_epi16(ta, tb), order)));
    if (ties) {
      alignas(32) std::uint8_t lanes[32];
      _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), grey);
      while (ties) {
        const int i = __builtin_ctz(ties);
        ties &= ties - 1;
        lanes[i] = std::uint8_t(GrayOf(s[3 * i + 2], s[3 * i + 1], s[3 * i]));
      }
      grey = _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes));
    }
    const __m128i lo = _mm256_castsi256_si128(grey), hi = _mm256_extracti128_si256(grey, 1);
    for (int o = 0; o < 3; ++o) {
      const __m128i a = _mm_shuffle_epi8(lo, L(kTables.spread[o])), b = _mm_shuffle_epi8(hi, L(kTables.spread[o]));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16 * o), a);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 48 + 16 * o), b);
      if constexpr (kTwo) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d2 + 16 * o), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d2 + 48 + 16 * o), b);
      }
    }
  }
  for (; x < n; ++x, s += 3, d += 3) {
    const std::uint8_t g = std::uint8_t(GrayOf(s[2], s[1], s[0]));
    d[0] = d[1] = d[2] = g;
    if constexpr (kTwo) {
      d2[0] = d2[1] = d2[2] = g;
      d2 += 3;
    }
  }
}

// Five pixels (15 bytes) of a 16-byte load; byte 15 stays.
AVX2 std::size_t MoveAvx2(std::uint8_t* p, std::size_t n, int move) {
  // For each new byte (blue, green, red) the old one it takes.
  static constexpr int kFrom[4][3] = {{1, 2, 0}, {1, 0, 2}, {0, 2, 1}, {2, 1, 0}};
  alignas(16) std::int8_t m[16];
  for (int i = 0; i < 15; ++i) m[i] = std::int8_t(3 * (i / 3) + kFrom[move][i % 3]);
  m[15] = 15;
  const __m128i mask = L(m);
  std::size_t x = 0;
  // The load reaches one byte past the five pixels.
  for (; x + 6 <= n; x += 5, p += 15) {
    __m128i* q = reinterpret_cast<__m128i*>(p);
    _mm_storeu_si128(q, _mm_shuffle_epi8(_mm_loadu_si128(q), mask));
  }
  return x;
}

// 16 sums of 25 taps: lanes 0..3 and 8..11 in lo, 4..7 and 12..15 in hi.
AVX2 inline void Sums16(const std::uint8_t* const taps[26], std::size_t j, const __m256i pairs[13], __m256i& lo,
                        __m256i& hi) {
  lo = _mm256_setzero_si256();
  hi = _mm256_setzero_si256();
  for (int p = 0; p < 13; ++p) {
    const __m256i a = _mm256_cvtepu8_epi16(U(taps[2 * p] + j));
    const __m256i b = _mm256_cvtepu8_epi16(U(taps[2 * p + 1] + j));
    lo = _mm256_add_epi32(lo, _mm256_madd_epi16(_mm256_unpacklo_epi16(a, b), pairs[p]));
    hi = _mm256_add_epi32(hi, _mm256_madd_epi16(_mm256_unpackhi_epi16(a, b), pairs[p]));
  }
}

AVX2 inline __m256i Divide(__m256i s, const Divider& dv) {
  if (dv.sign < 0) s = _mm256_sub_epi32(_mm256_setzero_si256(), s);
  s = _mm256_max_epi32(s, _mm256_setzero_si256());
  s = _mm256_min_epi32(s, _mm256_set1_epi32(dv.limit));
  const __m256i m = _mm256_set1_epi32(int(dv.multiplier));
  const __m128i k = _mm_cvtsi32_si128(dv.shift);
  const __m256i even = _mm256_srl_epi64(_mm256_mul_epu32(s, m), k);
  const __m256i odd = _mm256_slli_epi64(_mm256_srl_epi64(_mm256_mul_epu32(_mm256_srli_epi64(s, 32), m), k), 32);
  return _mm256_blend_epi32(even, odd, 0xAA);
}

// 32 outputs with 16-bit sums: the taps two at a time on bytes (unsigned
// byte times signed weight, the pair summed), then the division in 16 bits.
AVX2 std::size_t ConvolveNarrow(const std::uint8_t* const taps[26], const std::int16_t weights[26], std::uint8_t* d,
                                std::size_t n, const ConvolvePlan& plan) {
  __m256i pairs[13];
  for (int p = 0; p < 13; ++p)
    pairs[p] = _mm256_set1_epi16(short(std::uint16_t(std::uint8_t(std::int8_t(weights[2 * p]))) |
                                       (std::uint16_t(std::uint8_t(std::int8_t(weights[2 * p + 1]))) << 8)));
  const __m256i limit = _mm256_set1_epi16(short(std::min(plan.divider.limit, 32767)));
  const __m256i m = _mm256_set1_epi16(short(plan.multiplier16));
  const __m128i k = _mm_cvtsi32_si128(plan.shift16);
  const __m256i zero = _mm256_setzero_si256();
  auto divide = [&](__m256i s) AVX2 {
    if (plan.divider.sign < 0) s = _mm256_sub_epi16(zero, s);
    s = _mm256_min_epi16(_mm256_max_epi16(s, zero), limit);
    if (plan.identity16) return s;
    return _mm256_srl_epi16(_mm256_mulhi_epu16(s, m), k);
  };
  std::size_t j = 0;
  for (; j + 32 <= n; j += 32) {
    __m256i lo = zero, hi = zero;
    for (int p = 0; p < 13; ++p) {
      const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(taps[2 * p] + j));
      const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(taps[2 * p + 1] + j));
      lo = _mm256_add_epi16(lo, _mm256_maddubs_epi16(_mm256_unpacklo_epi8(a, b), pairs[p]));
      hi = _mm256_add_epi16(hi, _mm256_maddubs_epi16(_mm256_unpackhi_epi8(a, b), pairs[p]));
    }
    // lo: bytes 0..7 and 16..23, hi: 8..15 and 24..31; the pack puts them
    // in order.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + j), _mm256_packus_epi16(divide(lo), divide(hi)));
  }
  return j;
}

AVX2 std::size_t ConvolveAvx2(const std::uint8_t* const rows[5], std::uint8_t* d, std::size_t n,
                              const ConvolvePlan& plan) {
  const Divider& dv = plan.divider;
  const std::uint8_t* taps[26];
  std::int16_t weights[26];
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      taps[5 * r + c] = rows[r] + 3 * (c - 2);
      weights[5 * r + c] = plan.w[5 * r + c];
    }
  taps[25] = taps[24];
  weights[25] = 0;
  if (plan.narrow) return ConvolveNarrow(taps, weights, d, n, plan);
  __m256i pairs[13];
  for (int p = 0; p < 13; ++p)
    pairs[p] = _mm256_set1_epi32(int(std::uint32_t(std::uint16_t(weights[2 * p])) |
                                     (std::uint32_t(std::uint16_t(weights[2 * p + 1])) << 16)));
  std::size_t j = 0;
  for (; j + 32 <= n; j += 32) {
    __m256i lo, hi;
    Sums16(taps, j, pairs, lo, hi);
    const __m256i a = _mm256_packs_epi32(Divide(lo, dv), Divide(hi, dv));  // bytes j .. j + 15, in order
    Sums16(taps, j + 16, pairs, lo, hi);
    const __m256i b = _mm256_packs_epi32(Divide(lo, dv), Divide(hi, dv));
    const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xD8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + j), bytes);
  }
  return j;
}

}  // namespace
#endif

void GrayRow(const std::uint8_t* s, std::uint8_t* d, std::size_t n, std::uint8_t* d2) {
#if KOLVI_COLOUR_AVX2
  if (d2) GrayAvx2<true>(s, d, n, d2);
  else GrayAvx2<false>(s, d, n, nullptr);
#else
  for (std::size_t x = 0; x < n; ++x, s += 3, d += 3) {
    d[0] = d[1] = d[2] = std::uint8_t(GrayOf(s[2], s[1], s[0]));
    if (d2) d2[3 * x] = d2[3 * x + 1] = d2[3 * x + 2] = d[0];
  }
#endif
}

std::size_t MoveChannelsRow(std::uint8_t* p, std::size_t n, int move) {
#if KOLVI_COLOUR_AVX2
  if (move < 0 || move > 3) return 0;
  return MoveAvx2(p, n, move);
#else
  (void)p, (void)n, (void)move;
  return 0;
#endif
}

std::size_t ConvolveRow(const std::uint8_t* const rows[5], std::uint8_t* d, std::size_t n, const ConvolvePlan& plan) {
#if KOLVI_COLOUR_AVX2
  return ConvolveAvx2(rows, d, n, plan);
#else
  (void)rows, (void)d, (void)n, (void)plan;
  return 0;
#endif
}

}  // namespace effects::colour_simd
