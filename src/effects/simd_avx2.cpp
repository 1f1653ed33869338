#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

#include "effects/rotate_kernel.h"
#include "effects/simd.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define KOLVI_FX_AVX2 1
#define AVX2 __attribute__((target("avx2")))
#define AVX2FMA __attribute__((target("avx2,fma")))
#endif

namespace effects::simd {

namespace {
std::atomic<bool> gEnabled{true};

bool CpuHasAvx2() {
#if KOLVI_FX_AVX2
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
#else
  return false;
#endif
}

// The plain forms, for the ends of rows and processors without AVX2.
void LutPlain(const std::uint8_t* s, std::uint8_t* d, std::size_t n, const std::uint8_t* lut) {
  for (std::size_t i = 0; i < n; ++i) d[i] = lut[s[i]];
}
void SaturationPlain(std::uint8_t* p, std::size_t n, int amount) {
  for (std::size_t x = 0; x < n; ++x, p += 3) {
    const int g = (p[0] + p[1] + p[2]) / 3;
    for (int c = 0; c < 3; ++c)
      p[c] = gdi::ClampByte(int(std::clamp<std::int64_t>(g + std::int64_t(amount) * (p[c] - g) / 255, -1, 256)));
  }
}
void SolarizePlain(const std::uint8_t* s, std::uint8_t* d, std::size_t n, int threshold) {
  for (std::size_t x = 0; x < n; ++x, s += 3, d += 3) {
    const std::uint8_t m = threshold < (s[0] + s[1] + s[2]) / 3 ? 0xFF : 0;
    d[0] = std::uint8_t(s[0] ^ m);
    d[1] = std::uint8_t(s[1] ^ m);
    d[2] = std::uint8_t(s[2] ^ m);
  }
}
void BandPlain(std::uint8_t* p, std::size_t n, int k, bool keep, const std::uint8_t* lut) {
  for (std::size_t x = 0; x < n; ++x, p += 3) {
    const std::uint8_t v = lut[p[k]];
    if (!keep) p[0] = p[1] = p[2] = 0;
    p[k] = v;
  }
}
void MaskPlain(std::uint8_t* p, std::size_t n, std::uint8_t b, std::uint8_t g, std::uint8_t r, bool keep) {
  for (std::size_t x = 0; x < n; ++x, p += 3) {
    const bool same = p[0] == b && p[1] == g && p[2] == r;
    if (same != keep) p[0] = p[1] = p[2] = 0;
  }
}

// Tiles of 16 x 16 pixels, three bytes at a time.
void TurnPlain(const std::uint8_t* sb, std::size_t ss, std::uint8_t* db, std::size_t ds, int h, int x0, int x1, int y0,
               int y1) {
  constexpr int kTile = 16;
  for (int yt = y0; yt < y1; yt += kTile)
    for (int xt = x0; xt < x1; xt += kTile) {
      const int yEnd = std::min(y1, yt + kTile), xEnd = std::min(x1, xt + kTile);
      for (int x = xt; x < xEnd; ++x) {
        std::uint8_t* d = db + ds * std::size_t(x) + 3 * std::size_t(h - yEnd);
        const std::uint8_t* p = sb + ss * std::size_t(yEnd - 1) + 3 * std::size_t(x);
        for (int y = yEnd - 1; y >= yt; --y, d += 3, p -= ss) {
          d[0] = p[0];
          d[1] = p[1];
          d[2] = p[2];
        }
      }
    }
}

#if KOLVI_FX_AVX2

constexpr std::int8_t X = -128;  // a shuffle index that gives 0

// Shuffles between 48 bytes of 16 pixels (three registers) and three
// 16-byte planes of blue, green and red.
struct Shuffles {
  alignas(16) std::int8_t split[3][3][16];  // [plane][register][byte]
  alignas(16) std::int8_t join[3][3][16];   // [register][plane][byte]
  alignas(16) std::int8_t spread[3][16];    // [register]: pixel byte of a plane of pixel masks
  constexpr Shuffles() : split{}, join{}, spread{} {
    for (int c = 0; c < 3; ++c)
      for (int v = 0; v < 3; ++v)
        for (int i = 0; i < 16; ++i) {
          const int j = 3 * i + c;
          split[c][v][i] = j / 16 == v ? std::int8_t(j % 16) : X;
        }
    for (int o = 0; o < 3; ++o)
      for (int i = 0; i < 16; ++i) {
        const int j = 16 * o + i;
        for (int c = 0; c < 3; ++c) join[o][c][i] = j % 3 == c ? std::int8_t(j / 3) : X;
        spread[o][i] = std::int8_t(j / 3);
      }
  }
};
constexpr Shuffles kShuffles;

AVX2 inline __m128i L16(const void* p) { return _mm_load_si128(static_cast<const __m128i*>(p)); }
AVX2 inline __m128i U16(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
AVX2 inline void S16(std::uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

AVX2 inline __m128i Plane(const __m128i v[3], int c) {
  return _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(v[0], L16(kShuffles.split[c][0])),
                                   _mm_shuffle_epi8(v[1], L16(kShuffles.split[c][1]))),
                      _mm_shuffle_epi8(v[2], L16(kShuffles.split[c][2])));
}
AVX2 inline void Join(const __m128i pl[3], __m128i out[3]) {
  for (int o = 0; o < 3; ++o)
    out[o] = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(pl[0], L16(kShuffles.join[o][0])),
                                       _mm_shuffle_epi8(pl[1], L16(kShuffles.join[o][1]))),
                          _mm_shuffle_epi8(pl[2], L16(kShuffles.join[o][2])));
}
AVX2 inline void Load48(const std::uint8_t* p, __m128i v[3]) {
  v[0] = U16(p);
  v[1] = U16(p + 16);
  v[2] = U16(p + 32);
}
AVX2 inline void Store48(std::uint8_t* p, const __m128i v[3]) {
  S16(p, v[0]);
  S16(p + 16, v[1]);
  S16(p + 32, v[2]);
}
// b + g + r of 16 pixels, as two halves of eight 16-bit sums.
AVX2 inline void Sums(const __m128i pl[3], __m128i& lo, __m128i& hi) {
  const __m128i z = _mm_setzero_si128();
  lo = _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi8(pl[0], z), _mm_unpacklo_epi8(pl[1], z)), _mm_unpacklo_epi8(pl[2], z));
  hi = _mm_add_epi16(_mm_add_epi16(_mm_unpackhi_epi8(pl[0], z), _mm_unpackhi_epi8(pl[1], z)), _mm_unpackhi_epi8(pl[2], z));
}

