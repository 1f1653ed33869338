// The spiral ("spiral") and the spirograph ("spiro"), both dragged with a
// line rubber band that the release erases.
//
// Spiral: worked in hundredths of a pixel about the press point.  The
// dragged end is turned by 10 degrees (SpiralDirection says which way) and
// pulled in by SpiralFactor, SpiralCount x 36 times, a line running from
// the pen position to each point reached; the first starts where erasing
// the rubber band left the pen, at the last pointer position.
//
// Spirograph: a wheel of radius R2 (the drag's length) rolling round a
// circle of radius R1 (the press point's distance from the canvas centre),
// SpiroTurns x 36 segments of 10 degrees; only on a square canvas, with
// both radii above 5 and their sum inside the canvas.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "gdi/draw.h"
#include "shell/kolvi.h"
#include "tools/figure_geometry.h"
#include "tools/rubber_band.h"
#include "tools/shape_figures.h"
#include "tools/tool_families.h"

namespace kolvi {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

// A pointer coordinate in hundredths, kept inside int.
int Hundredths(int v) { return std::clamp(v, -21474836, 21474836) * 100; }

void SpiralUp(Kolvi& k, ToolsState& t, const PointerEvent& e) {
  DrawNotXorFigure(k, Figure::Line, t.drag.StartX, t.drag.StartY, t.drag.LastX, t.drag.LastY);
  k.dc.rop2 = t.drag.SavedPenMode;
  k.RequireState();
  const ShapeSettings& s = t.shapes;
  const gdi::Point c{Hundredths(t.drag.StartX), Hundredths(t.drag.StartY)};
  gdi::Point p{Hundredths(e.x), Hundredths(e.y)};
  const long double turn = s.SpiralDirection * kPi / 18;
  std::vector<gdi::Point> drawn{k.dc.pos};
  const int segments = s.SpiralCount * 36;
  drawn.reserve(std::size_t(segments) + 1);
  for (int i = 0; i < segments; ++i) {
    p = rotate(c, p, turn);
    p = reducevector(c, p, s.SpiralFactor);
    gdi::LineTo(k.dc, p.x / 100, p.y / 100);
    drawn.push_back(k.dc.pos);
  }
  InvalidatePoints(k, drawn);
}

void SpiroUp(Kolvi& k, ToolsState& t, const PointerEvent& e) {
  DrawNotXorFigure(k, Figure::Line, t.drag.StartX, t.drag.StartY, t.drag.LastX, t.drag.LastY);
  k.dc.rop2 = t.drag.SavedPenMode;
  const int cx = k.canvas.Width() / 2, cy = k.canvas.Height() / 2;
  if (cx != cy) {
    k.host().ShowMessage("image must be square for spirographs");
    return;
  }
  auto dist = [](long double dx, long double dy) { return gdi::Round(std::sqrt(dx * dx + dy * dy)); };
  const long long r1 = dist((long double)t.drag.StartX - cx, (long double)t.drag.StartY - cy);
  const long long r2 = dist((long double)e.x - t.drag.StartX, (long double)e.y - t.drag.StartY);
  if (r1 + r2 > cx) {
    k.host().ShowMessage("sum of radi to large");
    return;
  }
  if (r1 < 5 || r2 < 5) {
    k.host().ShowMessage("both radi must be >5");
    return;
  }
  k.RequireState();
  gdi::MoveTo(k.dc, int(cx + r1 + r2), cy);
  const long double b = 0.17453292519943295L;
  const int steps = 36 * t.shapes.SpiroTurns;
  for (int i = 0; i < steps; ++i) {
    const long double a1 = i * b, a2 = a1 * r2 / r1;
    gdi::LineTo(k.dc, gdi::Round(cx + r1 * std::cos(a2) + r2 * std::cos(a1)),
                gdi::Round(cy + r1 * std::sin(a2) + r2 * std::sin(a1)));
  }
  // The figure stays inside the circle of radius r1 + r2 round the centre.
  k.Invalidate(FigureBounds(k, int(cx - r1 - r2), int(cy - r1 - r2), int(cx + r1 + r2), int(cy + r1 + r2)));
}

}  // namespace

void RegisterSpiralTool(ToolTable& table) {
  RegisterRubberBand(table, Figure::Line, {"spiral"});
  table.OnUp(UpStep::Shapes, {"spiral"}, SpiralUp);
}

void RegisterSpiroTool(ToolTable& table) {
  RegisterRubberBand(table, Figure::Line, {"spiro"});
  table.OnUp(UpStep::Lines, {"spiro"}, SpiroUp);
}

}  // namespace kolvi
