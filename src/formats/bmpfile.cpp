/*
 * Turns device-independent bitmap bytes into gdi::Bitmap pictures and writes such pictures back as
 * bitmap files. ParseDibHeader comes first: it validates the header and settles the masks, the
 * palette and the end of the colour table, which the decoders then take as given. Both decoders
 * run CheckDibPixels before they allocate the picture, since they go on to read plain pixels
 * through raw pointers. Compressed pixels go through WalkRle, which hands runs to a callback, so
 * the full and the sampled decode share one interpretation of the codes.
 */
#include "formats/bmpfile.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace formats {

namespace {

// Expands a bit-field channel to 8 bits (0 when the mask is empty).
struct Channel {
  // Position of the mask's lowest set bit; a max of 0 marks an absent channel.
  int shift = 0;
  std::uint32_t max = 0;
  explicit Channel(std::uint32_t mask) {
    if (!mask) return;
    shift = std::countr_zero(mask);
    max = mask >> shift;
    // The test is nonzero unless max is an unbroken row of ones from bit 0. Binary 1011 keeps only
    // its low 11, so max becomes 3.
    if (max & (max + 1)) max = (std::uint32_t(1) << std::countr_one(max)) - 1;  // holes: lowest run
  }
  std::uint8_t operator()(std::uint32_t v) const {
    if (!max) return 0;
    std::uint32_t c = (v >> shift) & max;
    // Scales with rounding: 16 in a 5-bit channel gives (16 * 255 + 15) / 31 = 132. The product is
    // 64 bits wide because a mask may cover all 32 bits.
    return std::uint8_t((std::uint64_t(c) * 255 + max / 2) / max);
  }
};

// Walks RLE8 / RLE4 pixels: run(y, x, n, pixel) for each run of n pixels
// from column x of row y (counted from the bottom) that lies inside the
// picture, pixel(i) giving the run's i-th value.  Pixels no run reaches
// stay 0.
template <class Run>
void WalkRle(ByteView data, std::size_t pos, const DibHeader& h, Run&& run) {
  const bool four = h.compression == kBiRle4;
  long long x = 0, y = 0;
  const std::size_t n = data.size();
  // Each code takes two bytes. Data that ends between codes just ends the walk, without an error.
  while (pos + 1 < n && y < h.height) {
    const unsigned count = data[pos], value = data[pos + 1];
    pos += 2;
    if (count) {
      // An encoded run stops at the right edge.
      if (x < h.width) {
        const int k = int(std::min<long long>(count, h.width - x));
        // RLE4 alternates the two nibbles, high one first: count 3 with value 0x5A gives 5, 10, 5.
        run(int(y), int(x), k, [&](int i) { return four ? ((i & 1) ? value & 15 : value >> 4) : value; });
        x += k;
      }
      continue;
    }
    // A zero count makes the second byte an escape: 0 ends the row, 1 ends the picture, 2 moves
    // the position right and up by the next two bytes, and 3 or more starts literal pixels.
    if (value == 0) { x = 0; ++y; continue; }
    if (value == 1) break;
    if (value == 2) {
      if (pos + 1 >= n) break;
      x += data[pos];
      y += data[pos + 1];
      pos += 2;
      continue;
    }
    // An absolute run of `value` pixels, padded to a 16-bit boundary.
    const std::size_t bytes = four ? (value + 1) / 2 : value;
    // The whole run must be present before the callback reads it through a raw pointer, even if
    // part of it falls right of the picture.
    if (pos + bytes > n) throw FormatError("truncated compressed pixels");
    if (x < h.width && y < h.height) {
      const std::uint8_t* b = data.data() + pos;
      run(int(y), int(x), int(std::min<long long>(value, h.width - x)), [&](int i) {
        const unsigned v = b[four ? i / 2 : i];
        return four ? ((i & 1) ? v & 15 : v >> 4) : v;
      });
    }
    x += value;
    // Rounds up to an even count: 5 RLE4 pixels fill 3 bytes and advance 4. Without this the next
    // code would be read from the padding.
    pos += (bytes + 1) & ~std::size_t(1);
  }
}

void DecodeRle(ByteView data, std::size_t pos, const DibHeader& h, gdi::Bitmap& out) {
  WalkRle(data, pos, h, [&](int y, int x, int n, auto pixel) {
    if (y >= h.height) return;
    for (int i = 0; i < n; ++i) out.SetIndex(x + i, h.height - 1 - y, unsigned(pixel(i)));
  });
}

// The checks every decode makes before it reads pixels: the size, and for
// plain pixels that the file holds them all.
void CheckDibPixels(ByteView data, const DibHeader& h, std::size_t bitsPos) {
  const int outBpp = h.bpp <= 8 ? h.bpp : (h.bpp == 32 ? 32 : 24);
  // A start past the end counts as no bytes; the plain subtraction would wrap to a huge number.
  const std::size_t avail = bitsPos <= data.size() ? data.size() - bitsPos : 0;
  if (h.compression == kBiRle8 || h.compression == kBiRle4) {
    CheckPictureSize(h.width, h.height, outBpp, avail, 2048);
    return;
  }
  // The pixels-per-byte limit is deliberately loose here, as the exact byte count below decides.
  // This call must still come first, to refuse bad dimensions.
  CheckPictureSize(h.width, h.height, outBpp, data.size(), 1 << 30);
  // The last row need not be padded.
  const std::size_t need =
      DibStride(h.width, h.bpp) * std::size_t(h.height - 1) + (std::size_t(h.width) * std::size_t(h.bpp) + 7) / 8;
  if (avail < need) throw FormatError("truncated pixel data");
}

}  // namespace

