#include "tools/rubber_band.h"

#include <algorithm>

#include "gdi/draw.h"
#include "shell/kolvi.h"

namespace kolvi {

gdi::Rect FigureBounds(const Kolvi& k, int x0, int y0, int x1, int y1) {
  const long long grow = std::max(1, k.dc.pen.width) / 2 + 2;
  auto clamp = [](long long v) { return int(std::clamp<long long>(v, -(1ll << 30), 1ll << 30)); };
  return gdi::Rect{clamp(std::min(x0, x1) - grow), clamp(std::min(y0, y1) - grow),
                   clamp(std::max(x0, x1) + grow + 1), clamp(std::max(y0, y1) + grow + 1)};
}

void DrawNotXorFigure(Kolvi& k, Figure f, int x0, int y0, int x1, int y1) {
  k.RequireState();
  k.dc.rop2 = gdi::R2_NOTXORPEN;
  switch (f) {
    case Figure::Line:
      gdi::MoveTo(k.dc, x0, y0);
      gdi::LineTo(k.dc, x1, y1);
      break;
    case Figure::Rectangle:
      gdi::Rectangle(k.dc, x0, y0, x1, y1);
      break;
    case Figure::DottedRectangle:
      k.dc.pen.style = gdi::PenStyle::Dot;
      gdi::Rectangle(k.dc, x0, y0, x1, y1);
      k.dc.pen.style = gdi::PenStyle::Solid;
      break;
  }
  k.Invalidate(FigureBounds(k, x0, y0, x1, y1));
}

void RubberBandMove(Kolvi& k, Figure f, int x, int y) {
  DrawNotXorFigure(k, f, k.tool.StartX, k.tool.StartY, k.tool.LastX, k.tool.LastY);
  DrawNotXorFigure(k, f, k.tool.StartX, k.tool.StartY, x, y);
}

void RegisterRubberBand(ToolTable& t, Figure f, std::initializer_list<const char*> tools) {
  t.OnMove(tools, [f](Kolvi& k, const PointerEvent& e) { RubberBandMove(k, f, e.x, e.y); });
}

}  // namespace kolvi
