// Fitting a picture to a width, a height or a padded square: the smart
// resize commands and the icon writer's 32 x 32 picture.
#pragma once

#include "gdi/bitmap.h"

namespace effects {

enum FitMode : int {
  kFitWidth = 0,   // the width becomes `size`, the height keeps the proportions
  kFitHeight = 1,  // the height becomes `size`
  kFitSquare = 2,  // the picture fits into size x size, the rest white
};

// The sizes FitBitmap gives: the resampled picture (`width` x `height`)
// and the bitmap it ends in (`finalWidth` x `finalHeight`, the square for
// kFitSquare).  r = source height / source width; the side that follows
// the proportions is Round(r * size) or Round(size / r), ties to even, and
// at least 1 so that a thin picture still leaves a line.  In 64 bits, so a
// caller can check any size before it makes a bitmap.  A source without
// pixels, a size below 1 or another mode give 0 x 0.
struct FitSizes {
  long long width = 0, height = 0;
  long long finalWidth = 0, finalHeight = 0;
};
FitSizes FitSize(int sourceWidth, int sourceHeight, int mode, int size);

// Target := the source (read as 24 bits) resampled by SmoothStretch to the
// sizes above, 24 bits; kFitSquare then pads it to size x size with white
// rows at the bottom (a wide picture) or white columns at the right (a
// tall one).  The target is left as it was when FitSize gives 0 x 0.
void FitBitmap(const gdi::Bitmap& source, gdi::Bitmap& target, int mode, int size);

}  // namespace effects