// Rounds the row's bits up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, so 3 words or
// 12 bytes.
std::size_t DibStride(int width, int bpp) { return ((std::size_t(width) * std::size_t(bpp) + 31) / 32) * 4; }

// Fields are read in file order, with seeks where a header variant differs. On return h.end is the
// default start of the pixels, so each branch must leave the reader just past what it consumed.
DibHeader ParseDibHeader(ByteView data, std::size_t pos, bool iconEntry) {
  ByteReader r(data, pos);
  DibHeader h;
  h.headerSize = r.U32();
  long long height;
  int planes;
  if (h.headerSize == 12) {
    h.width = r.U16();
    height = r.U16();
    planes = r.U16();
    h.bpp = r.U16();
  } else if (h.headerSize >= 40 && h.headerSize <= 124) {
    h.width = r.S32();
    height = r.S32();
    planes = r.U16();
    h.bpp = r.U16();
    h.compression = r.U32();
  } else {
    throw FormatError("unknown bitmap header size " + std::to_string(h.headerSize));
  }
  (void)planes;
  // The height is held in 64 bits, so negating the lowest 32-bit value cannot overflow.
  if (height < 0) { h.topDown = true; height = -height; }
  // Halving comes before the range check, so an icon entry of height 1 becomes 0 and is refused.
  if (iconEntry) height /= 2;
  if (h.width <= 0 || height <= 0 || height > 1 << 24 || h.width > 1 << 24)
    throw FormatError("picture size " + std::to_string(h.width) + " x " + std::to_string(height) + " is not valid");
  h.height = int(height);
  switch (h.bpp) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: throw FormatError("unsupported bit depth " + std::to_string(h.bpp));
  }
  std::uint32_t colorsUsed = 0;
  if (h.headerSize >= 40) {
    // Jumps over the image size and the two resolution fields, which play no part in decoding.
    r.Seek(pos + 32);
    colorsUsed = r.U32();
  }
  bool fields = h.compression == kBiBitFields || h.compression == kBiAlphaBitFields;
  if (fields && h.bpp != 16 && h.bpp != 32) throw FormatError("bit fields need 16 or 32 bits");
  if (h.compression == kBiRle8 && h.bpp != 8) throw FormatError("RLE8 needs 8 bits");
  if (h.compression == kBiRle4 && h.bpp != 4) throw FormatError("RLE4 needs 4 bits");
  if (h.compression > kBiBitFields && h.compression != kBiAlphaBitFields)
    throw FormatError("unsupported compression " + std::to_string(h.compression));
  if ((h.compression == kBiRle8 || h.compression == kBiRle4) && iconEntry)
    throw FormatError("compressed icon images are not supported");
  r.Seek(pos + h.headerSize);
  if (fields) {
    // Headers of 52 bytes or more hold the masks inside themselves, so the reader returns to the
    // header's end afterwards. After a shorter header the masks follow as extra data, and reading
    // them moves the colour table's start.
    if (h.headerSize >= 52) {
      r.Seek(pos + 40);
      int n = (h.headerSize >= 56 || h.compression == kBiAlphaBitFields) ? 4 : 3;
      for (int i = 0; i < n; ++i) h.masks[std::size_t(i)] = r.U32();
      r.Seek(pos + h.headerSize);
    } else {
      int n = h.compression == kBiAlphaBitFields ? 4 : 3;
      for (int i = 0; i < n; ++i) h.masks[std::size_t(i)] = r.U32();
    }
  } else if (h.bpp == 16) {
    // Without bit fields, 16-bit pixels are 5-5-5 and 32-bit pixels are blue, green, red and a
    // fourth byte.
    h.masks = {0x7C00, 0x03E0, 0x001F, 0};
  } else if (h.bpp == 32) {
    h.masks = {0xFF0000, 0xFF00, 0xFF, 0};
  }
  const std::size_t entry = h.headerSize == 12 ? 3 : 4;
  if (h.bpp <= 8) {
    const std::size_t max = std::size_t(1) << h.bpp;
    const std::size_t stored = colorsUsed == 0 ? max : colorsUsed;
    const std::size_t n = std::min(stored, max);
    // The palette gets its full size even when the file stores fewer entries, so a pixel index of
    // this depth always has an entry. With 10 stored colours at 4 bits, the last 6 keep their
    // default value.
    h.palette.resize(max);
    for (std::size_t i = 0; i < n; ++i) {
      ByteView e = r.Take(entry);
      h.palette[i] = gdi::RGBQuad{e[0], e[1], e[2], 0};
    }
    // Steps over entries beyond the depth's maximum: 300 stored at 8 bits leave 44 to skip.
    // Capping at the bytes left keeps an exaggerated count from throwing here.
    r.Skip(std::min((stored - n) * entry, r.Left()));
  } else {
    r.Skip(std::min(std::size_t(colorsUsed) * entry, r.Left()));  // optional table of true-colour pictures
  }
  h.end = r.Pos();
  return h;
}

