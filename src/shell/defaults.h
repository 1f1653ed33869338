// The document's start values.  Each subsystem's own settings start with
// the member initialisers of its state struct, next to its commands; the
// document's start here.
#pragma once

#include "gdi/pixel.h"

namespace kolvi {

inline constexpr int kUndoSlots = 10;

struct DocumentDefaults {
  int canvasWidth = 256, canvasHeight = 256;
  gdi::Color canvasColor = gdi::RGB(255, 255, 255);
  gdi::Color penColor = gdi::RGB(0, 0, 0);
  int penWidth = 1;
  gdi::Color brushColor = gdi::RGB(255, 255, 255);
  const char* fontName = "Arial";
  int fontSize = 24;  // points
  int undoWidth = 250, undoHeight = 250;
};
inline constexpr DocumentDefaults kDefaults{};

}  // namespace kolvi
