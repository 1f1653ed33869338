/*
 * Finds the palette entry nearest to a colour by squared RGB distance, either by a plain scan or
 * through a precomputed grid. The grid has 64 cells per channel, each holding a single answer or a
 * reference to a short candidate list. Build fills a cell by filtering the list of the coarse cell
 * around it, which BuildCoarse derives from the whole palette on first need. For shares fully
 * built maps between callers with equal palettes.
 */
#include "gdi/colormap.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace gdi {

int NearestPaletteIndex(const Palette& palette, Color c) {
  const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  int best = 0;
  // The start value exceeds the largest possible distance, 3 * 255 * 255 = 195075. The strict
  // comparison below gives ties to the lowest index, and an empty palette yields 0.
  long bestD = 1L << 30;
  for (std::size_t i = 0; i < palette.size() && i < 256; ++i) {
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

InverseColorMap::InverseColorMap(const Palette& palette, bool eager)
    : palette_(palette),
      size_(int(std::min<std::size_t>(palette.size(), 256))),
      cells_(std::size_t(1) << 18, kUnbuilt),
      coarse_(4096) {
  for (int i = 0; i < size_; ++i) {
    all_[i] = std::uint8_t(i);
    pr_[i] = palette[std::size_t(i)].red;
    pg_[i] = palette[std::size_t(i)].green;
    pb_[i] = palette[std::size_t(i)].blue;
  }
  if (size_ == 0) {
    // Every colour gives index 0.
    std::fill(cells_.begin(), cells_.end(), kSingle);
    return;
  }
  // Building every cell now means the maps handed out by For need no later writes to their lists.
  if (eager)
    for (int c = 0; c < (1 << 18); ++c) Build(c);
}

namespace {
// Smallest and largest squared distance from v to the values lo .. lo + side - 1.
inline long MinD(int v, int lo, int side) {
  // The distance is zero inside the interval. For lo = 16 and side = 16, v = 10 gives 6 squared
  // and v = 40 gives 9 squared.
  int d = v < lo ? lo - v : (v > lo + side - 1 ? v - (lo + side - 1) : 0);
  return long(d) * d;
}
inline long MaxD(int v, int lo, int side) {
  int d = std::max(std::abs(v - lo), std::abs(v - (lo + side - 1)));
  return long(d) * d;
}
}  // namespace

std::shared_ptr<const InverseColorMap> InverseColorMap::For(const Palette& palette) {
  static std::mutex lock;
  static std::vector<std::shared_ptr<const InverseColorMap>> recent;  // most recent first
  // Held during construction too, so concurrent requests for one palette build it once.
  std::lock_guard<std::mutex> guard(lock);
  for (std::size_t i = 0; i < recent.size(); ++i)
    if (recent[i]->palette_ == palette) {
      auto m = recent[i];
      recent.erase(recent.begin() + std::ptrdiff_t(i));
      recent.insert(recent.begin(), m);
      return m;
    }
  auto m = std::make_shared<const InverseColorMap>(palette, true);
  recent.insert(recent.begin(), m);
  // Eviction drops only this list's reference; callers still holding the map keep it alive.
  if (recent.size() > 4) recent.pop_back();
  return m;
}

// Appends survivors in the order of from, so indices stay ascending. At least one survives when n
// > 0, because the entry that sets the bound also passes it. The vector out must not own from, as
// growing it could move the storage.
void InverseColorMap::Candidates(const std::uint8_t* from, int n, int r0, int g0, int b0, int side,
                                 std::vector<std::uint8_t>& out) const {
  // An entry can be the nearest for some colour of the box only if its
  // smallest distance to the box does not pass the largest distance of
  // the entry that is best in the worst case.
  long bound = 1L << 30;
  for (int k = 0; k < n; ++k) {
    const int i = from[k];
    bound = std::min(bound, MaxD(pr_[i], r0, side) + MaxD(pg_[i], g0, side) + MaxD(pb_[i], b0, side));
  }
  for (int k = 0; k < n; ++k) {
    const int i = from[k];
    if (MinD(pr_[i], r0, side) + MinD(pg_[i], g0, side) + MinD(pb_[i], b0, side) <= bound)
      out.push_back(std::uint8_t(i));
  }
}

void InverseColorMap::BuildCoarse(int cell) const {
  const int r0 = ((cell >> 8) & 15) * 16, g0 = ((cell >> 4) & 15) * 16, b0 = (cell & 15) * 16;
  coarse_[std::size_t(cell)].start = std::uint32_t(coarseLists_.size());
  Candidates(all_, size_, r0, g0, b0, 16, coarseLists_);
  coarse_[std::size_t(cell)].count = std::uint16_t(coarseLists_.size() - coarse_[std::size_t(cell)].start);
}

std::uint32_t InverseColorMap::Build(int cell) const {
  const int r = (cell >> 12) & 63, g = (cell >> 6) & 63, b = cell & 63;
  // Dropping two bits per channel finds the enclosing coarse cell: r = 37 covers reds 148 to 151
  // and lies in coarse 9, reds 144 to 159. An entry that is nearest somewhere in the small box is
  // therefore already in the coarse list.
  const int c = ((r >> 2) << 8) | ((g >> 2) << 4) | (b >> 2);
  if (coarse_[std::size_t(c)].count == 0xFFFF) BuildCoarse(c);
  const std::size_t start = lists_.size();
  Candidates(coarseLists_.data() + coarse_[std::size_t(c)].start, coarse_[std::size_t(c)].count, r * 4, g * 4, b * 4, 4,
             lists_);
  const std::size_t n = lists_.size() - start;
  std::uint32_t v;
  if (n == 1) {
    // A lone candidate is stored in the cell itself, and its list slot is given back.
    v = kSingle | lists_[start];
    lists_.resize(start);
  } else if (n < 255 && start < (std::size_t(1) << 23)) {
    // The count takes the low byte and the list start the bits above: start 300 with 5 candidates
    // gives 76805. The limit on start keeps the shifted value below bit 31.
    v = std::uint32_t(start << 8) | std::uint32_t(n);
  } else {
    // Too many to keep in a cell: count 0 searches the whole palette.
    lists_.resize(start);
    v = 0;
  }
  cells_[std::size_t(cell)] = v;
  return v;
}

}  // namespace gdi
