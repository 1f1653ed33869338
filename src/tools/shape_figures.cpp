/*
 * Draws boxes, curves, closed outlines and final lines on the canvas, then marks a bounding box
 * that covers them for repainting. The NotXor variants only set the pen mode and hand over to
 * their plain versions, which draw with whatever mode the canvas holds. That mode therefore
 * carries over to later plain calls until it is set back.
 */
#include "tools/shape_figures.h"

#include <algorithm>
#include <vector>

#include "gdi/draw.h"
#include "shell/kolvi.h"
#include "tools/rubber_band.h"
#include "tools/tools_state.h"

namespace kolvi {
namespace {
// Clamping to this range turns INT_MIN, which has no positive counterpart in int, into
// -1073741824, which can be negated.
constexpr int kMaxCorner = 1 << 30;
}  // namespace

void InvalidatePoints(Kolvi& k, std::span<const gdi::Point> pts) {
  if (pts.empty()) return;
  int x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
  for (const gdi::Point& p : pts) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  // Points (3, 9) and (7, 2) give corners (3, 2) and (7, 9).
  k.Invalidate(FigureBounds(k, x0, y0, x1, y1));
}

void FinalLine(Kolvi& k, const ToolsState& t, int x, int y) {
  gdi::MoveTo(k.dc, t.drag.StartX, t.drag.StartY);
  // A second identical NotXor stroke would erase the line.
  if (t.drag.SavedPenMode == gdi::R2_NOTXORPEN) return;
  k.RequireState();
  gdi::LineTo(k.dc, x, y);
  k.Invalidate(FigureBounds(k, t.drag.StartX, t.drag.StartY, x, y));
}

void DrawBox(Kolvi& k, BoxShape shape, int x0, int y0, int x1, int y1, int rounding) {
  k.RequireState();
  switch (shape) {
    case BoxShape::Rectangle:
      gdi::Rectangle(k.dc, x0, y0, x1, y1);
      break;
    case BoxShape::RoundRect: {
      // Any integer is a rounding; a corner never grows past the box, so
      // sizes beyond the coordinate range change nothing.
      const int r = std::clamp(rounding, -kMaxCorner, kMaxCorner);
      gdi::RoundRect(k.dc, x0, y0, x1, y1, r, r);
      break;
    }
    case BoxShape::Ellipse:
      gdi::Ellipse(k.dc, x0, y0, x1, y1);
      break;
  }
  k.Invalidate(FigureBounds(k, x0, y0, x1, y1));
}

void DrawNotXorBox(Kolvi& k, BoxShape shape, int x0, int y0, int x1, int y1, int rounding) {
  // Pen 0x0F turns pixel 0x33 into 0xC3, and the same stroke again gives 0x33 back.
  k.dc.rop2 = gdi::R2_NOTXORPEN;
  DrawBox(k, shape, x0, y0, x1, y1, rounding);
}

void DrawBezier(Kolvi& k, const std::array<gdi::Point, 4>& p) {
  k.RequireState();
  gdi::PolyBezier(k.dc, p.data(), 4);
  // A Bezier curve stays within the hull of its four points, so their box covers it.
  InvalidatePoints(k, p);
}

void DrawNotXorBezier(Kolvi& k, const std::array<gdi::Point, 4>& p) {
  k.dc.rop2 = gdi::R2_NOTXORPEN;
  DrawBezier(k, p);
}

void DrawOutline(Kolvi& k, std::span<const gdi::Point> pts) {
  if (pts.empty()) return;
  std::vector<gdi::Point> closed(pts.begin(), pts.end());
  closed.push_back(pts[0]);
  k.RequireState();
  gdi::Polyline(k.dc, closed.data(), int(closed.size()));
  // The repeated first corner cannot widen the box, so the open list is enough.
  InvalidatePoints(k, pts);
}

void DrawNotXorOutline(Kolvi& k, std::span<const gdi::Point> pts) {
  k.dc.rop2 = gdi::R2_NOTXORPEN;
  DrawOutline(k, pts);
}

}  // namespace kolvi
