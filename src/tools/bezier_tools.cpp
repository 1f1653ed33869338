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
gdi::Point& ControlPoint(Kolvi& k, int which) { return k.tool.BezierPts[std::size_t(which)]; }

// Erases the curve, moves the control point to (x, y), draws it again.
void MoveControl(Kolvi& k, int which, int x, int y) {
  DrawNotXorBezier(k, k.tool.BezierPts);
  ControlPoint(k, which) = gdi::Point{x, y};
  DrawNotXorBezier(k, k.tool.BezierPts);
}

std::array<gdi::Point, 4> StraightCurve(int x0, int y0, int x1, int y1) {
  const gdi::Point a{x0, y0}, b{x1, y1};
  return {a, a, b, b};
}

// The control points of a poly-Bezier drawing: they follow P0 and P3
// unless locked.  With readKeys (the drawing at the pointer) a held Ctrl
// locks P1 and a held Shift locks P2 onto the pointer.
void PolyBezierControls(ToolState& s, ShiftState shift, bool readKeys) {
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

void PolyBezierMove(Kolvi& k, const PointerEvent& e) {
  ToolState& s = k.tool;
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

void RegisterBezierTools(ToolTable& t) {
  // Presses in the control states move the point at once.
  t.OnDown(down_step::BezierControl, {"bezier1"}, [](Kolvi& k, const PointerEvent& e) { MoveControl(k, 1, e.x, e.y); });
  t.OnDown(down_step::BezierControl, {"bezier2"}, [](Kolvi& k, const PointerEvent& e) { MoveControl(k, 2, e.x, e.y); });

  t.OnMove({"bezier"}, [](Kolvi& k, const PointerEvent& e) {
    DrawNotXorBezier(k, StraightCurve(k.tool.StartX, k.tool.StartY, k.tool.LastX, k.tool.LastY));
    DrawNotXorBezier(k, StraightCurve(k.tool.StartX, k.tool.StartY, e.x, e.y));
  });
  t.OnMove({"bezier1"}, [](Kolvi& k, const PointerEvent& e) { MoveControl(k, 1, e.x, e.y); });
  t.OnMove({"bezier2"}, [](Kolvi& k, const PointerEvent& e) { MoveControl(k, 2, e.x, e.y); });

  t.OnUp(up_step::Bezier, {"bezier2"}, [](Kolvi& k, const PointerEvent& e) {
    // With NotXor the rubber band already is the curve.
    if (k.tool.SavedPenMode != gdi::R2_NOTXORPEN) {
      ControlPoint(k, 2) = gdi::Point{e.x, e.y};
      DrawBezier(k, k.tool.BezierPts);
    }
    k.st.DrawMode = "bezier3";
  });
  t.OnUp(up_step::Bezier, {"bezier1"}, [](Kolvi& k, const PointerEvent&) { k.st.DrawMode = "bezier2"; });
  t.OnUp(up_step::Bezier, {"bezier"}, [](Kolvi& k, const PointerEvent&) {
    // The straight curve stays on the canvas as its first state: its end
    // is where the pointer was last drawn to.
    k.tool.BezierPts = StraightCurve(k.tool.StartX, k.tool.StartY, k.tool.LastX, k.tool.LastY);
    k.st.DrawMode = "bezier1";
  });
  t.OnUp(up_step::Bezier, {"bezier3"}, [](Kolvi& k, const PointerEvent&) { k.st.DrawMode = "bezier"; });

  t.OnMove({"polybezier"}, PolyBezierMove);
  t.OnRight(right_step::PolyBezier, {"polybezier"}, [](Kolvi& k, const PointerEvent& e) {
    ToolState& s = k.tool;
    s.BezierLock1 = s.BezierLock2 = false;
    s.StartX = s.LastX = e.x;
    s.StartY = s.LastY = e.y;
    if (Held(e.shift, ssAlt)) s.Drawing = false;
  });
}

}  // namespace kolvi
