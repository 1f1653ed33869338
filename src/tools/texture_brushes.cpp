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
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "effects/engine.h"
#include "effects/filters.h"
#include "effects/parallel.h"
#include "effects/quick_filter.h"
#include "effects/random.h"
#include "gdi/draw.h"
#include "gdi/region.h"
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

// Random numbers an element draws: two points (lines, ovals, rectangles)
// or four (curves, polylines), x before y.
int DrawsPerElement(TextureKind kind) { return kind == TextureKind::Curves || kind == TextureKind::Poly ? 8 : 4; }

// The draws the elements of the cell rows before `row` take.
std::uint64_t DrawsBefore(long long row, const TextureGrid& g, TextureKind kind) {
  return std::uint64_t(row) * std::uint64_t(g.columns) * std::uint64_t(g.perCell) *
         std::uint64_t(DrawsPerElement(kind));
}

// The program's generator moved past every element's draws at once.
void SkipElements(const TextureGrid& g, TextureKind kind) {
  gdi::RandomGenerator& random = gdi::TheRandom();
  random = effects::GeneratorAfter(random.SeedValue(), DrawsBefore(g.rows, g, kind));
}

// One element: its points in the order they were drawn (a, b for lines,
// ovals and rectangles; Q0, Q3, Q1, Q2 for curves and polylines).
struct Element {
  gdi::Point p[4];
};

void DrawElement(gdi::DC& dc, TextureKind kind, const TextureColours& c, const Element& e) {
  const gdi::Point a = e.p[0], b = e.p[1];
  auto line = [&](gdi::Color col, int d) {
    dc.pen.color = col;
    gdi::MoveTo(dc, a.x + d, a.y + d);
    gdi::LineTo(dc, b.x + d, b.y + d);
  };
  auto figure = [&](gdi::Color col, int l, int t, int r, int bt) {
    dc.pen.color = col;
    dc.brush.color = col;
    if (kind == TextureKind::Ovals) gdi::Ellipse(dc, l, t, r, bt);
    else gdi::Rectangle(dc, l, t, r, bt);
  };
  switch (kind) {
    case TextureKind::Lines:
      line(c.pen, 0);
      line(c.highlight, -1);
      line(c.shadow, 1);
      break;
    case TextureKind::Ovals:
    case TextureKind::Rects:
      figure(c.shadow, a.x, a.y, b.x + 2, b.y + 2);
      figure(c.highlight, a.x - 2, a.y - 2, b.x, b.y);
      figure(c.pen, a.x, a.y, b.x, b.y);
      break;
    case TextureKind::Curves:
    case TextureKind::Poly: {
      const gdi::Point q[4] = {e.p[0], e.p[2], e.p[3], e.p[1]};  // Q0, Q1, Q2, Q3
      dc.pen.color = c.pen;
      if (kind == TextureKind::Curves) gdi::PolyBezier(dc, q, 4);
      else gdi::Polyline(dc, q, 4);
      break;
    }
  }
}

