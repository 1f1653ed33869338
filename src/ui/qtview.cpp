/*
 * Gives a QImage of a bitmap of any depth.
 */
#include "ui/qtview.h"

namespace kolvi::ui {

QImage ImageOf(const gdi::Bitmap& bmp) {
  if (bmp.Bpp() == 24) return ImageView(bmp);
  gdi::Bitmap copy = bmp;
  copy.Convert(24);
  // The deep copy is needed because the view's pixels belong to the local bitmap.
  return ImageView(copy).copy();
}

}  // namespace kolvi::ui
