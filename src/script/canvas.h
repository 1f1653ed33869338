// What the script words draw on.  The host adapts its canvas document to
// this: the device context carries pen, brush, font and the target bitmap
// (the host may swap the bitmap during a run, the words always draw on
// what Dc() targets at that moment); the rest are canvas settings and rules
// a device context does not hold.
#pragma once

#include <cstdint>

#include "gdi/bitmap.h"
#include "gdi/dc.h"

namespace kolvi::script {

class TurtleCanvas {
 public:
  virtual ~TurtleCanvas() = default;
  virtual gdi::DC& Dc() = 0;
  // The canvas copy mode: a ternary raster operation code.
  virtual std::uint32_t CopyMode() const = 0;
  virtual void SetCopyMode(std::uint32_t rop) = 0;
  // The canvas font's own colour.
  virtual gdi::Color FontColor() const = 0;
  virtual void SetFontColor(gdi::Color c) = 0;
  // A colour given to a clear brush makes it solid.
  virtual void SetBrushColor(gdi::Color c) {
    Dc().brush.color = c;
    if (Dc().brush.style == gdi::BrushStyle::Clear) Dc().brush.style = gdi::BrushStyle::Solid;
  }
  virtual void SetBrushStyle(gdi::BrushStyle s) { Dc().brush.style = s; }
  // Before a figure: bring the device context up to date (a clear brush
  // draws with a transparent background).
  virtual void BeforeDraw() {
    Dc().bkMode = Dc().brush.style == gdi::BrushStyle::Clear ? gdi::BkMode::Transparent : gdi::BkMode::Opaque;
  }
  // The pixels in r (possibly reaching past the bitmap) changed.
  virtual void Changed(const gdi::Rect& r) { (void)r; }
};

// A canvas of its own: a device context with the two canvas settings.
class DcCanvas : public TurtleCanvas {
 public:
  explicit DcCanvas(gdi::Bitmap* target = nullptr) : dc_(target) {}
  gdi::DC& Dc() override { return dc_; }
  std::uint32_t CopyMode() const override { return copyMode_; }
  void SetCopyMode(std::uint32_t rop) override { copyMode_ = rop; }
  gdi::Color FontColor() const override { return fontColor_; }
  void SetFontColor(gdi::Color c) override { fontColor_ = c; }

 private:
  gdi::DC dc_;
  std::uint32_t copyMode_ = gdi::SRCCOPY;
  gdi::Color fontColor_ = 0;
};

}  // namespace kolvi::script
