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

AVX2 void TurnAvx2(const std::uint8_t* sb, std::size_t ss, std::uint8_t* db, std::size_t ds, int w, int h, int x0,
                   int x1, int y0, int y1) {
  // Groups of 4 x 4 read sixteen bytes of each source row: they stay
  // inside the row while x + 5 <= w.  The rest goes the plain way.
  const int xFast = x0 + std::max(0, std::min(x1, w - 5) - x0) / 4 * 4;
  const int yFast = y0 + (y1 - y0) / 4 * 4;
  constexpr int kTile = 8;
  for (int yt = y0; yt < yFast; yt += kTile)
    for (int xt = x0; xt < xFast; xt += kTile) {
      const int yEnd = std::min(yFast, yt + kTile), xEnd = std::min(xFast, xt + kTile);
      for (int x = xt; x < xEnd; x += 4)
        for (int y = yt; y < yEnd; y += 4) {
          const std::uint8_t* p = sb + ss * std::size_t(y) + 3 * std::size_t(x);
          const __m128i r[4] = {U16(p), U16(p + ss), U16(p + 2 * ss), U16(p + 3 * ss)};
          std::uint8_t* d = db + ds * std::size_t(x) + 3 * std::size_t(h - 4 - y);
          for (int j = 0; j < 4; ++j, d += ds) {
            const __m128i row = _mm_or_si128(
                _mm_or_si128(_mm_shuffle_epi8(r[0], L16(kTurn.m[j][0])), _mm_shuffle_epi8(r[1], L16(kTurn.m[j][1]))),
                _mm_or_si128(_mm_shuffle_epi8(r[2], L16(kTurn.m[j][2])), _mm_shuffle_epi8(r[3], L16(kTurn.m[j][3]))));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(d), row);
            const int last = _mm_extract_epi32(row, 2);
            std::memcpy(d + 8, &last, 4);
          }
        }
    }
  if (xFast < x1) TurnPlain(sb, ss, db, ds, h, xFast, x1, y0, y1);
  if (yFast < y1) TurnPlain(sb, ss, db, ds, h, x0, xFast, yFast, y1);
}

