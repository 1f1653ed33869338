// The Quick Background's generation of a 1920 x 1080 backdrop (each should
// take under 30 ms, so a moved scroll bar previews without lag): every
// formula in all three slots, the generator alone on every core and on one
// thread ("/1thread"), and the whole step a bar's move runs (a new
// backdrop of the canvas's size into the shared preview).
#include <benchmark/benchmark.h>

#include <string>

#include "app/app.h"
#include "effects/backdrop.h"
#include "effects/engine.h"
#include "shell/scripted_host.h"

namespace {

constexpr int kW = 1920, kH = 1080;

effects::BackdropSettings AllSlots(int formula) {
  effects::BackdropSettings s;
  s.formula = {formula, formula, formula};
  s.level = {10, 128, 200};
  s.factor = 97;
  return s;
}

void Generate(benchmark::State& st, int formula, int threads) {
  const int old = effects::Threads();
  effects::SetThreads(threads);
  gdi::Bitmap b(kW, kH, 24);
  const effects::BackdropSettings s = AllSlots(formula);
  for (auto _ : st) {
    effects::FillBackdrop(b, s);
    benchmark::ClobberMemory();
  }
  effects::SetThreads(old);
  st.SetLabel(std::string(effects::kBackdropFormulaNames[std::size_t(formula)]));
}

// What a scroll bar's move runs: a fresh bitmap of the canvas's size,
// generated and handed to the preview.
void BarMove(benchmark::State& st) {
  kolvi::ScriptedHost host;
  kolvi::App app{host, kolvi::DataPaths{}};
  app.doc.SetCanvasSize(kW, kH);
  kolvi::QuickBackground& q = app.quickBackground;
  q.ApplyPreset("Bench=0,25,39,0,0,0,97");
  int level = 0;
  for (auto _ : st) {
    level = (level + 1) & 255;
    q.SetLevel(1, level);
    benchmark::ClobberMemory();
  }
  if (!host.messages.empty()) st.SetLabel(host.messages.back());
}

void Register() {
  for (int f = 0; f < effects::kBackdropFormulas; ++f) {
    const std::string name = std::string("Backdrop1920x1080/") + std::to_string(f);
    benchmark::RegisterBenchmark(name.c_str(), [f](benchmark::State& st) { Generate(st, f, 0); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "/1thread").c_str(), [f](benchmark::State& st) { Generate(st, f, 1); })
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("QuickBackgroundBarMove1920x1080", BarMove)->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  Register();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