gdi::Bitmap DecodeDib(ByteView data, const DibHeader& h, std::size_t bitsPos, bool keepFourthByte) {
  const int outBpp = h.bpp <= 8 ? h.bpp : (h.bpp == 32 ? 32 : 24);
  const bool rle = h.compression == kBiRle8 || h.compression == kBiRle4;
  const std::size_t stride = DibStride(h.width, h.bpp);
  // Must precede the allocation and the row pointers below, which do no bounds checks of their
  // own.
  CheckDibPixels(data, h, bitsPos);
  gdi::Bitmap out(h.width, h.height, outBpp);
  if (h.bpp <= 8) out.SetPalette(h.palette);
  if (rle) {
    DecodeRle(data, bitsPos, h, out);
    return out;
  }
  const Channel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]), alpha(h.masks[3]);
  // These masks match the byte order of the output, so rows can be copied whole. The alpha mask is
  // not consulted, so keepFourthByte then keeps the byte whatever that mask says.
  const bool plain32 = h.bpp == 32 && h.masks[0] == 0xFF0000 && h.masks[1] == 0xFF00 && h.masks[2] == 0xFF;
  for (int y = 0; y < h.height; ++y) {
    const std::uint8_t* src = data.data() + bitsPos + stride * std::size_t(h.topDown ? y : h.height - 1 - y);
    std::uint8_t* dst = out.Row(y);
    // Leaves out the row padding, because CheckDibPixels accepts a last row without it and copying
    // a full stride could read past the data.
    std::size_t rowBytes = std::min(out.Stride(), (std::size_t(h.width) * std::size_t(h.bpp) + 7) / 8);
    if (h.bpp <= 8 || h.bpp == 24 || plain32) {
      std::memcpy(dst, src, rowBytes);
      if (plain32 && !keepFourthByte)
        for (int x = 0; x < h.width; ++x) dst[4 * x + 3] = 0;
      continue;
    }
    const int step = h.bpp / 8;
    for (int x = 0; x < h.width; ++x) {
      const std::uint8_t* p = src + std::size_t(x) * std::size_t(step);
      std::uint32_t v = step == 2 ? std::uint32_t(p[0] | p[1] << 8)
                                  : std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                                        std::uint32_t(p[3]) << 24;
      std::uint8_t* q = dst + std::size_t(x) * std::size_t(outBpp / 8);
      q[0] = blue(v);
      q[1] = green(v);
      q[2] = red(v);
      if (outBpp == 32) q[3] = keepFourthByte ? alpha(v) : 0;
    }
  }
  return out;
}

