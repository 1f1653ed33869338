// Windows metafiles (.WMF, with or without the placeable header) and
// enhanced metafiles (.EMF): their picture size, and players that draw
// their records through our graphics layer.  Records we do not know are
// skipped.
#pragma once

#include "formats/bytes.h"
#include "gdi/bitmap.h"

namespace formats {

struct MetafileSize {
  long long width = 0, height = 0;  // pixels at 96 dots per inch
};

// The picture size: a WMF's placeable bounding box (without that header,
// its window extent), an EMF's frame (its bounds when the frame is empty).
// The size may be far beyond what a canvas takes: the caller checks it.
// Throws FormatError for a file that is not a metafile of that kind, or one
// whose picture has no area.
MetafileSize WmfSize(ByteView data);
MetafileSize EmfSize(ByteView data);

// Plays the metafile onto the target so that its picture fills the whole
// target.  Pixels the metafile does not paint are left alone.  Throws
// FormatError for a damaged header or a record cut by the end of the file.
void PlayWmf(ByteView data, gdi::Bitmap& target);
void PlayEmf(ByteView data, gdi::Bitmap& target);

// File > Open ".WMF" / ".EMF": the canvas takes the metafile's size (old
// pixels kept where they fit, new area white) and the metafile is played
// onto it.
gdi::Bitmap OpenWmfOver(ByteView data, const gdi::Bitmap& canvas);
gdi::Bitmap OpenEmfOver(ByteView data, const gdi::Bitmap& canvas);

}  // namespace formats
