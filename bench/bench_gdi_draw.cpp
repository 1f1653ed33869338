// Speed of the drawing primitives on a 4000 x 3000 picture: one flood
// fill of the whole picture, 10,000 filled ellipses of radius up to 100,
// 100,000 one-pixel lines, 10,000 cross-hatched rectangles, 2,000 filled
// ten-point polygons, 1,000 StretchBlt of 400 x 300 onto up to 800 x 600
// (the batches bench/oracle_batch.py times against the reference); pens
// as wide as the picture.
#include <benchmark/benchmark.h>

#include <vector>

#include "gdi/blit.h"
#include "gdi/draw.h"

namespace {

// The meaning depends on the batch: left, top, right, bottom for ellipses and rectangles, two end
// points for lines, and x, y, width, height for StretchBlt.
struct Figure {
  int a, b, c, d;
};

// A seeded batch of ellipse boxes or line end points.
std::vector<Figure> Batch(int n, bool ellipses) {
  gdi::RandomGenerator rnd;
  // Fixed seeds give the same figures on every run, so timings can be compared; changing one, or
  // the order of the draws below, changes the batch.
  rnd.Seed(ellipses ? 11u : 22u);
  std::vector<Figure> f;
  for (int i = 0; i < n; ++i) {
    if (ellipses) {
      // Centres lie on the picture but boxes may not: cx = 10 with rx = 50 gives a left edge of
      // -40, so clipping is part of the work.
      int cx = rnd.Next(4000), cy = rnd.Next(3000), rx = 1 + rnd.Next(100), ry = 1 + rnd.Next(100);
      f.push_back({cx - rx, cy - ry, cx + rx, cy + ry});
    } else {
      f.push_back({rnd.Next(4000), rnd.Next(3000), rnd.Next(4000), rnd.Next(3000)});
    }
  }
  return f;
}

void BM_FloodFill_4000x3000(benchmark::State& st) {
  gdi::Bitmap bmp(4000, 3000, 24, gdi::RGB(255, 255, 255));
  gdi::DC dc(&bmp);
  bool red = false;
  for (auto _ : st) {
    // Here red tells what the canvas holds now, not what is painted next. A Surface fill spreads
    // over pixels of the colour passed to it, so that colour must match the last fill; otherwise
    // later passes would have nothing to fill. The first pass paints red over white, the second
    // white over red.
    dc.brush = gdi::Brush{gdi::BrushStyle::Solid, red ? gdi::RGB(255, 255, 255) : gdi::RGB(255, 0, 0), nullptr};
    benchmark::DoNotOptimize(gdi::ExtFloodFill(dc, 2000, 1500, red ? gdi::RGB(255, 0, 0) : gdi::RGB(255, 255, 255),
                                               gdi::FloodFillType::Surface));
    red = !red;
  }
}
BENCHMARK(BM_FloodFill_4000x3000)->Unit(benchmark::kMillisecond);

void BM_Ellipses_10000_Filled(benchmark::State& st) {
  gdi::Bitmap bmp(4000, 3000, 24, gdi::RGB(255, 255, 255));
  gdi::DC dc(&bmp);
  dc.brush = gdi::Brush{gdi::BrushStyle::Solid, gdi::RGB(0, 128, 255), nullptr};
  const auto figs = Batch(10000, true);
  for (auto _ : st)
    for (const Figure& f : figs) gdi::Ellipse(dc, f.a, f.b, f.c, f.d);
}
BENCHMARK(BM_Ellipses_10000_Filled)->Unit(benchmark::kMillisecond);

void BM_Lines_100000(benchmark::State& st) {
  gdi::Bitmap bmp(4000, 3000, 24, gdi::RGB(255, 255, 255));
  gdi::DC dc(&bmp);
  const auto figs = Batch(100000, false);
  for (auto _ : st)
    for (const Figure& f : figs) {
      // LineTo starts at the DC's current position, so without this each line would continue from
      // the end of the last one.
      gdi::MoveTo(dc, f.a, f.b);
      gdi::LineTo(dc, f.c, f.d);
    }
}
BENCHMARK(BM_Lines_100000)->Unit(benchmark::kMillisecond);

void BM_HatchRects_10000(benchmark::State& st) {
  gdi::Bitmap bmp(4000, 3000, 24, gdi::RGB(255, 255, 255));
  gdi::DC dc(&bmp);
  dc.brush = gdi::Brush{gdi::BrushStyle::Cross, gdi::RGB(0, 0, 255), nullptr};
  gdi::RandomGenerator rnd;
  rnd.Seed(33u);
  std::vector<Figure> f;
  for (int i = 0; i < 10000; ++i) {
    int x = rnd.Next(4000), y = rnd.Next(3000), w = 1 + rnd.Next(200), h = 1 + rnd.Next(200);
    // Stored as edges, not as a size: x = 3999 with w = 200 gives a right edge of 4199, beyond the
    // picture.
    f.push_back({x, y, x + w, y + h});
  }
  for (auto _ : st)
    for (const Figure& r : f) gdi::Rectangle(dc, r.a, r.b, r.c, r.d);
}
BENCHMARK(BM_HatchRects_10000)->Unit(benchmark::kMillisecond);

void BM_Polygons_2000x10(benchmark::State& st) {
  gdi::Bitmap bmp(4000, 3000, 24, gdi::RGB(255, 255, 255));
  gdi::DC dc(&bmp);
  dc.brush = gdi::Brush{gdi::BrushStyle::Solid, gdi::RGB(0, 128, 255), nullptr};
  gdi::RandomGenerator rnd;
  rnd.Seed(44u);
  std::vector<gdi::Point> pts;
  for (int i = 0; i < 2000; ++i) {
    int cx = rnd.Next(4000), cy = rnd.Next(3000);
    // The ten points fall at random within 200 pixels of the centre on each axis and are not
    // sorted, so outlines usually cross themselves.
    for (int k = 0; k < 10; ++k) {
      int x = cx - 200 + rnd.Next(401);
      pts.push_back({x, cy - 200 + rnd.Next(401)});
    }
  }
  // The points lie in one flat array, polygon n starting at index 10 * n. The step and the count
  // passed must both match the ten points generated above.
  for (auto _ : st)
    for (std::size_t i = 0; i < pts.size(); i += 10) gdi::Polygon(dc, &pts[i], 10);
}
BENCHMARK(BM_Polygons_2000x10)->Unit(benchmark::kMillisecond);

void BM_StretchBlt_1000(benchmark::State& st) {
  gdi::Bitmap bmp(4000, 3000, 24, gdi::RGB(255, 255, 255));
  gdi::Bitmap src(400, 300, 24);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) {
      std::uint8_t* p = src.Row(y) + 3 * x;
      // Blue is a checkerboard of 4-pixel squares: (4, 0) gives 1 ^ 0 = 1 and so 255, (4, 4) gives
      // 1 ^ 1 = 0. Green and red are ramps that wrap every 32 pixels, as 32 * 8 = 256.
      p[0] = ((x >> 2) ^ (y >> 2)) & 1 ? 255 : 0;
      p[1] = std::uint8_t(y * 8);
      p[2] = std::uint8_t(x * 8);
    }
  gdi::DC dc(&bmp);
  // This mode picks source pixels without blending them, so the figure is for plain scaling.
  dc.stretchMode = gdi::COLORONCOLOR;
  gdi::RandomGenerator rnd;
  rnd.Seed(55u);
  std::vector<Figure> f;
  for (int i = 0; i < 1000; ++i) {
    // Sizes run from 400 x 300 to 800 x 600, so the source is copied at its own size or enlarged
    // up to twice, with width and height scaled independently.
    int w = 400 + rnd.Next(401), h = 300 + rnd.Next(301);
    // The target is centred on a random point of the picture: a centre at x = 0 with w = 800
    // starts at -400, and half of it is clipped.
    int x = rnd.Next(4000) - w / 2, y = rnd.Next(3000) - h / 2;
    f.push_back({x, y, w, h});
  }
  for (auto _ : st)
    for (const Figure& r : f) gdi::StretchBlt(dc, r.a, r.b, r.c, r.d, src, 0, 0, 400, 300, gdi::SRCCOPY);
}
BENCHMARK(BM_StretchBlt_1000)->Unit(benchmark::kMillisecond);

// A pen as wide as the picture: one line, and a freehand stroke of 1,000
// points drawn as one polyline.
void BM_CanvasWidePen(benchmark::State& st) {
  gdi::Bitmap bmp(4000, 3000, 24, gdi::RGB(255, 255, 255));
  gdi::DC dc(&bmp);
  dc.pen = gdi::Pen{gdi::PenStyle::Solid, 4000, gdi::RGB(255, 0, 0)};
  gdi::RandomGenerator rnd;
  rnd.Seed(33u);
  std::vector<gdi::Point> pts;
  int x = 2000, y = 1500;
  // The argument is the number of points: 2 makes a single segment, 1000 makes 999.
  for (int i = 0; i < int(st.range(0)); ++i) {
    // Each step moves by -20 to 20 on either axis. The walk is not held inside the picture, but
    // the pen reaches 2000 pixels to each side of it.
    x += rnd.Next(41) - 20;
    y += rnd.Next(41) - 20;
    pts.push_back({x, y});
  }
  // One call for the whole stroke, so the wide segments are handled as one figure and not as
  // separate lines.
  for (auto _ : st) gdi::Polyline(dc, pts.data(), int(pts.size()));
}
BENCHMARK(BM_CanvasWidePen)->Arg(2)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
