// Cost per call of the tiny figures the texture brushes draw by the
// million on a 24-bit 4000 x 3000 picture: one-pixel lines of 0 to 8
// pixels, ellipses and rectangles of 2 to 6 pixels with a solid pen and
// brush, four-point polylines and Bezier curves.  Each iteration is one
// call, at the next place of a texture's walk over its cells (seeded), so
// the time column is the time per call.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "gdi/draw.h"

namespace {

constexpr int kW = 4000, kH = 3000;
constexpr std::size_t kPlaces = 1 << 14;  // a power of two

struct Canvas {
  gdi::Bitmap bmp{kW, kH, 24, gdi::RGB(255, 255, 255)};
  gdi::DC dc{&bmp};
  Canvas() {
    dc.pen = gdi::Pen{gdi::PenStyle::Solid, 1, gdi::RGB(200, 40, 10)};
    dc.brush = gdi::Brush{gdi::BrushStyle::Solid, gdi::RGB(200, 40, 10), nullptr};
    dc.rop2 = gdi::R2_COPYPEN;
  }
};

Canvas& TheCanvas() {
  static Canvas c;
  return c;
}

// Seeded corners in cells of 3 x 3 pixels taken row by row, as a texture
// walks its cells, a few pixels in from the picture's edges.
std::vector<gdi::Point> Places(unsigned seed) {
  gdi::RandomGenerator rnd;
  rnd.Seed(seed);
  constexpr int kCell = 3, kColumns = (kW - 16) / kCell;
  std::vector<gdi::Point> p(kPlaces);
  for (std::size_t i = 0; i < kPlaces; ++i)
    p[i] = gdi::Point{8 + int(i % kColumns) * kCell + rnd.Next(kCell), 8 + int(i / kColumns) * kCell + rnd.Next(kCell)};
  return p;
}

// One-pixel lines whose longer side is `length`, in every direction; the
// colour changes from call to call as the textures' three lines do.
void BM_LineTo(benchmark::State& st) {
  Canvas& c = TheCanvas();
  const int length = int(st.range(0));
  const std::vector<gdi::Point> at = Places(1);
  gdi::RandomGenerator rnd;
  rnd.Seed(2);
  std::vector<gdi::Point> to(kPlaces);
  for (std::size_t i = 0; i < kPlaces; ++i) {
    int a = length, b = length ? rnd.Next(2 * length + 1) - length : 0;
    if (rnd.Next(2)) std::swap(a, b);
    if (rnd.Next(2)) a = -a;
    to[i] = gdi::Point{at[i].x + a, at[i].y + b};
  }
  const gdi::Color colours[3] = {gdi::RGB(200, 40, 10), gdi::RGB(230, 120, 100), gdi::RGB(120, 20, 5)};
  std::size_t i = 0;
  for (auto _ : st) {
    c.dc.pen.color = colours[i % 3];
    gdi::MoveTo(c.dc, at[i].x, at[i].y);
    gdi::LineTo(c.dc, to[i].x, to[i].y);
    i = (i + 1) & (kPlaces - 1);
  }
  benchmark::ClobberMemory();
}
BENCHMARK(BM_LineTo)->Arg(0)->Arg(1)->Arg(3)->Arg(8);

template <bool kEllipse>
void BM_Figure(benchmark::State& st) {
  Canvas& c = TheCanvas();
  const int side = int(st.range(0));
  const std::vector<gdi::Point> at = Places(3);
  const gdi::Color colours[3] = {gdi::RGB(120, 20, 5), gdi::RGB(230, 120, 100), gdi::RGB(200, 40, 10)};
  std::size_t i = 0;
  for (auto _ : st) {
    c.dc.pen.color = c.dc.brush.color = colours[i % 3];
    if (kEllipse) gdi::Ellipse(c.dc, at[i].x, at[i].y, at[i].x + side, at[i].y + side);
    else gdi::Rectangle(c.dc, at[i].x, at[i].y, at[i].x + side, at[i].y + side);
    i = (i + 1) & (kPlaces - 1);
  }
  benchmark::ClobberMemory();
}
void BM_Ellipse(benchmark::State& st) { BM_Figure<true>(st); }
void BM_Rectangle(benchmark::State& st) { BM_Figure<false>(st); }
BENCHMARK(BM_Ellipse)->Arg(2)->Arg(4)->Arg(6);
BENCHMARK(BM_Rectangle)->Arg(2)->Arg(4)->Arg(6);

// Four points within 8 x 8 pixels, as a texture's curve or polyline.
template <bool kBezier>
void BM_FourPoints(benchmark::State& st) {
  Canvas& c = TheCanvas();
  const std::vector<gdi::Point> at = Places(4);
  gdi::RandomGenerator rnd;
  rnd.Seed(5);
  std::vector<gdi::Point> pts(4 * kPlaces);
  for (std::size_t i = 0; i < kPlaces; ++i)
    for (int k = 0; k < 4; ++k) pts[4 * i + std::size_t(k)] = gdi::Point{at[i].x + rnd.Next(8), at[i].y + rnd.Next(8)};
  std::size_t i = 0;
  for (auto _ : st) {
    if (kBezier) gdi::PolyBezier(c.dc, &pts[4 * i], 4);
    else gdi::Polyline(c.dc, &pts[4 * i], 4);
    i = (i + 1) & (kPlaces - 1);
  }
  benchmark::ClobberMemory();
}
void BM_Polyline4(benchmark::State& st) { BM_FourPoints<false>(st); }
void BM_PolyBezier4(benchmark::State& st) { BM_FourPoints<true>(st); }
BENCHMARK(BM_Polyline4);
BENCHMARK(BM_PolyBezier4);

}  // namespace

BENCHMARK_MAIN();
