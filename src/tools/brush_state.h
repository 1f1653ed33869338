// What the pixel brushes, the zoom brushes and the paste tools keep beyond
// one drag: the zoom's saved picture and area, the tool the Copy Selection
// button chooses, the colour the transparent copy replaces, and the
// bookkeeping that lets the lens brushes redraw only their dabs.
#pragma once

#include <string>

#include "gdi/bitmap.h"
#include "gdi/geometry.h"
#include "gdi/pixel.h"

namespace kolvi {

struct BrushState {
  // The zoom brushes: the picture as the zoom drag found it (24 bits;
  // empty before any zoom) and the area shown magnified, as Left, Top,
  // Right, Bottom with Right and Bottom the last pixels.
  gdi::Bitmap ZoomSave;
  gdi::Rect ZoomRect{0, 0, 50, 50};
  // The tool the Copy Selection button chooses: "paste" or "pastemask".
  std::string PasteMode = "paste";
  // The colour "transcopy" paints with the brush (Range > Copy Transparent
  // > "Color...").
  gdi::Color TransColor = gdi::RGB(255, 255, 255);

  // A lens brush redraws the picture from ClipImage and draws its dab at
  // every move.  While dabOnly holds, the canvas equals ClipImage but for
  // lastDab, so the move puts back only that square.
  gdi::Rect lastDab{};
  bool dabOnly = false;
  // Always put back the whole picture, as the rule says (for comparing).
  bool wholePicture = false;
  // The colour brushes that take the clip image afresh at every move:
  // their press keeps a copy of the canvas (24 bits) that their first move
  // takes as the clip image instead of copying the picture then.
  gdi::Bitmap pressCopy;
  bool pressCopyReady = false;
  // "rangemove", "rangesmear": ClipImage holds the floating range, taken
  // at the press (false when the range was empty).
  bool floating = false;
};

}  // namespace kolvi
