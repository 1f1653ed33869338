// The Bezier tool (three drags: the end points, then each control point)
// and the poly-Bezier tool (a chain of curves that follow the pointer,
// drawn with NotXor only; Ctrl and Shift lock the control points).
#include "gdi/draw.h"
#include "shell/kolvi.h"
#include "tools/shape_figures.h"
#include "tools/tool_families.h"

namespace kolvi {
namespace {

// The point a control state moves: P1 in "bezier1", P2 in "bezier2".
gdi::Point& ControlPoint(ToolsState& t, int which) { return t.drag.BezierPts[std::size_t(which)]; }

// Erases the curve, moves the control point to (x, y), draws it again.
void MoveControl(Kolvi& k, ToolsState& t, int which, int x, int y) {
  DrawNotXorBezier(k, t.drag.BezierPts);
  ControlPoint(t, which) = gdi::Point{x, y};
  DrawNotXorBezier(k, t.drag.BezierPts);
}

std::array<gdi::Point, 4> StraightCurve(int x0, int y0, int x1, int y1) {
  const gdi::Point a{x0, y0}, b{x1, y1};
  return {a, a, b, b};
}

// The control points of a poly-Bezier drawing: they follow P0 and P3
// unless locked.  With readKeys (the drawing at the pointer) a held Ctrl
// locks P1 and a held Shift locks P2 onto the pointer.
void PolyBezierControls(DragState& s, ShiftState shift, bool readKeys) {
  auto& p = s.BezierPts;
  if (readKeys && Held(shift, ssCtrl)) {
    s.BezierLock1 = true;
    p[1] = p[3];
  } else if (!s.BezierLock1) {
    p[1] = gdi::Point{p[0].x, p[3].y};
  }
  if (readKeys && Held(shift, ssShift)) {
    s.BezierLock2 = true;
    p[2] = p[3];
  } else if (!s.BezierLock2) {
    p[2] = gdi::Point{p[3].x, p[0].y};
  }
}

void PolyBezierMove(Kolvi& k, ToolsState& t, const PointerEvent& e) {
  DragState& s = t.drag;
  auto& p = s.BezierPts;
  p[0] = gdi::Point{s.StartX, s.StartY};
  p[3] = gdi::Point{s.LastX, s.LastY};
  PolyBezierControls(s, e.shift, false);
  DrawNotXorBezier(k, p);
  p[3] = gdi::Point{e.x, e.y};
  PolyBezierControls(s, e.shift, true);
  DrawNotXorBezier(k, p);
}

}  // namespace

void RegisterBezierTools(ToolTable& table) {
  // Presses in the control states move the point at once.
  table.OnDown(DownStep::BezierControl, {"bezier1"}, [](Kolvi& k, ToolsState& t, const PointerEvent& e) { MoveControl(k, t, 1, e.x, e.y); });
  table.OnDown(DownStep::BezierControl, {"bezier2"}, [](Kolvi& k, ToolsState& t, const PointerEvent& e) { MoveControl(k, t, 2, e.x, e.y); });

  table.OnMove({"bezier"}, [](Kolvi& k, ToolsState& t, const PointerEvent& e) {
    DrawNotXorBezier(k, StraightCurve(t.drag.StartX, t.drag.StartY, t.drag.LastX, t.drag.LastY));
    DrawNotXorBezier(k, StraightCurve(t.drag.StartX, t.drag.StartY, e.x, e.y));
  });
  table.OnMove({"bezier1"}, [](Kolvi& k, ToolsState& t, const PointerEvent& e) { MoveControl(k, t, 1, e.x, e.y); });
  table.OnMove({"bezier2"}, [](Kolvi& k, ToolsState& t, const PointerEvent& e) { MoveControl(k, t, 2, e.x, e.y); });

  table.OnUp(UpStep::Bezier, {"bezier2"}, [](Kolvi& k, ToolsState& t, const PointerEvent& e) {
    // With NotXor the rubber band already is the curve.
    if (t.drag.SavedPenMode != gdi::R2_NOTXORPEN) {
      ControlPoint(t, 2) = gdi::Point{e.x, e.y};
      DrawBezier(k, t.drag.BezierPts);
    }
    t.DrawMode = "bezier3";
  });
  table.OnUp(UpStep::Bezier, {"bezier1"}, [](Kolvi&, ToolsState& t, const PointerEvent&) { t.DrawMode = "bezier2"; });
  table.OnUp(UpStep::Bezier, {"bezier"}, [](Kolvi&, ToolsState& t, const PointerEvent&) {
    // The straight curve stays on the canvas as its first state: its end
    // is where the pointer was last drawn to.
    t.drag.BezierPts = StraightCurve(t.drag.StartX, t.drag.StartY, t.drag.LastX, t.drag.LastY);
    t.DrawMode = "bezier1";
  });
  table.OnUp(UpStep::Bezier, {"bezier3"}, [](Kolvi&, ToolsState& t, const PointerEvent&) { t.DrawMode = "bezier"; });

  table.OnMove({"polybezier"}, PolyBezierMove);
  table.OnRight(RightStep::PolyBezier, {"polybezier"}, [](Kolvi&, ToolsState& t, const PointerEvent& e) {
    DragState& s = t.drag;
    s.BezierLock1 = s.BezierLock2 = false;
    s.StartX = s.LastX = e.x;
    s.StartY = s.LastY = e.y;
    if (Held(e.shift, ssAlt)) s.Drawing = false;
  });
}

}  // namespace kolvi
