// The Image menu's geometric commands on a 4000 x 3000 canvas, run by
// their paths as the menu runs them: the pixel work, the canvas swap (Turn
// makes a new bitmap and the document takes it) and the notice to the
// view.  Each on one thread and on every core.  The marks the commands are
// held to: Turn under 40 ms, Move and Mirror under 20 ms, Flip under 25 ms.
//
//   bench_image_geometry [--benchmark_filter=Turn]
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/app.h"
#include "effects/engine.h"
#include "shell/scripted_host.h"

namespace {

// What the window is told: the canvas was replaced or some pixels changed.
class CountingView : public kolvi::CanvasObserver {
 public:
  void Repaint(const gdi::Rect&) override { ++repaints; }
  void CanvasReplaced() override { ++replaced; }
  std::int64_t repaints = 0, replaced = 0;
};

struct Fixture {
  kolvi::ScriptedHost host;
  kolvi::App app{host, kolvi::DataPaths{}};
  CountingView view;
  Fixture() {
    host.answers = {"3000", "4000"};
    app.Run("&File > &New");
    gdi::Bitmap& b = app.doc.canvas;
    std::uint32_t s = 1;
    for (int y = 0; y < b.Height(); ++y) {
      std::uint8_t* r = b.Row(y);
      for (int i = 0; i < 3 * b.Width(); ++i) {
        s = s * 1664525u + 1013904223u;
        r[i] = std::uint8_t(s >> 24);
      }
    }
    app.FormShow();
    app.doc.SetObserver(&view);
  }
};

void Command(benchmark::State& st, std::string path, int threads, double markMs) {
  effects::SetThreads(threads);
  Fixture f;
  f.app.Run(path);  // warm: the pages of a turned canvas are mapped once
  for (auto _ : st) {
    f.app.Run(path);
    benchmark::ClobberMemory();
  }
  st.counters["mark_ms"] = markMs;
  st.counters["threads"] = effects::ThreadsInUse();
  effects::SetThreads(0);
}

void Register() {
  const struct {
    const char* name;
    const char* path;
    double markMs;
  } commands[] = {
      {"Turn", "Turn", 40},
      {"Move/Left", "&Image > Move > Left", 20},
      {"Move/Right", "&Image > Move > Right", 20},
      {"Move/Up", "&Image > Move > Up", 20},
      {"Move/Down", "&Image > Move > Down", 20},
      {"Flip/Right", "&Image > Flip > Right", 25},
      {"Flip/Down", "&Image > Flip > Down", 25},
      {"Mirror/Down", "&Image > Mirror > &Down", 20},
      {"Mirror/Up", "&Image > Mirror > &Up", 20},
      {"Mirror/Left", "&Image > Mirror > &Left", 20},
      {"Mirror/Right", "&Image > Mirror > &Right", 20},
      {"Mirror/Quad Top Left", "&Image > Mirror > Quad Top Left", 20},
  };
  const int all = effects::ThreadsInUse();
  for (const auto& c : commands)
    for (int threads : {1, 0}) {
      const std::string name = std::string(c.name) + "_4000x3000/threads:" + std::to_string(threads ? 1 : all);
      benchmark::RegisterBenchmark(name.c_str(), Command, std::string(c.path), threads, c.markMs)
          ->Unit(benchmark::kMillisecond)
          ->MinTime(0.3);
    }
}

}  // namespace

int main(int argc, char** argv) {
  Register();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