// The 256-entry table as sixteen 16-byte slices, each slice XORed with the
// one before (slices 0 and 8 as they are): a byte x picks its entry by
// XORing the slices its index passes through (see LutRow).
struct LutSlices {
  __m256i d[16];
};
AVX2 LutSlices MakeSlices(const std::uint8_t* lut) {
  LutSlices s;
  for (int j = 0; j < 16; ++j) {
    alignas(16) std::uint8_t t[16];
    for (int i = 0; i < 16; ++i) t[i] = std::uint8_t(lut[16 * j + i] ^ ((j % 8) ? lut[16 * (j - 1) + i] : 0));
    s.d[j] = _mm256_broadcastsi128_si256(L16(t));
  }
  return s;
}
// For each byte: the low half (x < 128) walks x, x - 16, x - 32, ... with
// signed saturation, so a byte stays non-negative exactly for the slices up
// to its own and a shuffle of a negative index gives 0; the high half does
// the same with x ^ 0x80.
AVX2 inline __m256i Lut32(__m256i x, const LutSlices& s) {
  const __m256i step = _mm256_set1_epi8(16);
  __m256i lo = x, hi = _mm256_xor_si256(x, _mm256_set1_epi8(char(0x80)));
  __m256i r = _mm256_setzero_si256();
  for (int j = 0; j < 8; ++j) {
    r = _mm256_xor_si256(r, _mm256_shuffle_epi8(s.d[j], lo));
    r = _mm256_xor_si256(r, _mm256_shuffle_epi8(s.d[j + 8], hi));
    lo = _mm256_subs_epi8(lo, step);
    hi = _mm256_subs_epi8(hi, step);
  }
  return r;
}

AVX2 void LutAvx2(const std::uint8_t* s, std::uint8_t* d, std::size_t n, const std::uint8_t* lut) {
  const LutSlices sl = MakeSlices(lut);
  std::size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), Lut32(x, sl));
  }
  LutPlain(s + i, d + i, n - i, lut);
}

