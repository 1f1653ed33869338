// The ornaments animated by the main window's timer Timer1, which runs
// only between the press and the release; its ticks do nothing unless a
// drag is in progress.
//
// Wave lines ("waveline", "colorwaveline", "borderwaveline" at 60 ms,
// "fastwaveline" at 15 ms): the press starts the timer with tag 1 and pen
// width 1; each tick swings the pen width one pixel, widening while the
// tag is 1 and narrowing while it is 2, between 1 and interval div 3 - 1
// (19 at 60 ms, 4 at 15 ms), resting one tick at each end where the tag
// turns.  "colorwaveline" takes the brush colour of the press as pen
// colour when the swing turns narrow and the pen colour of the press when
// it turns wide again.  Each move draws a line to the pointer with the
// current width; "borderwaveline" draws the line from the last point and
// its point reflection through the centre of the image control.  The
// release stops the timer and sets the pen width to 1; the colour wave
// line leaves the pen colour it had then.
//
// Deco spheres ("decosphere" 300 ms, "decofastsphere" 100 ms,
// "decospeedsphere" 15 ms): each tick draws a gradient sphere of the pen
// width's radius at the latest pointer position, shaded from the pen colour
// on the left to the brush colour on the right.  Moves and the release draw
// nothing; the release stops the timer.
//
// The ticks are counted, not timed: how fast the machine is changes nothing
// but how soon they come.
#include <algorithm>
#include <string>

#include "gdi/draw.h"
#include "shell/kolvi.h"
#include "tools/gradient_fill.h"
#include "tools/rubber_band.h"
#include "tools/tool_families.h"

namespace kolvi {
namespace {

bool IsWaveLine(const std::string& m) {
  return m == "waveline" || m == "fastwaveline" || m == "colorwaveline" || m == "borderwaveline";
}
bool IsDecoSphere(const std::string& m) {
  return m == "decosphere" || m == "decofastsphere" || m == "decospeedsphere";
}

void WaveSwing(Kolvi& k, ToolsState& t) {
  Timer& timer = t.Timer1;
  const int w = k.dc.pen.width, third = timer.Interval() / 3;
  const bool color = t.DrawMode == "colorwaveline";
  if (timer.tag == 1) {
    if (w + 1 >= third) {
      timer.tag = 2;
      if (color) k.dc.pen.color = t.drag.DownBrushColor;
    } else {
      k.dc.pen.width = w + 1;
    }
  } else if (timer.tag == 2) {
    if (w - 1 <= 0) {
      timer.tag = 1;
      if (color) k.dc.pen.color = t.drag.DownPenColor;
    } else {
      k.dc.pen.width = w - 1;
    }
  }
}

// Timer1Timer: one tick of the main window's timer.
void Timer1Timer(Kolvi& k, ToolsState& t) {
  if (!t.drag.Drawing) return;
  if (IsWaveLine(t.DrawMode)) WaveSwing(k, t);
  if (IsDecoSphere(t.DrawMode)) {
    const long long w = k.dc.pen.width, x = t.drag.CurX, y = t.drag.CurY;
    auto c = [](long long v) { return int(std::clamp<long long>(v, -(1ll << 30), 1ll << 30)); };
    GradientSphere(k, ToRgb(k.dc.pen.color), ToRgb(k.dc.brush.color), c(x - w), c(y - w), c(x + w), c(y + w));
  }
}

// The press starts the timer for this document and these tools.
void StartTimer(Kolvi& k, ToolsState& t, int intervalMs) {
  t.Timer1.onTimer = [&k, &t] { Timer1Timer(k, t); };
  t.Timer1.SetInterval(intervalMs);
}

void LineTo(Kolvi& k, int x0, int y0, int x1, int y1) {
  gdi::MoveTo(k.dc, x0, y0);
  gdi::LineTo(k.dc, x1, y1);
  InvalidateLine(k, x0, y0, x1, y1);
}

}  // namespace

void RegisterTimerOrnaments(ToolTable& table) {
  table.OnDown(DownStep::DecoTimer, {"decosphere", "decofastsphere", "decospeedsphere"},
               [](Kolvi& k, ToolsState& t, const PointerEvent&) {
                 const int ms = t.DrawMode == "decosphere" ? 300 : t.DrawMode == "decofastsphere" ? 100 : 15;
                 StartTimer(k, t, ms);
                 t.Timer1.Start();
               });
  table.OnDown(DownStep::WaveTimer, {"waveline", "colorwaveline", "borderwaveline", "fastwaveline"},
               [](Kolvi& k, ToolsState& t, const PointerEvent&) {
                 StartTimer(k, t, t.DrawMode == "fastwaveline" ? 15 : 60);
                 t.Timer1.tag = 1;
                 t.Timer1.Start();
                 k.dc.pen.width = 1;
               });

  table.OnMove({"waveline", "fastwaveline", "colorwaveline"}, [](Kolvi& k, ToolsState&, const PointerEvent& e) {
    k.RequireState();
    LineTo(k, k.dc.pos.x, k.dc.pos.y, e.x, e.y);
  });
  table.OnMove({"borderwaveline"}, [](Kolvi& k, ToolsState& t, const PointerEvent& e) {
    k.RequireState();
    const int wc = k.mypaint.width, hc = k.mypaint.height;
    LineTo(k, t.drag.LastX, t.drag.LastY, e.x, e.y);
    LineTo(k, wc - t.drag.LastX, hc - t.drag.LastY, wc - e.x, hc - e.y);
    t.drag.LastX = e.x;
    t.drag.LastY = e.y;
  });

  table.OnUp(UpStep::TimerStop, {"decosphere", "decofastsphere", "decospeedsphere"},
             [](Kolvi&, ToolsState& t, const PointerEvent&) { t.Timer1.Stop(); });
  table.OnUp(UpStep::WaveLines, {"waveline", "fastwaveline", "colorwaveline", "borderwaveline"},
             [](Kolvi& k, ToolsState& t, const PointerEvent&) {
               t.Timer1.Stop();
               k.dc.pen.width = 1;
             });
}

}  // namespace kolvi
