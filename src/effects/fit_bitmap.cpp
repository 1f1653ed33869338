#include "effects/fit_bitmap.h"

#include <algorithm>
#include <cmath>

#include "effects/bitmap_util.h"
#include "gdi/pixel.h"
#include "gdi/smooth_stretch.h"

namespace effects {
namespace {

// Round(v), ties to even, at least 1 and at most 2^40 (far past any bitmap).
long long Side(double v) {
  if (!(v >= 1)) return 1;
  if (v > double(1LL << 40)) return 1LL << 40;
  return (long long)std::nearbyint(v);
}

}  // namespace

FitSizes FitSize(int sourceWidth, int sourceHeight, int mode, int size) {
  FitSizes f;
  if (sourceWidth <= 0 || sourceHeight <= 0 || size < 1) return f;
  const double r = double(sourceHeight) / double(sourceWidth);
  switch (mode) {
    case kFitWidth:
      f.width = size;
      f.height = Side(r * size);
      break;
    case kFitHeight:
      f.height = size;
      f.width = Side(size / r);
      break;
    case kFitSquare:
      if (r == 1) {
        f.width = f.height = size;
      } else if (r > 1) {
        f.height = size;
        f.width = Side(size / r);
      } else {
        f.width = size;
        f.height = Side(r * size);
      }
      break;
    default:
      return f;
  }
  f.finalWidth = mode == kFitSquare ? size : f.width;
  f.finalHeight = mode == kFitSquare ? size : f.height;
  return f;
}

void FitBitmap(const gdi::Bitmap& source, gdi::Bitmap& target, int mode, int size) {
  const FitSizes f = FitSize(source.Width(), source.Height(), mode, size);
  if (f.width == 0) return;
  const Source24 src(source, &target);
  gdi::Bitmap fitted(int(f.width), int(f.height), 24);
  gdi::SmoothStretch(*src, fitted);
  // The strip added at the bottom or at the right takes a new bitmap's
  // brush colour, white.
  if (f.finalWidth != f.width || f.finalHeight != f.height)
    fitted.Resize(int(f.finalWidth), int(f.finalHeight), gdi::RGB(255, 255, 255));
  target = std::move(fitted);
}

}  // namespace effects
