/*
 * Reads icon and cursor files, draws icons over a picture and writes one-entry icons. Reading
 * lists the entries, ranks them by the size in their own headers and decodes the best one that
 * works into an Icon: a colour image, a mask and, for some entries, alpha. Writing fits a picture
 * to the icon square, turns its bottom-left colour into the mask and lays out the file. Drawing
 * relies on transparent pixels being black in the colour image, which the writing side sees to.
 */
#include "formats/iconfile.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "formats/bmpfile.h"
#include "formats/pngfile.h"
#include "gdi/blit.h"
#include "gdi/dc.h"
#include "gdi/smooth_stretch.h"

namespace formats {

namespace {

constexpr int kIconSize = 32;
constexpr gdi::Color kMarker = gdi::RGB(250, 249, 248);
const std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The data is a view into the file's bytes and lives no longer than they do. The sizes are 64-bit
// so that the area can be multiplied out without overflow.
struct Entry {
  ByteView data;
  long long width = 0, height = 0;
  int bpp = 0;
  bool png = false;
};

bool IsPng(ByteView d) { return d.size() >= 8 && std::memcmp(d.data(), kPngSignature, 8) == 0; }

// The real size and depth of an entry, from its own header.
bool Measure(Entry& e) {
  try {
    if (IsPng(e.data)) {
      // In a PNG the width follows the 8-byte signature and the length and type of the first
      // chunk, 4 bytes each, hence offset 16.
      ByteReader r(e.data, 16);
      // PNG numbers are big-endian and U32 reads little-endian: the bytes 00 00 01 00 arrive as
      // 0x00010000 and are swapped to 0x100, a width of 256.
      auto be32 = [&] { std::uint32_t v = r.U32(); return (v >> 24) | ((v >> 8) & 0xFF00) | ((v << 8) & 0xFF0000) | (v << 24); };
      e.width = be32();
      e.height = be32();
      // Not read from the stream: every PNG entry ranks as 32-bit when entries of equal area are
      // compared.
      e.bpp = 32;
      e.png = true;
    } else {
      DibHeader h = ParseDibHeader(e.data, 0, true);
      e.width = h.width;
      e.height = h.height;
      e.bpp = h.bpp;
    }
  } catch (const FormatError&) {
    return false;
  }
  // The upper bound keeps width * height at or below 2^48 in ReadIcon's sort.
  return e.width > 0 && e.height > 0 && e.width <= 1 << 24 && e.height <= 1 << 24;
}

Icon DecodeEntry(const Entry& e) {
  Icon icon;
  if (e.png) {
    icon.color = ReadPngWithAlpha(e.data);
  } else {
    DibHeader h = ParseDibHeader(e.data, 0, true);
    icon.color = DecodeDib(e.data, h, h.end, true);
    // The AND mask follows the colour rows; an icon without it is opaque.
    const std::size_t maskPos = h.end + DibStride(h.width, h.bpp) * std::size_t(h.height);
    const std::size_t maskStride = DibStride(h.width, 1);
    icon.mask.assign(std::size_t(h.width) * std::size_t(h.height), 0);
    // The position is tested first because the subtraction is unsigned and would wrap round for a
    // mask that starts past the end.
    if (maskPos <= e.data.size() && e.data.size() - maskPos >= maskStride * std::size_t(h.height)) {
      for (int y = 0; y < h.height; ++y) {
        // Rows are normally stored bottom-up, while icon.mask starts with the top row, so the row
        // number is flipped unless the bitmap is top-down. The leftmost pixel is the highest bit:
        // x = 10 is bit 5 of byte 1.
        const std::uint8_t* row = e.data.data() + maskPos + maskStride * std::size_t(h.topDown ? y : h.height - 1 - y);
        for (int x = 0; x < h.width; ++x)
          icon.mask[std::size_t(y) * std::size_t(h.width) + std::size_t(x)] = (row[x >> 3] >> (7 - (x & 7))) & 1;
      }
    }
  }
  // Alpha moves out of the fourth byte into its own array, and the byte is zeroed so that the
  // colour image holds plain colours.
  if (icon.color.Bpp() == 32) {
    const int w = icon.Width(), h = icon.Height();
    icon.alpha.resize(std::size_t(w) * std::size_t(h));
    bool any = false;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::uint8_t& a = icon.color.Row(y)[4 * x + 3];
        icon.alpha[std::size_t(y) * std::size_t(w) + std::size_t(x)] = a;
        any = any || a != 0;
        a = 0;
      }
    // 32-bit entries of old writers leave the fourth byte 0: the mask rules.
    if (!any && !e.png) icon.alpha.clear();
    // A PNG entry brings no AND mask, so one is derived: fully transparent pixels are set, all
    // others clear.
    if (e.png) {
      icon.mask.resize(icon.alpha.size());
      for (std::size_t i = 0; i < icon.alpha.size(); ++i) icon.mask[i] = icon.alpha[i] == 0;
    }
  }
  return icon;
}

}  // namespace

