// Single pixels through the clip region and the pen mode.
#include "gdi/draw.h"

namespace gdi {

namespace {
bool Drawable(const DC& dc, int x, int y) {
  const Bitmap* bmp = dc.Target();
  if (!bmp || !bmp->Contains(x, y)) return false;
  return !dc.Clip() || dc.Clip()->Contains(x, y);
}
}  // namespace

bool SetPixel(DC& dc, int x, int y, Color c) {
  if (!Drawable(dc, x, y)) return false;
  dc.FillSpanColor(y, x, x + 1, ColorToRGB(c), dc.rop2);
  return true;
}

Color GetPixel(const DC& dc, int x, int y) {
  if (!Drawable(dc, x, y)) return kInvalidColor;
  return dc.Target()->GetPixel(x, y);
}

}  // namespace gdi
