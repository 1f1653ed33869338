// The blocks tool ("blocks", continuous): the canvas is a grid of
// BlockSize x BlockSize cells, and every pointer move while the button is
// down, and the release, fills the cell under the pointer with the brush.
// A canvas narrower or lower than BlockSize pixels gets cells one pixel
// wide or high.
#include <algorithm>

#include "gdi/draw.h"
#include "shell/kolvi.h"
#include "tools/tool_families.h"

namespace kolvi {

gdi::Rect pointtoblock(const gdi::Bitmap& canvas, int blockSize, int x, int y) {
  const int n = std::max(1, blockSize);
  const long long cw = std::max(1, canvas.Width() / n), ch = std::max(1, canvas.Height() / n);
  // Division truncating toward zero, as the cells are counted.
  const long long cx = x / cw, cy = y / ch;
  auto c = [](long long v) { return int(std::clamp<long long>(v, -(1ll << 30), 1ll << 30)); };
  return gdi::Rect{c(cw * cx), c(ch * cy), c(cw * (cx + 1)), c(ch * (cy + 1))};
}

namespace {

void FillBlock(Kolvi& k, ToolsState& t, const PointerEvent& e) {
  const gdi::Rect cell = pointtoblock(k.canvas, t.shapes.BlockSize, e.x, e.y);
  k.RequireState();
  gdi::FillRect(k.dc, cell);
  k.Invalidate(cell);
}

}  // namespace

void RegisterBlocksTool(ToolTable& table) {
  table.OnMove({"blocks"}, FillBlock);
  table.OnUp(UpStep::Shapes, {"blocks"}, FillBlock);
}

}  // namespace kolvi
