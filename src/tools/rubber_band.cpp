/*
 * Draws the outline that follows the pointer during a drag and marks the touched canvas areas for
 * repainting. Drawing the same figure twice with the not-xor pen restores the pixels beneath, so
 * each move redraws the old outline to erase it and then draws the new one. Start and Last come
 * from the drag state kept by the pointer handlers, which also put back the pen mode that drawing
 * here leaves changed.
 */
#include "tools/rubber_band.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gdi/draw.h"
#include "shell/kolvi.h"

namespace kolvi {

// The corners may come in either order. The margin is half the pen width plus 2, and the right and
// bottom get 1 more because those edges are exclusive: with pen width 5, x from 10 to 20 gives 6
// to 25.
gdi::Rect FigureBounds(const Kolvi& k, int x0, int y0, int x1, int y1) {
  const long long grow = std::max(1, k.dc.pen.width) / 2 + 2;
  auto clamp = [](long long v) { return int(std::clamp<long long>(v, -(1ll << 30), 1ll << 30)); };
  return gdi::Rect{clamp(std::min(x0, x1) - grow), clamp(std::min(y0, y1) - grow),
                   clamp(std::max(x0, x1) + grow + 1), clamp(std::max(y0, y1) + grow + 1)};
}

namespace {
constexpr int kPiece = 64;  // length of one dirty piece along a line
int Grow(const Kolvi& k) { return std::max(1, k.dc.pen.width) / 2 + 2; }
}  // namespace

// Marks a slanted line as a chain of small boxes, since one box around a long diagonal would
// repaint nearly the whole picture.
void InvalidateLine(Kolvi& k, int x0, int y0, int x1, int y1) {
  const long long dx = (long long)x1 - x0, dy = (long long)y1 - y0;
  const bool steep = std::llabs(dy) > std::llabs(dx);
  // Walk the major axis, only where it crosses the canvas.
  const long long a0 = steep ? y0 : x0, b0 = steep ? x0 : y0;
  const long long da = steep ? dy : dx, db = steep ? dx : dy;
  const long long g = Grow(k);
  const long long limit = (steep ? k.canvas.Height() : k.canvas.Width()) + g;
  // A line wholly before or beyond the canvas along this axis gives lo > hi, so the loop marks
  // nothing.
  long long lo = std::max(std::min(a0, a0 + da), -g), hi = std::min(std::max(a0, a0 + da), limit);
  // Leaving here for a single point also keeps da from being zero in the divisions below.
  if (da == 0 || db == 0) {  // a point, or a thin axis-parallel strip
    k.Invalidate(FigureBounds(k, x0, y0, x1, y1));
    return;
  }
  for (long long a = lo; a <= hi; a += kPiece) {
    const long long e = std::min(a + kPiece, hi);
    // The minor coordinate at both ends of the piece.
    const long double t0 = (long double)(a - a0) / da, t1 = (long double)(e - a0) / da;
    const long long m0 = (long long)std::floor(b0 + t0 * db), m1 = (long long)std::floor(b0 + t1 * db);
    const long long mlo = std::min(m0, m1) - g - 1, mhi = std::max(m0, m1) + g + 2;
    auto clamp = [](long long v) { return int(std::clamp<long long>(v, -(1ll << 30), 1ll << 30)); };
    gdi::Rect piece = steep ? gdi::Rect{clamp(mlo), clamp(a - g), clamp(mhi), clamp(e + g + 1)}
                            : gdi::Rect{clamp(a - g), clamp(mlo), clamp(e + g + 1), clamp(mhi)};
    k.Invalidate(piece);
  }
}

// Marking the four edges separately leaves the inside of a large hollow box out of the repaint.
void InvalidateFrame(Kolvi& k, int x0, int y0, int x1, int y1) {
  InvalidateLine(k, x0, y0, x1, y0);
  InvalidateLine(k, x1, y0, x1, y1);
  InvalidateLine(k, x1, y1, x0, y1);
  InvalidateLine(k, x0, y1, x0, y0);
}

void DrawNotXorFigure(Kolvi& k, Figure f, int x0, int y0, int x1, int y1) {
  k.RequireState();
  k.dc.rop2 = gdi::R2_NOTXORPEN;
  switch (f) {
    case Figure::Line:
      gdi::MoveTo(k.dc, x0, y0);
      gdi::LineTo(k.dc, x1, y1);
      InvalidateLine(k, x0, y0, x1, y1);
      return;
    case Figure::Rectangle:
      gdi::Rectangle(k.dc, x0, y0, x1, y1);
      // A Clear brush leaves the inside untouched, so the edges suffice; any other brush changes
      // the inside too and needs the full bounds.
      if (k.dc.brush.style == gdi::BrushStyle::Clear) {
        InvalidateFrame(k, x0, y0, x1, y1);
        return;
      }
      break;
    case Figure::DottedRectangle:
      k.dc.pen.style = gdi::PenStyle::Dot;
      gdi::Rectangle(k.dc, x0, y0, x1, y1);
      k.dc.pen.style = gdi::PenStyle::Solid;
      if (k.dc.brush.style == gdi::BrushStyle::Clear) {
        InvalidateFrame(k, x0, y0, x1, y1);
        return;
      }
      break;
  }
  k.Invalidate(FigureBounds(k, x0, y0, x1, y1));
}

// On the first move after a press Last equals Start, so the figure being erased has no extent.
void RubberBandMove(Kolvi& k, const ToolsState& t, Figure f, int x, int y) {
  DrawNotXorFigure(k, f, t.drag.StartX, t.drag.StartY, t.drag.LastX, t.drag.LastY);
  DrawNotXorFigure(k, f, t.drag.StartX, t.drag.StartY, x, y);
}

void RegisterRubberBand(ToolTable& table, Figure f, std::initializer_list<const char*> tools) {
  table.OnMove(tools, [f](Kolvi& k, ToolsState& t, const PointerEvent& e) { RubberBandMove(k, t, f, e.x, e.y); });
}

}  // namespace kolvi
