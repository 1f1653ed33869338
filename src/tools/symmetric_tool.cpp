// The symmetric freehand tool ("sym"): StarPoints copies of the stroke,
// each turned by a further 2 pi / StarPoints about the canvas centre.  The
// press places every copy's start (`setsyms`); each move draws, for every
// copy, a line from where it got to, turning the pointer on for the next
// copy (`drawsyms`).
#include <algorithm>
#include <numbers>

#include "gdi/draw.h"
#include "shell/kolvi.h"
#include "tools/figure_geometry.h"
#include "tools/rubber_band.h"
#include "tools/tool_families.h"

namespace kolvi {
namespace {

struct Symmetry {
  gdi::Point centre;
  int n;
  long double turn;
};

Symmetry Of(const Kolvi& k, const ToolsState& t) {
  const int n = std::clamp(t.shapes.StarPoints, 1, int(t.drag.StarPts.size()));
  return Symmetry{gdi::Point{k.canvas.Width() / 2, k.canvas.Height() / 2}, n,
                  2 * std::numbers::pi_v<long double> / n};
}

void setsyms(Kolvi& k, ToolsState& t, const PointerEvent& e) {
  const Symmetry s = Of(k, t);
  auto& pts = t.drag.StarPts;
  pts[0] = gdi::Point{e.x, e.y};
  for (int i = 1; i < s.n; ++i) pts[std::size_t(i)] = rotate(s.centre, pts[std::size_t(i - 1)], s.turn);
}

void drawsyms(Kolvi& k, ToolsState& t, const PointerEvent& e) {
  const Symmetry s = Of(k, t);
  k.RequireState();
  gdi::Point p{e.x, e.y};
  for (int i = 0; i < s.n; ++i) {
    gdi::Point& from = t.drag.StarPts[std::size_t(i)];
    gdi::MoveTo(k.dc, from.x, from.y);
    gdi::LineTo(k.dc, p.x, p.y);
    InvalidateLine(k, from.x, from.y, p.x, p.y);
    from = p;
    p = rotate(s.centre, p, s.turn);
  }
}

}  // namespace

void RegisterSymmetricTool(ToolTable& table) {
  table.OnDown(DownStep::Symmetric, {"sym"}, setsyms);
  table.OnMove({"sym"}, drawsyms);
}

}  // namespace kolvi
