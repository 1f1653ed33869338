/*
 * Scans each row from both ends for pixels unlike the top-left one and widens a single rectangle
 * to take them in.
 */
#include "effects/tight_bounds.h"

#include <algorithm>
#include <cstring>

#include "effects/bitmap_util.h"

namespace effects {

std::optional<gdi::Rect> TightBounds(const gdi::Bitmap& bitmap) {
  if (bitmap.Empty()) return std::nullopt;
  const Source24 src(bitmap);
  const int w = src->Width(), h = src->Height();
  const std::uint8_t* corner = src->Row(0);
  int left = w, right = -1, top = -1, bottom = -1;
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = src->Row(y);
    int first = -1, last = -1;
    for (int x = 0; x < w; ++x)
      if (std::memcmp(row + 3 * std::size_t(x), corner, 3) != 0) {
        first = x;
        break;
      }
    // From here on the row has a differing pixel, so the backward scan stops at first at the
    // latest.
    if (first < 0) continue;
    for (int x = w - 1; x >= first; --x)
      if (std::memcmp(row + 3 * std::size_t(x), corner, 3) != 0) {
        last = x;
        break;
      }
    if (top < 0) top = y;
    bottom = y;
    left = std::min(left, first);
    right = std::max(right, last);
  }
  if (top < 0) return std::nullopt;
  // Right and bottom are exclusive: a lone differing pixel at (3, 2) gives {3, 2, 4, 3}.
  return gdi::Rect{left, top, right + 1, bottom + 1};
}

}  // namespace effects
