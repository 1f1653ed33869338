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

#if KOLVI_COLOUR_AVX2
namespace {

struct Tables {
  // split[c][o]: pixel i's channel c (i = 0..15) from block o of the 48
  // bytes, -128 where block o does not hold it; spread[o]: byte i of output
  // block o from gray lane (16 o + i) / 3.
  alignas(16) std::int8_t split[3][3][16];
  alignas(16) std::int8_t spread[3][16];
  constexpr Tables() : split{}, spread{} {
    for (int c = 0; c < 3; ++c)
      for (int o = 0; o < 3; ++o)
        for (int i = 0; i < 16; ++i) {
          const int j = 3 * i + c;
          split[c][o][i] = j / 16 == o ? std::int8_t(j % 16) : std::int8_t(-128);
        }
    for (int o = 0; o < 3; ++o)
      for (int i = 0; i < 16; ++i) spread[o][i] = std::int8_t((16 * o + i) / 3);
  }
};
constexpr Tables kTables;

AVX2 inline __m128i L(const void* p) { return _mm_load_si128(static_cast<const __m128i*>(p)); }
AVX2 inline __m128i U(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

AVX2 inline __m128i Plane(const __m128i v[3], int c) {
  return _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(v[0], L(kTables.split[c][0])),
                                   _mm_shuffle_epi8(v[1], L(kTables.split[c][1]))),
                      _mm_shuffle_epi8(v[2], L(kTables.split[c][2])));
}

// 30 r + 59 g + 11 b of eight pixels, the rounded grey (n + 50) div 100, and
// the lanes where n mod 100 is 50: there the sum of the three double
// products may fall either side of the half, so those lanes are done by
// the formula itself.
AVX2 inline __m128i Grey8(__m128i b, __m128i g, __m128i r, __m128i& ties) {
  const __m128i n = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(r, _mm_set1_epi16(30)),
                                                _mm_mullo_epi16(g, _mm_set1_epi16(59))),
                                  _mm_mullo_epi16(b, _mm_set1_epi16(11)));
  const __m128i up = _mm_add_epi16(n, _mm_set1_epi16(50));
  // floor(x / 100) = (x * 41944) >> 22 for x < 43690.
  const __m128i q = _mm_srli_epi16(_mm_mulhi_epu16(up, _mm_set1_epi16(short(41944))), 6);
  ties = _mm_cmpeq_epi16(_mm_mullo_epi16(q, _mm_set1_epi16(100)), up);
  return q;
}

AVX2 void GrayAvx2(const std::uint8_t* s, std::uint8_t* d, std::size_t n) {
  const __m128i z = _mm_setzero_si128();
  std::size_t x = 0;
  for (; x + 16 <= n; x += 16, s += 48, d += 48) {
    const __m128i v[3] = {U(s), U(s + 16), U(s + 32)};
    const __m128i pb = Plane(v, 0), pg = Plane(v, 1), pr = Plane(v, 2);
    __m128i tl, th;
    const __m128i ql = Grey8(_mm_unpacklo_epi8(pb, z), _mm_unpacklo_epi8(pg, z), _mm_unpacklo_epi8(pr, z), tl);
    const __m128i qh = Grey8(_mm_unpackhi_epi8(pb, z), _mm_unpackhi_epi8(pg, z), _mm_unpackhi_epi8(pr, z), th);
    __m128i grey = _mm_packus_epi16(ql, qh);
    const int ties = _mm_movemask_epi8(_mm_packs_epi16(tl, th));
    if (ties) {
      alignas(16) std::uint8_t lanes[16];
      _mm_store_si128(reinterpret_cast<__m128i*>(lanes), grey);
      for (int i = 0; i < 16; ++i)
        if (ties & (1 << i)) lanes[i] = std::uint8_t(GrayOf(s[3 * i + 2], s[3 * i + 1], s[3 * i]));
      grey = L(lanes);
    }
    for (int o = 0; o < 3; ++o)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16 * o), _mm_shuffle_epi8(grey, L(kTables.spread[o])));
  }
  for (; x < n; ++x, s += 3, d += 3) d[0] = d[1] = d[2] = std::uint8_t(GrayOf(s[2], s[1], s[0]));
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

AVX2 std::size_t ConvolveAvx2(const std::uint8_t* const rows[5], std::uint8_t* d, std::size_t n,
                              const std::int16_t w[25], const Divider& dv) {
  const std::uint8_t* taps[26];
  std::int16_t weights[26];
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      taps[5 * r + c] = rows[r] + 3 * (c - 2);
      weights[5 * r + c] = w[5 * r + c];
    }
  taps[25] = taps[24];
  weights[25] = 0;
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

void GrayRow(const std::uint8_t* s, std::uint8_t* d, std::size_t n) {
#if KOLVI_COLOUR_AVX2
  GrayAvx2(s, d, n);
#else
  for (std::size_t x = 0; x < n; ++x, s += 3, d += 3) d[0] = d[1] = d[2] = std::uint8_t(GrayOf(s[2], s[1], s[0]));
#endif
}

std::size_t ConvolveRow(const std::uint8_t* const rows[5], std::uint8_t* d, std::size_t n, const std::int16_t w[25],
                        const Divider& divider) {
#if KOLVI_COLOUR_AVX2
  return ConvolveAvx2(rows, d, n, w, divider);
#else
  (void)rows, (void)d, (void)n, (void)w, (void)divider;
  return 0;
#endif
}

}  // namespace effects::colour_simd
