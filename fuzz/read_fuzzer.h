// Shared body of the image reader fuzz targets: a reader either gives a
// picture or throws gdi::Error (FormatError); anything else is a fault.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formats/bytes.h"
#include "gdi/bitmap.h"

template <class Read>
int FuzzReader(const std::uint8_t* data, std::size_t size, Read read) {
  try {
    gdi::Bitmap b = read(formats::ByteView(data, size));
    if (b.Empty()) __builtin_trap();
  } catch (const gdi::Error&) {
  }
  return 0;
}

// Metafiles: the size is read or refused, the records play onto a small
// canvas.
template <class Size, class Play>
int FuzzMetafile(const std::uint8_t* data, std::size_t size, Size sizeOf, Play play) {
  return FuzzReader(data, size, [&](formats::ByteView d) {
    sizeOf(d);
    gdi::Bitmap canvas(48, 32, 24, gdi::RGB(255, 255, 255));
    play(d, canvas);
    return canvas;
  });
}
