// The banded ornaments.
//
// Deco line ("decoline", drawn at each move): the segment from the last
// point in the press's pen colour, then the same segment twice as wide with
// pen mode MaskNotPen, which clears the pen colour's bits under the wider
// band: the core, already in the pen colour, turns black, and the edges
// take the complement of the pen colour masked with what was there.
//
// Deco bar ("decobar", a line rubber band) and deco oval ("decooval", an
// ellipse rubber band), at the release: bands from the brush colour of the
// press toward the pen colour (the bar: the current pen colour; the oval:
// the press's), W div 3 of them where W is the pen width raised to at least
// 30, each one running-colour step (an extended-precision real) nearer the
// pen colour and two pixels narrower: the bar's lines W, W - 2, ... wide,
// drawn with the user's pen mode over the rubber band; the oval's ellipses
// W - 2, W - 4, ... wide, drawn after erasing the rubber band with pen mode
// Copy and a Clear brush.  Both leave the pen width as it was; the bar also
// its colour, while the oval leaves the last band's colour and the brush
// Clear.  Both turn the canvas into 24 bits.
#include <algorithm>

#include "gdi/draw.h"
#include "shell/kolvi.h"
#include "tools/gradient_fill.h"
#include "tools/rubber_band.h"
#include "tools/shape_figures.h"
#include "tools/tool_families.h"

namespace kolvi {
namespace {

struct Bands {
  long double r, g, b;     // the running colour
  long double sr, sg, sb;  // its step
  int count;
};

// The bands from the start colour toward the end colour for a pen W wide.
Bands BandsFor(gdi::Color start, gdi::Color end, int W) {
  const Rgb s = ToRgb(start), e = ToRgb(end);
  const long double third = (long double)W / 3;
  return Bands{(long double)s.r, (long double)s.g, (long double)s.b, (s.r - e.r) / third, (s.g - e.g) / third,
               (s.b - e.b) / third, W / 3};
}

// The next band's colour.
gdi::Color NextBand(Bands& b) {
  b.r -= b.sr;
  b.g -= b.sg;
  b.b -= b.sb;
  auto ch = [](long double v) { return int(gdi::ClampByte(gdi::Round(v))); };
  return gdi::RGB(ch(b.r), ch(b.g), ch(b.b));
}

int BandWidth(int w0) { return std::max(w0, 30); }

void DecoLineMove(Kolvi& k, ToolsState& t, const PointerEvent& e) {
  DragState& d = t.drag;
  const int w0 = k.dc.pen.width;
  k.dc.pen.color = d.DownPenColor;
  k.dc.rop2 = gdi::R2_COPYPEN;
  k.RequireState();
  gdi::MoveTo(k.dc, d.LastX, d.LastY);
  gdi::LineTo(k.dc, e.x, e.y);
  k.dc.pen.width = 2 * std::min(w0, 1 << 29);
  k.dc.rop2 = gdi::R2_MASKNOTPEN;
  gdi::MoveTo(k.dc, d.LastX, d.LastY);
  gdi::LineTo(k.dc, e.x, e.y);
  InvalidateLine(k, d.LastX, d.LastY, e.x, e.y);
  d.LastX = e.x;
  d.LastY = e.y;
  k.dc.pen.width = w0;
  k.dc.rop2 = d.SavedPenMode;
}

void DecoBarUp(Kolvi& k, ToolsState& t, const PointerEvent& e) {
  DragState& d = t.drag;
  CanvasTo24(k);
  const int w0 = k.dc.pen.width;
  const gdi::Color pen = k.dc.pen.color;
  const int W = BandWidth(w0);
  k.dc.pen.width = W;
  Bands b = BandsFor(d.DownBrushColor, pen, W);
  k.RequireState();
  for (int i = 0; i < b.count; ++i) {
    k.dc.pen.color = NextBand(b);
    gdi::MoveTo(k.dc, d.StartX, d.StartY);
    gdi::LineTo(k.dc, e.x, e.y);
    if (i == 0) InvalidateLine(k, d.StartX, d.StartY, e.x, e.y);
    k.dc.pen.width -= 2;
  }
  k.dc.pen.width = w0;
  k.dc.pen.color = pen;
}

void DecoOvalUp(Kolvi& k, ToolsState& t, const PointerEvent& e) {
  DragState& d = t.drag;
  CanvasTo24(k);
  DrawNotXorBox(k, BoxShape::Ellipse, d.StartX, d.StartY, d.LastX, d.LastY);
  k.dc.rop2 = gdi::R2_COPYPEN;
  k.dc.brush.style = gdi::BrushStyle::Clear;
  const int w0 = k.dc.pen.width;
  const int W = BandWidth(w0);
  k.dc.pen.width = W;
  Bands b = BandsFor(d.DownBrushColor, d.DownPenColor, W);
  for (int i = 0; i < b.count; ++i) {
    k.dc.pen.width -= 2;
    k.dc.pen.color = NextBand(b);
    // The first band is the widest: what it touches covers the others.
    if (i == 0) DrawBox(k, BoxShape::Ellipse, d.StartX, d.StartY, e.x, e.y);
    else gdi::Ellipse(k.dc, d.StartX, d.StartY, e.x, e.y);
  }
  k.dc.pen.width = w0;
}

}  // namespace

void RegisterDecoBands(ToolTable& table) {
  table.OnMove({"decoline"}, DecoLineMove);
  RegisterRubberBand(table, Figure::Line, {"decobar"});
  table.OnMove({"decooval"}, [](Kolvi& k, ToolsState& t, const PointerEvent& e) {
    DrawNotXorBox(k, BoxShape::Ellipse, t.drag.StartX, t.drag.StartY, t.drag.LastX, t.drag.LastY);
    DrawNotXorBox(k, BoxShape::Ellipse, t.drag.StartX, t.drag.StartY, e.x, e.y);
  });
  table.OnUp(UpStep::Lines, {"decobar"}, DecoBarUp);
  table.OnUp(UpStep::Lines, {"decooval"}, DecoOvalUp);
}

}  // namespace kolvi
