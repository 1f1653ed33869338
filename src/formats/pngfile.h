// PNG files through libpng.
#pragma once

#include "formats/bytes.h"
#include "gdi/bitmap.h"

namespace formats {

// Any PNG (every colour type and depth, interlaced or not); gives 24 bits,
// transparent parts laid over white.
gdi::Bitmap ReadPng(ByteView data);
// Palette pictures as palette PNGs of their depth, the others as 8-bit RGB.
Bytes WritePng(const gdi::Bitmap& bmp);

// The same reader for a PNG inside another file (icon entries): 32 bits,
// the fourth byte of each pixel holds its alpha.
gdi::Bitmap ReadPngWithAlpha(ByteView data);

}  // namespace formats
