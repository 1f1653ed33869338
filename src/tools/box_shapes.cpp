// The rectangle, round rectangle and ellipse tools: a rubber band while
// dragging; at the release the figure with the user's pen mode and, when
// ShapeCount is above 1, concentric copies shrinking toward the centre.
#include "gdi/draw.h"
#include "shell/kolvi.h"
#include "tools/rubber_band.h"
#include "tools/shape_figures.h"
#include "tools/tool_families.h"

namespace kolvi {
namespace {

void DrawWithCopies(Kolvi& k, const ToolsState& t, BoxShape shape, int x0, int y0, int x1, int y1) {
  const int r = t.shapes.Rounding;
  // With NotXor the last rubber band already is the outer figure.
  if (t.drag.SavedPenMode != gdi::R2_NOTXORPEN) DrawBox(k, shape, x0, y0, x1, y1, r);
  const int n = t.shapes.ShapeCount;
  if (n <= 1) return;
  // Division truncating toward zero, as dragged: a drag to the left or up
  // gives negative steps and the copies still shrink toward the centre.
  const long long dx = ((static_cast<long long>(x1) - x0) / 2) / n;
  const long long dy = ((static_cast<long long>(y1) - y0) / 2) / n;
  for (int i = 1; i < n; ++i)
    DrawBox(k, shape, int(x0 + i * dx), int(y0 + i * dy), int(x1 - i * dx), int(y1 - i * dy), r);
}

void RegisterBoxShape(ToolTable& table, const char* tool, BoxShape shape) {
  table.OnMove({tool}, [shape](Kolvi& k, ToolsState& t, const PointerEvent& p) {
    DrawNotXorBox(k, shape, t.drag.StartX, t.drag.StartY, t.drag.LastX, t.drag.LastY, t.shapes.Rounding);
    DrawNotXorBox(k, shape, t.drag.StartX, t.drag.StartY, p.x, p.y, t.shapes.Rounding);
  });
  table.OnUp(UpStep::Shapes, {tool}, [shape](Kolvi& k, ToolsState& t, const PointerEvent& p) {
    DrawWithCopies(k, t, shape, t.drag.StartX, t.drag.StartY, p.x, p.y);
  });
}

}  // namespace

// One each, so the figures registered between them keep the release's order.
void RegisterRectangleTool(ToolTable& table) { RegisterBoxShape(table, "rectangle", BoxShape::Rectangle); }
void RegisterRoundRectTool(ToolTable& table) { RegisterBoxShape(table, "roundrect", BoxShape::RoundRect); }
void RegisterEllipseTool(ToolTable& table) { RegisterBoxShape(table, "ellipse", BoxShape::Ellipse); }

}  // namespace kolvi
