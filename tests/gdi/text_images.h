// Helpers of the text tests: reading 24-bit BMPs as the reference writes
// them, and bounding boxes of pixel classes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gdi/bitmap.h"

namespace gdi::textimages {

// 24-bit uncompressed, bottom-up; an empty bitmap when unreadable.
inline Bitmap ReadBmp24(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u32 = [&](std::size_t o) {
    return std::uint32_t(d[o] | d[o + 1] << 8 | d[o + 2] << 16 | unsigned(d[o + 3]) << 24);
  };
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M' || d[28] != 24) return Bitmap();
  const std::uint32_t off = u32(10);
  const int w = int(u32(18)), h = int(u32(22));
  const std::size_t stride = (std::size_t(w) * 3 + 3) & ~std::size_t(3);
  if (w <= 0 || h <= 0 || off + stride * std::size_t(h) > d.size()) return Bitmap();
  Bitmap b(w, h, 24);
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = d.data() + off + std::size_t(h - 1 - y) * stride;
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]));
  }
  return b;
}

// Bounds of the pixels for which keep(colour) holds; empty if none.
template <class Pred>
Rect BoxWhere(const Bitmap& b, Pred keep) {
  Rect r{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (keep(b.GetPixel(x, y))) {
        r.left = std::min(r.left, x);
        r.top = std::min(r.top, y);
        r.right = std::max(r.right, x + 1);
        r.bottom = std::max(r.bottom, y + 1);
      }
  return r.Empty() ? Rect{} : r;
}
inline Rect BoxOf(const Bitmap& b, Color c) { return BoxWhere(b, [c](Color p) { return p == c; }); }
// Bounds of the ink: every pixel that is neither of two colours.
inline Rect InkBox(const Bitmap& b, Color ground, Color box) {
  return BoxWhere(b, [=](Color p) { return p != ground && p != box; });
}

}  // namespace gdi::textimages
