// JPEG files through libjpeg, with an error manager of our own: a damaged
// file ends in FormatError, never in the library ending the process.
#pragma once

#include "formats/bytes.h"
#include "gdi/bitmap.h"

namespace formats {

// Colour, greyscale and CMYK files, baseline or progressive; gives 24 bits.
gdi::Bitmap ReadJpeg(ByteView data);
// The picture (any depth) as a colour JPEG of the given quality (1..100).
Bytes WriteJpeg(const gdi::Bitmap& bmp, int quality);

// The quality File > Save As uses.
constexpr int kSaveJpegQuality = 25;

}  // namespace formats