gdi::Bitmap DecodeDibSampled(ByteView data, const DibHeader& h, std::size_t bitsPos, const std::vector<int>& cols,
                             const std::vector<int>& rows) {
  const int outBpp = h.bpp <= 8 ? h.bpp : (h.bpp == 32 ? 32 : 24);
  CheckDibPixels(data, h, bitsPos);
  // Positions are checked up front since they become raw offsets later. Duplicates and any order
  // are allowed.
  for (int c : cols)
    if (c < 0 || c >= h.width) throw FormatError("sampled column outside the picture");
  for (int r : rows)
    if (r < 0 || r >= h.height) throw FormatError("sampled row outside the picture");
  gdi::Bitmap out(int(cols.size()), int(rows.size()), outBpp);
  if (h.bpp <= 8) out.SetPalette(h.palette);
  if (h.compression == kBiRle8 || h.compression == kBiRle4) {
    // The wanted places in source order, each with where it goes.
    std::vector<std::pair<int, int>> byCol, byRow;
    for (std::size_t i = 0; i < cols.size(); ++i) byCol.emplace_back(cols[i], int(i));
    for (std::size_t i = 0; i < rows.size(); ++i) byRow.emplace_back(h.height - 1 - rows[i], int(i));  // from the bottom
    std::sort(byCol.begin(), byCol.end());
    std::sort(byRow.begin(), byRow.end());
    // Consecutive runs mostly share a row, so its range in byRow is looked up only when y changes;
    // -1 matches no row.
    int rowY = -1;
    std::size_t rowLo = 0, rowHi = 0;  // byRow entries of row rowY
    WalkRle(data, bitsPos, h, [&](int y, int x, int n, auto pixel) {
      if (y != rowY) {
        rowY = y;
        // Targets are 0 or more, so the pair (y, -1) sorts before every entry of row y and the
        // search lands on the first one.
        rowLo = std::size_t(std::lower_bound(byRow.begin(), byRow.end(), std::make_pair(y, -1)) - byRow.begin());
        rowHi = rowLo;
        while (rowHi < byRow.size() && byRow[rowHi].first == y) ++rowHi;
      }
      if (rowLo == rowHi) return;
      auto c = std::lower_bound(byCol.begin(), byCol.end(), std::make_pair(x, -1));
      // Visits just the wanted columns within the run. A column or row asked for twice has two
      // entries, and each gets the pixel.
      for (; c != byCol.end() && c->first < x + n; ++c) {
        const unsigned v = unsigned(pixel(c->first - x));
        for (std::size_t r = rowLo; r < rowHi; ++r) out.SetIndex(c->second, byRow[r].second, v);
      }
    });
    return out;
  }
  const std::size_t stride = DibStride(h.width, h.bpp);
  const Channel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]);
  const int step = h.bpp / 8;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::uint8_t* src = data.data() + bitsPos + stride * std::size_t(h.topDown ? rows[r] : h.height - 1 - rows[r]);
    std::uint8_t* dst = out.Row(int(r));
    for (std::size_t i = 0; i < cols.size(); ++i) {
      const int x = cols[i];
      if (h.bpp <= 8) {
        const unsigned bits = unsigned(h.bpp), at = unsigned(x) * bits;
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12: byte 1,
        // shift 8 - 4 - 4 = 0, the low nibble.
        out.SetIndex(int(i), int(r), (src[at / 8] >> (8 - bits - at % 8)) & ((1u << bits) - 1));
        continue;
      }
      const std::uint8_t* p = src + std::size_t(x) * std::size_t(step);
      std::uint8_t* q = dst + i * std::size_t(outBpp / 8);
      if (h.bpp == 24 || (h.bpp == 32 && h.masks[0] == 0xFF0000 && h.masks[1] == 0xFF00 && h.masks[2] == 0xFF)) {
        q[0] = p[0];
        q[1] = p[1];
        q[2] = p[2];
        continue;  // the fourth byte of 32 bits stays 0
      }
      const std::uint32_t v = step == 2 ? std::uint32_t(p[0] | p[1] << 8)
                                        : std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                                              std::uint32_t(p[3]) << 24;
      q[0] = blue(v);
      q[1] = green(v);
      q[2] = red(v);
    }
  }
  return out;
}

