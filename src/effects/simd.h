// Row kernels with the processor's wide instructions (AVX2), for the
// operations whose plain loops are held back by the number of
// instructions per pixel.  Each kernel gives exactly the bytes of the
// plain loop beside its caller; the callers use them only where
// HaveAvx2() says the processor has them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace effects::simd {

// True when the processor has AVX2 and the kernels are not switched off.
bool HaveAvx2();
// Tests switch the kernels off to compare them with the plain loops.
void EnableKernels(bool on);

// d[i] = lut[s[i]] for n bytes (d may be s).
void LutRow(const std::uint8_t* s, std::uint8_t* d, std::size_t n, const std::uint8_t lut[256]);

// n pixels: g = (b + g + r) div 3, each channel ClampByte(g + amount *
// (c - g) div 255); |amount| <= 255.
void SaturationRow(std::uint8_t* p, std::size_t n, int amount);

// n pixels of s into d: inverted when threshold < (b + g + r) div 3.
void SolarizeRow(const std::uint8_t* s, std::uint8_t* d, std::size_t n, int threshold);

// n pixels: channel k through lut; the other two kept or cleared.
void BandRow(std::uint8_t* p, std::size_t n, int k, bool keepOthers, const std::uint8_t lut[256]);

// n pixels: those equal to (b, g, r) (keep false) or not equal (keep
// true) become black.
void MaskRow(std::uint8_t* p, std::size_t n, std::uint8_t b, std::uint8_t g, std::uint8_t r, bool keep);

// The quarter turn of the source block [x0, x1) x [y0, y1): destination
// pixel (h - 1 - y, x) = source pixel (x, y); w and h are the source's
// size.  Writes only the block's destination pixels.
void TurnBlock(const std::uint8_t* src, std::size_t srcStride, std::uint8_t* dst, std::size_t dstStride, int w, int h,
               int x0, int x1, int y0, int y1);

// Rotate's source and what gives the source point of each destination
// pixel (see RotateSource in rotate_kernel.h).
struct RotateParams {
  const std::uint8_t* src;
  std::size_t srcStride, srcBytes;
  int w, h;
  double s, k, cx, cy;
  int ox, oy;
};
// The pixels [in0, in1) of a row whose source point lies in the source,
// and [fast0, fast1) inside them whose four samples lie side by side in it
// (see RotateSpanOf in rotate_kernel.h).
struct RotateSpan {
  int in0, in1, fast0, fast1;
};
// Rows [y0, y1) of the destination (row y at dst + y * dstStride, dw
// pixels wide) in tiles of tileW pixels by all the rows; spans[i] is the
// span of row y0 + i.
void RotateRows(const RotateParams& p, const RotateSpan* spans, std::uint8_t* dst, std::size_t dstStride, int dw,
                int y0, int y1, int tileW);

}  // namespace effects::simd
