// Helpers of the text tests: reading 24-bit BMPs as the reference writes
// them, and bounding boxes of pixel classes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/bmpfile.h"
#include "formats/fileio.h"
#include "gdi/bitmap.h"

namespace gdi::textimages {

// A BMP file as a 24-bit bitmap, through the program's reader; an empty
// bitmap when unreadable.
inline Bitmap ReadBmp24(const std::string& path) {
  try {
    Bitmap b = formats::ReadBmp(formats::ReadWholeFile(path));
    b.Convert(24);
    return b;
  } catch (const std::exception&) {
    return Bitmap();
  }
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
