// GIF files through giflib.
#pragma once

#include "formats/bytes.h"
#include "formats/colorreduce.h"
#include "formats/gif_conversion.h"
#include "gdi/bitmap.h"

namespace formats {

// The first frame of a GIF (interlaced or not) on the logical screen, as an
// 8-bit palette bitmap.  Screen area the frame does not cover has the
// background colour, or the transparent colour when the frame has one.  A
// transparent colour sets the bitmap's `transparent` and `transparentColor`.
gdi::Bitmap ReadGif(ByteView data);

// A one-frame GIF of an indexed picture; transparentIndex >= 0 adds a
// graphic control extension with that transparent index.
Bytes WriteGif(const IndexedPicture& pic, int transparentIndex = -1);

// File > Save As: the picture reduced to 256 colours (exact when it has at
// most 256), its colour map optimised; with `transparent`, the colour index
// of the bottom-left pixel becomes the transparent index.
Bytes SaveGif(const gdi::Bitmap& bmp, bool transparent);
// The same under other conversion settings (the GIF optimizer's last ones).
Bytes SaveGif(const gdi::Bitmap& bmp, bool transparent, const GifConversion& conversion);

}  // namespace formats
