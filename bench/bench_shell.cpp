// The shell's hot paths on a 4000 x 3000 canvas: storing an undo image and
// one rubber-band move (the core's two NotXor figures plus the repaint of
// the dirty rectangle the view is sent).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "app/app.h"
#include "gdi/draw.h"
#include "shell/scripted_host.h"
#include "screen_view.h"

namespace {

void BigCanvas(kolvi::App& app, kolvi::ScriptedHost& host) {
  host.answers = {"3000", "4000"};
  app.Run("&File > &New");
  app.FormShow();
}

void BM_PushImage_4000x3000(benchmark::State& st) {
  kolvi::ScriptedHost host;
  kolvi::App app(host, kolvi::DataPaths{});
  kolvi::Kolvi& k = app.doc;
  BigCanvas(app, host);
  for (int i = 0; i < 10; ++i) k.PushImage();  // every slot at full size
  for (auto _ : st) {
    k.PushImage();
    benchmark::ClobberMemory();
  }
  st.SetBytesProcessed(std::int64_t(st.iterations()) * std::int64_t(k.canvas.ByteCount()));
}
BENCHMARK(BM_PushImage_4000x3000)->Unit(benchmark::kMillisecond);

// A small stroke (a short line drag) before each push, as drawing does: the
// push copies only the tiles the stroke changed.  The counters give the
// ring's size after ten such strokes, in bytes and in canvases (ten full
// copies would be 10).
void Stroke(kolvi::App& app, int i) {
  const int x = 100 + (i * 373) % 3700, y = 100 + (i * 211) % 2700;
  app.MouseDown(kolvi::MouseButton::Left, kolvi::ssLeft, x, y);
  app.MouseMove(kolvi::ssLeft, x + 40, y + 25);
  app.MouseUp(kolvi::MouseButton::Left, 0, x + 40, y + 25);
}
void BM_PushImage_AfterStroke_4000x3000(benchmark::State& st) {
  kolvi::ScriptedHost host;
  kolvi::App app(host, kolvi::DataPaths{});
  kolvi::Kolvi& k = app.doc;
  BigCanvas(app, host);
  for (int i = 0; i < 10; ++i) Stroke(app, i);  // each press pushed
  const double canvasBytes = double(k.canvas.ByteCount());
  st.counters["ring_MB_after_10_strokes"] = double(k.UndoImages.Bytes()) / 1e6;
  st.counters["ring_per_canvas"] = double(k.UndoImages.Bytes()) / canvasBytes;
  int i = 10;
  for (auto _ : st) {
    st.PauseTiming();
    app.tools.DrawMode = "line";
    const int x = 100 + (i * 373) % 3700, y = 100 + (i * 211) % 2700;
    gdi::MoveTo(k.dc, x, y);
    gdi::LineTo(k.dc, x + 40, y + 25);
    ++i;
    st.ResumeTiming();
    k.PushImage();
    benchmark::ClobberMemory();
  }
  st.counters["ring_per_canvas_at_end"] = double(k.UndoImages.Bytes()) / canvasBytes;
}
BENCHMARK(BM_PushImage_AfterStroke_4000x3000)->Unit(benchmark::kMillisecond);

// The modified state: after a stroke only the tiles it touched are looked
// at again (what the title asks after each press and release); the exact
// look (before a question guards the picture) fingerprints every tile.
void BM_Modified_AfterStroke_4000x3000(benchmark::State& st) {
  kolvi::ScriptedHost host;
  kolvi::App app(host, kolvi::DataPaths{});
  kolvi::Kolvi& k = app.doc;
  BigCanvas(app, host);
  int i = 0;
  for (auto _ : st) {
    st.PauseTiming();
    Stroke(app, i++);
    st.ResumeTiming();
    benchmark::DoNotOptimize(k.Modified());
  }
}
BENCHMARK(BM_Modified_AfterStroke_4000x3000)->Unit(benchmark::kMicrosecond);
void BM_ModifiedExact_4000x3000(benchmark::State& st) {
  kolvi::ScriptedHost host;
  kolvi::App app(host, kolvi::DataPaths{});
  BigCanvas(app, host);
  for (auto _ : st) benchmark::DoNotOptimize(app.doc.ModifiedExact());
}
BENCHMARK(BM_ModifiedExact_4000x3000)->Unit(benchmark::kMillisecond);

// One pointer move of a line rubber band (and of the range tool's dotted
// rectangle): the figure at its old place, then at the new one, then the
// view repaints what changed.
void RubberBandMove(benchmark::State& st, const char* tool, int x0 = 1000, int y0 = 1000, int x1 = 1200, int y1 = 1100) {
  kolvi::ScriptedHost host;
  kolvi::App app(host, kolvi::DataPaths{});
  kolvi::Kolvi& k = app.doc;
  BigCanvas(app, host);
  ScreenView view(k.canvas);
  k.SetObserver(&view);
  app.tools.DrawMode = tool;
  app.MouseDown(kolvi::MouseButton::Left, kolvi::ssLeft, x0, y0);
  int i = 0;
  for (auto _ : st) {
    int x = x1 - (i & 63), y = y1 - ((i >> 3) & 31);
    app.MouseMove(kolvi::ssLeft, x, y);
    ++i;
  }
  st.counters["dirty_px_per_move"] = double(view.pixels) / double(std::max<std::int64_t>(1, st.iterations()));
  st.counters["canvas_px"] = double(k.canvas.Width()) * k.canvas.Height();
  app.MouseUp(kolvi::MouseButton::Left, 0, x1, y1);
}
void BM_RubberBandMove_Line_4000x3000(benchmark::State& st) { RubberBandMove(st, "line"); }
void BM_RubberBandMove_Range_4000x3000(benchmark::State& st) { RubberBandMove(st, "snapshot"); }
// Corner to corner: the dirty pieces follow the figure.
void BM_RubberBandMove_LongLine_4000x3000(benchmark::State& st) { RubberBandMove(st, "line", 0, 0, 3999, 2999); }
void BM_RubberBandMove_LongRange_4000x3000(benchmark::State& st) { RubberBandMove(st, "snapshot", 0, 0, 3999, 2999); }
BENCHMARK(BM_RubberBandMove_Line_4000x3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RubberBandMove_Range_4000x3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RubberBandMove_LongLine_4000x3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RubberBandMove_LongRange_4000x3000)->Unit(benchmark::kMicrosecond);

// For comparison: repainting the whole canvas once.
void BM_FullRepaint_4000x3000(benchmark::State& st) {
  kolvi::ScriptedHost host;
  kolvi::App app(host, kolvi::DataPaths{});
  kolvi::Kolvi& k = app.doc;
  BigCanvas(app, host);
  ScreenView view(k.canvas);
  for (auto _ : st) view.Repaint(gdi::Rect{0, 0, k.canvas.Width(), k.canvas.Height()});
}
BENCHMARK(BM_FullRepaint_4000x3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