Icon ReadIcon(ByteView data) {
  ByteReader r(data);
  if (data.size() < 6) throw FormatError("not an icon file");
  const unsigned reserved = r.U16(), type = r.U16(), count = r.U16();
  // Type 1 is an icon, type 2 a cursor; both share the directory layout read below.
  if (reserved != 0 || (type != 1 && type != 2)) throw FormatError("not an icon file");
  if (count == 0) throw FormatError("the icon file holds no image");
  std::vector<Entry> entries;
  entries.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    // The size and depth given in the directory are passed over, as Measure takes them from the
    // image itself.
    r.Skip(8);
    std::uint32_t size = r.U32(), offset = r.U32();
    if (offset >= data.size() || size == 0) continue;
    Entry e;
    // An entry that claims more bytes than the file has left is cut at the end of the file and
    // still gets its try.
    e.data = data.subspan(offset, std::min<std::size_t>(size, data.size() - offset));
    if (Measure(e)) entries.push_back(e);
  }
  if (entries.empty()) throw FormatError("no readable image in the icon file");
  // The largest first; one that turns out damaged gives way to the next.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    // Equal area falls to the deeper entry, and the stable sort leaves full ties in file order.
    if (a.width * a.height != b.width * b.height) return a.width * a.height > b.width * b.height;
    return a.bpp > b.bpp;
  });
  // Entries may share their bytes, and each try costs what its entry
  // holds: the tries stop once they have read the file a few times over.
  constexpr std::size_t kTries = 16;
  // For example, in a 1000-byte file with entries of 900 bytes each, 3600 bytes are spent after
  // four tries, still under 4000, so a fifth runs and is the last.
  const std::size_t budget = 4 * data.size();
  std::size_t spent = 0;
  std::string firstError;
  for (std::size_t i = 0; i < entries.size() && i < kTries && (i == 0 || spent < budget); ++i) {
    spent += entries[i].data.size();
    try {
      return DecodeEntry(entries[i]);
    } catch (const FormatError& e) {
      if (firstError.empty()) firstError = e.what();
    }
  }
  throw FormatError(firstError);
}

void DrawIcon(const Icon& icon, gdi::Bitmap& target, int x0, int y0) {
  const int w = icon.Width(), h = icon.Height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int tx = x0 + x, ty = y0 + y;
      if (!target.Contains(tx, ty)) continue;
      const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
      const gdi::Color src = icon.color.GetPixel(x, y);
      const gdi::Color dst = target.GetPixel(tx, ty);
      gdi::Color out;
      if (!icon.alpha.empty()) {
        const int a = icon.alpha[i];
        // The 127 rounds to the nearest value: s = 200, d = 100, a = 128 give 38427 / 255 = 150.
        // Alpha 255 gives exactly s and alpha 0 exactly d.
        auto mix = [a](int s, int d) { return (s * a + d * (255 - a) + 127) / 255; };
        out = gdi::RGB(mix(gdi::GetRValue(src), gdi::GetRValue(dst)), mix(gdi::GetGValue(src), gdi::GetGValue(dst)),
                       mix(gdi::GetBValue(src), gdi::GetBValue(dst)));
      } else {
        // A set mask bit keeps the picture and a clear one drops it to 0, then the icon's colour
        // is XORed in. Black under a set bit therefore shows the picture, and white inverts it.
        out = ((i < icon.mask.size() && icon.mask[i]) ? dst : 0) ^ src;
      }
      target.SetPixel(tx, ty, out);
    }
}

Icon BitmapToIcon(const gdi::Bitmap& picture, int bpp) {
  if (bpp != 4 && bpp != 8) throw FormatError("icons are written with 4 or 8 bits");
  gdi::Bitmap work(kIconSize, kIconSize, 24, gdi::RGB(255, 255, 255));
  for (int y = 0; y < kIconSize && y < picture.Height(); ++y)
    for (int x = 0; x < kIconSize && x < picture.Width(); ++x) work.SetPixel(x, y, picture.GetPixel(x, y));
  // Taken from the square, not the picture: a picture of fewer than 32 rows has white in this
  // corner, so white becomes transparent.
  const gdi::Color t = work.GetPixel(0, kIconSize - 1);
  Icon icon;
  icon.mask.resize(std::size_t(kIconSize) * kIconSize);
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x) {
      const gdi::Color p = work.GetPixel(x, y);
      // Black pixels stand in for the marker colour while black marks the
      // transparent ones, so with a marker-coloured corner they go too.
      const bool clear = p == t || (t == kMarker && t != 0 && p == 0);
      icon.mask[std::size_t(y) * kIconSize + std::size_t(x)] = clear;
      // Transparent pixels must be black or the XOR in DrawIcon would tint the picture; marker
      // pixels turn black too, but stay opaque unless they are clear.
      if (clear || p == kMarker) work.SetPixel(x, y, 0);
    }
  work.Convert(bpp);
  icon.color = std::move(work);
  return icon;
}

