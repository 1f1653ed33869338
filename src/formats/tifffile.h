// TIFF files through libtiff: writing only.
#pragma once

#include "formats/bytes.h"
#include "gdi/bitmap.h"

namespace formats {

// A baseline little-endian TIFF, uncompressed, one strip per 8 KiB or so:
// palette pictures (1, 4, 8 bits) as palette images with their own colour
// map, the others as 8-bit RGB.
Bytes WriteTiff(const gdi::Bitmap& bmp);

}  // namespace formats
