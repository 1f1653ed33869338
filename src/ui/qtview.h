// Qt views of our bitmaps.
#pragma once

#include <QImage>

#include "gdi/bitmap.h"

namespace kolvi::ui {

// A QImage over the same rows as a 24-bit bitmap: no copy.  The image is
// valid while the bitmap keeps its size and format.
inline QImage ImageView(const gdi::Bitmap& bmp) {
  if (bmp.Empty() || bmp.Bpp() != 24) return QImage();
  return QImage(bmp.Bits(), bmp.Width(), bmp.Height(), qsizetype(bmp.Stride()), QImage::Format_BGR888);
}

// A QImage of any bitmap: the 24-bit view, or a converted copy.
QImage ImageOf(const gdi::Bitmap& bmp);

}  // namespace kolvi::ui
