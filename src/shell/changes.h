// Whether the picture differs from the one last opened, made or saved.
// The saved picture is kept as one 64-bit fingerprint per tile of the
// undo ring's grid, not as pixels.  The document reports every change of
// its pixels here (Invalidate, CanvasReplaced); a question looks at the
// tiles touched since the last one again, so it costs what changed.  A
// rubber band drawn and taken back, or an Undo back to the saved picture,
// leaves the picture unmodified.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/bitmap.h"
#include "gdi/geometry.h"
#include "shell/undo_ring.h"

namespace kolvi {

class ChangeTracker {
 public:
  // `b` is the saved picture now.
  void MarkSaved(const gdi::Bitmap& b);
  // Pixels of r (clipped to the canvas) may have changed.
  void Touch(const gdi::Bitmap& b, const gdi::Rect& r);
  // Anything may have changed: size, format, palette, every pixel.
  void TouchAll() { all_ = true; }
  // Does `b` differ from the saved picture?  Looks at the touched tiles.
  bool Modified(const gdi::Bitmap& b);
  // The same, looking at every tile (for the questions that guard the
  // picture, so a change that was never reported still counts).
  bool ModifiedExact(const gdi::Bitmap& b);

  // A tile's fingerprint (exposed for tests).
  static std::uint64_t Fingerprint(const gdi::Bitmap& b, const TileGrid& g, std::size_t t);

 private:
  bool SameLayout(const gdi::Bitmap& b) const;

  int width_ = 0, height_ = 0, bpp_ = 0;
  std::size_t stride_ = 0;
  gdi::Palette palette_;
  TileGrid grid_;
  std::vector<std::uint64_t> saved_;
  std::vector<std::uint8_t> touched_;  // per tile: look again
  std::vector<std::uint8_t> differs_;  // per tile: differs from saved
  std::size_t differing_ = 0;
  bool anyTouched_ = false;
  bool all_ = false;
};

}  // namespace kolvi
