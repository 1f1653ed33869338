// Small helpers of the effects' implementations: 24-bit views of the
// bitmaps they are given, new white bitmaps and pixel addresses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "gdi/bitmap.h"

namespace effects {

inline void Ensure24(gdi::Bitmap& b) {
  if (b.Bpp() != 24) b.Convert(24);
}

// A new 24-bit white bitmap, or one without pixels for a size of 0.
inline gdi::Bitmap NewWhite(int w, int h) {
  if (w <= 0 || h <= 0) return gdi::Bitmap();
  return gdi::Bitmap(w, h, 24, gdi::RGB(255, 255, 255));
}

inline std::uint8_t* Px(gdi::Bitmap& b, int x, int y) { return b.Row(y) + 3 * std::size_t(x); }
inline const std::uint8_t* Px(const gdi::Bitmap& b, int x, int y) { return b.Row(y) + 3 * std::size_t(x); }
inline void CopyPx(std::uint8_t* d, const std::uint8_t* s) {
  d[0] = s[0];
  d[1] = s[1];
  d[2] = s[2];
}

// The source of an operation as 24 bits, read from a copy when it has
// another depth or is the destination itself.
class Source24 {
 public:
  Source24(const gdi::Bitmap& src, const gdi::Bitmap* dst = nullptr) {
    if (src.Bpp() == 24 && &src != dst) {
      p_ = &src;
    } else {
      copy_.emplace(src);
      if (copy_->Bpp() != 24) copy_->Convert(24);
      p_ = &*copy_;
    }
  }
  const gdi::Bitmap& operator*() const { return *p_; }
  const gdi::Bitmap* operator->() const { return p_; }

 private:
  const gdi::Bitmap* p_ = nullptr;
  std::optional<gdi::Bitmap> copy_;
};

}  // namespace effects
