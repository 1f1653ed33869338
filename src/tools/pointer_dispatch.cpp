// The three pointer handlers of the canvas: the steps every tool shares,
// around the branches the tool families register (tool_table.h).
#include <cstdio>
#include <cstdlib>

#include "gdi/draw.h"
#include "shell/kolvi.h"

namespace kolvi {
namespace {

bool StaysInProgress(const std::string& mode) {
  return mode == "polygon" || mode == "polyline" || mode == "polybezier";
}

}  // namespace

void Kolvi::mypaintMouseDown(MouseButton b, ShiftState s, int x, int y) {
  tool.DownPenColor = dc.pen.color;
  tool.DownBrushColor = dc.brush.color;
  if (Held(s, ssCtrl | ssAlt)) {
    if (insertCoordinates) insertCoordinates(x, y);
    return;
  }
  if (b == MouseButton::Right) {
    RightButtonDown(x, y, s);
    FlushRepaint();
    return;
  }
  if (Held(s, ssCtrl | ssShift)) {
    x = st.AnchorX;
    y = st.AnchorY;
    observer_->MovePointerTo(x, y);
  }
  PushImage();
  gdi::MoveTo(dc, x, y);
  tool.StartX = tool.LastX = x;
  tool.StartY = tool.LastY = y;
  tool.LineAxis = "none";
  tool.Drawing = true;
  tool.SavedPenMode = dc.rop2;
  tools.RunDown(*this, PointerEvent{b, s, x, y});
  dc.rop2 = tool.SavedPenMode;
  FlushRepaint();
}

void Kolvi::RightButtonDown(int x, int y, ShiftState s) {
  tools.RunRight(*this, PointerEvent{MouseButton::Right, s, x, y});
  dc.rop2 = tool.SavedPenMode;
  st.AnchorX = x;
  st.AnchorY = y;
}

void Kolvi::mypaintMouseMove(ShiftState s, int x, int y) {
  tool.CurX = x;
  tool.CurY = y;
  if (Held(s, ssCtrl | ssAlt)) return;
  tool.SavedPenMode = dc.rop2;
  char buf[96];
  if (tool.Drawing)
    std::snprintf(buf, sizeof buf, "x=%d y=%d w=%lld h=%lld", x, y, std::llabs((long long)x - tool.StartX),
                  std::llabs((long long)y - tool.StartY));
  else
    std::snprintf(buf, sizeof buf, "x=%d y=%d", x, y);
  SetStatus(2, buf);
  if (tool.Drawing) tools.RunMove(*this, PointerEvent{MouseButton::Left, s, x, y});
  dc.rop2 = tool.SavedPenMode;
  if (st.DrawMode != "sline") {
    tool.LastX = x;
    tool.LastY = y;
  }
  FlushRepaint();
}

void Kolvi::mypaintMouseUp(MouseButton b, ShiftState s, int x, int y) {
  if (b == MouseButton::Right || Held(s, ssCtrl | ssAlt)) return;
  tool.SavedPenMode = dc.rop2;
  tools.RunUp(*this, PointerEvent{b, s, x, y});
  dc.rop2 = tool.SavedPenMode;
  if (!StaysInProgress(st.DrawMode)) tool.Drawing = false;
  FlushRepaint();
}

}  // namespace kolvi
