// Internal to the drawing primitives: how the pen strokes a path.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gdi/dc.h"

namespace gdi::stroke {

// The on/off lengths of a patterned one-pixel pen; count 0 for solid.
struct DashPattern {
  int lengths[6] = {};
  int count = 0;
  int total = 0;
};
const DashPattern& DashFor(PenStyle style);

// Where a stroke is in its dash pattern, in pixels.
struct DashCursor {
  const DashPattern* pattern = nullptr;
  std::int64_t pos = 0;
};

// Room for N points, left unset until written (an array of points would
// be zeroed first, which small figures pay for on every call).
template <int N>
struct PointRoom {
  union {
    Point p[N];
  };
  PointRoom() {}
};

// True when the pen draws nothing.
inline bool PenIsClear(const Pen& p) { return p.style == PenStyle::Clear; }
inline bool PenIsWide(const Pen& p) { return p.width > 1; }
// Whether the gaps of a patterned pen take the background colour; the
// pen that sets every other pixel leaves its gaps alone.
inline bool PenGapsOpaque(const DC& dc) {
  return dc.bkMode == BkMode::Opaque && dc.pen.style != PenStyle::Alternate;
}

// A one-pixel line from a to b, b left out, with the DC's pen; advances
// the dash cursor by the line's length.
void CosmeticLine(DC& dc, Point a, Point b, DashCursor& dash);

// The path with a solid one-pixel pen, each segment as CosmeticLine draws
// it, straight into the rows with the raster operation worked out once:
// false (nothing drawn) when the target does not allow it (pixels of less
// than a byte, a clip region of more than one rectangle).
bool SolidCosmeticPath(DC& dc, const Point* pts, int n, bool closed);

// Spans covered by a wide pen along the points (joined and capped round),
// one stroke: every pixel once.  Closed joins the last point to the first.
std::vector<Span> WideStrokeSpans(const DC& dc, const Point* pts, int n, bool closed);
// Paints spans (sorted by row, not overlapping) with the pen colour.
void PaintPenSpans(DC& dc, const std::vector<Span>& spans);

// Strokes the path with the DC's pen, whatever its width and style.
void StrokePath(DC& dc, const Point* pts, int n, bool closed);

}  // namespace gdi::stroke

namespace gdi::stroke {
// Figures' boxes are limited to +-2^29 so their sizes and arithmetic stay
// in range; pens to 2^20 pixels.
constexpr int kMaxCoord = 1 << 29;
constexpr int kMaxPenWidth = 1 << 20;
inline Rect ClampBox(const Rect& r) {
  auto c = [](int v) { return std::clamp(v, -kMaxCoord, kMaxCoord); };
  return Rect{c(r.left), c(r.top), c(r.right), c(r.bottom)};
}
// The outline path of a box (right column and bottom row left out), in the
// order of the arc direction.
void BoxPath(const DC& dc, const Rect& r, Point out[4]);
// The box the pen of a closed figure follows (InsideFrame moves it in).
Rect PenBox(const Pen& pen, const Rect& r);
// What the brush fills inside a closed figure's pen box.
Rect InteriorBox(const Pen& pen, const Rect& r);
}  // namespace gdi::stroke