AVX2 void SaturationAvx2(std::uint8_t* p, std::size_t n, int amount) {
  const __m128i z = _mm_setzero_si128();
  const __m128i absA = _mm_set1_epi16(std::int16_t(std::abs(amount)));
  const __m128i signA = _mm_set1_epi16(std::int16_t(amount < 0 ? -1 : 1));
  const __m128i third = _mm_set1_epi16(std::int16_t(43691)), div255 = _mm_set1_epi16(std::int16_t(0x8081));
  std::size_t x = 0;
  for (; x + 16 <= n; x += 16, p += 48) {
    __m128i v[3], pl[3], out[3];
    Load48(p, v);
    for (int c = 0; c < 3; ++c) pl[c] = Plane(v, c);
    __m128i sl, sh;
    Sums(pl, sl, sh);
    // floor(s / 3) = (s * 43691) >> 17 for s <= 765.
    const __m128i gl = _mm_srli_epi16(_mm_mulhi_epu16(sl, third), 1);
    const __m128i gh = _mm_srli_epi16(_mm_mulhi_epu16(sh, third), 1);
    for (int c = 0; c < 3; ++c) {
      __m128i half[2];
      for (int hI = 0; hI < 2; ++hI) {
        const __m128i cv = hI ? _mm_unpackhi_epi8(pl[c], z) : _mm_unpacklo_epi8(pl[c], z);
        const __m128i g = hI ? gh : gl;
        const __m128i dv = _mm_sub_epi16(cv, g);
        // |amount| * |c - g| <= 65025; floor(m / 255) = (m * 0x8081) >> 23.
        const __m128i mag = _mm_mullo_epi16(_mm_abs_epi16(dv), absA);
        __m128i q = _mm_srli_epi16(_mm_mulhi_epu16(mag, div255), 7);
        q = _mm_sign_epi16(_mm_sign_epi16(q, dv), signA);
        half[hI] = _mm_add_epi16(g, q);
      }
      pl[c] = _mm_packus_epi16(half[0], half[1]);
    }
    Join(pl, out);
    Store48(p, out);
  }
  SaturationPlain(p, n - x, amount);
}

AVX2 void SolarizeAvx2(const std::uint8_t* s, std::uint8_t* d, std::size_t n, int threshold) {
  // threshold < s div 3  <=>  s > 3 threshold + 2.
  const int t = int(std::clamp<long long>(3LL * threshold + 2, -1, 766));
  const __m128i tv = _mm_set1_epi16(std::int16_t(t));
  std::size_t x = 0;
  for (; x + 16 <= n; x += 16, s += 48, d += 48) {
    __m128i v[3], pl[3], out[3];
    Load48(s, v);
    for (int c = 0; c < 3; ++c) pl[c] = Plane(v, c);
    __m128i sl, sh;
    Sums(pl, sl, sh);
    const __m128i m = _mm_packs_epi16(_mm_cmpgt_epi16(sl, tv), _mm_cmpgt_epi16(sh, tv));
    for (int o = 0; o < 3; ++o) out[o] = _mm_xor_si128(v[o], _mm_shuffle_epi8(m, L16(kShuffles.spread[o])));
    Store48(d, out);
  }
  SolarizePlain(s, d, n - x, threshold);
}

AVX2 void BandAvx2(std::uint8_t* p, std::size_t n, int k, bool keep, const std::uint8_t* lut) {
  const LutSlices sl = MakeSlices(lut);
  // 32 pixels (96 bytes, three registers) at a time; the channel's bytes
  // repeat every three.
  alignas(32) std::uint8_t mask[96];
  for (int i = 0; i < 96; ++i) mask[i] = i % 3 == k ? 0xFF : 0;
  __m256i km[3];
  for (int o = 0; o < 3; ++o) km[o] = _mm256_load_si256(reinterpret_cast<const __m256i*>(mask + 32 * o));
  std::size_t x = 0;
  for (; x + 32 <= n; x += 32, p += 96)
    for (int o = 0; o < 3; ++o) {
      __m256i* q = reinterpret_cast<__m256i*>(p + 32 * o);
      const __m256i v = _mm256_loadu_si256(q);
      const __m256i banded = _mm256_and_si256(Lut32(v, sl), km[o]);
      _mm256_storeu_si256(q, keep ? _mm256_or_si256(banded, _mm256_andnot_si256(km[o], v)) : banded);
    }
  BandPlain(p, n - x, k, keep, lut);
}

