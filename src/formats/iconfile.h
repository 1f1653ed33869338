// Icon files (.ICO): our own reader of every entry kind, the drawing of an
// icon over a picture, and the icon writer with 16 or 256 colours.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/bytes.h"
#include "gdi/bitmap.h"

namespace formats {

struct Icon {
  gdi::Bitmap color;                 // the colour image (1, 4, 8, 24 or 32 bits)
  std::vector<std::uint8_t> mask;    // one per pixel, row-major: 1 = transparent
  std::vector<std::uint8_t> alpha;   // one per pixel when the entry has alpha, else empty
  int Width() const { return color.Width(); }
  int Height() const { return color.Height(); }
};

// The largest entry (by area, then by colour depth) of an icon or cursor
// file; when it is damaged, the next one that can be read.  Entries are
// device-independent bitmaps of 1, 4, 8, 24 or 32 bits with an AND mask, or
// PNG streams.  Throws FormatError (the largest entry's fault) when none
// can be read.
Icon ReadIcon(ByteView data);

// Draws the icon with its top-left corner at (x, y) as the platform draws
// icons: entries with alpha are blended over the picture; the others keep
// the picture where the mask is set (an inverted colour there inverts it)
// and show their colour elsewhere.
void DrawIcon(const Icon& icon, gdi::Bitmap& target, int x, int y);

// The icon of a picture (drawn at 0, 0 on a 32 x 32 white square when it
// has another size): the colour of the bottom-left pixel becomes
// transparent, the colour RGB(250, 249, 248) becomes black, and the colours
// are reduced to the standard 16- or 256-colour table.
Icon BitmapToIcon(const gdi::Bitmap& picture, int bpp);
// One-entry icon file of an icon made by BitmapToIcon (4 or 8 bits).
Bytes WriteIcon(const Icon& icon);

// File > Save As ".ICO": the picture resampled (bilinear) so that its
// longer side is 32 pixels, padded white to 32 x 32 at the right or the
// bottom, and written as a 256-colour icon.
Bytes SaveIcon(const gdi::Bitmap& picture);
// The 32 x 32 picture SaveIcon writes.
gdi::Bitmap FitIconPicture(const gdi::Bitmap& picture);

// File > Open ".ICO": the canvas takes the icon's size (old pixels kept
// where they fit, new area white) and the icon is drawn at 0, 0; with
// `stretch`, the result is then stretched to a 24-bit 256 x 256 picture.
gdi::Bitmap OpenIconOver(const Icon& icon, const gdi::Bitmap& canvas, bool stretch);

}  // namespace formats
