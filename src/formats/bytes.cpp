/*
 * Vets a picture's claimed size against fixed limits and the file's length, throwing FormatError
 * at the first failed test.
 */
#include "formats/bytes.h"

#include "formats/limits.h"
#include "gdi/bitmap.h"

namespace formats {

void CheckPictureSize(long long width, long long height, int bpp, std::size_t fileBytes,
                      long long maxPixelsPerByte) {
  if (width <= 0 || height <= 0) throw FormatError("picture size " + std::to_string(width) + " x " +
                                                   std::to_string(height) + " is not valid");
  // Every picture a file gives may become the canvas.
  if (!CanvasSizeOk(width, height)) throw FormatError(CanvasSizeError(width, height));
  // The canvas check comes first, before the sizes are narrowed to int.
  if (const char* why = gdi::Bitmap::CheckSize(int(width), int(height), bpp); why && *why)
    throw FormatError(why);
  long double pixels = (long double)width * (long double)height;
  // The extra 64 bytes give tiny files some slack: 100 bytes at 2048 allow 164 * 2048 = 335872
  // pixels.
  if (pixels > (long double)maxPixelsPerByte * (long double)(fileBytes + 64))
    throw FormatError("picture size does not match the file");
}

}  // namespace formats
