// A brush laid out in a target bitmap's pixel format: one period of rows,
// each tiled across the target's width from the brush origin, so a span
// of any row reads its pattern bytes at the same offsets as its own.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gdi/bitmap.h"
#include "gdi/dc.h"

namespace gdi {

struct BrushPattern {
  int height = 1;           // rows in the vertical period
  int orgY = 0;             // row of the target that starts the period
  std::size_t stride = 0;   // bytes per row (the target's stride)
  std::vector<std::uint8_t> bits;
  std::vector<std::uint8_t> mask;  // empty: every pixel drawn; else the bits drawn

  int RowIndex(int y) const {
    long long k = ((long long)y - orgY) % height;
    return int(k < 0 ? k + height : k);
  }
  const std::uint8_t* Row(int y) const { return bits.data() + std::size_t(RowIndex(y)) * stride; }
  const std::uint8_t* MaskRow(int y) const {
    return mask.empty() ? nullptr : mask.data() + std::size_t(RowIndex(y)) * stride;
  }
};

// The eight rows of a hatch style, bit 7 = leftmost pixel; null for
// styles that are not hatches.
const std::uint8_t* HatchBits(BrushStyle style);

// Lays out the DC's brush (with its text and bk colours, bk mode and
// brush origin) for the target.  Null for Solid and Clear brushes and
// for a pattern brush without a pattern.
std::shared_ptr<const BrushPattern> BuildBrushPattern(const DC& dc, const Bitmap& target);

}  // namespace gdi