AVX2 void MaskAvx2(std::uint8_t* p, std::size_t n, std::uint8_t b, std::uint8_t g, std::uint8_t r, bool keep) {
  alignas(16) std::uint8_t pat[48];
  for (int i = 0; i < 48; ++i) pat[i] = i % 3 == 0 ? b : (i % 3 == 1 ? g : r);
  const __m128i c0 = L16(pat), c1 = L16(pat + 16), c2 = L16(pat + 32);
  std::size_t x = 0;
  for (; x + 16 <= n; x += 16, p += 48) {
    __m128i v[3];
    Load48(p, v);
    const __m128i eq[3] = {_mm_cmpeq_epi8(v[0], c0), _mm_cmpeq_epi8(v[1], c1), _mm_cmpeq_epi8(v[2], c2)};
    __m128i same = _mm_and_si128(_mm_and_si128(Plane(eq, 0), Plane(eq, 1)), Plane(eq, 2));
    if (keep) same = _mm_xor_si128(same, _mm_set1_epi8(-1));  // black where not the colour
    for (int o = 0; o < 3; ++o) v[o] = _mm_andnot_si128(_mm_shuffle_epi8(same, L16(kShuffles.spread[o])), v[o]);
    Store48(p, v);
  }
  MaskPlain(p, n - x, b, g, r, keep);
}

// The 4 x 4 turn: destination row j (source column x + j) is
// [P(x + j, y + 3), P(x + j, y + 2), P(x + j, y + 1), P(x + j, y)], its
// three bytes each from source row y + 3 - q at place q.
struct TurnMasks {
  alignas(16) std::int8_t m[4][4][16];  // [destination row j][source row i]
  constexpr TurnMasks() : m{} {
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 16; ++k) {
          const int q = 3 - i;  // the place of source row i in the destination row
          m[j][i][k] = (k >= 3 * q && k < 3 * q + 3) ? std::int8_t(3 * j + k - 3 * q) : X;
        }
  }
};
constexpr TurnMasks kTurn;

// Eight source columns x .. x + 7 of the four rows from y: the sixteen
// bytes from pixel x and from pixel x + 4 of each row, one in each half, so
// that the 4 x 4 shuffles turn both halves at once into destination rows
// x + j and x + 4 + j.  wide: the four bytes after each destination piece
// may be written (they are the next piece's, written later).
AVX2 inline void Turn8x4(const __m256i m[4][4], const std::uint8_t* sb, std::size_t ss, std::uint8_t* db,
                         std::size_t ds, int h, int x, int y, bool wide) {
  const std::uint8_t* p = sb + ss * std::size_t(y) + 3 * std::size_t(x);
  __m256i r[4];
  for (int i = 0; i < 4; ++i, p += ss)
    r[i] = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(p + 12), reinterpret_cast<const __m128i*>(p));
  std::uint8_t* d = db + ds * std::size_t(x) + 3 * std::size_t(h - 4 - y);
#pragma GCC unroll 4
  for (int j = 0; j < 4; ++j, d += ds) {
    const __m256i row =
        _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(r[0], m[j][0]), _mm256_shuffle_epi8(r[1], m[j][1])),
                        _mm256_or_si256(_mm256_shuffle_epi8(r[2], m[j][2]), _mm256_shuffle_epi8(r[3], m[j][3])));
    const __m128i lo = _mm256_castsi256_si128(row), hi = _mm256_extracti128_si256(row, 1);
    std::uint8_t* d4 = d + 4 * ds;
    if (wide) {
      S16(d, lo);
      S16(d4, hi);
    } else {
      _mm_storel_epi64(reinterpret_cast<__m128i*>(d), lo);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(d4), hi);
      const int a = _mm_extract_epi32(lo, 2), b = _mm_extract_epi32(hi, 2);
      std::memcpy(d + 8, &a, 4);
      std::memcpy(d4 + 8, &b, 4);
    }
  }
}

AVX2 void TurnAvx2(const std::uint8_t* sb, std::size_t ss, std::uint8_t* db, std::size_t ds, int w, int h, int x0,
                   int x1, int y0, int y1) {
  __m256i m[4][4];
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) m[j][i] = _mm256_broadcastsi128_si256(L16(kTurn.m[j][i]));
  // Groups of 8 x 4 read sixteen bytes from pixel x + 4 of each row: they
  // stay inside the row while x + 10 <= w.  The rows are worked from the
  // bottom up, eight at a time, so the destination rows are written
  // forwards, 24 bytes each; every other step asks the cache for the line
  // after the one being written.  The rows above the last whole group of
  // eight and the columns past the last group of eight go the plain way.
  const int xFast = x0 + std::max(0, std::min(x1, w - 2) - x0) / 8 * 8;
  const int yFast = y1 - (y1 - y0) / 8 * 8;
  for (int y = y1 - 8, step = 0; y >= yFast; y -= 8, ++step) {
    // The bytes after the pieces of the rows from y belong to row y - 1;
    // those after the rows from y + 4 to row y + 3.
    const bool wide = y > y0;
    // The line ahead stays inside the destination row while y >= 14.
    const bool fetch = step % 2 == 0 && y >= 14;
    for (int x = x0; x < xFast; x += 8) {
      if (fetch) {
        const std::uint8_t* ahead = db + ds * std::size_t(x) + 3 * std::size_t(h - 8 - y) + 64;
        for (int j = 0; j < 8; ++j) _mm_prefetch(reinterpret_cast<const char*>(ahead + ds * j), _MM_HINT_T0);
      }
      Turn8x4(m, sb, ss, db, ds, h, x, y + 4, true);
      Turn8x4(m, sb, ss, db, ds, h, x, y, wide);
    }
  }
  if (yFast > y0) TurnPlain(sb, ss, db, ds, h, x0, xFast, y0, yFast);
  if (xFast < x1) TurnPlain(sb, ss, db, ds, h, xFast, x1, y0, y1);
}

