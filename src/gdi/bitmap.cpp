/*
 * Stores pixels in one padded buffer and makes, fills, resizes, converts and compares bitmaps. The
 * sized constructor checks the size, zeroes the bits and installs a palette for its depth. Resize
 * and the conversions build a second bitmap through it and move that over *this last, so an
 * exception on the way leaves the old picture whole, while earlier Row or Bits pointers must not
 * be kept across the call. Up to 8 bits a pixel is a palette index, above that the colour itself,
 * hence the branches on bpp_.
 */
#include "gdi/bitmap.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "gdi/colormap.h"
#include "gdi/pixelrow.h"

namespace gdi {

namespace {
// Buffers from this size on are laid on 2 MB pages.
constexpr std::size_t kHuge = std::size_t(2) << 20;
}  // namespace

// From 4 MB (twice kHuge) the size is rounded up to whole 2 MB blocks, since aligned_alloc expects
// a multiple of the alignment: 5 MB becomes 6 MB.
void* PixelBuffer::Allocate(std::size_t bytes) {
  if (bytes >= 2 * kHuge) {
    const std::size_t size = (bytes + kHuge - 1) / kHuge * kHuge;
    if (void* p = std::aligned_alloc(kHuge, size)) {
#ifdef MADV_HUGEPAGE
      // Only a hint: the result is ignored because the block is usable on ordinary pages too.
      madvise(p, size, MADV_HUGEPAGE);
#endif
      return p;
    }
    throw std::bad_alloc();
  }
  return ::operator new(bytes);
}

// bytes must be the count given to Allocate, as it alone tells which allocator the block came
// from.
void PixelBuffer::Free(void* p, std::size_t bytes) noexcept {
  if (bytes >= 2 * kHuge) std::free(p);
  else ::operator delete(p);
}

namespace {

Palette MakePalette16() {
  const Color c[16] = {RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
                       RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
                       RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
                       RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
  Palette p;
  for (Color x : c) p.push_back(RGBQuad::FromColor(x));
  return p;
}

// The platform's halftone table: the 20 static colours (first ten and last
// ten), and between them a 6 x 6 x 6 colour cube and grey steps.
Palette MakePalette256() {
  Palette p(256);
  const Color first[10] = {RGB(0, 0, 0),     RGB(128, 0, 0),   RGB(0, 128, 0),    RGB(128, 128, 0),
                           RGB(0, 0, 128),   RGB(128, 0, 128), RGB(0, 128, 128),  RGB(192, 192, 192),
                           RGB(192, 220, 192), RGB(166, 202, 240)};
  const Color last[10] = {RGB(255, 251, 240), RGB(160, 160, 164), RGB(128, 128, 128), RGB(255, 0, 0),
                          RGB(0, 255, 0),     RGB(255, 255, 0),   RGB(0, 0, 255),     RGB(255, 0, 255),
                          RGB(0, 255, 255),   RGB(255, 255, 255)};
  for (int i = 0; i < 10; ++i) p[i] = RGBQuad::FromColor(first[i]);
  for (int i = 0; i < 10; ++i) p[246 + i] = RGBQuad::FromColor(last[i]);
  int k = 10;
  // Red runs fastest, so a cube colour sits at 10 + r + 6g + 36b: r 1, g 2, b 3 is entry 131,
  // RGB(51, 102, 153).
  for (int b = 0; b < 6; ++b)
    for (int g = 0; g < 6; ++g)
      for (int r = 0; r < 6; ++r) p[k++] = RGBQuad::FromColor(RGB(r * 51, g * 51, b * 51));
  // 10 + 216 = 226; fill 226..245 with greys between the cube's steps.
  for (int i = 0; k < 246; ++i, ++k) {
    // i runs from 0 to 19, giving greys from 8 to 236.
    int v = 8 + i * 12;
    p[k] = RGBQuad::FromColor(RGB(v, v, v));
  }
  return p;
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference may be held; the two
// palettes below work alike.
const Palette& StandardPalette16() {
  static const Palette p = MakePalette16();
  return p;
}
const Palette& StandardPalette256() {
  static const Palette p = MakePalette256();
  return p;
}
const Palette& MonoPalette() {
  static const Palette p = {RGBQuad{0, 0, 0, 0}, RGBQuad{255, 255, 255, 0}};
  return p;
}

static bool ValidBpp(int bpp) { return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32; }

std::size_t Bitmap::StrideFor(int width, int bpp) {
  if (width <= 0 || !ValidBpp(bpp)) return 0;
  // Rounded up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, 4 words, 16 bytes. The
  // product is 64-bit so that a large width does not wrap.
  unsigned long long bits = (unsigned long long)width * (unsigned)bpp;
  return std::size_t(((bits + 31) / 32) * 4);
}

const char* Bitmap::CheckSize(int width, int height, int bpp) {
  // The depth is tested first because StrideFor gives 0 for an unknown one, which would pass the
  // byte limit below.
  if (!ValidBpp(bpp)) return "Invalid pixel format";
  if (width <= 0 || height <= 0) return "Invalid bitmap size";
  unsigned long long bytes = (unsigned long long)StrideFor(width, bpp) * (unsigned long long)height;
  if (bytes > kMaxBytes) return "Bitmap too large";
  return "";
}

Bitmap::Bitmap(int width, int height, int bpp) {
  const char* err = CheckSize(width, height, bpp);
  // Success is an empty string, not null, so the first character is tested.
  if (*err) throw Error(err);
  width_ = width;
  height_ = height;
  bpp_ = bpp;
  stride_ = StrideFor(width, bpp);
  bits_.assign(stride_ * std::size_t(height), 0);
  if (bpp == 1) palette_ = MonoPalette();
  if (bpp == 4) palette_ = StandardPalette16();
  if (bpp == 8) palette_ = StandardPalette256();
}

void Bitmap::SetPalette(const Palette& p) {
  if (bpp_ > 8) return;
  palette_ = p;
  // Missing entries become black and surplus ones are dropped, so every index the depth can hold
  // has an entry.
  palette_.resize(std::size_t(1) << bpp_);
}

// Neither this nor SetIndex checks bounds; the caller keeps x and y inside the bitmap.
std::uint32_t Bitmap::GetIndex(int x, int y) const { return ReadPixel(Row(y), bpp_, x); }

void Bitmap::SetIndex(int x, int y, std::uint32_t v) { WritePixel(Row(y), bpp_, x, v); }

Color Bitmap::GetPixel(int x, int y) const {
  if (!Contains(x, y)) return kInvalidColor;
  std::uint32_t v = GetIndex(x, y);
  // GetPalette hands out a writable palette that may have been shortened, so an index past its end
  // reads as black.
  if (bpp_ <= 8) return v < palette_.size() ? palette_[v].ToColor() : 0;
  return v;
}

int Bitmap::NearestIndex(Color c) const { return NearestPaletteIndex(palette_, ColorToRGB(c)); }

void Bitmap::SetPixel(int x, int y, Color c) {
  if (!Contains(x, y)) return;
  c = ColorToRGB(c);
  SetIndex(x, y, bpp_ <= 8 ? std::uint32_t(NearestIndex(c)) : c);
}

void Bitmap::Fill(Color c) {
  if (Empty()) return;
  c = ColorToRGB(c);
  const std::uint32_t v = bpp_ <= 8 ? std::uint32_t(NearestIndex(c)) : c;
  std::uint8_t pat[4];
  const int period = PixelPattern(bpp_, v, pat);
  std::uint8_t* row = Row(0);
  // Only the first row is built byte by byte; the others are copied from it at the end.
  for (std::size_t i = 0; i < stride_; ++i) row[i] = pat[i % std::size_t(period)];
  // The padding at the end of each row stays 0, as in a new bitmap.
  const std::size_t bits = std::size_t(width_) * std::size_t(bpp_);
  const std::size_t used = (bits + 7) / 8;
  std::memset(row + used, 0, stride_ - used);
  // Pixels fill a byte from its high bit: 5 pixels of 1 bit use one byte, and the mask keeps its
  // top 5 bits.
  if (bits % 8) row[used - 1] = std::uint8_t(row[used - 1] & (0xFF << (8 - bits % 8)));
  for (int y = 1; y < height_; ++y) std::memcpy(Row(y), row, stride_);
}

void Bitmap::Resize(int width, int height, Color fill) {
  // An unchanged size returns without using fill. An empty bitmap goes on to the constructor,
  // which throws for a size of 0.
  if (width == width_ && height == height_ && !Empty()) return;
  Bitmap n(width, height, bpp_);
  // Set before Fill, which looks up the nearest entry in this palette; the raw indices copied
  // below also keep their meaning.
  n.palette_ = palette_;
  n.transparent = transparent;
  n.transparentColor = transparentColor;
  n.monoDevice = monoDevice;
  n.Fill(fill);
  const int cw = std::min(width, width_), ch = std::min(height, height_);
  for (int y = 0; y < ch; ++y) {
    if (bpp_ >= 8) {
      std::memcpy(n.Row(y), Row(y), std::size_t(cw) * std::size_t(bpp_ / 8));
    } else {
      // Below 8 bits pixels share bytes, so a byte copy could overwrite fill pixels beside the
      // last old one.
      for (int x = 0; x < cw; ++x) WritePixel(n.Row(y), bpp_, x, ReadPixel(Row(y), bpp_, x));
    }
  }
  *this = std::move(n);
}

void Bitmap::Convert(int bpp) {
  // The same depth changes nothing, so a custom palette survives.
  if (bpp == bpp_) return;
  if (bpp == 1) return ConvertToPalette(1, MonoPalette());
  if (bpp == 4) return ConvertToPalette(4, StandardPalette16());
  if (bpp == 8) return ConvertToPalette(8, StandardPalette256());
  if (bpp != 24 && bpp != 32) throw Error("Invalid pixel format");
  // The constructor refuses a zero size, so an empty bitmap only changes its format.
  if (Empty()) {
    bpp_ = bpp;
    palette_.clear();
    return;
  }
  Bitmap n(width_, height_, bpp);
  // Colours of the palette entries, for palette sources.
  std::vector<std::uint32_t> colours;
  if (bpp_ <= 8) {
    // Sized by depth rather than by palette, so any index read from a pixel is in range.
    colours.assign(std::size_t(1) << bpp_, 0);
    for (std::size_t i = 0; i < colours.size() && i < palette_.size(); ++i) colours[i] = palette_[i].ToColor();
  }
  const int sb = bpp_ / 8, db = bpp / 8;
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* s = Row(y);
    std::uint8_t* d = n.Row(y);
    if (bpp_ > 8) {
      for (int x = 0; x < width_; ++x, s += sb, d += db) {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
        if (db == 4) d[3] = 0;
      }
    } else {
      for (int x = 0; x < width_; ++x) WritePixel(d, bpp, x, colours[ReadPixel(s, bpp_, x)]);
    }
  }
  // monoDevice is not carried over, as it concerns 1-bit bitmaps only.
  n.transparent = transparent;
  n.transparentColor = transparentColor;
  *this = std::move(n);
}

void Bitmap::ConvertToPalette(int bpp, const Palette& palette) {
  if (bpp != 1 && bpp != 4 && bpp != 8) throw Error("Invalid pixel format");
  if (Empty()) {
    // Set first, because SetPalette sizes the table by bpp_.
    bpp_ = bpp;
    SetPalette(palette);
    return;
  }
  Bitmap n(width_, height_, bpp);
  n.SetPalette(palette);
  // Made from n's palette after SetPalette has sized it, so each answer fits the new depth.
  const auto shared = InverseColorMap::For(n.palette_);
  const InverseColorMap& map = *shared;
  if (bpp_ <= 8) {
    // Each source index has one answer.
    std::vector<std::uint32_t> to(std::size_t(1) << bpp_, 0);
    // At most 256 lookups, however large the picture; indices past the palette's end count as
    // black.
    for (std::size_t i = 0; i < to.size(); ++i)
      to[i] = std::uint32_t(map.Nearest(i < palette_.size() ? palette_[i].ToColor() : 0));
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) WritePixel(n.Row(y), bpp, x, to[ReadPixel(Row(y), bpp_, x)]);
  } else {
    const int sb = bpp_ / 8;
    for (int y = 0; y < height_; ++y) {
      const std::uint8_t* s = Row(y);
      std::uint8_t* d = n.Row(y);
      if (bpp == 8) {
        // The bytes lie in memory as blue, green, red, so s[2] is red.
        for (int x = 0; x < width_; ++x, s += sb) d[x] = std::uint8_t(map.Nearest(RGB(s[2], s[1], s[0])));
      } else {
        for (int x = 0; x < width_; ++x, s += sb) WritePixel(d, bpp, x, std::uint32_t(map.Nearest(RGB(s[2], s[1], s[0]))));
      }
    }
  }
  n.transparent = transparent;
  n.transparentColor = transparentColor;
  n.monoDevice = monoDevice && bpp == 1;
  *this = std::move(n);
}

// Palettes must match entry by entry, so pictures that look alike through reordered palettes
// differ. Pixels are compared by value, leaving out row padding; the transparency settings and
// monoDevice do not count.
bool operator==(const Bitmap& a, const Bitmap& b) {
  if (a.width_ != b.width_ || a.height_ != b.height_ || a.bpp_ != b.bpp_) return false;
  if (a.bpp_ <= 8 && !(a.palette_ == b.palette_)) return false;
  for (int y = 0; y < a.height_; ++y)
    for (int x = 0; x < a.width_; ++x)
      if (a.GetIndex(x, y) != b.GetIndex(x, y)) return false;
  return true;
}

}  // namespace gdi
