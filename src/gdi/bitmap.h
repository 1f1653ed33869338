// Device-independent bitmaps: 1, 4, 8, 24 and 32 bits per pixel, rows
// top-down and padded to 4 bytes, palettes for 1, 4 and 8 bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gdi/error.h"
#include "gdi/pixel.h"

namespace gdi {

struct RGBQuad {
  std::uint8_t blue = 0, green = 0, red = 0, reserved = 0;
  constexpr Color ToColor() const { return RGB(red, green, blue); }
  static constexpr RGBQuad FromColor(Color c) {
    return RGBQuad{std::uint8_t(GetBValue(c)), std::uint8_t(GetGValue(c)),
                   std::uint8_t(GetRValue(c)), 0};
  }
  friend constexpr bool operator==(RGBQuad a, RGBQuad b) {
    return a.blue == b.blue && a.green == b.green && a.red == b.red;
  }
};

using Palette = std::vector<RGBQuad>;

// The platform's 16-colour standard palette, in its order.
const Palette& StandardPalette16();
// The 256-colour table the platform uses when it converts to 8 bits (it
// holds the 20 static system colours).
const Palette& StandardPalette256();
// Black and white.
const Palette& MonoPalette();

// Allocates pixel buffers; large ones on huge pages where the system
// offers them on request (fewer page faults when a picture is made, fewer
// address translations when figures reach across its rows).
struct PixelBuffer {
  static void* Allocate(std::size_t bytes);
  static void Free(void* p, std::size_t bytes) noexcept;
};
template <class T>
struct PixelAllocator {
  using value_type = T;
  PixelAllocator() = default;
  template <class U>
  PixelAllocator(const PixelAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(PixelBuffer::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { PixelBuffer::Free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PixelAllocator<U>&) const { return true; }
};

class Bitmap {
 public:
  // Largest pixel buffer we allocate.
  static constexpr std::size_t kMaxBytes = std::size_t(1) << 30;

  Bitmap() = default;  // 0 x 0, 24 bits
  // A w x h bitmap; every byte of the pixel buffer is 0 (black, or palette
  // index 0).  Palette formats get the standard palette of their depth.
  // Throws Error for a size <= 0, a depth not in {1,4,8,24,32} or a buffer
  // past kMaxBytes.
  Bitmap(int width, int height, int bpp = 24);
  Bitmap(int width, int height, int bpp, Color fill) : Bitmap(width, height, bpp) { Fill(fill); }

  // Row stride for a width and depth, 0 if it would overflow.
  static std::size_t StrideFor(int width, int bpp);
  // Empty string if a bitmap of this size can be made, else the reason.
  static const char* CheckSize(int width, int height, int bpp);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Bpp() const { return bpp_; }
  std::size_t Stride() const { return stride_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  std::size_t ByteCount() const { return bits_.size(); }

  std::uint8_t* Bits() { return bits_.data(); }
  const std::uint8_t* Bits() const { return bits_.data(); }
  std::uint8_t* Row(int y) { return bits_.data() + std::size_t(y) * stride_; }
  const std::uint8_t* Row(int y) const { return bits_.data() + std::size_t(y) * stride_; }

  Palette& GetPalette() { return palette_; }
  const Palette& GetPalette() const { return palette_; }
  void SetPalette(const Palette& p);  // resized to 1 << bpp entries

  bool Contains(int x, int y) const {
    return unsigned(x) < unsigned(width_) && unsigned(y) < unsigned(height_);
  }
  // The colour of a pixel, kInvalidColor outside the bitmap.
  Color GetPixel(int x, int y) const;
  // Writes a colour (palette formats: the nearest entry); outside: nothing.
  void SetPixel(int x, int y, Color c);
  // Raw pixel value: palette index, or $00BBGGRR for 24/32 bits.
  std::uint32_t GetIndex(int x, int y) const;
  void SetIndex(int x, int y, std::uint32_t v);
  // Nearest palette index for a colour (palette formats only).
  int NearestIndex(Color c) const;

  void Fill(Color c);
  // Deep copy of size, format, palette, pixels and transparency.
  void Assign(const Bitmap& other) { *this = other; }
  // New size; the old pixels stay at the top-left, the new area gets fill.
  void Resize(int width, int height, Color fill);
  // Converts to another depth; to a palette depth by nearest colour in the
  // standard palette of that depth.
  void Convert(int bpp);
  // Converts to a palette depth with the given palette.
  void ConvertToPalette(int bpp, const Palette& palette);

  bool transparent = false;
  Color transparentColor = 0;
  // A monochrome device bitmap (1 bit): drawn onto a DC its 0 bits take
  // the DC's text colour and its 1 bits the bk colour, whatever the palette.
  bool monoDevice = false;

  friend bool operator==(const Bitmap& a, const Bitmap& b);

 private:
  int width_ = 0, height_ = 0, bpp_ = 24;
  std::size_t stride_ = 0;
  std::vector<std::uint8_t, PixelAllocator<std::uint8_t>> bits_;
  Palette palette_;
};

}  // namespace gdi
