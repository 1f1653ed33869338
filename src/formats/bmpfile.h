// Windows bitmap files (.BMP) and the device-independent bitmaps inside them
// (also the entries of icon files).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "formats/bytes.h"
#include "gdi/bitmap.h"

namespace formats {

// The parsed information header of a device-independent bitmap: the 12-byte
// core header, the 40-byte header (with its optional masks), and the longer
// 52 .. 124-byte headers, whose extra fields are not used.
struct DibHeader {
  std::uint32_t headerSize = 0;
  int width = 0;
  int height = 0;        // always positive
  bool topDown = false;  // a negative height in the file
  int bpp = 0;
  std::uint32_t compression = 0;  // 0 plain, 1 RLE8, 2 RLE4, 3 bit fields
  std::array<std::uint32_t, 4> masks{};  // red, green, blue, alpha (bit fields)
  gdi::Palette palette;                  // 1, 4 and 8 bits
  std::size_t end = 0;                   // position just past the colour table
};

enum : std::uint32_t { kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitFields = 3, kBiAlphaBitFields = 6 };

// Parses the header that starts at `pos`.  `iconEntry`: the height counts the
// colour image and the mask, so only half of it is the picture.
DibHeader ParseDibHeader(ByteView data, std::size_t pos, bool iconEntry = false);
// Decodes the pixels that start at `bitsPos`.  1, 4 and 8 bits keep their
// depth and palette; 16 and 24 bits give 24 bits; 32 bits give 32 bits, the
// fourth byte of each pixel 0, or with `keepFourthByte` the file's (the
// alpha of icon entries).
gdi::Bitmap DecodeDib(ByteView data, const DibHeader& h, std::size_t bitsPos, bool keepFourthByte = false);
// Only some pixels of the picture: out(i, j) is the picture's pixel
// (cols[i], rows[j]) (rows counted from the top), in the format DecodeDib
// gives (the fourth byte of 32 bits 0).  Costs the pixels asked for and,
// for RLE, one walk over the compressed bytes, never the whole picture;
// refuses what DecodeDib refuses.
gdi::Bitmap DecodeDibSampled(ByteView data, const DibHeader& h, std::size_t bitsPos, const std::vector<int>& cols,
                             const std::vector<int>& rows);
// The bytes one row of this header's pixels takes (rows are padded to 4).
std::size_t DibStride(int width, int bpp);

// A whole .BMP file.  Throws FormatError for a damaged file.
gdi::Bitmap ReadBmp(ByteView data);
// A .BMP file in the bitmap's own pixel format (bottom-up, uncompressed,
// 40-byte header, full colour table for palette formats).
Bytes WriteBmp(const gdi::Bitmap& bmp);

}  // namespace formats
