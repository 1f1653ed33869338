// Flood fills: the 4-connected area around a point, found on the raw
// pixel values with an explicit stack of row spans (never recursion),
// then painted with the brush through the pen mode and the clip region.
#include <cstdint>
#include <vector>

#include "gdi/draw.h"

namespace gdi {
namespace {

// Reads raw pixel values of one format quickly.
struct PixelReader {
  const Bitmap& bmp;
  std::uint32_t At(const std::uint8_t* row, int x) const {
    switch (bmp.Bpp()) {
      case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1u;
      case 4: return (x & 1) ? (row[x >> 1] & 15u) : (row[x >> 1] >> 4);
      case 8: return row[x];
      case 24: { const std::uint8_t* p = row + 3 * x; return RGB(p[2], p[1], p[0]); }
      default: { const std::uint8_t* p = row + 4 * x; return RGB(p[2], p[1], p[0]); }
    }
  }
};

template <class Fillable>
std::vector<Span> FindArea(const Bitmap& bmp, int sx, int sy, Fillable fillable) {
  const int w = bmp.Width(), h = bmp.Height();
  std::vector<std::uint8_t> seen(std::size_t(w) * std::size_t(h), 0);
  std::vector<Span> spans;
  std::vector<Point> stack;
  stack.push_back({sx, sy});
  PixelReader rd{bmp};
  auto ok = [&](const std::uint8_t* row, const std::uint8_t* seenRow, int x) {
    return !seenRow[x] && fillable(rd.At(row, x));
  };
  while (!stack.empty()) {
    Point p = stack.back();
    stack.pop_back();
    const std::uint8_t* row = bmp.Row(p.y);
    std::uint8_t* seenRow = seen.data() + std::size_t(p.y) * std::size_t(w);
    if (!ok(row, seenRow, p.x)) continue;
    int x0 = p.x, x1 = p.x + 1;
    while (x0 > 0 && ok(row, seenRow, x0 - 1)) --x0;
    while (x1 < w && ok(row, seenRow, x1)) ++x1;
    for (int x = x0; x < x1; ++x) seenRow[x] = 1;
    spans.push_back(Span{p.y, x0, x1});
    for (int ny : {p.y - 1, p.y + 1}) {
      if (ny < 0 || ny >= h) continue;
      const std::uint8_t* nrow = bmp.Row(ny);
      const std::uint8_t* nseen = seen.data() + std::size_t(ny) * std::size_t(w);
      bool inRun = false;
      for (int x = x0; x < x1; ++x) {
        bool f = ok(nrow, nseen, x);
        if (f && !inRun) stack.push_back({x, ny});
        inRun = f;
      }
    }
  }
  return spans;
}

}  // namespace

bool ExtFloodFill(DC& dc, int x, int y, Color c, FloodFillType type) {
  const Bitmap* bmp = dc.Target();
  if (!bmp || !bmp->Contains(x, y)) return false;
  const Color rgb = ColorToRGB(c);
  const std::uint32_t key = bmp->Bpp() <= 8 ? std::uint32_t(bmp->NearestIndex(rgb)) : rgb;
  const std::uint32_t start = bmp->GetIndex(x, y) & (bmp->Bpp() <= 8 ? 0xFFu : 0xFFFFFFu);
  std::vector<Span> spans;
  if (type == FloodFillType::Border) {
    if (start == key) return false;
    spans = FindArea(*bmp, x, y, [key](std::uint32_t v) { return v != key; });
  } else {
    if (start != key) return false;
    spans = FindArea(*bmp, x, y, [key](std::uint32_t v) { return v == key; });
  }
  dc.FillSpansBrush(spans);
  return true;
}

}  // namespace gdi
