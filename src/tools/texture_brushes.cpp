// The texture brushes ("texlines" ... "blurpoly"): at the release the whole
// canvas is covered with random lines, ovals, rectangles, curves or
// polylines in the pen colour and a highlight and shadow made from it.
// The drag gives the size and slope of the elements and the grid of cells
// they start in; the elements come from the program's one random
// generator.  The Blur kinds soften the texture afterwards.
//
// A drag too short for its grid would draw more elements than the canvas
// has pixels (a click makes the line textures' cells one pixel); then each
// cell draws fewer, so that the count stays within the pixels.
#include <algorithm>
#include <cmath>

#include "gdi/draw.h"
#include "shell/kolvi.h"
#include "tools/texture_brushes.h"
#include "tools/tool_families.h"

namespace kolvi {

TextureColours TextureColoursOf(gdi::Color pen) {
  const gdi::Color p = gdi::ColorToRGB(pen);
  const int r = gdi::GetRValue(p), g = gdi::GetGValue(p), b = gdi::GetBValue(p);
  const int k = (r + g + b) / 3 + 510;
  auto light = [k](int c) { return (c + k) >> 2; };
  auto dark = [](int c) { return 82 * c / 100; };
  auto mix = [](int a, int bb, int pct) { return pct * a / 100 + (100 - pct) * bb / 100; };
  TextureColours t;
  t.pen = p;
  t.highlight = gdi::RGB(mix(r, light(r), 36), mix(g, light(g), 36), mix(b, light(b), 36));
  t.shadow = gdi::RGB(mix(r, dark(r), 52), mix(g, dark(g), 52), mix(b, dark(b), 52));
  return t;
}

TextureGrid TextureGridOf(TextureKind kind, long long dx, long long dy, int width, int height) {
  TextureGrid g;
  const long double len = std::sqrt((long double)dx * dx + (long double)dy * dy);
  g.length = std::abs(gdi::Round(len));
  const long long least = kind == TextureKind::Lines ? 1 : 3;
  g.stepX = int(std::clamp<long long>(std::llabs(dx), least, INT32_MAX));
  g.stepY = int(std::clamp<long long>(std::llabs(dy), least, INT32_MAX));
  g.height = gdi::Round((double)g.stepY / g.stepX * g.length);
  g.columns = width <= 0 ? 0 : (width - 1) / g.stepX + 1;
  g.rows = height <= 0 ? 0 : (height - 1) / g.stepY + 1;
  const bool many = kind == TextureKind::Lines || kind == TextureKind::Curves || kind == TextureKind::Poly;
  g.perCell = many ? 10 : 3;
  const long long cells = (long long)g.columns * g.rows, pixels = (long long)std::max(width, 0) * std::max(height, 0);
  if (cells > 0 && cells * g.perCell > pixels) g.perCell = int(std::max<long long>(1, pixels / cells));
  return g;
}

namespace {

struct TextureBrush {
  const char* tool;
  TextureKind kind;
  bool blur;
};

// A random point of the cell at (x0, y0): x first, then y.
gdi::Point RandomPoint(const TextureGrid& g, int x0, int y0) {
  const int x = x0 + gdi::Random(g.length);
  const int y = y0 + gdi::Random(g.height);
  return gdi::Point{x, y};
}

void Line(gdi::DC& dc, gdi::Color c, gdi::Point a, gdi::Point b) {
  dc.pen.color = c;
  gdi::MoveTo(dc, a.x, a.y);
  gdi::LineTo(dc, b.x, b.y);
}

void Figure(gdi::DC& dc, TextureKind kind, gdi::Color c, int l, int t, int r, int b) {
  dc.pen.color = c;
  dc.brush.color = c;
  if (kind == TextureKind::Ovals) gdi::Ellipse(dc, l, t, r, b);
  else gdi::Rectangle(dc, l, t, r, b);
}

}  // namespace

void DrawTexture(Kolvi& k, TextureKind kind, long long dx, long long dy) {
  const TextureGrid g = TextureGridOf(kind, dx, dy, k.mypaint.width, k.mypaint.height);
  const TextureColours c = TextureColoursOf(k.dc.pen.color);
  gdi::DC& dc = k.dc;
  const gdi::Color brushColour = dc.brush.color;
  if (kind == TextureKind::Ovals || kind == TextureKind::Rects) {
    k.SetBrushColor(c.pen);
    dc.brush.style = gdi::BrushStyle::Solid;
  }
  k.RequireState();
  for (int row = 0; row < g.rows; ++row) {
    const int y0 = row * g.stepY;
    for (int col = 0; col < g.columns; ++col) {
      const int x0 = col * g.stepX;
      for (int e = 0; e < g.perCell; ++e) {
        switch (kind) {
          case TextureKind::Lines: {
            const gdi::Point a = RandomPoint(g, x0, y0), b = RandomPoint(g, x0, y0);
            Line(dc, c.pen, a, b);
            Line(dc, c.highlight, {a.x - 1, a.y - 1}, {b.x - 1, b.y - 1});
            Line(dc, c.shadow, {a.x + 1, a.y + 1}, {b.x + 1, b.y + 1});
            break;
          }
          case TextureKind::Ovals:
          case TextureKind::Rects: {
            const gdi::Point a = RandomPoint(g, x0, y0), b = RandomPoint(g, x0, y0);
            Figure(dc, kind, c.shadow, a.x, a.y, b.x + 2, b.y + 2);
            Figure(dc, kind, c.highlight, a.x - 2, a.y - 2, b.x, b.y);
            Figure(dc, kind, c.pen, a.x, a.y, b.x, b.y);
            break;
          }
          case TextureKind::Curves:
          case TextureKind::Poly: {
            gdi::Point q[4];
            q[0] = RandomPoint(g, x0, y0);
            q[3] = RandomPoint(g, x0, y0);
            q[1] = RandomPoint(g, x0, y0);
            q[2] = RandomPoint(g, x0, y0);
            dc.pen.color = c.pen;
            if (kind == TextureKind::Curves) gdi::PolyBezier(dc, q, 4);
            else gdi::Polyline(dc, q, 4);
            break;
          }
        }
      }
    }
  }
  dc.pen.color = c.pen;
  if (kind == TextureKind::Ovals || kind == TextureKind::Rects) dc.brush.color = brushColour;
  k.InvalidateAll();
}

void RegisterTextureBrushes(ToolTable& table) {
  static constexpr TextureBrush kBrushes[] = {
      {"texlines", TextureKind::Lines, false}, {"texovals", TextureKind::Ovals, false},
      {"texrects", TextureKind::Rects, false}, {"texcurves", TextureKind::Curves, false},
      {"texpoly", TextureKind::Poly, false},
  };
  for (const TextureBrush& b : kBrushes)
    table.OnUp(UpStep::TextureBrushes, {b.tool}, [&b](Kolvi& k, ToolsState& t, const PointerEvent& e) {
      DrawTexture(k, b.kind, (long long)e.x - t.drag.StartX, (long long)e.y - t.drag.StartY);
    });
}

}  // namespace kolvi