// Rotate's wide kernel works a stretch of a row in chunks of up to 64
// pixels: first the source points of the whole chunk (in double, exactly as
// RotateSource), then the samples and their blend (in single precision,
// the samples read eight pixels at a time), so that the reads of one group
// of eight need not wait for the arithmetic of the one before.
constexpr int kRotChunk = 64;
struct RotateChunk {
  alignas(32) int off[kRotChunk];  // of the top left sample in the source's bytes
  alignas(32) float fu[kRotChunk], fv[kRotChunk];
};

// The source points u and v of pixels x .. x + 7 as two halves of four.
struct RotatePoints {
  __m256d u[2], v[2];
};
AVX2 inline RotatePoints RotatePoints8(const RotateParams& p, double st, double kt, int x, bool shifted = true) {
  const __m256d vk = _mm256_set1_pd(p.k), vs = _mm256_set1_pd(p.s), vcx = _mm256_set1_pd(p.cx),
                vcy = _mm256_set1_pd(p.cy), vox = _mm256_set1_pd(double(p.ox)), voy = _mm256_set1_pd(double(p.oy)),
                vst = _mm256_set1_pd(st), vkt = _mm256_set1_pd(kt), one = _mm256_set1_pd(1), half = _mm256_set1_pd(0.5);
  // m = 2 (x - cx) + 1 is a whole number, so m + 2 i is exact.
  const __m256d m0 = _mm256_add_pd(_mm256_set1_pd(2 * (double(x) - p.cx) + 1), _mm256_setr_pd(0, 2, 4, 6));
  const __m256d m[2] = {m0, _mm256_add_pd(m0, _mm256_set1_pd(8))};
  RotatePoints r;
#pragma GCC unroll 2
  for (int i = 0; i < 2; ++i) {
    r.u[i] = _mm256_add_pd(vcx, _mm256_mul_pd(_mm256_sub_pd(_mm256_sub_pd(_mm256_mul_pd(vk, m[i]), vst), one), half));
    r.v[i] = _mm256_add_pd(vcy, _mm256_mul_pd(_mm256_sub_pd(_mm256_add_pd(_mm256_mul_pd(vs, m[i]), vkt), one), half));
    // Taking away 0 changes no value.
    if (shifted) {
      r.u[i] = _mm256_sub_pd(r.u[i], vox);
      r.v[i] = _mm256_sub_pd(r.v[i], voy);
    }
  }
  return r;
}

