// The colour brushes ("bluebrush" ... "smoothbrush"): at every move a round
// dab of radius pen width (at least 5) round the pointer gets the brush's
// rule, through the clip image, and the canvas becomes the clip image; the
// rules add up where the dab passes again.  "bluebrush" to "halfredbrush"
// take the clip image afresh from the canvas (turned into 24 bits) at
// every move; the other five work on the one the press grabbed
// (effect_brushes.cpp registers that press).
//
// Only the dab's square is worked and copied: the clip image and the canvas
// are equal before each move (the move before made them so, or the press
// did), which makes it the same as copying the whole picture twice.  The
// first move of a drag takes the copy of the canvas its press made (the
// press of the five that work on a grabbed clip image grabs it); a canvas
// of another size or depth copies all.
#include <algorithm>
#include <utility>

#include "effects/brush_dabs.h"
#include "shell/kolvi.h"
#include "tools/gradient_fill.h"
#include "tools/tool_families.h"

namespace kolvi {
namespace {

using effects::ColorRule;

struct ColourBrush {
  const char* tool;
  ColorRule rule;
  bool fresh;  // the clip image is taken from the canvas at every move
};

constexpr ColourBrush kBrushes[] = {
    {"bluebrush", ColorRule::Blue, true},          {"greenbrush", ColorRule::Green, true},
    {"redbrush", ColorRule::Red, true},            {"notbluebrush", ColorRule::NotBlue, true},
    {"notgreenbrush", ColorRule::NotGreen, true},  {"notredbrush", ColorRule::NotRed, true},
    {"halfbluebrush", ColorRule::HalfBlue, true},  {"halfgreenbrush", ColorRule::HalfGreen, true},
    {"halfredbrush", ColorRule::HalfRed, true},    {"darkerbrush", ColorRule::Darker, false},
    {"lighterbrush", ColorRule::Lighter, false},   {"graybrush", ColorRule::Gray, false},
    {"rollmixbrush", ColorRule::RollMix, false},   {"smoothbrush", ColorRule::Smooth, false},
};

void ColourMove(Kolvi& k, ToolsState& t, const PointerEvent& e, const ColourBrush& b) {
  const DragState& d = t.drag;
  if (b.fresh) {
    CanvasTo24(k);
    // At the first move of a drag the canvas may have changed since the
    // clip image was last its copy.
    const bool first = d.LastX == d.StartX && d.LastY == d.StartY;
    BrushState& s = t.brushes;
    if (first && s.pressCopyReady && effects::SameLayout24(s.pressCopy, k.canvas)) std::swap(k.ClipImage, s.pressCopy);
    else if (first || !effects::SameLayout24(k.ClipImage, k.canvas)) effects::CopyPicture(k.ClipImage, k.canvas);
    s.pressCopyReady = false;
  }
  if (k.ClipImage.Empty()) return;
  const gdi::Rect changed = effects::ColorDab(k.ClipImage, e.x, e.y, std::max(k.dc.pen.width, 5), b.rule);
  if (effects::SameLayout24(k.canvas, k.ClipImage)) {
    effects::CopyRect(k.canvas, k.ClipImage, changed);
    k.Invalidate(changed);
  } else {
    k.canvas = k.ClipImage;
    k.CanvasReplaced();
  }
}

}  // namespace

// The press of "bluebrush" ... "halfredbrush": the canvas as the press
// leaves it, for the first move (a canvas that is not 24-bit yet is
// converted and copied by the move).
void KeepPressCopy(Kolvi& k, ToolsState& t, const PointerEvent&) {
  BrushState& s = t.brushes;
  s.pressCopyReady = k.canvas.Bpp() == 24;
  if (s.pressCopyReady) effects::CopyPicture(s.pressCopy, k.canvas);
}

void RegisterColourBrushes(ToolTable& table) {
  table.OnDown(DownStep::GrabCanvas,
               {"bluebrush", "greenbrush", "redbrush", "notbluebrush", "notgreenbrush", "notredbrush",
                "halfbluebrush", "halfgreenbrush", "halfredbrush"},
               KeepPressCopy);
  for (const ColourBrush& b : kBrushes)
    table.OnMove({b.tool}, [&b](Kolvi& k, ToolsState& t, const PointerEvent& e) { ColourMove(k, t, e, b); });
}

}  // namespace kolvi
