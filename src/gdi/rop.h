// Raster operations on byte runs.  A ternary operation (rop3) is the
// truth table f(P, S, D) in bits 16..23 of its code, bit 4P + 2S + D; a
// binary one (rop2, pen mode) is f(P, D).  Both reduce to
//   D' = (D & A) ^ X
// with A and X chosen per bit by P (and S), so whole rows are combined a
// machine word at a time, bit by bit, whatever the pixel format: on
// palette targets the operation applies to the index bits, as on the
// platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace gdi {

// The rop3 index (bits 16..23) of a code.
constexpr std::uint8_t Rop3Index(std::uint32_t rop) { return std::uint8_t((rop >> 16) & 0xFF); }
namespace detail {
// Bit 2P + D of rop2 - 1 is bit 4P + 2S + D (either S) of the rop3 index.
constexpr std::uint8_t Rop3OfRop2(int rop2) {
  const int t = rop2 - 1;
  std::uint8_t r = 0;
  for (int p = 0; p < 2; ++p)
    for (int s = 0; s < 2; ++s)
      for (int d = 0; d < 2; ++d)
        if ((t >> (2 * p + d)) & 1) r = std::uint8_t(r | (1 << (4 * p + 2 * s + d)));
  return r;
}
struct Rop2Table {
  std::uint8_t v[16];
  constexpr Rop2Table() : v{} {
    for (int i = 0; i < 16; ++i) v[i] = Rop3OfRop2(i + 1);
  }
};
inline constexpr Rop2Table kRop2Table{};
}  // namespace detail
// The rop3 index equal to rop2 r (1..16) with the pen as P; out-of-range
// values act as R2_NOP.
constexpr std::uint8_t Rop2ToRop3(int rop2) {
  return detail::kRop2Table.v[rop2 >= 1 && rop2 <= 16 ? rop2 - 1 : 10];  // R2_NOP
}
constexpr bool Rop3UsesSource(std::uint8_t i) { return ((i >> 2) & 0x33) != (i & 0x33); }
constexpr bool Rop3UsesPattern(std::uint8_t i) { return ((i >> 4) & 0x0F) != (i & 0x0F); }
constexpr bool Rop3UsesDest(std::uint8_t i) { return ((i >> 1) & 0x55) != (i & 0x55); }
// The operation (of S and D only) that a rop3 becomes where the brush puts
// no pixel: everywhere for a null brush, in the gaps of a hatch brush in
// transparent mode.  The reference renderer does not read P as any fixed
// value there: it runs its own sequence of steps for the operation and
// drops those that draw the brush; the table holds the outcome, measured.
std::uint8_t Rop3WithoutPattern(std::uint8_t index);

// d[k] = f(p[k], s[k], d[k]) for k < n.  s or p may be null when the
// operation does not read them.
void Rop3Run(std::uint8_t index, std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* p, std::size_t n);
// As Rop3Run, but only the bits set in m[k] change.
void Rop3RunMasked(std::uint8_t index, std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* p,
                   const std::uint8_t* m, std::size_t n);

// A rop applied with a constant P (and no S): per byte of a repeating
// period of 1, 3 or 4 bytes, D' = (D & and) ^ xor.  Small and made in a
// few steps: painters make one per figure (a texture makes millions); the
// masks are laid out over whole words only when a run is long enough.
struct SolidRop {
  std::uint8_t andMask[4] = {255, 255, 255, 255};
  std::uint8_t xorMask[4] = {0, 0, 0, 0};
  int period = 1;
  // The operation ignores the destination (every and mask is 0).
  bool fills = false;
  bool IsNop() const {
    for (int i = 0; i < period; ++i)
      if (andMask[i] != 255 || xorMask[i] != 0) return false;
    return true;
  }
};
// One pixel of a constant P through a rop3 index not reading S, as words
// over the pixel's bytes (the first byte lowest): D' = (D & a) ^ x.
struct PixelRop {
  std::uint32_t a = ~std::uint32_t(0), x = 0;
};
constexpr PixelRop MakePixelRop(std::uint8_t index, std::uint32_t p) {
  // With S = 0 each bit of D' depends on the bits of D and P alone: for
  // either value of the P bit, A and X are all ones or all zeros.
  auto all = [index](int bit) { return (index >> bit) & 1 ? ~std::uint32_t(0) : std::uint32_t(0); };
  const std::uint32_t x0 = all(0), x1 = all(4), a0 = x0 ^ all(1), a1 = x1 ^ all(5);
  return PixelRop{(~p & a0) | (p & a1), (~p & x0) | (p & x1)};
}
// The pattern bytes p[0..period) as a word, the first byte lowest.
inline std::uint32_t PatternWord(const std::uint8_t* p, int period) {
  std::uint32_t v = 0;
  for (int i = 0; i < period && i < 4; ++i) v |= std::uint32_t(p[i]) << (8 * i);
  return v;
}
// Sets op for the pattern bytes of a period as a word (the first byte
// lowest) and a rop3 index not reading S.  (In place: a painter's copy of
// one just made would read it back before its stores have landed.)
inline void SetSolidRop(SolidRop& op, std::uint8_t index, std::uint32_t word, int period) {
  op.period = period < 1 ? 1 : (period > 4 ? 4 : period);
  const PixelRop r = MakePixelRop(index, word);
  // The bytes past the period stay the identity.
  const std::uint32_t used = op.period == 4 ? ~std::uint32_t(0) : (std::uint32_t(1) << (8 * op.period)) - 1;
  const std::uint32_t a = r.a | ~used, x = r.x & used;
  std::memcpy(op.andMask, &a, 4);
  std::memcpy(op.xorMask, &x, 4);
  op.fills = (a & used) == 0;
}
inline SolidRop MakeSolidRopOfWord(std::uint8_t index, std::uint32_t word, int period) {
  SolidRop op;
  SetSolidRop(op, index, word, period);
  return op;
}
// For pattern bytes p[0..period).
inline SolidRop MakeSolidRop(std::uint8_t index, const std::uint8_t* p, int period) {
  return MakeSolidRopOfWord(index, PatternWord(p, period), period);
}
// Applies to d[0..n); phase is the index in the period of d[0].
void ApplySolidRop(const SolidRop& op, std::uint8_t* d, std::size_t n, int phase);

}  // namespace gdi
