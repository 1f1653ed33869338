// The three pointer handlers of the canvas: the steps every tool shares,
// around the branches the tool families register (tool_table.h).
#include "tools/pointer_dispatch.h"

#include <cstdio>
#include <cstdlib>

#include "gdi/draw.h"
#include "shell/kolvi.h"
#include "tools/tools_state.h"

namespace kolvi {
namespace {

// After a release these modes keep Drawing set, so moves between clicks still reach the tool's
// Move handlers and the band keeps following the pointer.
bool StaysInProgress(const std::string& mode) {
  return mode == "polygon" || mode == "polyline" || mode == "polybezier";
}

}  // namespace

void mypaintMouseDown(Kolvi& k, ToolsState& t, MouseButton b, ShiftState s, int x, int y) {
  DragState& d = t.drag;
  d.DownPenColor = k.dc.pen.color;
  d.DownBrushColor = k.dc.brush.color;
  if (Held(s, ssCtrl | ssAlt)) {
    if (t.insertCoordinates) t.insertCoordinates(x, y);
    return;
  }
  if (b == MouseButton::Right) {
    RightButtonDown(k, t, x, y, s);
    k.FlushRepaint();
    return;
  }
  // The start is replaced by the anchor that the last right press stored, and the pointer is moved
  // there too, so the following moves continue from that point.
  if (Held(s, ssCtrl | ssShift)) {
    x = t.AnchorX;
    y = t.AnchorY;
    k.observer().MovePointerTo(x, y);
  }
  k.PushImage();
  gdi::MoveTo(k.dc, x, y);
  d.StartX = d.LastX = x;
  d.StartY = d.LastY = y;
  d.LineAxis = "none";
  d.Drawing = true;
  // Handlers may switch rop2 to draw a band, so the user's mode is kept here for them to consult
  // and is put back after Run.
  d.SavedPenMode = k.dc.rop2;
  t.table.Run(Handler::Down, k, t, PointerEvent{b, s, x, y});
  k.dc.rop2 = d.SavedPenMode;
  k.FlushRepaint();
}

void RightButtonDown(Kolvi& k, ToolsState& t, int x, int y, ShiftState s) {
  t.table.Run(Handler::Right, k, t, PointerEvent{MouseButton::Right, s, x, y});
  k.dc.rop2 = t.drag.SavedPenMode;
  t.AnchorX = x;
  t.AnchorY = y;
}

void mypaintMouseMove(Kolvi& k, ToolsState& t, ShiftState s, int x, int y) {
  DragState& d = t.drag;
  d.CurX = x;
  d.CurY = y;
  if (Held(s, ssCtrl | ssAlt)) return;
  d.SavedPenMode = k.dc.rop2;
  char buf[96];
  // Width and height are distances, so a drag from x=30 to x=10 shows w=20; subtracting as long
  // long avoids int overflow.
  if (d.Drawing)
    std::snprintf(buf, sizeof buf, "x=%d y=%d w=%lld h=%lld", x, y, std::llabs((long long)x - d.StartX),
                  std::llabs((long long)y - d.StartY));
  else
    std::snprintf(buf, sizeof buf, "x=%d y=%d", x, y);
  k.SetStatus(2, buf);
  if (d.Drawing) t.table.Run(Handler::Move, k, t, PointerEvent{MouseButton::Left, s, x, y});
  k.dc.rop2 = d.SavedPenMode;
  // Last changes only after Run, because handlers need the previous position to erase the band.
  // "sline" advances one coordinate itself; overwriting both would lose the line its segment lies
  // on.
  if (t.DrawMode != "sline") {
    d.LastX = x;
    d.LastY = y;
  }
  k.FlushRepaint();
}

void mypaintMouseUp(Kolvi& k, ToolsState& t, MouseButton b, ShiftState s, int x, int y) {
  if (b == MouseButton::Right || Held(s, ssCtrl | ssAlt)) return;
  DragState& d = t.drag;
  d.SavedPenMode = k.dc.rop2;
  t.table.Run(Handler::Up, k, t, PointerEvent{b, s, x, y});
  k.dc.rop2 = d.SavedPenMode;
  // DrawMode is read after Run because a release handler may have cleared it.
  if (!StaysInProgress(t.DrawMode)) d.Drawing = false;
  k.FlushRepaint();
}

}  // namespace kolvi
