// Row kernels with the processor's wide instructions (AVX2) for the
// grayscale and the 5 x 5 convolution.  Each gives exactly the bytes of the
// plain loop its caller has; callers use them only where
// simd::HaveAvx2() says the processor has them (and tests switch them off
// through simd::EnableKernels to compare).
#pragma once

#include <cstddef>
#include <cstdint>

namespace effects::colour_simd {

// n pixels of s into d (d may be s): b, g, r := GrayOf(r, g, b); into d2
// as well when it is given.
void GrayRow(const std::uint8_t* s, std::uint8_t* d, std::size_t n, std::uint8_t* d2 = nullptr);

// n pixels in place: new blue, green, red from the old ones as
// ChannelMove `move` (0 RollRGB, 1 SwapRG, 2 SwapGB, 3 SwapRB) says.
// Does the pixels it can in steps of 5 and returns how many; the caller
// does the rest.
std::size_t MoveChannelsRow(std::uint8_t* p, std::size_t n, int move);

// The division of the convolution: ClampByte(S div D), D != 0, as
// min(255, max(0, sign(D) * S) div |D|), the division by |D| done by a
// multiplication: q = (N * multiplier) >> shift, exact for N < 2^28.
struct Divider {
  int sign = 1;           // of D
  std::int32_t limit = 0; // 256 |D| - 1: N is clamped to 0 .. limit
  std::uint32_t multiplier = 0;
  int shift = 0;
  static Divider For(int d);
  std::uint8_t Apply(std::int32_t s) const;
};

// How the rows of one convolution are worked out.  Weights whose absolute
// values sum to at most 128 keep every partial sum within 16 bits
// (255 * 128 < 2^15): then the taps are summed two at a time on bytes and
// divided in 16 bits; other weights take 32-bit sums.
struct ConvolvePlan {
  std::int16_t w[25] = {};
  Divider divider;
  bool narrow = false;
  std::uint16_t multiplier16 = 0;  // the 16-bit division: (N * m) >> 16 >> shift16
  int shift16 = 0;
  bool identity16 = false;         // |D| = 1
  static ConvolvePlan For(const std::int16_t w[25], int divisor);
  // The 16-bit division, for every N in 0 .. limit (checked when made).
  std::uint8_t Apply16(int n) const;
};

// One row of the 5 x 5 convolution, the bytes j in [0, n) (each channel
// of each pixel): d[j] = divider(sum over r, c of w[5 r + c] * rows[r][j +
// 3 (c - 2)]).  Each row pointer is the first byte of a source row whose
// first and last pixel are repeated twice beyond its ends (6 bytes each
// side), so every tap it reads exists.  Does the bytes it can in steps of
// 32 and returns how many it did; the caller does the rest.
std::size_t ConvolveRow(const std::uint8_t* const rows[5], std::uint8_t* d, std::size_t n, const ConvolvePlan& plan);

}  // namespace effects::colour_simd
