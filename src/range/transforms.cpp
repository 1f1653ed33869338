// The commands that reshape the range's picture or the range itself:
// Square, the range whirls, "Magnify", "Mirror", "Stretch", "Reduce" and
// "Split".
#include <algorithm>
#include <cstdint>

#include "effects/distort.h"
#include "gdi/blit.h"
#include "gdi/draw.h"
#include "range/range_state.h"
#include "range/working_range.h"
#include "shell/prompt.h"

namespace kolvi {
namespace {

bool OnCanvas(Kolvi& k) {
  if (!VisibleRange(k.RangeRect, k.canvas).Empty()) return true;
  k.host().ShowMessage("no selection");
  return false;
}

}  // namespace

void SquareToHeightClick(Kolvi& k, RangeState&) {
  const gdi::Rect n = NormalRange(k.RangeRect);
  k.RangeRect = gdi::Rect{n.left, n.top, n.right, SaturateCoord(std::int64_t(n.top) + n.right - n.left)};
}

void SquareToWidthClick(Kolvi& k, RangeState&) {
  const gdi::Rect n = NormalRange(k.RangeRect);
  k.RangeRect = gdi::Rect{n.left, n.top, SaturateCoord(std::int64_t(n.left) + n.bottom - n.top), n.bottom};
}

void RangeWhirlClick(Kolvi& k, RangeState&, int kind) {
  WorkingRange range(k);
  if (!range) return;
  k.RangeClip();
  const gdi::Bitmap turned = effects::WhirlBitmap(k.ClipImage, k.ClipImage.Width() / 2, k.ClipImage.Height() / 2, kind);
  const bool convert = k.canvas.Bpp() != 24;
  if (convert) k.canvas.Convert(24);
  DrawOnCanvas(k, turned, range.Left(), range.Top());
  if (convert) k.CanvasReplaced();
}

// The middle half of the range, taken at no more than 50 x 50 pixels,
// shown over the whole range.
void MagnifyClick(Kolvi& k, RangeState&) {
  WorkingRange range(k);
  if (!range) return;
  const gdi::Rect r = k.RangeRect;  // last pixels included
  const int dx = (r.right - r.left) / 4, dy = (r.bottom - r.top) / 4;
  k.ClipImage = gdi::Bitmap(50, 50, 24, gdi::RGB(255, 255, 255));
  gdi::DC clip(&k.ClipImage);
  gdi::StretchDraw(clip, 0, 0, 50, 50, k.canvas, r.left + dx, r.top + dy, r.right - r.left - 2 * dx + 1,
                   r.bottom - r.top - 2 * dy + 1, gdi::SRCCOPY);
  k.copyMode = gdi::SRCCOPY;  // and it stays so
  k.RequireState();
  gdi::StretchDraw(k.dc, range.Left(), range.Top(), range.Width(), range.Height(), k.ClipImage, 0, 0, 50, 50,
                   k.copyMode);
  k.Invalidate(range.Pixels());
}

// The range grows downward by its own height, but not past the canvas's
// last row (nor shrinks), and its upper half is shown mirrored in its
// lower half.
void MirrorClick(Kolvi& k, RangeState&) {
  if (!OnCanvas(k)) return;
  const gdi::Rect n = NormalRange(k.RangeRect);
  const std::int64_t grown = 2 * std::int64_t(n.bottom) - n.top, last = k.canvas.Height() - 1;
  const std::int64_t bottom = grown > last ? std::max<std::int64_t>(n.bottom, last) : grown;
  k.RangeRect = gdi::Rect{n.left, n.top, n.right, int(bottom)};
  WorkingRange range(k);
  k.RangeClip();
  k.clipmirror();
  DrawOnCanvas(k, k.ClipImage, range.Left(), range.Top());
}

void StretchClick(Kolvi& k, RangeState&) {
  {
    WorkingRange range(k);
    if (!range) return;
    k.RangeClip();
  }
  k.RequireState();
  gdi::StretchDraw(k.dc, 0, 0, k.canvas.Width(), k.canvas.Height(), k.ClipImage, 0, 0, k.ClipImage.Width(),
                   k.ClipImage.Height(), k.copyMode);
  k.InvalidateAll();
}

// The whole picture drawn shrunk into the range.
void ReduceClick(Kolvi& k, RangeState&) {
  if (!OnCanvas(k)) return;
  const gdi::Rect saved = k.RangeRect;
  k.RangeRect = WholeCanvas(k.canvas);
  {
    WorkingRange all(k);
    k.RangeClip();
  }
  k.RangeRect = saved;
  WorkingRange range(k);
  k.RequireState();
  gdi::StretchDraw(k.dc, range.Left(), range.Top(), range.Width(), range.Height(), k.ClipImage, 0, 0,
                   k.ClipImage.Width(), k.ClipImage.Height(), k.copyMode);
  k.Invalidate(range.Pixels());
}

void SplitOffsetClick(Kolvi& k, RangeState& s) {
  const int v = AskInt(k.host(), "Enter Split Offset (1..50):", s.SplitOffset, 20, "Kolvi Range");
  if (v >= 1 && v <= 50) s.SplitOffset = v;
}

namespace {

// The far half of the range moves SplitOffset further on (through the
// canvas copy mode) and the gap it leaves turns white.
void Split(Kolvi& k, RangeState& s, bool across) {
  WorkingRange range(k);
  if (!range) return;
  const gdi::Rect r = range.Pixels();
  const int o = s.SplitOffset;
  gdi::Rect moved, gap;
  if (across) {
    const int m = r.left + r.Width() / 2;
    moved = gdi::Rect{m, r.top, r.right, r.bottom};
    gap = gdi::Rect{m, r.top, m + o, r.bottom};
    k.RequireState();
    gdi::StretchDraw(k.dc, m + o, r.top, moved.Width(), moved.Height(), k.canvas, m, r.top, moved.Width(),
                     moved.Height(), k.copyMode);
  } else {
    const int m = r.top + r.Height() / 2;
    moved = gdi::Rect{r.left, m, r.right, r.bottom};
    gap = gdi::Rect{r.left, m, r.right, m + o};
    k.RequireState();
    gdi::StretchDraw(k.dc, r.left, m + o, moved.Width(), moved.Height(), k.canvas, r.left, m, moved.Width(),
                     moved.Height(), k.copyMode);
  }
  // The gap is filled with a white brush; the canvas brush is put back.
  const gdi::Brush brush = k.dc.brush;
  k.dc.brush = gdi::Brush{gdi::BrushStyle::Solid, gdi::RGB(255, 255, 255), nullptr};
  gdi::FillRect(k.dc, gap);
  k.dc.brush = brush;
  k.Invalidate(gdi::Rect{r.left, r.top, across ? r.right + o : r.right, across ? r.bottom : r.bottom + o});
}

}  // namespace

void SplitHorizontalClick(Kolvi& k, RangeState& s) { Split(k, s, true); }
void SplitVerticalClick(Kolvi& k, RangeState& s) { Split(k, s, false); }

}  // namespace kolvi
