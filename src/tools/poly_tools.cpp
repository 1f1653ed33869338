// The polygon and polyline tools: each press and release adds a vertex
// and draws its segment; the line rubber band follows the pointer between
// clicks.  A right click closes the polygon or ends the polyline.  The
// list keeps the first 100 vertices; later ones land in one spare slot.
#include "gdi/draw.h"
#include "shell/kolvi.h"
#include "tools/rubber_band.h"
#include "tools/shape_figures.h"
#include "tools/tool_families.h"

namespace kolvi {
namespace {

constexpr int kMaxVertices = 100;

void AddVertex(Kolvi& k, const PointerEvent& e) {
  FinalLine(k, e.x, e.y);
  ToolState& s = k.tool;
  if (s.PolyCount <= 0) {
    s.PolyPoints[0] = gdi::Point{s.StartX, s.StartY};
    s.PolyCount = 1;
    return;
  }
  s.PolyPoints[std::size_t(s.PolyCount)] = gdi::Point{e.x, e.y};
  if (s.PolyCount < kMaxVertices) ++s.PolyCount;
}

}  // namespace

void RegisterPolyTools(ToolTable& t) {
  RegisterRubberBand(t, Figure::Line, {"polyline", "polygon"});
  t.OnUp(up_step::Lines, {"polyline", "polygon"}, AddVertex);
  t.OnRight(right_step::Polygon, {"polygon"}, [](Kolvi& k, const PointerEvent&) {
    ToolState& s = k.tool;
    if (s.PolyCount > 2) {
      k.RequireState();
      gdi::Polygon(k.dc, s.PolyPoints.data(), s.PolyCount);
      InvalidatePoints(k, std::span(s.PolyPoints.data(), std::size_t(s.PolyCount)));
    }
    s.PolyCount = 0;
    s.Drawing = false;
  });
  t.OnRight(right_step::Polyline, {"polyline"}, [](Kolvi& k, const PointerEvent&) {
    k.tool.PolyCount = 0;
    k.tool.Drawing = false;
  });
}

}  // namespace kolvi
