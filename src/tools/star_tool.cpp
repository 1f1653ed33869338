// The star tool ("star", a line rubber band): at the release the rubber
// band is erased and ShapeCount stars nest about the press point, the k-th
// with its first vertex k / ShapeCount of the way to the release point.
// A star of StarPoints vertices steps round by m vertices of the regular
// polygon: 2 for five points, 3 for seven, 4 for nine, 5 for eleven, 1
// for every other count or with Options > "Polygon" checked.  Each vertex
// is the previous one turned, and the closed figure is filled with the
// alternate rule, so the pentagon inside a five-point star stays open.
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

int StepMultiplier(int n, bool polygon) {
  if (polygon) return 1;
  switch (n) {
    case 5: return 2;
    case 7: return 3;
    case 9: return 4;
    case 11: return 5;
    default: return 1;
  }
}

}  // namespace

// The canvas fills with the alternate rule (nothing here changes it).
std::vector<gdi::Point> StarVertices(gdi::Point centre, gdi::Point first, int n, bool polygon) {
  if (n <= 0) return {};
  std::vector<gdi::Point> v(static_cast<std::size_t>(n));
  const long double a = StepMultiplier(n, polygon) * 2 * std::numbers::pi_v<long double> / n;
  v[0] = first;
  for (std::size_t i = 1; i < v.size(); ++i) v[i] = rotate(centre, v[i - 1], a);
  return v;
}

void RegisterStarTool(ToolTable& table) {
  RegisterRubberBand(table, Figure::Line, {"star"});
  table.OnUp(UpStep::Shapes, {"star"}, [](Kolvi& k, ToolsState& t, const PointerEvent& e) {
    const gdi::Point centre{t.drag.StartX, t.drag.StartY}, end{e.x, e.y};
    DrawNotXorFigure(k, Figure::Line, centre.x, centre.y, t.drag.LastX, t.drag.LastY);
    k.dc.rop2 = t.drag.SavedPenMode;
    k.RequireState();
    const int count = t.shapes.ShapeCount;
    for (int i = 1; i <= count; ++i) {
      const gdi::Point first = reducevector(centre, end, (long double)i / count);
      const std::vector<gdi::Point> v = StarVertices(centre, first, t.shapes.StarPoints, t.shapes.Polygon);
      gdi::Polygon(k.dc, v.data(), int(v.size()));
      InvalidatePoints(k, v);
    }
  });
}

}  // namespace kolvi
