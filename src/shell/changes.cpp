/*
 * Tells a changed bitmap from the saved one by comparing a hash per tile. MarkSaved records the
 * layout and hashes that the other methods compare against, so it comes first. Touch only flags
 * tiles; Modified hashes the flagged ones again and keeps a running count of those that differ. A
 * different layout sets all_, which sends the next question asked with the saved layout through
 * ModifiedExact, where the count is rebuilt from every tile.
 */
#include "shell/changes.h"

#include <cstring>

namespace kolvi {
namespace {

// Odd, so multiplying by it modulo 2^64 can be undone and loses nothing.
constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;

inline std::uint64_t Mix(std::uint64_t h) {
  h ^= h >> 31;
  h *= 0xD6E8FEB86659FD93ull;
  h ^= h >> 32;
  return h;
}

// Copied because p need not be aligned for a 64-bit read.
inline std::uint64_t Load(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

}  // namespace

std::uint64_t ChangeTracker::Fingerprint(const gdi::Bitmap& b, const TileGrid& g, std::size_t t) {
  const int top = g.Top(t), rows = g.RowsOf(t);
  const std::size_t left = g.Left(t), bytes = g.BytesOf(t);
  // Four lanes, each a chain of bijective steps: any one changed word
  // changes its lane.
  std::uint64_t a = 1, c = 2, d = 3, e = 4;
  for (int r = 0; r < rows; ++r) {
    const std::uint8_t* p = b.Row(top + r) + left;
    std::size_t i = 0;
    // A 44-byte row takes one round of 32 bytes, one word of 8 into the first lane, and a tail of
    // 4.
    for (; i + 32 <= bytes; i += 32) {
      a = (a ^ Load(p + i)) * kMul;
      c = (c ^ Load(p + i + 8)) * kMul;
      d = (d ^ Load(p + i + 16)) * kMul;
      e = (e ^ Load(p + i + 24)) * kMul;
    }
    for (; i + 8 <= bytes; i += 8) a = (a ^ Load(p + i)) * kMul;
    std::uint64_t tail = 0;
    if (i < bytes) std::memcpy(&tail, p + i, bytes - i);
    // Runs for each row, even with no bytes left over, so the row number always enters the hash.
    c = (c ^ tail ^ (std::uint64_t(r) << 40)) * kMul;
  }
  // Different odd factors keep equal lanes from cancelling out under the xor.
  return Mix(a) ^ (Mix(c) * 3) ^ (Mix(d) * 5) ^ (Mix(e) * 7);
}

// At 8 bits or fewer pixels are palette indices, so a new palette changes the picture without
// changing a pixel byte.
bool ChangeTracker::SameLayout(const gdi::Bitmap& b) const {
  return b.Width() == width_ && b.Height() == height_ && b.Bpp() == bpp_ && b.Stride() == stride_ &&
         (bpp_ > 8 || b.GetPalette() == palette_);
}

void ChangeTracker::MarkSaved(const gdi::Bitmap& b) {
  width_ = b.Width();
  height_ = b.Height();
  bpp_ = b.Bpp();
  stride_ = b.Stride();
  palette_ = b.GetPalette();
  grid_ = b.Empty() ? TileGrid() : TileGrid(b.Stride(), b.Height());
  saved_.resize(grid_.Count());
  for (std::size_t t = 0; t < grid_.Count(); ++t) saved_[t] = Fingerprint(b, grid_, t);
  touched_.assign(grid_.Count(), 0);
  differs_.assign(grid_.Count(), 0);
  differing_ = 0;
  anyTouched_ = all_ = false;
}

void ChangeTracker::Touch(const gdi::Bitmap& b, const gdi::Rect& r) {
  if (all_) return;
  if (!SameLayout(b)) {
    all_ = true;
    return;
  }
  const TileGrid::Span s = grid_.Covering(bpp_, r.left, r.top, r.right, r.bottom);
  for (int row = s.r0; row < s.r1; ++row)
    for (int col = s.c0; col < s.c1; ++col) touched_[std::size_t(row) * std::size_t(grid_.cols) + std::size_t(col)] = 1;
  anyTouched_ = anyTouched_ || s.c1 > s.c0;
}

bool ChangeTracker::Modified(const gdi::Bitmap& b) {
  if (!SameLayout(b)) {
    all_ = true;  // when it has the saved layout again, every tile is looked at
    return true;
  }
  if (all_) return ModifiedExact(b);
  if (anyTouched_) {
    for (std::size_t t = 0; t < touched_.size(); ++t) {
      if (!touched_[t]) continue;
      touched_[t] = 0;
      const std::uint8_t now = Fingerprint(b, grid_, t) != saved_[t];
      // Adding before subtracting keeps the unsigned count from passing below zero. A tile back to
      // its saved state takes 3 to 3 + 0 - 1 = 2.
      differing_ += now;
      differing_ -= differs_[t];
      differs_[t] = now;
    }
    anyTouched_ = false;
  }
  return differing_ > 0;
}

bool ChangeTracker::ModifiedExact(const gdi::Bitmap& b) {
  if (!SameLayout(b)) {
    all_ = true;
    return true;
  }
  differing_ = 0;
  for (std::size_t t = 0; t < saved_.size(); ++t) {
    differs_[t] = Fingerprint(b, grid_, t) != saved_[t];
    differing_ += differs_[t];
    touched_[t] = 0;
  }
  anyTouched_ = all_ = false;
  return differing_ > 0;
}

}  // namespace kolvi
