// What the window does with a repaint request: the dirty rectangle of the
// 24-bit canvas converted into a 32-bit screen buffer.  Counts the pixels
// and the requests.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/bitmap.h"
#include "shell/kolvi.h"

class ScreenView : public kolvi::CanvasObserver {
 public:
  explicit ScreenView(const gdi::Bitmap& canvas)
      : canvas_(canvas), screen_(std::size_t(canvas.Width()) * std::size_t(canvas.Height())) {}
  void Repaint(const gdi::Rect& r) override {
    const int w = canvas_.Width();
    for (int y = r.top; y < r.bottom; ++y) {
      const std::uint8_t* src = canvas_.Row(y) + 3 * std::size_t(r.left);
      std::uint32_t* dst = screen_.data() + std::size_t(y) * std::size_t(w) + std::size_t(r.left);
      for (int x = r.left; x < r.right; ++x, src += 3)
        *dst++ = 0xFF000000u | (std::uint32_t(src[2]) << 16) | (std::uint32_t(src[1]) << 8) | src[0];
    }
    pixels += std::int64_t(r.Width()) * r.Height();
    ++repaints;
  }
  std::int64_t pixels = 0, repaints = 0;

 private:
  const gdi::Bitmap& canvas_;
  std::vector<std::uint32_t> screen_;
};