AVX2 void RotateAvx2(const RotateParams& p, std::uint8_t* row, std::uint8_t* rowEnd, int y, int x0, int x1) {
  const double t = 2 * (double(y) - p.cy) + 1;
  const double st = p.s * t, kt = p.k * t;
  const __m256d vk = _mm256_set1_pd(p.k), vs = _mm256_set1_pd(p.s), vcx = _mm256_set1_pd(p.cx),
                vcy = _mm256_set1_pd(p.cy), vox = _mm256_set1_pd(double(p.ox)), voy = _mm256_set1_pd(double(p.oy)),
                vst = _mm256_set1_pd(st), vkt = _mm256_set1_pd(kt), one = _mm256_set1_pd(1),
                two = _mm256_set1_pd(2), half = _mm256_set1_pd(0.5), lane = _mm256_setr_pd(0, 1, 2, 3);
  const __m128i vw = _mm_set1_epi32(p.w), vh = _mm_set1_epi32(p.h), m1 = _mm_set1_epi32(-1),
                i1 = _mm_set1_epi32(1), three = _mm_set1_epi32(3), vss = _mm_set1_epi32(int(p.srcStride));
  const __m128i shB = _mm_setr_epi8(0, X, X, X, 4, X, X, X, 8, X, X, X, 12, X, X, X);
  const __m128i shG = _mm_setr_epi8(1, X, X, X, 5, X, X, X, 9, X, X, X, 13, X, X, X);
  const __m128i shR = _mm_setr_epi8(2, X, X, X, 6, X, X, X, 10, X, X, X, 14, X, X, X);
  const __m128i pack12 = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, X, X, X, X);
  const __m128i keep12 = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0);
  const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi32(255);
  // A four-byte read of the last pixel would pass the buffer's end.
  const long long lastSafe = (long long)p.srcBytes - 4;
  const int* base = reinterpret_cast<const int*>(p.src);
  int x = x0;
  std::uint8_t* d = row + 3 * std::size_t(x0);
  for (; x + 4 <= x1; x += 4, d += 12) {
    const __m256d xd = _mm256_add_pd(_mm256_set1_pd(double(x)), lane);
    const __m256d m = _mm256_add_pd(_mm256_mul_pd(two, _mm256_sub_pd(xd, vcx)), one);
    const __m256d u = _mm256_sub_pd(
        _mm256_add_pd(vcx, _mm256_mul_pd(_mm256_sub_pd(_mm256_sub_pd(_mm256_mul_pd(vk, m), vst), one), half)), vox);
    const __m256d v = _mm256_sub_pd(
        _mm256_add_pd(vcy, _mm256_mul_pd(_mm256_sub_pd(_mm256_add_pd(_mm256_mul_pd(vs, m), vkt), one), half)), voy);
    const __m128i ux = _mm256_cvtpd_epi32(u), vy = _mm256_cvtpd_epi32(v);
    const __m128i valid = _mm_and_si128(_mm_and_si128(_mm_cmpgt_epi32(ux, m1), _mm_cmpgt_epi32(vw, ux)),
                                        _mm_and_si128(_mm_cmpgt_epi32(vy, m1), _mm_cmpgt_epi32(vh, vy)));
    const int vmask = _mm_movemask_ps(_mm_castsi128_ps(valid));
    if (vmask == 0) continue;
    const __m128i off00 = _mm_add_epi32(_mm_mullo_epi32(vy, vss), _mm_mullo_epi32(ux, three));
    const __m128i dx = _mm_and_si128(_mm_cmpgt_epi32(vw, _mm_add_epi32(ux, i1)), three);
    const __m128i dy = _mm_and_si128(_mm_cmpgt_epi32(vh, _mm_add_epi32(vy, i1)), vss);
    const __m128i off10 = _mm_add_epi32(off00, dx), off01 = _mm_add_epi32(off00, dy), off11 = _mm_add_epi32(off10, dy);
    alignas(16) int last[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(last), off11);
    bool tail = false;
    for (int i = 0; i < 4; ++i) tail = tail || (((vmask >> i) & 1) && last[i] > lastSafe);
    if (tail) {
      for (int i = 0; i < 4; ++i) RotatePixel(p, d + 3 * i, x + i, st, kt);
      continue;
    }
    const __m256d fu = _mm256_sub_pd(u, _mm256_cvtepi32_pd(ux)), fv = _mm256_sub_pd(v, _mm256_cvtepi32_pd(vy));
    alignas(16) int o00[4], o10[4], o01[4], o11[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(o00), _mm_and_si128(off00, valid));
    _mm_store_si128(reinterpret_cast<__m128i*>(o10), _mm_and_si128(off10, valid));
    _mm_store_si128(reinterpret_cast<__m128i*>(o01), _mm_and_si128(off01, valid));
    _mm_store_si128(reinterpret_cast<__m128i*>(o11), _mm_and_si128(off11, valid));
    const std::uint8_t* sp = p.src;
    auto word = [sp](int o) {
      int v;
      std::memcpy(&v, sp + o, 4);
      return v;
    };
    const __m128i g00 = _mm_setr_epi32(word(o00[0]), word(o00[1]), word(o00[2]), word(o00[3]));
    const __m128i g10 = _mm_setr_epi32(word(o10[0]), word(o10[1]), word(o10[2]), word(o10[3]));
    const __m128i g01 = _mm_setr_epi32(word(o01[0]), word(o01[1]), word(o01[2]), word(o01[3]));
    const __m128i g11 = _mm_setr_epi32(word(o11[0]), word(o11[1]), word(o11[2]), word(o11[3]));
    (void)base;
    __m128i res[3];
    const __m128i shuf[3] = {shB, shG, shR};
    // Single precision first: its value is within 2e-4 of the double one,
    // so where it lies more than 1/256 from a half the rounded results are
    // the same; a channel with a lane nearer a half is done in double.
    const __m128 fuf = _mm256_cvtpd_ps(fu), fvf = _mm256_cvtpd_ps(fv);
    const __m128 nearHalf = _mm_set1_ps(0.5f - 1.0f / 256), absMask = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    for (int c = 0; c < 3; ++c) {
      const __m128i ia = _mm_shuffle_epi8(g00, shuf[c]), ib = _mm_shuffle_epi8(g10, shuf[c]);
      const __m128i ie = _mm_shuffle_epi8(g01, shuf[c]), iF = _mm_shuffle_epi8(g11, shuf[c]);
      const __m128 a = _mm_cvtepi32_ps(ia), b = _mm_cvtepi32_ps(ib), e = _mm_cvtepi32_ps(ie), f = _mm_cvtepi32_ps(iF);
      const __m128 top = _mm_add_ps(a, _mm_mul_ps(fuf, _mm_sub_ps(b, a)));
      const __m128 bottom = _mm_add_ps(e, _mm_mul_ps(fuf, _mm_sub_ps(f, e)));
      const __m128 r = _mm_add_ps(top, _mm_mul_ps(fvf, _mm_sub_ps(bottom, top)));
      __m128i ri = _mm_cvtps_epi32(r);
      const __m128 dist = _mm_and_ps(_mm_sub_ps(r, _mm_cvtepi32_ps(ri)), absMask);
      if (_mm_movemask_ps(_mm_cmpgt_ps(dist, nearHalf)) & vmask) {
        const __m256d ad = _mm256_cvtepi32_pd(ia), bd = _mm256_cvtepi32_pd(ib);
        const __m256d ed = _mm256_cvtepi32_pd(ie), fd = _mm256_cvtepi32_pd(iF);
        const __m256d td = _mm256_add_pd(ad, _mm256_mul_pd(fu, _mm256_sub_pd(bd, ad)));
        const __m256d bt = _mm256_add_pd(ed, _mm256_mul_pd(fu, _mm256_sub_pd(fd, ed)));
        ri = _mm256_cvtpd_epi32(_mm256_add_pd(td, _mm256_mul_pd(fv, _mm256_sub_pd(bt, td))));
      }
      res[c] = _mm_min_epi32(_mm_max_epi32(ri, zero), c255);
    }
    const __m128i pix = _mm_or_si128(_mm_or_si128(res[0], _mm_slli_epi32(res[1], 8)), _mm_slli_epi32(res[2], 16));
    if (vmask == 15 && d + 16 <= rowEnd) {
      // Twelve new bytes; the four after them are written back as they were.
      const __m128i old = U16(d);
      S16(d, _mm_blendv_epi8(old, _mm_shuffle_epi8(pix, pack12), keep12));
    } else {
      alignas(16) std::uint32_t px[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(px), pix);
      for (int i = 0; i < 4; ++i)
        if ((vmask >> i) & 1) {
          d[3 * i] = std::uint8_t(px[i]);
          d[3 * i + 1] = std::uint8_t(px[i] >> 8);
          d[3 * i + 2] = std::uint8_t(px[i] >> 16);
        }
    }
  }
  for (; x < x1; ++x, d += 3) RotatePixel(p, d, x, st, kt);
}

#endif

}  // namespace

bool HaveAvx2() { return gEnabled && CpuHasAvx2(); }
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

void RotateRow(const RotateParams& p, std::uint8_t* row, std::uint8_t* rowEnd, int y, int x0, int x1) {
#if KOLVI_FX_AVX2
  if (HaveAvx2()) return RotateAvx2(p, row, rowEnd, y, x0, x1);
#endif
  (void)rowEnd;
  const double t = 2 * (double(y) - p.cy) + 1;
  const double st = p.s * t, kt = p.k * t;
  for (int x = x0; x < x1; ++x) RotatePixel(p, row + 3 * std::size_t(x), x, st, kt);
}

}  // namespace effects::simd
