// Polygons: the interior by the fill mode, then the closed outline.
#include <vector>

#include "gdi/draw.h"
#include "gdi/figure.h"
#include "gdi/stroke.h"

namespace gdi {

void Polygon(DC& dc, const Point* pts, int n) {
  if (!pts || n < 2) return;
  if (dc.brush.style != BrushStyle::Clear && n > 2)
    figure::PaintBrush(dc, figure::FromRegion(Region::Polygon(pts, n, dc.polyFill), dc.ClipBox()));
  stroke::StrokePath(dc, pts, n, true);
}

void PolyPolygon(DC& dc, const Point* pts, const int* counts, int polys) {
  if (!pts || !counts || polys < 1) return;
  for (int i = 0; i < polys; ++i)
    if (counts[i] < 2) return;
  if (dc.brush.style != BrushStyle::Clear)
    figure::PaintBrush(dc, figure::FromRegion(Region::PolyPolygon(pts, counts, polys, dc.polyFill), dc.ClipBox()));
  const Point* p = pts;
  for (int i = 0; i < polys; ++i) {
    stroke::StrokePath(dc, p, counts[i], true);
    p += counts[i];
  }
}

}  // namespace gdi