// A drag of length 0 or 1 (with elements at most a pixel high) puts every
// element of every cell on the cell's corner, since R(0) and R(1) are 0:
// one figure, moved from cell to cell.  Its effect on a pixel is,
// bit by bit, to keep, clear, set or invert it, which two probes (all bits
// clear, all set) tell; drawn k times it is drawn once when k is odd and
// twice when k is even.  So the texture is one stamp applied at every
// corner in the cells' order.  False (nothing done) when the canvas is not
// 24-bit.
bool StampTexture(Kolvi& k, TextureKind kind, const TextureColours& c, const TextureGrid& g) {
  gdi::Bitmap& canvas = k.canvas;
  if (canvas.Bpp() != 24) return false;
  const int m = std::clamp(k.dc.pen.width, 1, 1 << 12) + 6;
  const int side = 2 * m + 1;
  gdi::Bitmap lo(side, side, 24, gdi::RGB(0, 0, 0)), hi(side, side, 24, gdi::RGB(255, 255, 255));
  for (gdi::Bitmap* probe : {&lo, &hi}) {
    gdi::DC dc = k.dc;
    dc.SelectClip(nullptr);
    dc.SetTarget(probe);
    Element e;
    for (gdi::Point& p : e.p) p = gdi::Point{m, m};
    const int copies = g.perCell % 2 ? 1 : 2;
    for (int i = 0; i < copies; ++i) DrawElement(dc, kind, c, e);
  }
  struct Touch {
    int dx, dy;
    std::uint8_t set[3], keep[3];  // new = set ^ (old & keep)
  };
  std::vector<Touch> stamp;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const std::uint8_t* a = lo.Row(y) + 3 * std::size_t(x);
      const std::uint8_t* b = hi.Row(y) + 3 * std::size_t(x);
      const bool kept = a[0] == 0 && a[1] == 0 && a[2] == 0 && b[0] == 255 && b[1] == 255 && b[2] == 255;
      if (!kept)
        stamp.push_back(Touch{x - m, y - m, {a[0], a[1], a[2]},
                              {std::uint8_t(a[0] ^ b[0]), std::uint8_t(a[1] ^ b[1]), std::uint8_t(a[2] ^ b[2])}});
    }
  const int w = canvas.Width(), h = canvas.Height();
  if (!stamp.empty()) {
    for (int row = 0; row < g.rows; ++row) {
      const long long y0 = (long long)row * g.stepY;
      for (int col = 0; col < g.columns; ++col) {
        const long long x0 = (long long)col * g.stepX;
        for (const Touch& t : stamp) {
          const long long x = x0 + t.dx, y = y0 + t.dy;
          if (x < 0 || y < 0 || x >= w || y >= h) continue;
          std::uint8_t* p = canvas.Row(int(y)) + 3 * std::size_t(x);
          for (int ch = 0; ch < 3; ++ch) p[ch] = std::uint8_t(t.set[ch] ^ (p[ch] & t.keep[ch]));
        }
      }
    }
  }
  SkipElements(g, kind);
  return true;
}

// Draws the elements of the cell rows [row0, row1) that can reach the
// rows [y0, y1) of the target, in their order, taking their points from a
// generator standing at the first of them; `dy` is the target's top on the
// canvas.
void DrawCellRows(gdi::DC& dc, TextureKind kind, const TextureColours& c, const TextureGrid& g, int row0,
                  int row1, long long y0, long long y1, long long reach, int dy) {
  gdi::RandomGenerator random = effects::GeneratorAfter(gdi::TheRandom().SeedValue(), DrawsBefore(row0, g, kind));
  const int points = DrawsPerElement(kind) / 2;
  for (int row = row0; row < row1; ++row) {
    const long long top = (long long)row * g.stepY;
    // Every point of the row's elements lies in [top, top + height).
    const bool reaches = top + g.height + reach >= y0 && top - reach < y1;
    for (int col = 0; col < g.columns; ++col) {
      const long long x0 = (long long)col * g.stepX;
      for (int i = 0; i < g.perCell; ++i) {
        Element e;
        for (int p = 0; p < points; ++p) {
          const long long x = x0 + random.Next(g.length);
          const long long y = top + random.Next(g.height);
          e.p[p] = gdi::Point{int(std::min<long long>(x, INT_MAX)), int(std::min<long long>(y, INT_MAX) - dy)};
        }
        if (reaches) DrawElement(dc, kind, c, e);
      }
    }
  }
}

