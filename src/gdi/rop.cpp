/*
 * Combines destination bytes with source and pattern bytes by an 8-bit raster operation index,
 * which is a truth table over the three bits. Rop3Run handles common indexes directly and sends
 * the rest through Masks, which reduces the table to an AND and an XOR on the destination;
 * Rop3RunMasked does the same but changes only the bits a mask selects. ApplySolidRop starts from
 * ready AND and XOR masks that repeat with the pixel size. Long runs go a word at a time, and
 * tails are finished without touching bytes past n.
 */
#include "gdi/rop.h"

#include <cstring>

namespace gdi {

namespace {

// The table's answer for one bit of each operand: for 0xCC with P = 0, S = 1, D = 0 it is bit 2,
// which is 1.
constexpr int Bit(std::uint8_t index, int p, int s, int d) { return (index >> (4 * p + 2 * s + d)) & 1; }
constexpr std::uint64_t All(int bit) { return bit ? ~std::uint64_t(0) : 0; }

// The AND and XOR masks of each (P, S) combination.
struct Masks {
  // With P and S fixed, the result depends on D alone, so (D & a) ^ x can express it: x is the
  // result for D = 0, and a is set where D changes it. For 0x88 (S & D), S = 1 gives x = 0 and a =
  // all ones, so D stays; S = 0 gives both 0, so D is cleared.
  std::uint64_t a[2][2], x[2][2];
  explicit Masks(std::uint8_t index) {
    for (int p = 0; p < 2; ++p)
      for (int s = 0; s < 2; ++s) {
        x[p][s] = All(Bit(index, p, s, 0));
        a[p][s] = All(Bit(index, p, s, 0) ^ Bit(index, p, s, 1));
      }
  }
  // At each bit position exactly one of the four terms lets its mask through, so the 64 bits are
  // looked up at once without branching.
  std::uint64_t Sel(const std::uint64_t (&m)[2][2], std::uint64_t p, std::uint64_t s) const {
    return (~p & ~s & m[0][0]) | (~p & s & m[0][1]) | (p & ~s & m[1][0]) | (p & s & m[1][1]);
  }
  std::uint64_t Apply(std::uint64_t p, std::uint64_t s, std::uint64_t d) const {
    return (d & Sel(a, p, s)) ^ Sel(x, p, s);
  }
};

// memcpy allows any alignment. Byte order does not matter, since the operations are bitwise and
// Store reverses Load.
inline std::uint64_t Load(const std::uint8_t* q) {
  std::uint64_t v;
  std::memcpy(&v, q, 8);
  return v;
}
inline void Store(std::uint8_t* q, std::uint64_t v) { std::memcpy(q, &v, 8); }

// A null s or p is read as zeros; d is both read and written.
template <class Op>
void Words(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* p, std::size_t n, Op op) {
  static const std::uint8_t zero[8] = {};
  std::size_t k = 0;
  for (; k + 8 <= n; k += 8)
    Store(d + k, op(p ? Load(p + k) : 0, s ? Load(s + k) : 0, Load(d + k)));
  // The tail goes through zeroed 8-byte buffers, so 13 bytes take one word and a 5-byte tail, and
  // only those 5 are copied back.
  if (k < n) {
    std::uint8_t td[8] = {}, ts[8] = {}, tp[8] = {};
    std::memcpy(td, d + k, n - k);
    if (s) std::memcpy(ts, s + k, n - k);
    if (p) std::memcpy(tp, p + k, n - k);
    std::uint64_t r = op(Load(p ? tp : zero), Load(s ? ts : zero), Load(td));
    Store(td, r);
    std::memcpy(d + k, td, n - k);
  }
}

// Rop3WithoutPattern, by rop3 index: each entry ignores P.
constexpr std::uint8_t kWithoutPattern[256] = {
    0x00, 0x11, 0x88, 0xCC, 0x88, 0xAA, 0x99, 0x88, 0x88, 0x66, 0xAA, 0x44, 0xCC, 0x22, 0x11, 0xAA,  // 00
    0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x44, 0x77, 0x88, 0xBB, 0xEE, 0xBB, 0xEE, 0xDD, 0xEE, 0xEE,  // 10
    0x88, 0x11, 0x22, 0x11, 0x44, 0x88, 0x22, 0x22, 0x88, 0x22, 0x88, 0xBB, 0x22, 0xDD, 0xEE, 0xDD,  // 20
    0xCC, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x66, 0xAA, 0x77, 0xCC, 0xDD, 0xEE, 0xCC,  // 30
    0x44, 0x11, 0x22, 0x44, 0x44, 0x11, 0x44, 0x88, 0x88, 0x44, 0x44, 0xBB, 0x88, 0xDD, 0xEE, 0xBB,  // 40
    0xAA, 0x11, 0x22, 0x55, 0x11, 0x55, 0x66, 0x77, 0x88, 0x66, 0xAA, 0xBB, 0xCC, 0x77, 0xEE, 0xAA,  // 50
    0x66, 0x11, 0x22, 0x66, 0x44, 0x66, 0x66, 0x22, 0x88, 0x66, 0x66, 0x44, 0x66, 0x22, 0x44, 0x99,  // 60
    0x77, 0x11, 0x22, 0x77, 0x44, 0x77, 0x22, 0x77, 0x88, 0x77, 0x77, 0x77, 0x77, 0x77, 0xEE, 0x77,  // 70
    0x88, 0x11, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0xDD, 0x88, 0xBB, 0x88, 0xDD, 0xEE, 0x77,  // 80
    0x99, 0xBB, 0x22, 0x99, 0x44, 0x99, 0x66, 0x22, 0xDD, 0x99, 0x66, 0xBB, 0x66, 0xDD, 0xEE, 0x66,  // 90
    0xAA, 0xEE, 0x88, 0x33, 0xEE, 0xAA, 0x66, 0x88, 0x88, 0x99, 0xAA, 0xEE, 0xAA, 0xDD, 0xEE, 0xAA,  // A0
    0xBB, 0xEE, 0x22, 0x77, 0x44, 0xBB, 0x44, 0x77, 0x88, 0xBB, 0xEE, 0xBB, 0xBB, 0xDD, 0xEE, 0xEE,  // B0
    0xCC, 0x11, 0x22, 0xCC, 0x88, 0x55, 0x66, 0x88, 0x88, 0x99, 0xCC, 0xBB, 0xCC, 0xEE, 0xEE, 0xCC,  // C0
    0xDD, 0xEE, 0x22, 0xDD, 0x44, 0x77, 0x22, 0x77, 0x88, 0xDD, 0xDD, 0xBB, 0xEE, 0xDD, 0xEE, 0xEE,  // D0
    0xEE, 0xEE, 0x22, 0xEE, 0x44, 0xEE, 0x44, 0x77, 0x88, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE,  // E0
    0xAA, 0x11, 0x22, 0xCC, 0x44, 0xAA, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xEE, 0xCC, 0xDD, 0xEE, 0xFF,  // F0
};

}  // namespace

std::uint8_t Rop3WithoutPattern(std::uint8_t index) { return kWithoutPattern[index]; }

void Rop3Run(std::uint8_t index, std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* p, std::size_t n) {
  if (n == 0) return;
  // Operands the index ignores are dropped, so their memory is not read and the zeros used instead
  // cannot alter the result.
  if (!Rop3UsesSource(index)) s = nullptr;
  if (!Rop3UsesPattern(index)) p = nullptr;
  switch (index) {
    case 0xAA: return;
    case 0x00: std::memset(d, 0, n); return;
    case 0xFF: std::memset(d, 0xFF, n); return;
    // memmove permits s and d to overlap. A copy with a null operand leaves d as it was, while the
    // word loops take null as zeros.
    case 0xCC: if (s) std::memmove(d, s, n); return;
    case 0xF0: if (p) std::memmove(d, p, n); return;
    case 0x66: Words(d, s, nullptr, n, [](std::uint64_t, std::uint64_t sv, std::uint64_t dv) { return sv ^ dv; }); return;
    case 0x88: Words(d, s, nullptr, n, [](std::uint64_t, std::uint64_t sv, std::uint64_t dv) { return sv & dv; }); return;
    case 0xEE: Words(d, s, nullptr, n, [](std::uint64_t, std::uint64_t sv, std::uint64_t dv) { return sv | dv; }); return;
    case 0x33: Words(d, s, nullptr, n, [](std::uint64_t, std::uint64_t sv, std::uint64_t) { return ~sv; }); return;
    case 0x5A: Words(d, nullptr, p, n, [](std::uint64_t pv, std::uint64_t, std::uint64_t dv) { return pv ^ dv; }); return;
    case 0x55: Words(d, nullptr, nullptr, n, [](std::uint64_t, std::uint64_t, std::uint64_t dv) { return ~dv; }); return;
    default: break;
  }
  const Masks m(index);
  Words(d, s, p, n, [&m](std::uint64_t pv, std::uint64_t sv, std::uint64_t dv) { return m.Apply(pv, sv, dv); });
}

void Rop3RunMasked(std::uint8_t index, std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* p,
                   const std::uint8_t* mk, std::size_t n) {
  if (n == 0) return;
  if (!Rop3UsesSource(index)) s = nullptr;
  if (!Rop3UsesPattern(index)) p = nullptr;
  const Masks m(index);
  std::size_t k = 0;
  for (; k + 8 <= n; k += 8) {
    std::uint64_t dv = Load(d + k), mv = Load(mk + k);
    std::uint64_t r = m.Apply(p ? Load(p + k) : 0, s ? Load(s + k) : 0, dv);
    // Mask bits of 1 take the result and bits of 0 keep the destination, so mk must hold n bytes.
    Store(d + k, (dv & ~mv) | (r & mv));
  }
  for (; k < n; ++k) {
    std::uint64_t dv = d[k];
    std::uint64_t r = m.Apply(p ? p[k] : 0, s ? s[k] : 0, dv);
    // The arithmetic is 64 bits wide but only the low byte is meaningful; the cast drops the rest.
    d[k] = std::uint8_t((dv & ~std::uint64_t(mk[k])) | (r & mk[k]));
  }
}

// Sets each byte to (d & andMask) ^ xorMask, the masks repeating every op.period bytes. The local
// buffers need a period of 1 to 4, and phase, the offset of d[0] within the period, must not be
// negative.
void ApplySolidRop(const SolidRop& op, std::uint8_t* d, std::size_t n, int phase) {
  if (n == 0) return;
  const int per = op.period;
  // The masks from the phase on.
  std::uint8_t am[4], xm[4];
  // Rotates the masks so index 0 belongs to d[0]: period 3 with phase 4 takes them in the order 1,
  // 2, 0.
  for (int i = 0, j = phase % per; i < per; ++i, j = j + 1 == per ? 0 : j + 1) {
    am[i] = op.andMask[j];
    xm[i] = op.xorMask[j];
  }
  if (op.fills && per == 1) {
    std::memset(d, xm[0], n);
    return;
  }
  std::size_t k = 0;
  // A whole number of both words and periods, so the same block of masks fits at every step: 24
  // bytes for a period of 3.
  const std::size_t span = 8 * std::size_t(per);
  if (n >= span) {
    // The masks repeated over a word (or 3 or 4 words for 24- and 32-bit
    // colours), doubled up from one period.
    std::uint8_t a[32], x[32];
    // Four bytes are copied whatever the period; those past it are overwritten by the doubling,
    // which starts at per.
    std::memcpy(a, am, 4);
    std::memcpy(x, xm, 4);
    // Three doublings reach eight periods, as in 3, 6, 12, 24.
    for (std::size_t len = std::size_t(per); len < span; len *= 2) {
      const std::size_t m = len < span - len ? len : span - len;
      std::memcpy(a + len, a, m);
      std::memcpy(x + len, x, m);
    }
    if (op.fills) {
      // A plain fill, a word at a time (the period's words in turn).
      const std::uint64_t x0 = Load(x), x1 = Load(x + 8), x2 = Load(x + 16), x3 = Load(x + 24);
      if (per == 3) {
        for (; k + 24 <= n; k += 24) {
          Store(d + k, x0);
          Store(d + k + 8, x1);
          Store(d + k + 16, x2);
        }
      } else if (per == 4) {
        for (; k + 32 <= n; k += 32) {
          Store(d + k, x0);
          Store(d + k + 8, x1);
          Store(d + k + 16, x2);
          Store(d + k + 24, x3);
        }
      }
    } else {
      // Each word of the block has its own masks, because a 3-byte period starts at a different
      // byte in each.
      for (; k + span <= n; k += span)
        for (int w = 0; w < per; ++w) {
          const std::uint64_t av = Load(a + 8 * w), xv = Load(x + 8 * w);
          Store(d + k + 8 * w, (Load(d + k + 8 * w) & av) ^ xv);
        }
    }
  }
  // k is a whole number of periods here.
  if (op.fills) {
    // So i can start at 0: 50 bytes with period 3 leave bytes 48 and 49, which take xm[0] and
    // xm[1].
    for (int i = 0; k < n; ++k, i = i + 1 == per ? 0 : i + 1) d[k] = xm[i];
    return;
  }
  for (int i = 0; k < n; ++k, i = i + 1 == per ? 0 : i + 1) d[k] = std::uint8_t((d[k] & am[i]) ^ xm[i]);
}

}  // namespace gdi
