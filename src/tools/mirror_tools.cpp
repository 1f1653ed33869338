// The mirror tools ("hmirror", "vmirror", "cmirror", "mirror4",
// continuous): each move draws the segment from the previous pointer
// position and its reflections in the middle lines of the image control,
// x' = Wc - x and y' = Hc - y, every one a separate line with the pen and
// pen mode, the traced segment last.
#include <algorithm>

#include "gdi/draw.h"
#include "shell/kolvi.h"
#include "tools/rubber_band.h"
#include "tools/tool_families.h"

namespace kolvi {
namespace {

enum Reflect : unsigned { kBoth = 1, kAcross = 2, kDown = 4 };  // point, vertical line, horizontal line

void Segment(Kolvi& k, long long x0, long long y0, long long x1, long long y1) {
  auto c = [](long long v) { return int(std::clamp<long long>(v, -(1ll << 30), 1ll << 30)); };
  gdi::MoveTo(k.dc, c(x0), c(y0));
  gdi::LineTo(k.dc, c(x1), c(y1));
  InvalidateLine(k, c(x0), c(y0), c(x1), c(y1));
}

void MirrorMove(Kolvi& k, const ToolsState& t, const PointerEvent& e, unsigned reflections) {
  const long long wc = k.mypaint.width, hc = k.mypaint.height;
  const long long x0 = t.drag.LastX, y0 = t.drag.LastY, x1 = e.x, y1 = e.y;
  k.RequireState();
  if (reflections & kBoth) Segment(k, wc - x0, hc - y0, wc - x1, hc - y1);
  if (reflections & kAcross) Segment(k, wc - x0, y0, wc - x1, y1);
  if (reflections & kDown) Segment(k, x0, hc - y0, x1, hc - y1);
  Segment(k, x0, y0, x1, y1);
}

}  // namespace

void RegisterMirrorTools(ToolTable& table) {
  static const struct { const char* tool; unsigned reflections; } kTools[] = {
      {"hmirror", kDown}, {"vmirror", kAcross}, {"cmirror", kBoth}, {"mirror4", kBoth | kAcross | kDown}};
  for (const auto& m : kTools) {
    const unsigned r = m.reflections;
    table.OnMove({m.tool}, [r](Kolvi& k, ToolsState& t, const PointerEvent& e) { MirrorMove(k, t, e, r); });
  }
}

}  // namespace kolvi