// The first pass over pixels [x, x + n) of a chunk, n a multiple of 8.
// Compiled without fused multiply-add, so that every operation rounds as
// in the plain loop.
AVX2 __attribute__((noinline)) void RotatePointsChunk(const RotateParams& p, double st, double kt, int x, int n,
                                                        RotateChunk& c) {
  const __m256d vss = _mm256_set1_pd(double(p.srcStride)), three = _mm256_set1_pd(3);
  const bool shifted = p.ox != 0 || p.oy != 0;
  for (int j = 0; j < n; j += 8) {
    const RotatePoints pt = RotatePoints8(p, st, kt, x + j, shifted);
    // The rounded points as doubles: the fractions exactly, and the
    // offsets (whole numbers below 2^31) exactly too.
    __m128i o[2];
    __m128 fu[2], fv[2];
#pragma GCC unroll 2
    for (int i = 0; i < 2; ++i) {
      const __m256d ur = _mm256_round_pd(pt.u[i], _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
      const __m256d vr = _mm256_round_pd(pt.v[i], _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
      fu[i] = _mm256_cvtpd_ps(_mm256_sub_pd(pt.u[i], ur));
      fv[i] = _mm256_cvtpd_ps(_mm256_sub_pd(pt.v[i], vr));
      o[i] = _mm256_cvtpd_epi32(_mm256_add_pd(_mm256_mul_pd(vr, vss), _mm256_mul_pd(ur, three)));
    }
    const __m256i off = _mm256_set_m128i(o[1], o[0]);
    _mm256_store_si256(reinterpret_cast<__m256i*>(c.off + j), off);
    _mm256_store_ps(c.fu + j, _mm256_set_m128(fu[1], fu[0]));
    _mm256_store_ps(c.fv + j, _mm256_set_m128(fv[1], fv[0]));
  }
}

// Eight pixels from x again in double, the plain loop's arithmetic, for a
// group where the single-precision result of a channel lies too near a
// half.  g: the four samples' words (blue, green, red and a byte more) of
// pixels 0-7; res: the rounded results of blue, green and red.
AVX2 __attribute__((noinline)) void RotateExact8(const RotateParams& p, double st, double kt, int x, const __m256i g[4],
                                                   __m256i res[3]) {
  const RotatePoints pt = RotatePoints8(p, st, kt, x);
  __m256d fu[2], fv[2];
  for (int i = 0; i < 2; ++i) {
    fu[i] = _mm256_sub_pd(pt.u[i], _mm256_round_pd(pt.u[i], _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC));
    fv[i] = _mm256_sub_pd(pt.v[i], _mm256_round_pd(pt.v[i], _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC));
  }
  for (int c = 0; c < 3; ++c) {
    __m128i half[2];
    for (int i = 0; i < 2; ++i) {
      __m256d ch[4];
      for (int q = 0; q < 4; ++q) {
        const __m128i w = i ? _mm256_extracti128_si256(g[q], 1) : _mm256_castsi256_si128(g[q]);
        ch[q] = _mm256_cvtepi32_pd(_mm_and_si128(_mm_srli_epi32(w, 8 * c), _mm_set1_epi32(0xFF)));
      }
      const __m256d top = _mm256_add_pd(ch[0], _mm256_mul_pd(fu[i], _mm256_sub_pd(ch[1], ch[0])));
      const __m256d bottom = _mm256_add_pd(ch[2], _mm256_mul_pd(fu[i], _mm256_sub_pd(ch[3], ch[2])));
      half[i] = _mm256_cvtpd_epi32(_mm256_add_pd(top, _mm256_mul_pd(fv[i], _mm256_sub_pd(bottom, top))));
    }
    res[c] = _mm256_set_m128i(half[1], half[0]);
  }
}

// The second pass: the chunk's pixels [x, x + n) into row.
AVX2FMA void RotateBlendChunk(const RotateParams& p, double st, double kt, int x, int n, const RotateChunk& c,
                              std::uint8_t* row) {
  const __m256i shuf[3] = {
      _mm256_setr_epi8(0, X, X, X, 4, X, X, X, 8, X, X, X, 12, X, X, X, 0, X, X, X, 4, X, X, X, 8, X, X, X, 12, X, X, X),
      _mm256_setr_epi8(1, X, X, X, 5, X, X, X, 9, X, X, X, 13, X, X, X, 1, X, X, X, 5, X, X, X, 9, X, X, X, 13, X, X, X),
      _mm256_setr_epi8(2, X, X, X, 6, X, X, X, 10, X, X, X, 14, X, X, X, 2, X, X, X, 6, X, X, X, 10, X, X, X, 14, X, X,
                       X)};
  // Two pixels' six bytes (of eight read) into their words and their right
  // neighbours' words.
  const __m256i words = _mm256_setr_epi8(0, 1, 2, 3, 8, 9, 10, 11, 3, 4, 5, 6, 11, 12, 13, 14, 0, 1, 2, 3, 8, 9, 10,
                                         11, 3, 4, 5, 6, 11, 12, 13, 14);
  // Bytes b0-3 g0-3 r0-3 r0-3 of each half into b g r of four pixels.
  const __m256i bgr = _mm256_setr_epi8(0, 4, 8, 1, 5, 9, 2, 6, 10, 3, 7, 11, X, X, X, X, 0, 4, 8, 1, 5, 9, 2, 6, 10, 3,
                                       7, 11, X, X, X, X);
  const __m256i join = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7), order = _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7);
  const __m256 nearHalf = _mm256_set1_ps(0.5f - 1.0f / 4096),
               absMask = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
  const long long* top = reinterpret_cast<const long long*>(p.src);
  const long long* below = reinterpret_cast<const long long*>(p.src + p.srcStride);
  for (int j = 0; j < n; j += 8) {
    // Eight bytes from each top left sample and from the one below it:
    // pixels 0, 1, 4, 5 and 2, 3, 6, 7, so that the unpacking below gives
    // the words in order.
    const __m256i off = _mm256_permutevar8x32_epi32(_mm256_load_si256(reinterpret_cast<const __m256i*>(c.off + j)), order);
    const __m128i oA = _mm256_castsi256_si128(off), oB = _mm256_extracti128_si256(off, 1);
    const __m256i q0 = _mm256_shuffle_epi8(_mm256_i32gather_epi64(top, oA, 1), words);
    const __m256i q1 = _mm256_shuffle_epi8(_mm256_i32gather_epi64(top, oB, 1), words);
    const __m256i r0 = _mm256_shuffle_epi8(_mm256_i32gather_epi64(below, oA, 1), words);
    const __m256i r1 = _mm256_shuffle_epi8(_mm256_i32gather_epi64(below, oB, 1), words);
    const __m256i g[4] = {_mm256_unpacklo_epi64(q0, q1), _mm256_unpackhi_epi64(q0, q1), _mm256_unpacklo_epi64(r0, r1),
                          _mm256_unpackhi_epi64(r0, r1)};
    const __m256 fu = _mm256_load_ps(c.fu + j), fv = _mm256_load_ps(c.fv + j);
    // Single precision first: its value is within 1e-4 of the double one,
    // so where it lies more than 1/4096 from a half the rounded results are
    // the same; a group with a value nearer a half is done in double.
    __m256i res[3];
    __m256 nearAny = _mm256_setzero_ps();
#pragma GCC unroll 3
    for (int ch = 0; ch < 3; ++ch) {
      const __m256i ia = _mm256_shuffle_epi8(g[0], shuf[ch]), ib = _mm256_shuffle_epi8(g[1], shuf[ch]);
      const __m256i ie = _mm256_shuffle_epi8(g[2], shuf[ch]), iF = _mm256_shuffle_epi8(g[3], shuf[ch]);
      const __m256 t = _mm256_fmadd_ps(fu, _mm256_cvtepi32_ps(_mm256_sub_epi32(ib, ia)), _mm256_cvtepi32_ps(ia));
      const __m256 b = _mm256_fmadd_ps(fu, _mm256_cvtepi32_ps(_mm256_sub_epi32(iF, ie)), _mm256_cvtepi32_ps(ie));
      const __m256 r = _mm256_fmadd_ps(fv, _mm256_sub_ps(b, t), t);
      res[ch] = _mm256_cvtps_epi32(r);
      const __m256 dist = _mm256_and_ps(_mm256_sub_ps(r, _mm256_cvtepi32_ps(res[ch])), absMask);
      nearAny = _mm256_or_ps(nearAny, _mm256_cmp_ps(dist, nearHalf, _CMP_GT_OQ));
    }
    if (_mm256_movemask_ps(nearAny)) RotateExact8(p, st, kt, x + j, g, res);
    // Words of b0-3 g0-3 | b4-7 g4-7 and r0-3 r0-3 | r4-7 r4-7; their
    // packing to bytes clamps to 0..255.
    const __m256i bg = _mm256_packs_epi32(res[0], res[1]), rr = _mm256_packs_epi32(res[2], res[2]);
    const __m256i packed = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(_mm256_packus_epi16(bg, rr), bgr), join);
    std::uint8_t* d = row + 3 * std::size_t(x + j);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm256_castsi256_si128(packed));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d + 16), _mm256_extracti128_si256(packed, 1));
  }
}

