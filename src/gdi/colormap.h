// Nearest palette entry for any colour, fast: the colour cube is cut into
// 32 x 32 x 32 cells and each cell keeps the few entries that can be the
// nearest to one of its colours; a lookup searches only those.  The answer
// is the one a full search gives (smallest squared RGB distance, the
// lowest index on ties).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gdi/bitmap.h"

namespace gdi {

class InverseColorMap {
 public:
  explicit InverseColorMap(const Palette& palette);
  int Nearest(Color c) const;  // c is an RGB value ($00BBGGRR)

 private:
  const std::vector<std::uint8_t>& Cell(int cell) const;

  Palette palette_;
  mutable std::vector<std::vector<std::uint8_t>> cells_;
  mutable std::vector<std::uint8_t> built_;
};

// Full search (the reference for InverseColorMap).
int NearestPaletteIndex(const Palette& palette, Color c);

}  // namespace gdi