// Draws the elements.  On a canvas of some size its rows are cut into
// bands, as many as two a core, and every core draws, in their order, the
// elements that reach a band, cut to the band, so every pixel sees the
// draws one thread makes, in the same order; each band takes the generator
// up where its first cell row starts.  A band is a picture of its own, the
// elements moved up by its top (lines and figures on whole pixels come out
// the same moved; a clip region would make the graphics layer paint
// cosmetic lines pixel by pixel); curves, whose flattening rounds by the
// sign of their coordinates, draw onto the canvas through a clip region of
// the band.
void DrawElements(Kolvi& k, TextureKind kind, const TextureColours& c, const TextureGrid& g) {
  gdi::Bitmap& canvas = k.canvas;
  const int h = canvas.Height(), w = canvas.Width();
  const long long reach = (long long)std::clamp(k.dc.pen.width, 1, 1 << 20) + 4;
  // Bands at least as high as an element's reach, so that an element is
  // drawn (and an ellipse's outline walked) in two bands at most.
  const long long span = (long long)g.height + 2 * reach;
  const int count = int(std::clamp<long long>(h / span, 1, 2 * effects::ThreadsInUse()));
  const bool split = effects::ThreadsInUse() > 1 && count > 1 && (long long)w * h >= (1 << 16);
  if (!split) {
    DrawCellRows(k.dc, kind, c, g, 0, g.rows, LLONG_MIN / 4, LLONG_MAX / 4, reach, 0);
    SkipElements(g, kind);
    return;
  }
  const bool moved = kind != TextureKind::Curves;
  std::vector<int> bounds(std::size_t(count) + 1);
  for (int i = 0; i <= count; ++i) bounds[std::size_t(i)] = int((long long)h * i / count);
  const std::size_t rowBytes = canvas.Stride();
  effects::RunChunks(bounds, [&](int y0, int y1) {
    // The cell rows whose elements can reach [y0, y1).
    const long long step = g.stepY;
    const long long first = std::max<long long>(0, (y0 - g.height - reach + step - 1) / step);
    const long long last = std::min<long long>(g.rows, (y1 - 1 + reach) / step + 1);
    if (first >= last) return;
    gdi::DC band = k.dc;
    gdi::Bitmap part;
    gdi::Region clip;
    if (moved) {
      part = gdi::Bitmap(w, y1 - y0, canvas.Bpp());
      part.SetPalette(canvas.GetPalette());
      part.monoDevice = canvas.monoDevice;
      for (int y = y0; y < y1; ++y) std::memcpy(part.Row(y - y0), canvas.Row(y), rowBytes);
      band.SetTarget(&part);
      band.brushOrg.y -= y0;
    } else {
      clip = gdi::Region::FromRect(gdi::Rect{0, y0, w, y1});
      band.SelectClip(&clip);
    }
    DrawCellRows(band, kind, c, g, int(first), int(last), y0, y1, reach, moved ? y0 : 0);
    if (moved)
      for (int y = y0; y < y1; ++y) std::memcpy(canvas.Row(y), part.Row(y - y0), rowBytes);
  });
  SkipElements(g, kind);
}

}  // namespace

void DrawTexture(Kolvi& k, TextureKind kind, long long dx, long long dy) {
  const TextureGrid g = TextureGridOf(kind, dx, dy, k.mypaint.width, k.mypaint.height);
  const TextureColours c = TextureColoursOf(k.dc.pen.color);
  gdi::DC& dc = k.dc;
  const gdi::Color brushColour = dc.brush.color;
  const bool figures = kind == TextureKind::Ovals || kind == TextureKind::Rects;
  if (figures) {
    k.SetBrushColor(c.pen);
    dc.brush.style = gdi::BrushStyle::Solid;
  }
  k.RequireState();
  if (g.length > 1 || g.height > 1 || !StampTexture(k, kind, c, g)) DrawElements(k, kind, c, g);
  dc.pen.color = c.pen;
  if (figures) dc.brush.color = brushColour;
  k.InvalidateAll();
}

void SoftenTexture(Kolvi& k, TextureKind kind) {
  k.GrabCanvas();
  k.ClipImage.Convert(24);
  if (kind == TextureKind::Ovals || kind == TextureKind::Rects) effects::GaussianBlur(k.ClipImage, 4);
  effects::Convolve5x5(k.ClipImage, effects::RingMatrix());
  const bool transparent = k.canvas.transparent;
  const gdi::Color key = k.canvas.transparentColor;
  k.canvas = k.ClipImage;
  k.canvas.transparent = transparent;
  k.canvas.transparentColor = key;
  k.CanvasReplaced();
}

void RegisterTextureBrushes(ToolTable& table) {
  static constexpr TextureBrush kBrushes[] = {
      {"texlines", TextureKind::Lines, false},  {"blurlines", TextureKind::Lines, true},
      {"texovals", TextureKind::Ovals, false},  {"blurovals", TextureKind::Ovals, true},
      {"texrects", TextureKind::Rects, false},  {"blurrects", TextureKind::Rects, true},
      {"texcurves", TextureKind::Curves, false}, {"blurcurves", TextureKind::Curves, true},
      {"texpoly", TextureKind::Poly, false},    {"blurpoly", TextureKind::Poly, true},
  };
  for (const TextureBrush& b : kBrushes)
    table.OnUp(UpStep::TextureBrushes, {b.tool}, [&b](Kolvi& k, ToolsState& t, const PointerEvent& e) {
      DrawTexture(k, b.kind, (long long)e.x - t.drag.StartX, (long long)e.y - t.drag.StartY);
      if (b.blur) SoftenTexture(k, b.kind);
    });
}

}  // namespace kolvi
