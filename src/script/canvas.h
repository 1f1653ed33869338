// What the script words draw on.  The host adapts its canvas document to
// this: the device context carries pen, brush, font and the target bitmap
// (which the host may swap during a run), the rest are canvas settings a
// device context does not hold.
#pragma once

#include <cstdint>

#include "gdi/dc.h"

namespace kolvi::script {

class TurtleCanvas {
 public:
  virtual ~TurtleCanvas() = default;
  virtual gdi::DC& Dc() = 0;
  // The canvas copy mode: a ternary raster operation code.
  virtual std::uint32_t CopyMode() const = 0;
  virtual void SetCopyMode(std::uint32_t rop) = 0;
  // The canvas font's own colour (text words set the text colour from it).
  virtual gdi::Color FontColor() const = 0;
  virtual void SetFontColor(gdi::Color c) = 0;
};

}  // namespace kolvi::script

namespace kolvi::script {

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
