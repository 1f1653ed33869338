// The brushes that take their colours from the canvas.
//
// Gradient brush ("gradientbrush"): the press turns the canvas into 24
// bits; each move reads the pixels a pen width to the left and right of
// the pointer and draws a graded run between them, smoothed at both ends,
// on the pointer's row and the two rows below.  With Alt held the pixels
// above and below are read and the runs go down the pointer's column and
// the two columns to its left.
//
// Mix brush ("mixbrush"): the press takes as pen colour the average of the
// pixels a pen width to the left and right of the press point (with Alt:
// above and below); moves then draw like the freehand tool.
//
// A pixel read outside the picture is the nearest edge pixel.
#include <algorithm>

#include "gdi/draw.h"
#include "shell/kolvi.h"
#include "tools/gradient_fill.h"
#include "tools/rubber_band.h"
#include "tools/tool_families.h"

namespace kolvi {
namespace {

int Clamp(long long v) { return int(std::clamp<long long>(v, -(1ll << 30), 1ll << 30)); }

void GradientBrushMove(Kolvi& k, ToolsState&, const PointerEvent& e) {
  CanvasTo24(k);  // the press did; a picture opened since may not be
  const long long w = k.dc.pen.width, x = e.x, y = e.y;
  gdi::Bitmap& b = k.canvas;
  if (e.shift & ssAlt) {
    const Rgb first = ToRgb(CanvasSample(b, x, y - w)), second = ToRgb(CanvasSample(b, x, y + w));
    for (long long col = x; col >= x - 2; --col) VertGradientLine(b, y - w, y + w, col, first, second, true);
    k.Invalidate(gdi::Rect{Clamp(x - 2), Clamp(y - w - 1), Clamp(x + 1), Clamp(y + w + 2)});
  } else {
    const Rgb first = ToRgb(CanvasSample(b, x - w, y)), second = ToRgb(CanvasSample(b, x + w, y));
    for (long long row = y; row <= y + 2; ++row) HorzGradientLine(b, x - w, x + w, row, first, second, true);
    k.Invalidate(gdi::Rect{Clamp(x - w - 1), Clamp(y), Clamp(x + w + 2), Clamp(y + 3)});
  }
  FinishWorkCopy(k);
}

void MixBrushDown(Kolvi& k, ToolsState&, const PointerEvent& e) {
  const long long w = k.dc.pen.width, x = e.x, y = e.y;
  const gdi::Bitmap& b = k.canvas;
  k.dc.pen.color = (e.shift & ssAlt) ? MixColors(CanvasSample(b, x, y - w), CanvasSample(b, x, y + w))
                                     : MixColors(CanvasSample(b, x - w, y), CanvasSample(b, x + w, y));
}

}  // namespace

void RegisterSamplingBrushes(ToolTable& table) {
  table.OnDown(DownStep::GradientBrush, {"gradientbrush"},
               [](Kolvi& k, ToolsState&, const PointerEvent&) { CanvasTo24(k); });
  table.OnDown(DownStep::MixBrush, {"mixbrush"}, MixBrushDown);
  table.OnMove({"gradientbrush"}, GradientBrushMove);
  table.OnMove({"mixbrush"}, [](Kolvi& k, ToolsState&, const PointerEvent& e) {
    const gdi::Point from = k.dc.pos;
    k.RequireState();
    gdi::LineTo(k.dc, e.x, e.y);
    InvalidateLine(k, from.x, from.y, e.x, e.y);
  });
}

}  // namespace kolvi
