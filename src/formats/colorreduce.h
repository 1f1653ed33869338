// Colour reduction for palette files: an exact palette when the picture has
// few colours, else an optimised palette with Floyd-Steinberg dithering.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/bitmap.h"

namespace formats {

struct IndexedPicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // row-major, one index per pixel
  gdi::Palette palette;              // at most 256 entries
  std::uint8_t At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// The colours of the picture, if it has at most `max` different ones (in
// the order of their first appearance, row by row); else empty.
std::vector<gdi::Color> DistinctColors(const gdi::Bitmap& bmp, std::size_t max);

// The picture with at most 256 colours.  A picture that has at most 256
// keeps them exactly.  Otherwise the palette is the 20 static system
// colours plus 236 colours chosen by median cut over a 15-bit histogram,
// and the pixels are dithered onto it with Floyd-Steinberg error diffusion.
IndexedPicture ReduceColors(const gdi::Bitmap& bmp);

// Drops the palette entries no pixel uses and sorts the rest by how many
// pixels use them, most used first (ties keep their order); the pixels are
// renumbered.
void OptimizeColorMap(IndexedPicture& pic);

// The 20 static system colours: the first and last ten of the standard
// 256-colour table.
gdi::Palette SystemPalette();
// At most `colors` colours for the picture, by the median cut ReduceColors
// uses (over a 15-bit histogram, each box's mean colour).
gdi::Palette MedianCutPalette(const gdi::Bitmap& bmp, int colors);

}  // namespace formats