gdi::Bitmap ReadBmp(ByteView data) {
  ByteReader r(data);
  if (data.size() < 2 || data[0] != 'B' || data[1] != 'M') throw FormatError("not a bitmap file");
  r.Skip(10);
  std::uint32_t offBits = r.U32();
  DibHeader h = ParseDibHeader(data, 14);
  std::size_t bits = h.end;
  // The stored pixel offset is used only if it lies past the header and inside the file; otherwise
  // the pixels are taken to follow the colour table.
  if (offBits >= 14 + h.headerSize && offBits < data.size()) bits = offBits;
  return DecodeDib(data, h, bits);
}

Bytes WriteBmp(const gdi::Bitmap& bmp) {
  if (bmp.Empty()) throw FormatError("the picture is empty");
  const int bpp = bmp.Bpp();
  const std::size_t colors = bpp <= 8 ? std::size_t(1) << bpp : 0;
  // An 8-bit picture has 256 entries of 4 bytes, so its pixels start at 14 + 40 + 1024 = 1078.
  const std::size_t offBits = 14 + 40 + 4 * colors;
  const std::size_t image = bmp.Stride() * std::size_t(bmp.Height());
  // The file size and pixel offset are 32-bit fields, so a larger total could not be stored.
  if (offBits + image > 0xFFFFFFFFu) throw FormatError("picture too large for a bitmap file");
  ByteWriter w;
  w.Data().reserve(offBits + image);
  w.U8('B'); w.U8('M');
  w.U32(std::uint32_t(offBits + image));
  w.U32(0);
  w.U32(std::uint32_t(offBits));
  w.U32(40);
  w.S32(bmp.Width());
  w.S32(bmp.Height());
  w.U16(1);
  w.U16(unsigned(bpp));
  w.U32(kBiRgb);
  w.U32(std::uint32_t(image));
  w.U32(0); w.U32(0);  // resolution
  w.U32(0); w.U32(0);  // colours used, important
  for (std::size_t i = 0; i < colors; ++i) {
    // A palette shorter than the depth allows is filled up with default entries, because a
    // colours-used field of 0 promises a full table.
    gdi::RGBQuad q = i < bmp.GetPalette().size() ? bmp.GetPalette()[i] : gdi::RGBQuad{};
    w.U8(q.blue); w.U8(q.green); w.U8(q.red); w.U8(0);
  }
  // The positive height written above means bottom-up, so the last row goes first. Rows go out at
  // the bitmap's own stride, which therefore has to equal DibStride.
  for (int y = bmp.Height() - 1; y >= 0; --y) w.Append(ByteView(bmp.Row(y), bmp.Stride()));
  // Data() returns a reference, so without the move the whole file would be copied.
  return std::move(w.Data());
}

}  // namespace formats
