// The pixel work of the Quick Filter: the 26 scan-line kernels of its list
// and the 5 x 5 convolution of its grid (also Image > Blur > "Normal Blur"
// and the blurred textures).  On 24-bit bitmaps (blue, green, red; row 0 on
// top); another depth is converted first.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "gdi/bitmap.h"

namespace effects {

inline constexpr int kFilterKernels = 26;
inline constexpr int kReduceKernel = 7;
inline constexpr int kUserMatrixKernel = 25;

// The list's items in order: "And", "Or", ..., "UserMatrix"; "" outside.
std::string_view FilterKernelName(int index);
// The index of a name compared without regard to case; -1 for none.
int FindFilterKernel(std::string_view name);

// What the kernels read besides the pixels.
struct FilterValues {
  int value = 16;                // FilterValue; T is its low byte
  std::uint8_t traceValue = 0;   // the grey of "Trace"'s marks
  std::uint8_t embossHigh = 255, embossLow = 0;
  // Kernel 25's weights w1 .. w9, divisor and bias; the program never sets
  // them (all 0).  A divisor of 0 leaves the channel as it is.
  std::array<int, 9> kernelWeights{};
  int kernelDivisor = 0, kernelBias = 0;
};

// ApplyQuickFilter's row pass: for each row y = 1 .. H - 2, top down, with
// P, C and N the rows y - 1, y and y + 1, the kernel kernels[0] runs on
// the first byte of each pixel of C (blue), then kernels[1] on the second
// (green), then kernels[2] on the third (red).  Kernels work in place (left
// to right, "RunAvgLeft" right to left), wrap bytes modulo 256, and some
// write into N, which the next row reads as its C.  "Drip" draws from the
// program's generator.  Indices outside 0..25 leave their channel alone.
void ApplyFilterKernels(gdi::Bitmap& bmp, const std::array<int, 3>& kernels, const FilterValues& values);

// The 5 x 5 weights, w[5 r + c] for grid row r and column c: cell (c, r)
// weights the pixel at offset (c - 2, r - 2).
using Matrix5 = std::array<std::int16_t, 25>;
// Every weight 1: the grid as the window starts (a 5 x 5 box blur).
Matrix5 BoxMatrix();
// The 16 pixels at distance 2 with 1, the other 9 with 0 ("Normal Blur").
Matrix5 RingMatrix();

// Convolve5x5: every channel of every pixel becomes ClampByte(S div D), S
// the weighted sum over the 5 x 5 neighbourhood of the picture as it was
// (edge pixels repeat beyond the picture), D the sum of the weights or 1
// when that is 0; div truncates toward zero.
void Convolve5x5(gdi::Bitmap& bmp, const Matrix5& weights);

}  // namespace effects
