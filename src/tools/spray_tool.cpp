// The spray ("spray", continuous): every move sets ten pixels in the brush
// colour, each at a random offset of -15 .. 14 across and then down from
// the pointer, drawn from the program's one generator.  Pen width, pen
// mode and brush style take no part; a dot off the picture is lost.
#include <algorithm>

#include "gdi/pixel.h"
#include "shell/kolvi.h"
#include "tools/tool_families.h"

namespace kolvi {
namespace {

void SprayMove(Kolvi& k, ToolsState&, const PointerEvent& e) {
  const gdi::Color c = gdi::ColorToRGB(k.dc.brush.color);
  const long long x = e.x, y = e.y;
  for (int i = 0; i < 10; ++i) {
    const long long dx = gdi::Random(30) - 15;
    const long long dy = gdi::Random(30) - 15;
    const long long px = x + dx, py = y + dy;
    if (px >= 0 && py >= 0 && px < k.canvas.Width() && py < k.canvas.Height()) k.canvas.SetPixel(int(px), int(py), c);
  }
  auto clamp = [](long long v) { return int(std::clamp<long long>(v, -(1ll << 30), 1ll << 30)); };
  k.Invalidate(gdi::Rect{clamp(x - 15), clamp(y - 15), clamp(x + 15), clamp(y + 15)});
}

}  // namespace

void RegisterSprayTool(ToolTable& table) { table.OnMove({"spray"}, SprayMove); }

}  // namespace kolvi
