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
// The rop3 index equal to rop2 r (1..16) with the pen as P; out-of-range
// values act as R2_NOP.
std::uint8_t Rop2ToRop3(int rop2);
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
// period of 1, 3 or 4 bytes, D' = (D & and) ^ xor.
struct SolidRop {
  std::uint8_t andMask[4] = {255, 255, 255, 255};
  std::uint8_t xorMask[4] = {0, 0, 0, 0};
  int period = 1;
  // The masks repeated over 8 * period bytes, and whether the operation
  // ignores the destination: worked out once by Expand, not per run.
  std::uint8_t andRun[32];
  std::uint8_t xorRun[32];
  bool fills = false;
  // The identity, expanded (what Expand makes of the masks above), without
  // the loop: painters hold a few of these and make them per figure.
  SolidRop() {
    std::memset(andRun, 255, sizeof andRun);
    std::memset(xorRun, 0, sizeof xorRun);
  }
  void Expand();
  bool IsNop() const;
};
// For pattern bytes p[0..period) and a rop3 index not reading S.
SolidRop MakeSolidRop(std::uint8_t index, const std::uint8_t* p, int period);
// Applies to d[0..n); phase is the index in the period of d[0].
void ApplySolidRop(const SolidRop& op, std::uint8_t* d, std::size_t n, int phase);

}  // namespace gdi