// Pixels [xa, xb) of the row, all in the fast stretch of the row's span;
// xb - xa >= 8 (the last group overlaps the one before).
AVX2 void RotateRunAvx2(const RotateParams& p, std::uint8_t* row, int xa, int xb, double st, double kt) {
  RotateChunk c;
  for (int x = xa; x < xb;) {
    int n = std::min(kRotChunk, xb - x) / 8 * 8;
    if (n == 0) {
      // The last pixels as a group ending at xb (pixels worked twice get
      // the same bytes).
      x = xb - 8;
      n = 8;
    }
    RotatePointsChunk(p, st, kt, x, n, c);
    RotateBlendChunk(p, st, kt, x, n, c, row);
    x += n;
  }
}

AVX2 void RotateRowsAvx2(const RotateParams& p, const RotateSpan* spans, std::uint8_t* dst, std::size_t dstStride,
                         int dw, int y0, int y1, int tileW) {
  for (int xt = 0; xt < dw; xt += tileW) {
    const int xe = std::min(dw, xt + tileW);
    for (int y = y0; y < y1; ++y) {
      const RotateSpan& span = spans[y - y0];
      const int x0 = std::max(xt, span.in0), x1 = std::min(xe, span.in1);
      if (x0 >= x1) continue;
      std::uint8_t* row = dst + dstStride * std::size_t(y);
      const double t = 2 * (double(y) - p.cy) + 1;
      const double st = p.s * t, kt = p.k * t;
      const int fa = std::clamp(span.fast0, x0, x1), fb = std::clamp(span.fast1, fa, x1);
      if (fb - fa < 8) {
        for (int x = x0; x < x1; ++x) RotatePixel(p, row + 3 * std::size_t(x), x, st, kt);
        continue;
      }
      for (int x = x0; x < fa; ++x) RotatePixel(p, row + 3 * std::size_t(x), x, st, kt);
      RotateRunAvx2(p, row, fa, fb, st, kt);
      for (int x = fb; x < x1; ++x) RotatePixel(p, row + 3 * std::size_t(x), x, st, kt);
    }
  }
}

