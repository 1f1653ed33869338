// The gradient ornaments drawn at the release of a drag.
//
// Interpolated rectangle ("interprect") and column ("intercolumn"), with a
// rectangle rubber band: the box is filled from the pixels at its corners,
// read with the last rubber band still on the canvas (it is not erased):
// bilinearly from all four, or each row graded from the top-left corner's
// colour to the bottom-right's.
//
// Sphere ("intersphere") and the rows of spheres ("multisphere",
// "dropletsphere", "wavesphere", "risingwavesphere"), with an ellipse
// rubber band: spheres shaded from the pen colour on the left to the brush
// colour on the right (the colours found at the press), or with Alt held
// from the canvas colour under the press point to the one under the
// release point.  The sphere is drawn over the last rubber band; the rows
// erase it first.  A drag that ends on the start's row or column draws no
// sphere.
#include "gdi/draw.h"
#include "shell/kolvi.h"
#include "tools/gradient_fill.h"
#include "tools/rubber_band.h"
#include "tools/shape_figures.h"
#include "tools/tool_families.h"

namespace kolvi {
namespace {

// The two colours of a sphere: the press's pen and brush, or with Alt the
// canvas under the press and release points.
void SphereColors(const Kolvi& k, const ToolsState& t, const PointerEvent& e, Rgb* first, Rgb* second) {
  if (e.shift & ssAlt) {
    *first = ToRgb(CanvasSample(k.canvas, t.drag.StartX, t.drag.StartY));
    *second = ToRgb(CanvasSample(k.canvas, e.x, e.y));
  } else {
    *first = ToRgb(t.drag.DownPenColor);
    *second = ToRgb(t.drag.DownBrushColor);
  }
}

bool HasArea(const ToolsState& t, const PointerEvent& e) { return e.x != t.drag.StartX && e.y != t.drag.StartY; }

}  // namespace

void RegisterGradientShapes(ToolTable& table) {
  RegisterRubberBand(table, Figure::Rectangle, {"interprect", "intercolumn"});
  table.OnMove({"intersphere", "multisphere", "dropletsphere", "wavesphere", "risingwavesphere"},
               [](Kolvi& k, ToolsState& t, const PointerEvent& e) {
                 DrawNotXorBox(k, BoxShape::Ellipse, t.drag.StartX, t.drag.StartY, t.drag.LastX, t.drag.LastY);
                 DrawNotXorBox(k, BoxShape::Ellipse, t.drag.StartX, t.drag.StartY, e.x, e.y);
               });

  table.OnUp(UpStep::Ornaments, {"interprect"}, [](Kolvi& k, ToolsState& t, const PointerEvent& e) {
    interpRect(k, t.drag.StartX, t.drag.StartY, e.x, e.y);
  });
  table.OnUp(UpStep::Ornaments, {"intercolumn"}, [](Kolvi& k, ToolsState& t, const PointerEvent& e) {
    ColumnFill(k, t.drag.StartX, t.drag.StartY, e.x, e.y);
  });
  table.OnUp(UpStep::Ornaments, {"intersphere"}, [](Kolvi& k, ToolsState& t, const PointerEvent& e) {
    if (!HasArea(t, e)) return;
    Rgb first, second;
    SphereColors(k, t, e, &first, &second);
    GradientSphere(k, first, second, t.drag.StartX, t.drag.StartY, e.x, e.y);
  });
  static const struct {
    const char* tool;
    SphereRow row;
  } kRows[] = {{"multisphere", SphereRow::Multi},
               {"dropletsphere", SphereRow::Droplet},
               {"wavesphere", SphereRow::Wave},
               {"risingwavesphere", SphereRow::RisingWave}};
  for (const auto& r : kRows) {
    const SphereRow row = r.row;
    table.OnUp(UpStep::Ornaments, {r.tool}, [row](Kolvi& k, ToolsState& t, const PointerEvent& e) {
      DrawNotXorBox(k, BoxShape::Ellipse, t.drag.StartX, t.drag.StartY, e.x, e.y);
      k.dc.rop2 = gdi::R2_COPYPEN;
      if (!HasArea(t, e)) return;
      Rgb first, second;
      SphereColors(k, t, e, &first, &second);
      SphereRowFill(k, row, first, second, t.drag.StartX, t.drag.StartY, e.x, e.y);
    });
  }
}

}  // namespace kolvi