// The mask must hold one entry per pixel, as it is read without a size check.
Bytes WriteIcon(const Icon& icon) {
  const gdi::Bitmap& c = icon.color;
  const int bpp = c.Bpp();
  if (bpp != 4 && bpp != 8) throw FormatError("icons are written with 4 or 8 bits");
  const int w = c.Width(), h = c.Height();
  const std::size_t colors = std::size_t(1) << bpp;
  const std::size_t stride = DibStride(w, bpp), maskStride = DibStride(w, 1);
  // Header and colour table, colour rows, mask rows: a 32 x 32 icon with 8 bits takes 40 + 1024 +
  // 1024 + 128 = 2216 bytes.
  const std::size_t image = (40 + 4 * colors) + stride * std::size_t(h) + maskStride * std::size_t(h);
  ByteWriter out;
  out.U16(0);
  out.U16(1);
  out.U16(1);
  // The directory has one byte per side, and a side of 256 is stored as 0.
  out.U8(unsigned(w) & 255);
  out.U8(unsigned(h) & 255);
  out.U16(unsigned(bpp));
  out.U16(0);
  out.U16(0);
  out.U32(std::uint32_t(image));
  // The image starts right after the 6-byte file header and the single 16-byte directory entry.
  out.U32(22);
  out.U32(40);
  out.S32(w);
  // The height in an icon's bitmap header counts the colour rows and the mask rows together, so 32
  // becomes 64.
  out.S32(2 * h);
  out.U16(1);
  out.U16(unsigned(bpp));
  out.U32(0);
  out.U32(std::uint32_t(stride * std::size_t(h)));
  out.Zeros(16);
  for (std::size_t i = 0; i < colors; ++i) {
    // A short palette is filled up, because readers find the pixel rows by the full table size.
    gdi::RGBQuad q = i < c.GetPalette().size() ? c.GetPalette()[i] : gdi::RGBQuad{};
    out.U8(q.blue); out.U8(q.green); out.U8(q.red); out.U8(0);
  }
  for (int y = h - 1; y >= 0; --y) out.Append(ByteView(c.Row(y), stride));
  for (int y = h - 1; y >= 0; --y) {
    Bytes row(maskStride, 0);
    for (int x = 0; x < w; ++x)
      if (icon.mask[std::size_t(y) * std::size_t(w) + std::size_t(x)]) row[std::size_t(x >> 3)] |= std::uint8_t(0x80 >> (x & 7));
    out.Append(row);
  }
  return std::move(out.Data());
}

gdi::Bitmap FitIconPicture(const gdi::Bitmap& picture) {
  if (picture.Empty()) throw FormatError("the picture is empty");
  gdi::Bitmap src = picture;
  src.Convert(24);
  // A 100 x 50 picture has r = 0.5 and becomes 32 x 16, with 16 white rows added below. For 200 x
  // 2 the height would round to 0, so it is held at 1.
  const double r = double(src.Height()) / double(src.Width());
  int tw = kIconSize, th = kIconSize;
  if (r > 1) tw = std::max(1, gdi::Round(kIconSize / r));
  if (r < 1) th = std::max(1, gdi::Round(r * kIconSize));
  gdi::Bitmap fit(tw, th, 24);
  gdi::SmoothStretch(src, fit);
  fit.Resize(kIconSize, kIconSize, gdi::RGB(255, 255, 255));
  return fit;
}

Bytes SaveIcon(const gdi::Bitmap& picture) { return WriteIcon(BitmapToIcon(FitIconPicture(picture), 8)); }

gdi::Bitmap OpenIconOver(const Icon& icon, const gdi::Bitmap& canvas, bool stretch) {
  gdi::Bitmap work = canvas;
  // Without a canvas the icon is drawn on white.
  if (work.Empty()) work = gdi::Bitmap(icon.Width(), icon.Height(), 24, gdi::RGB(255, 255, 255));
  work.Resize(icon.Width(), icon.Height(), gdi::RGB(255, 255, 255));
  DrawIcon(icon, work, 0, 0);
  if (!stretch) return work;
  gdi::Bitmap big(256, 256, 24);
  gdi::DC dc(&big);
  gdi::StretchDraw(dc, 0, 0, 256, 256, work, 0, 0, work.Width(), work.Height(), gdi::SRCCOPY);
  return big;
}

}  // namespace formats
