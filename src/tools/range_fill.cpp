#include "tools/range_fill.h"

#include <climits>
#include <cstring>

#include "gdi/blit.h"
#include "gdi/draw.h"
#include "shell/kolvi.h"
#include "shell/range.h"

namespace kolvi {

void FloodFillRangeClick(Kolvi& k, ToolsState&) {
  if (k.dc.brush.style == gdi::BrushStyle::Clear) return;
  k.RequireState();
  gdi::FillRect(k.dc, k.RangeRect);
  // A rectangle given right to left fills the columns after its right
  // edge up to its left one: one more column and row is marked.
  const gdi::Rect n = k.RangeRect.Normalized();
  k.Invalidate(gdi::Rect{n.left, n.top, n.right == INT_MAX ? n.right : n.right + 1,
                         n.bottom == INT_MAX ? n.bottom : n.bottom + 1});
}

void MaskClipClick(Kolvi& k, ToolsState&) {
  // Only the part on the picture can change.
  const gdi::Rect r = k.RangeRect.Normalized().Intersect(WholeCanvas(k.canvas));
  if (r.Empty()) return;
  const int w = r.Width(), h = r.Height();
  const gdi::Color second = gdi::ColorToRGB(k.picker.SecondColor());
  gdi::Bitmap mask(w, h, 1);
  mask.monoDevice = true;
  const gdi::Bitmap& c = k.canvas;
  const int bytes = c.Bpp() / 8;
  for (int y = 0; y < h; ++y) {
    std::uint8_t* out = mask.Row(y);
    std::memset(out, 0, mask.Stride());
    const std::uint8_t* in = c.Row(r.top + y);
    for (int x = 0; x < w; ++x) {
      bool same;
      if (bytes >= 3) {
        const std::uint8_t* p = in + std::size_t(r.left + x) * std::size_t(bytes);
        same = gdi::RGB(p[2], p[1], p[0]) == second;
      } else {
        same = c.GetPixel(r.left + x, r.top + y) == second;
      }
      if (same) out[x >> 3] |= std::uint8_t(0x80u >> (x & 7));
    }
  }
  const gdi::Color text = k.dc.textColor, bk = k.dc.bkColor;
  k.dc.textColor = gdi::RGB(0, 0, 0);  // the canvas font colour
  k.dc.bkColor = k.dc.brush.style == gdi::BrushStyle::Solid ? gdi::ColorToRGB(k.dc.brush.color)
                                                            : gdi::ColorToRGB(k.dc.brush.color) ^ 0xFFFFFFu;
  k.RequireState();
  gdi::StretchDraw(k.dc, r.left, r.top, w, h, mask, 0, 0, w, h, k.copyMode);
  k.dc.textColor = text;
  k.dc.bkColor = bk;
  k.Invalidate(r);
}

}  // namespace kolvi
