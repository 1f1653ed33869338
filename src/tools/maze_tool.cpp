// The maze ("maze", a rectangle rubber band): at the release the rectangle
// with the user's pen mode (with NotXor the last rubber band already is
// it), then ten squares turning inside it, the i-th with its corners i
// tenths of the way along each side.
#include <algorithm>

#include "gdi/draw.h"
#include "shell/kolvi.h"
#include "tools/rubber_band.h"
#include "tools/shape_figures.h"
#include "tools/tool_families.h"

namespace kolvi {
namespace {

int Clamp(long long v) { return int(std::clamp<long long>(v, -(1ll << 30), 1ll << 30)); }

void MazeUp(Kolvi& k, ToolsState& t, const PointerEvent& e) {
  const long long x0 = t.drag.StartX, y0 = t.drag.StartY, x1 = e.x, y1 = e.y;
  if (t.drag.SavedPenMode != gdi::R2_NOTXORPEN) DrawBox(k, BoxShape::Rectangle, int(x0), int(y0), int(x1), int(y1));
  k.RequireState();
  const long long dx = (x1 - x0) / 10, dy = (y1 - y0) / 10;
  for (long long i = 1; i <= 10; ++i) {
    const gdi::Point q[5] = {{Clamp(x0 + i * dx), Clamp(y1)},
                             {Clamp(x1), Clamp(y1 - i * dy)},
                             {Clamp(x1 - i * dx), Clamp(y0)},
                             {Clamp(x0), Clamp(y0 + i * dy)},
                             {Clamp(x0 + i * dx), Clamp(y1)}};
    gdi::MoveTo(k.dc, q[0].x, q[0].y);
    for (int j = 1; j < 5; ++j) {
      gdi::LineTo(k.dc, q[j].x, q[j].y);
      InvalidateLine(k, q[j - 1].x, q[j - 1].y, q[j].x, q[j].y);
    }
  }
}

}  // namespace

void RegisterMazeTool(ToolTable& table) {
  RegisterRubberBand(table, Figure::Rectangle, {"maze"});
  table.OnUp(UpStep::Shapes, {"maze"}, MazeUp);
}

}  // namespace kolvi