#endif

}  // namespace

bool HaveAvx2() { return gEnabled && CpuHasAvx2(); }
// Rotate's kernel also blends with fused multiply-adds.
bool HaveAvx2Fma() {
#if KOLVI_FX_AVX2
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("fma") != 0;
  }();
  return HaveAvx2() && has;
#else
  return false;
#endif
}
void EnableKernels(bool on) { gEnabled = on; }

void LutRow(const std::uint8_t* s, std::uint8_t* d, std::size_t n, const std::uint8_t lut[256]) {
#if KOLVI_FX_AVX2
  if (HaveAvx2()) return LutAvx2(s, d, n, lut);
#endif
  LutPlain(s, d, n, lut);
}

void SaturationRow(std::uint8_t* p, std::size_t n, int amount) {
#if KOLVI_FX_AVX2
  if (HaveAvx2() && amount >= -255 && amount <= 255) return SaturationAvx2(p, n, amount);
#endif
  SaturationPlain(p, n, amount);
}

void SolarizeRow(const std::uint8_t* s, std::uint8_t* d, std::size_t n, int threshold) {
#if KOLVI_FX_AVX2
  if (HaveAvx2()) return SolarizeAvx2(s, d, n, threshold);
#endif
  SolarizePlain(s, d, n, threshold);
}

void BandRow(std::uint8_t* p, std::size_t n, int k, bool keepOthers, const std::uint8_t lut[256]) {
#if KOLVI_FX_AVX2
  if (HaveAvx2()) return BandAvx2(p, n, k, keepOthers, lut);
#endif
  BandPlain(p, n, k, keepOthers, lut);
}

void MaskRow(std::uint8_t* p, std::size_t n, std::uint8_t b, std::uint8_t g, std::uint8_t r, bool keep) {
#if KOLVI_FX_AVX2
  if (HaveAvx2()) return MaskAvx2(p, n, b, g, r, keep);
#endif
  MaskPlain(p, n, b, g, r, keep);
}

void TurnBlock(const std::uint8_t* src, std::size_t srcStride, std::uint8_t* dst, std::size_t dstStride, int w, int h,
               int x0, int x1, int y0, int y1) {
#if KOLVI_FX_AVX2
  if (HaveAvx2()) return TurnAvx2(src, srcStride, dst, dstStride, w, h, x0, x1, y0, y1);
#endif
  (void)w;
  TurnPlain(src, srcStride, dst, dstStride, h, x0, x1, y0, y1);
}

void RotateRows(const RotateParams& p, const RotateSpan* spans, std::uint8_t* dst, std::size_t dstStride, int dw,
                int y0, int y1, int tileW) {
#if KOLVI_FX_AVX2
  if (HaveAvx2Fma()) return RotateRowsAvx2(p, spans, dst, dstStride, dw, y0, y1, tileW);
#endif
  (void)spans;
  for (int xt = 0; xt < dw; xt += tileW)
    for (int y = y0; y < y1; ++y) {
      const double t = 2 * (double(y) - p.cy) + 1;
      const double st = p.s * t, kt = p.k * t;
      std::uint8_t* row = dst + dstStride * std::size_t(y);
      for (int x = xt; x < std::min(dw, xt + tileW); ++x) RotatePixel(p, row + 3 * std::size_t(x), x, st, kt);
    }
}

}  // namespace effects::simd
