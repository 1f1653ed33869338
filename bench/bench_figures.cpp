// The generated figures' and the fill tools' hot paths, each through the
// pointer handlers with the view's repaint: a flood fill of a whole
// 4000 x 3000 canvas (press with its undo image, release with the fill),
// one mirror4, spray and clone pointer move on that canvas, and a spirograph
// of 100 turns on a 2000 x 2000 canvas (press, one move, release).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "app/app.h"
#include "gdi/pixel.h"
#include "shell/scripted_host.h"
#include "screen_view.h"

namespace {

struct Core {
  kolvi::ScriptedHost host;
  kolvi::App app{host, kolvi::DataPaths{}};
  kolvi::Kolvi& k = app.doc;
  Core(int w, int h) {
    host.answers = {std::to_string(h), std::to_string(w)};
    app.Run("&File > &New");
    app.FormShow();
    for (int i = 0; i < 10; ++i) k.PushImage();  // every undo slot at full size
  }
};

void BM_FloodFillTool_4000x3000(benchmark::State& st) {
  Core c(4000, 3000);
  ScreenView view(c.k.canvas);
  c.k.SetObserver(&view);
  c.app.tools.DrawMode = "floodfill";
  bool red = false;
  for (auto _ : st) {
    // Each fill covers the whole canvas, which the last one painted.
    red = !red;
    c.k.SetBrushColor(red ? gdi::RGB(200, 0, 0) : gdi::RGB(0, 0, 200));
    c.app.MouseDown(kolvi::MouseButton::Left, kolvi::ssLeft, 2000, 1500);
    c.app.MouseUp(kolvi::MouseButton::Left, 0, 2000, 1500);
  }
  if (c.k.canvas.GetPixel(3999, 2999) != (red ? gdi::RGB(200, 0, 0) : gdi::RGB(0, 0, 200)))
    st.SkipWithError("the fill did not cover the canvas");
  st.counters["repainted_px"] = benchmark::Counter(double(view.pixels), benchmark::Counter::kAvgIterations);
  c.k.SetObserver(nullptr);
}
BENCHMARK(BM_FloodFillTool_4000x3000)->Unit(benchmark::kMillisecond);

// One pointer move of a continuous tool in the middle of a stroke.
void Stroke(benchmark::State& st, const char* tool, int penWidth) {
  Core c(4000, 3000);
  ScreenView view(c.k.canvas);
  c.k.SetObserver(&view);
  c.app.tools.DrawMode = tool;
  c.k.dc.pen.width = penWidth;
  c.k.SetBrushColor(gdi::RGB(0, 120, 0));
  gdi::RandSeed(1);
  c.app.MouseDown(kolvi::MouseButton::Right, kolvi::ssRight, 100, 200);  // the clones' anchor
  c.app.MouseDown(kolvi::MouseButton::Left, kolvi::ssLeft, 300, 300);
  int x = 300, y = 300;
  for (auto _ : st) {
    x = x >= 1800 ? 300 : x + 37;
    y = y >= 1400 ? 300 : y + 23;
    c.app.MouseMove(kolvi::ssLeft, x, y);
  }
  c.app.MouseUp(kolvi::MouseButton::Left, 0, x, y);
  st.counters["repainted_px"] = benchmark::Counter(double(view.pixels), benchmark::Counter::kAvgIterations);
  c.k.SetObserver(nullptr);
}
void BM_Mirror4Move_4000x3000(benchmark::State& st) { Stroke(st, "mirror4", 5); }
BENCHMARK(BM_Mirror4Move_4000x3000)->Unit(benchmark::kMicrosecond);
void BM_SprayMove_4000x3000(benchmark::State& st) { Stroke(st, "spray", 1); }
BENCHMARK(BM_SprayMove_4000x3000)->Unit(benchmark::kMicrosecond);
void BM_CloneAllMove_4000x3000(benchmark::State& st) { Stroke(st, "cloneall", 30); }
BENCHMARK(BM_CloneAllMove_4000x3000)->Unit(benchmark::kMicrosecond);
void BM_CloneNotTargetMove_4000x3000(benchmark::State& st) { Stroke(st, "clonenottarget", 30); }
BENCHMARK(BM_CloneNotTargetMove_4000x3000)->Unit(benchmark::kMicrosecond);

// R1 = 600, R2 = 350: 3600 segments round a circle of 950.
void BM_Spirograph100Turns_2000(benchmark::State& st) {
  Core c(2000, 2000);
  ScreenView view(c.k.canvas);
  c.k.SetObserver(&view);
  c.app.tools.DrawMode = "spiro";
  c.app.tools.shapes.SpiroTurns = 100;
  for (auto _ : st) {
    c.app.MouseDown(kolvi::MouseButton::Left, kolvi::ssLeft, 1600, 1000);
    c.app.MouseMove(kolvi::ssLeft, 1600, 1350);
    c.app.MouseUp(kolvi::MouseButton::Left, 0, 1600, 1350);
  }
  if (!c.host.messages.empty()) st.SkipWithError(c.host.messages[0].c_str());
  c.k.SetObserver(nullptr);
}
BENCHMARK(BM_Spirograph100Turns_2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
