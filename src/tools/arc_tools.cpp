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

void DrawArcFigure(Kolvi& k, ArcFigure figure) {
  const auto& a = k.tool.ArcPts;
  DrawNotXorBox(k, BoxShape::Ellipse, a[0].x, a[0].y, a[1].x, a[1].y);
  k.dc.rop2 = k.tool.SavedPenMode;
  k.RequireState();
  figure(k.dc, a[0].x, a[0].y, a[1].x, a[1].y, a[2].x, a[2].y, a[3].x, a[3].y);
  InvalidatePoints(k, std::span(a.data(), 2));
}

void RegisterThreeClick(ToolTable& t, const std::string& name, ArcFigure figure) {
  const std::string s1 = name + "1", s2 = name + "2", s3 = name + "3";
  t.OnMove({name.c_str()}, [](Kolvi& k, const PointerEvent& e) {
    DrawNotXorBox(k, BoxShape::Ellipse, k.tool.StartX, k.tool.StartY, k.tool.LastX, k.tool.LastY);
    DrawNotXorBox(k, BoxShape::Ellipse, k.tool.StartX, k.tool.StartY, e.x, e.y);
  });
  // The latest state first, so one release advances one state.
  t.OnUp(up_step::ThreeClick, {s2.c_str()}, [figure, s3](Kolvi& k, const PointerEvent& e) {
    k.tool.ArcPts[3] = gdi::Point{e.x, e.y};
    DrawArcFigure(k, figure);
    k.st.DrawMode = s3;
  });
  t.OnUp(up_step::ThreeClick, {s1.c_str()}, [s2](Kolvi& k, const PointerEvent& e) {
    k.tool.ArcPts[2] = gdi::Point{e.x, e.y};
    k.st.DrawMode = s2;
  });
  t.OnUp(up_step::ThreeClick, {name.c_str()}, [s1](Kolvi& k, const PointerEvent& e) {
    k.tool.ArcPts[0] = gdi::Point{k.tool.StartX, k.tool.StartY};
    k.tool.ArcPts[1] = gdi::Point{e.x, e.y};
    k.st.DrawMode = s1;
  });
}

}  // namespace

void RegisterArcTools(ToolTable& t) {
  RegisterThreeClick(t, "chord", gdi::Chord);
  RegisterThreeClick(t, "arc", gdi::Arc);
  RegisterThreeClick(t, "pie", gdi::Pie);
}

}  // namespace kolvi
