// Range > "&Tile" and "&Border": the range taken into the clip image and
// drawn again and again over the canvas.
#include "effects/borders.h"
#include "range/range_state.h"
#include "range/working_range.h"

namespace kolvi {
namespace {

// The range clip, then `draw` over the whole canvas through the copy mode.
template <class Draw>
void Repeat(Kolvi& k, Draw draw) {
  {
    WorkingRange range(k);
    if (!range) return;
    k.RangeClip();
  }
  k.RequireState();
  draw(k.dc, k.ClipImage, k.copyMode);
  k.InvalidateAll();
}

}  // namespace

void TileAllClick(Kolvi& k, RangeState&) { Repeat(k, effects::TileAll); }
void TileDiagonalClick(Kolvi& k, RangeState&) { Repeat(k, effects::TileDiagonal); }
void BorderHorizontalClick(Kolvi& k, RangeState&) { Repeat(k, effects::BorderHorizontal); }
void BorderVerticalClick(Kolvi& k, RangeState&) { Repeat(k, effects::BorderVertical); }

// Each edge with its own range clip: the second sees the borders the first
// one drew.
void BorderAllClick(Kolvi& k, RangeState& s) {
  if (VisibleRange(k.RangeRect, k.canvas).Empty()) {
    k.host().ShowMessage("no selection");
    return;
  }
  BorderHorizontalClick(k, s);
  BorderVerticalClick(k, s);
}

}  // namespace kolvi
