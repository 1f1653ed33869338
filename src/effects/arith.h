// Rounding and conversions of the effects' pixel loops: the same results as
// gdi::Round and gdi::Trunc (ties to even, saturating, NaN giving 0), in
// forms cheap enough to call for every pixel.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "gdi/pixel.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace effects {

// Round to nearest, ties to even, saturating to the int range.
inline int RoundD(double v) {
#if defined(__SSE2__)
  // The conversion rounds in the current mode, which the program never
  // changes from round-to-nearest-even.
  if (std::fabs(v) < 2147483647.0) return _mm_cvtsd_si32(_mm_set_sd(v));
#endif
  return gdi::Round(v);
}

inline int RoundF(float v) {
#if defined(__SSE2__)
  if (std::fabs(v) < 2147483520.0f) return _mm_cvtss_si32(_mm_set_ss(v));
#endif
  return gdi::Round(v);
}

// Extended precision, rounded by the x87 unit's own store, which rounds in
// the current mode (the program never changes it from ties to even).
inline int RoundL(long double v) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (std::fabs(v) < 2147483647.0L) {
    int r;
    __asm__("fistpl %0" : "=m"(r) : "t"(v) : "st");
    return r;
  }
#endif
  return gdi::Round(v);
}

// Cut toward zero into 64 bits; NaN gives 0 and values past 2^62 give
// +-2^62, so that adding a bitmap's size to the result cannot overflow.
template <class R>
inline std::int64_t Trunc64(R v) {
  constexpr std::int64_t kLimit = std::int64_t(1) << 62;
  if (!(v == v)) return 0;
  if (v >= R(kLimit)) return kLimit;
  if (v <= R(-kLimit)) return -kLimit;
  return std::int64_t(v);
}

constexpr int ClampInt(int v, int lo, int hi) { return v > hi ? hi : (v < lo ? lo : v); }

// The integer division of the pixel formulas: toward zero, in 64 bits so
// that no amount overflows.
constexpr std::int64_t Div64(std::int64_t a, std::int64_t b) { return b == 0 ? 0 : a / b; }

}  // namespace effects
