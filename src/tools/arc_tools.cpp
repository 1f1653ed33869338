// The arc, chord and pie tools: a drag gives the bounding box (the last
// ellipse rubber band stays), the second click the start ray, the third
// the end ray; then the ellipse is erased and the figure drawn.
#include <string>

#include "gdi/draw.h"
#include "shell/kolvi.h"
#include "tools/shape_figures.h"
#include "tools/tool_families.h"

namespace kolvi {
namespace {

using ArcFigure = void (*)(gdi::DC&, int, int, int, int, int, int, int, int);

void DrawArcFigure(Kolvi& k, const ToolsState& t, ArcFigure figure) {
  const auto& a = t.drag.ArcPts;
  DrawNotXorBox(k, BoxShape::Ellipse, a[0].x, a[0].y, a[1].x, a[1].y);
  k.dc.rop2 = t.drag.SavedPenMode;
  k.RequireState();
  figure(k.dc, a[0].x, a[0].y, a[1].x, a[1].y, a[2].x, a[2].y, a[3].x, a[3].y);
  InvalidatePoints(k, std::span(a.data(), 2));
}

void RegisterThreeClick(ToolTable& table, const std::string& name, ArcFigure figure) {
  const std::string s1 = name + "1", s2 = name + "2", s3 = name + "3";
  table.OnMove({name.c_str()}, [](Kolvi& k, ToolsState& t, const PointerEvent& e) {
    DrawNotXorBox(k, BoxShape::Ellipse, t.drag.StartX, t.drag.StartY, t.drag.LastX, t.drag.LastY);
    DrawNotXorBox(k, BoxShape::Ellipse, t.drag.StartX, t.drag.StartY, e.x, e.y);
  });
  // The latest state first, so one release advances one state.
  table.OnUp(UpStep::ThreeClick, {s2.c_str()}, [figure, s3](Kolvi& k, ToolsState& t, const PointerEvent& e) {
    t.drag.ArcPts[3] = gdi::Point{e.x, e.y};
    DrawArcFigure(k, t, figure);
    t.DrawMode = s3;
  });
  table.OnUp(UpStep::ThreeClick, {s1.c_str()}, [s2](Kolvi&, ToolsState& t, const PointerEvent& e) {
    t.drag.ArcPts[2] = gdi::Point{e.x, e.y};
    t.DrawMode = s2;
  });
  table.OnUp(UpStep::ThreeClick, {name.c_str()}, [s1](Kolvi&, ToolsState& t, const PointerEvent& e) {
    t.drag.ArcPts[0] = gdi::Point{t.drag.StartX, t.drag.StartY};
    t.drag.ArcPts[1] = gdi::Point{e.x, e.y};
    t.DrawMode = s1;
  });
}

}  // namespace

void RegisterArcTools(ToolTable& table) {
  RegisterThreeClick(table, "chord", gdi::Chord);
  RegisterThreeClick(table, "arc", gdi::Arc);
  RegisterThreeClick(table, "pie", gdi::Pie);
}

}  // namespace kolvi
