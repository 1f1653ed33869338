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

void AddVertex(Kolvi& k, ToolsState& t, const PointerEvent& e) {
  FinalLine(k, t, e.x, e.y);
  DragState& s = t.drag;
  if (s.PolyCount <= 0) {
    s.PolyPoints[0] = gdi::Point{s.StartX, s.StartY};
    s.PolyCount = 1;
    return;
  }
  s.PolyPoints[std::size_t(s.PolyCount)] = gdi::Point{e.x, e.y};
  if (s.PolyCount < kMaxVertices) ++s.PolyCount;
}

}  // namespace

void RegisterPolyTools(ToolTable& table) {
  RegisterRubberBand(table, Figure::Line, {"polyline", "polygon"});
  table.OnUp(UpStep::Lines, {"polyline", "polygon"}, AddVertex);
  table.OnRight(RightStep::Polygon, {"polygon"}, [](Kolvi& k, ToolsState& t, const PointerEvent&) {
    DragState& s = t.drag;
    if (s.PolyCount > 2) {
      k.RequireState();
      gdi::Polygon(k.dc, s.PolyPoints.data(), s.PolyCount);
      InvalidatePoints(k, std::span(s.PolyPoints.data(), std::size_t(s.PolyCount)));
    }
    s.PolyCount = 0;
    s.Drawing = false;
  });
  table.OnRight(RightStep::Polyline, {"polyline"}, [](Kolvi&, ToolsState& t, const PointerEvent&) {
    t.drag.PolyCount = 0;
    t.drag.Drawing = false;
  });
}

}  // namespace kolvi
