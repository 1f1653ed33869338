// The gradient ornaments' hot paths: a sphere and a column filling a
// 2000 x 2000 box on a 2000 x 2000 canvas (each with its work copy into
// the clip image), the interpolated rectangle of the same box, one wave-line
// tick and one wave-line move at full width, and one deco-sphere tick.
#include <benchmark/benchmark.h>

#include "app/app.h"
#include "shell/scripted_host.h"
#include "tools/gradient_fill.h"

namespace {

struct Core {
  kolvi::ScriptedHost host;
  kolvi::App app{host, kolvi::DataPaths{}};
  kolvi::Kolvi& k = app.doc;
  explicit Core(int side) {
    host.answers = {std::to_string(side), std::to_string(side)};
    app.Run("&File > &New");
    app.FormShow();
  }
};

void BM_SphereFill_2000(benchmark::State& st) {
  Core c(2000);
  for (auto _ : st) {
    kolvi::GradientSphere(c.k, {200, 0, 0}, {255, 230, 60}, 0, 0, 1999, 1999);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SphereFill_2000)->Unit(benchmark::kMillisecond);

void BM_ColumnFill_2000(benchmark::State& st) {
  Core c(2000);
  c.k.canvas.SetPixel(0, 0, gdi::RGB(0, 40, 160));
  for (auto _ : st) {
    kolvi::ColumnFill(c.k, 0, 0, 1999, 1999);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ColumnFill_2000)->Unit(benchmark::kMillisecond);

void BM_InterpRect_2000(benchmark::State& st) {
  Core c(2000);
  c.k.canvas.SetPixel(0, 0, gdi::RGB(0, 40, 160));
  c.k.canvas.SetPixel(1999, 0, gdi::RGB(200, 0, 0));
  for (auto _ : st) {
    kolvi::interpRect(c.k, 0, 0, 1999, 1999);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_InterpRect_2000)->Unit(benchmark::kMillisecond);

// A wave-line drag on a 2000 x 2000 canvas: one tick of the width swing,
// then one move drawing the segment at the width reached.
void BM_WaveLineTick(benchmark::State& st) {
  Core c(2000);
  c.app.tools.DrawMode = "waveline";
  c.app.MouseDown(kolvi::MouseButton::Left, kolvi::ssLeft, 100, 1000);
  for (auto _ : st) {
    c.app.tools.Timer1.Tick();
    benchmark::DoNotOptimize(c.k.dc.pen.width);
  }
  c.app.MouseUp(kolvi::MouseButton::Left, 0, 100, 1000);
}
BENCHMARK(BM_WaveLineTick)->Unit(benchmark::kMicrosecond);

void BM_WaveLineMove(benchmark::State& st) {
  Core c(2000);
  c.app.tools.DrawMode = "waveline";
  c.app.MouseDown(kolvi::MouseButton::Left, kolvi::ssLeft, 100, 1000);
  for (int i = 0; i < 18; ++i) c.app.tools.Timer1.Tick();  // width 19
  int x = 100;
  for (auto _ : st) {
    x = x >= 1900 ? 100 : x + 40;
    c.app.tools.Timer1.Tick();
    c.app.MouseMove(kolvi::ssLeft, x, 1000 + (x % 80));
  }
  c.app.MouseUp(kolvi::MouseButton::Left, 0, x, 1000);
}
BENCHMARK(BM_WaveLineMove)->Unit(benchmark::kMicrosecond);

// A deco sphere tick (radius 30) on a 2000 x 2000 canvas, with the work
// copy of the whole canvas.
void BM_DecoSphereTick(benchmark::State& st) {
  Core c(2000);
  c.k.dc.pen.width = 30;
  c.app.tools.DrawMode = "decospeedsphere";
  c.app.MouseMove(0, 1000, 1000);
  c.app.MouseDown(kolvi::MouseButton::Left, kolvi::ssLeft, 1000, 1000);
  for (auto _ : st) c.app.tools.Timer1.Tick();
  c.app.MouseUp(kolvi::MouseButton::Left, 0, 1000, 1000);
}
BENCHMARK(BM_DecoSphereTick)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
