// The Range menu's commands on a full 4000 x 3000 range (each should take
// under 100 ms), and the Image menu's whirls and projections of a 4000 x
// 3000 picture (under 150 ms), run through the command registry as the
// menu runs them, on every core as the program does; "/1thread" rows run
// the effects engine on one thread (the other range commands use one
// thread anyway).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/app.h"
#include "effects/distort.h"
#include "effects/engine.h"
#include "shell/range.h"
#include "shell/scripted_host.h"

namespace {

constexpr int kW = 4000, kH = 3000;

// A picture with something in every pixel.
void Fill(gdi::Bitmap& b) {
  std::uint32_t s = 12345;
  for (int y = 0; y < b.Height(); ++y) {
    std::uint8_t* r = b.Row(y);
    for (int i = 0; i < 3 * b.Width(); ++i) {
      s = s * 1664525u + 1013904223u;
      r[i] = std::uint8_t(s >> 24);
    }
  }
}

struct Bench {
  kolvi::ScriptedHost host;
  kolvi::App app{host, kolvi::DataPaths{}};
  gdi::Bitmap picture{kW, kH, 24};
  Bench() {
    Fill(picture);
    app.doc.SetCanvasSize(kW, kH);
    app.doc.canvas = picture;
    app.FormShow();
  }
};

void RunCommand(benchmark::State& st, const std::string& path, int threads) {
  Bench b;
  kolvi::Kolvi& k = b.app.doc;
  const int old = effects::Threads();
  effects::SetThreads(threads);
  k.RangeRect = kolvi::WholeCanvas(k.canvas);
  if (!b.app.Commands().Find(path)) {
    st.SkipWithError("no such command");
    return;
  }
  for (auto _ : st) {
    // The picture changes from run to run, its cost does not.
    k.RangeRect = kolvi::WholeCanvas(k.canvas);
    b.app.Run(path);
    benchmark::ClobberMemory();
  }
  effects::SetThreads(old);
  if (!b.host.messages.empty()) st.SetLabel(b.host.messages.back());
}

const char* const kRangeCommands[] = {
    "&Range > &Transition > &Horizontal", "&Range > &Transition > &Vertical",
    "&Range > &Transition > &Conical", "&Range > &Transition > &Elliptical",
    "&Range > &Transition > &Rounded", "&Range > Erase", "&Range > &Invert",
    "&Range > Square > to Height", "&Range > Square > to Width",
    "&Range > &Whirl > Whirl In", "&Range > &Whirl > Whirl Out", "&Range > &Whirl > Whirl Center",
    "&Range > &Whirl > Whirl Double", "&Range > Magnify",
    "&Range > &Logic > &And > &Red", "&Range > &Logic > &Or > &Blue", "&Range > &Logic > &Xor > &Green",
    "&Range > &Select All", "&Range > &Mask > &Squares", "&Range > &Mask > &Oval",
    "&Range > &Mask > &Diamond", "&Range > &Mask > Octagon", "&Range > &Mask > &User Mask",
    "&Range > &Tile > &All", "&Range > &Tile > &Diagonal", "&Range > &Border > &Horizontal",
    "&Range > &Border > &Vertical", "&Range > &Border > &All", "&Range > Mirror", "&Range > Stretch",
    "&Range > Reduce", "&Range > Split > &Horizontal", "&Range > Split > &Vertical",
    "&Image > Mask > from Image", "&Image > Mask > Brush",
};

void Register() {
  for (const char* path : kRangeCommands) {
    benchmark::RegisterBenchmark(path, [path](benchmark::State& st) { RunCommand(st, path, 0); })
        ->Unit(benchmark::kMillisecond);
    if (std::string(path).find("Whirl") != std::string::npos)  // the only ones on the engine's threads
      benchmark::RegisterBenchmark((std::string(path) + "/1thread").c_str(),
                                   [path](benchmark::State& st) { RunCommand(st, path, 1); })
          ->Unit(benchmark::kMillisecond);
  }
  std::vector<std::string> image;
  for (int kind = 0; kind < effects::kWhirlKinds; ++kind)
    image.push_back("&Image > Whirl > " + std::string(effects::WhirlCaption(kind)));
  for (const char* p : {"&Image > Projection > &Globe", "&Image > Projection > Cylinder Horizontal",
                        "&Image > Projection > Cylinder Vertical"})
    image.push_back(p);
  for (const std::string& path : image) {
    benchmark::RegisterBenchmark(path.c_str(), [path](benchmark::State& st) { RunCommand(st, path, 0); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((path + "/1thread").c_str(), [path](benchmark::State& st) { RunCommand(st, path, 1); })
        ->Unit(benchmark::kMillisecond);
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

namespace {
// The routines alone, on one thread.
void BM_WhirlBitmap(benchmark::State& st) {
  gdi::Bitmap p(kW, kH, 24);
  Fill(p);
  effects::SetThreads(1);
  for (auto _ : st) benchmark::DoNotOptimize(effects::WhirlBitmap(p, kW / 2, kH / 2, int(st.range(0))));
  effects::SetThreads(0);
}
BENCHMARK(BM_WhirlBitmap)->Arg(0)->Arg(2)->Arg(11)->Arg(12)->Unit(benchmark::kMillisecond);
void BM_Globe(benchmark::State& st) {
  gdi::Bitmap p(kW, kH, 24);
  Fill(p);
  effects::SetThreads(int(st.range(0)));
  for (auto _ : st) benchmark::DoNotOptimize(effects::ProjectGlobe(p, kW / 2, kH / 2, effects::Projection{}));
  effects::SetThreads(0);
}
BENCHMARK(BM_Globe)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
}  // namespace
