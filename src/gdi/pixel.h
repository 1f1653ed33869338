// Pixel arithmetic shared by all picture code: colour values, rounding,
// clamping and the program's one pseudo-random generator.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace gdi {

// A colour value: $00BBGGRR.  Values with the high bit set name a system
// colour (index in the low byte) and go through ColorToRGB before use.
using Color = std::uint32_t;

constexpr Color kInvalidColor = 0xFFFFFFFFu;  // GetPixel outside the bitmap

constexpr Color RGB(int r, int g, int b) {
  return Color(r & 255) | (Color(g & 255) << 8) | (Color(b & 255) << 16);
}
constexpr int GetRValue(Color c) { return int(c & 255); }
constexpr int GetGValue(Color c) { return int((c >> 8) & 255); }
constexpr int GetBValue(Color c) { return int((c >> 16) & 255); }
constexpr bool IsSystemColor(Color c) { return (c & 0x80000000u) != 0; }

// System colour index (0..30) to RGB, from one fixed table of the classic
// desktop scheme; any other value with the high bit set gives black.
Color SysColor(int index);
// Resolves a system colour and drops the top byte of an RGB value.
Color ColorToRGB(Color c);
inline int GetRed(Color c) { return GetRValue(ColorToRGB(c)); }
inline int GetGreen(Color c) { return GetGValue(ColorToRGB(c)); }
inline int GetBlue(Color c) { return GetBValue(ColorToRGB(c)); }

constexpr std::uint8_t ClampByte(int v) {
  return std::uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Converts a real to int without undefined behaviour: NaN gives 0 and
// values outside the int range saturate.
template <class R>
constexpr int SaturateToInt(R v) {
  if (!(v == v)) return 0;
  if (v >= R(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= R(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return int(v);
}

// Round to nearest, ties to even (the current rounding mode is never changed).
inline int Round(double v) { return SaturateToInt(std::nearbyint(v)); }
inline int Round(long double v) { return SaturateToInt(std::nearbyintl(v)); }
inline int Round(float v) { return SaturateToInt(std::nearbyint(double(v))); }
// Cut toward zero.
inline int Trunc(double v) { return SaturateToInt(std::trunc(v)); }
inline int Trunc(long double v) { return SaturateToInt(std::truncl(v)); }
// Integer division truncating toward zero (C++ does the same); a zero
// divisor gives 0 instead of a fault.
constexpr int Div(int a, int b) {
  if (b == 0) return 0;
  if (b == -1) return int(0u - unsigned(a));
  return a / b;
}
constexpr int Mod(int a, int b) {
  if (b == 0 || b == -1) return 0;
  return a % b;
}
// a * b / c with a 64-bit intermediate, rounded half away from zero as the
// platform's MulDiv; c == 0 gives -1.
int MulDiv(int a, int b, int c);

// The program's one pseudo-random generator: a 32-bit linear congruential
// generator (seed = seed * 134775813 + 1), Random(n) = (seed * n) >> 32.
class RandomGenerator {
 public:
  void Seed(std::uint32_t s) { seed_ = s; }
  std::uint32_t SeedValue() const { return seed_; }
  // Uniform 0 .. n-1; 0 when n <= 0.
  int Next(int n) {
    seed_ = seed_ * 134775813u + 1u;
    if (n <= 0) return 0;
    return int((std::uint64_t(seed_) * std::uint64_t(unsigned(n))) >> 32);
  }
  // Uniform real in [0, 1).
  double NextReal() {
    seed_ = seed_ * 134775813u + 1u;
    return double(seed_) / 4294967296.0;
  }

 private:
  std::uint32_t seed_ = 0;
};

RandomGenerator& TheRandom();
inline int Random(int n) { return TheRandom().Next(n); }
inline double RandomReal() { return TheRandom().NextReal(); }
inline void RandSeed(std::uint32_t s) { TheRandom().Seed(s); }

}  // namespace gdi
