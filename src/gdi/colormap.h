// Nearest palette entry for any colour, fast: the colour cube is cut into
// 64 x 64 x 64 cells and each cell keeps the few entries that can be the
// nearest to one of its colours (found among those of the enclosing cell
// of a 16 x 16 x 16 grid, itself found among the whole palette); a lookup
// searches only those.  The answer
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
  // With eager set, every cell is built at once and lookups no longer
  // write (a map shared between threads must be eager).
  explicit InverseColorMap(const Palette& palette, bool eager = false);
  // A shared eager map for a palette (the last few palettes are kept).
  static std::shared_ptr<const InverseColorMap> For(const Palette& palette);
  int Nearest(Color c) const {  // c is an RGB value ($00BBGGRR)
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    const std::size_t cell = std::size_t(((r >> 2) << 12) | ((g >> 2) << 6) | (b >> 2));
    std::uint32_t v = cells_[cell];
    if (v == kUnbuilt) v = Build(int(cell));
    if (v & kSingle) return int(v & 0xFF);
    const int n = int(v & 0xFF);
    const std::uint8_t* list = n ? lists_.data() + (v >> 8) : all_;
    const int m = n ? n : size_;
    int best = 0;
    int bestD = 1 << 30;
    for (int k = 0; k < m; ++k) {  // in index order, so ties keep the lowest
      const std::uint8_t i = list[k];
      const int dr = pr_[i] - r, dg = pg_[i] - g, db = pb_[i] - b;
      const int d = dr * dr + dg * dg + db * db;
      const bool nearer = d < bestD;
      bestD = nearer ? d : bestD;
      best = nearer ? i : best;
    }
    return best;
  }

 private:
  // A cell: kSingle | index when one entry answers for all its colours,
  // else (offset in lists_ << 8) | count, count 0 meaning every entry.
  static constexpr std::uint32_t kUnbuilt = 0xFFFFFFFFu, kSingle = 0x80000000u;
  std::uint32_t Build(int cell) const;
  void BuildCoarse(int cell) const;
  // Appends to out the entries of `from` that may be nearest for a colour
  // of the box [r0, r0 + side) x [g0, ...) x [b0, ...).
  void Candidates(const std::uint8_t* from, int n, int r0, int g0, int b0, int side,
                  std::vector<std::uint8_t>& out) const;

  Palette palette_;
  int size_ = 0;
  std::int16_t pr_[256] = {}, pg_[256] = {}, pb_[256] = {};
  struct Cell {
    std::uint32_t start = 0;
    std::uint16_t count = 0xFFFF;  // not built yet
  };
  mutable std::vector<std::uint32_t> cells_;
  mutable std::vector<Cell> coarse_;
  mutable std::vector<std::uint8_t> lists_, coarseLists_;
  std::uint8_t all_[256] = {};
};

// Full search (the reference for InverseColorMap).
int NearestPaletteIndex(const Palette& palette, Color c);

}  // namespace gdi
