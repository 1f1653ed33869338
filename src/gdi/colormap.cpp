#include "gdi/colormap.h"

#include <algorithm>

namespace gdi {

int NearestPaletteIndex(const Palette& palette, Color c) {
  const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  int best = 0;
  long bestD = 1L << 30;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    long dr = palette[i].red - r, dg = palette[i].green - g, db = palette[i].blue - b;
    long d = dr * dr + dg * dg + db * db;
    if (d < bestD) {
      bestD = d;
      best = int(i);
      if (d == 0) break;
    }
  }
  return best;
}

InverseColorMap::InverseColorMap(const Palette& palette)
    : palette_(palette.size() > 256 ? Palette(palette.begin(), palette.begin() + 256) : palette),
      cells_(32768), built_(32768, 0) {}

namespace {
// Smallest and largest squared distance from value v to the values of
// the cell [lo, lo + 7] on one axis.
inline long MinD(int v, int lo) {
  int d = v < lo ? lo - v : (v > lo + 7 ? v - (lo + 7) : 0);
  return long(d) * d;
}
inline long MaxD(int v, int lo) {
  int d = std::max(std::abs(v - lo), std::abs(v - (lo + 7)));
  return long(d) * d;
}
}  // namespace

const std::vector<std::uint8_t>& InverseColorMap::Cell(int cell) const {
  if (built_[std::size_t(cell)]) return cells_[std::size_t(cell)];
  const int r0 = ((cell >> 10) & 31) * 8, g0 = ((cell >> 5) & 31) * 8, b0 = (cell & 31) * 8;
  // An entry can be nearest for some colour of the cell only if its
  // smallest distance to the cell does not exceed the largest distance of
  // the entry that is closest in the worst case.
  long bound = 1L << 30;
  for (const RGBQuad& q : palette_)
    bound = std::min(bound, MaxD(q.red, r0) + MaxD(q.green, g0) + MaxD(q.blue, b0));
  std::vector<std::uint8_t>& list = cells_[std::size_t(cell)];
  for (std::size_t i = 0; i < palette_.size(); ++i) {
    const RGBQuad& q = palette_[i];
    if (MinD(q.red, r0) + MinD(q.green, g0) + MinD(q.blue, b0) <= bound) list.push_back(std::uint8_t(i));
  }
  built_[std::size_t(cell)] = 1;
  return list;
}

int InverseColorMap::Nearest(Color c) const {
  if (palette_.empty()) return 0;
  const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  const auto& list = Cell(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
  int best = 0;
  long bestD = 1L << 30;
  for (std::uint8_t i : list) {  // in index order, so ties keep the lowest
    const RGBQuad& q = palette_[i];
    long dr = q.red - r, dg = q.green - g, db = q.blue - b;
    long d = dr * dr + dg * dg + db * db;
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}

}  // namespace gdi
