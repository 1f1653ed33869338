// The Image menu's colour commands and the Quick Filter on a 4000 x 3000
// 24-bit photo-like picture, on one thread and on all.  The point
// operations show x_copy, their time over a plain copy of the picture's
// bytes on as many threads (Invert and Grayscale: goal within 2 x on one
// thread); the commands run by their menu paths show what the program
// does around the pixel work (the clip image, the canvas replaced).  The
// Filters window's previews run on a 1024 x 768 canvas, from the click to
// the picture in the shared preview (goal: within 50 ms).  bench/
// colour_filters_vs_peers.py sets the same work side by side with
// ImageMagick and libvips.
//
//   bench_colour_filters                    the figures
//   bench_colour_filters --picture OUT.bmp  writes the picture (for the script)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/app.h"
#include "effects/engine.h"
#include "effects/image_colours.h"
#include "effects/parallel.h"
#include "effects/quick_filter.h"
#include "formats/imagefile.h"
#include "shell/scripted_host.h"
#include "photo_like.h"

namespace {

constexpr int kW = 4000, kH = 3000;

const gdi::Bitmap& Photo() {
  static const gdi::Bitmap p = PhotoLike(kW, kH);
  return p;
}

double Seconds(const std::function<void()>& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  benchmark::ClobberMemory();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Best of a few copies of the picture's bytes into a picture that exists.
double CopySeconds(bool allThreads) {
  gdi::Bitmap dst(kW, kH, 24);
  const gdi::Bitmap& src = Photo();
  effects::SetThreads(allThreads ? 0 : 1);
  double best = 1e9;
  for (int i = 0; i < 8; ++i)
    best = std::min(best, Seconds([&] {
                      effects::ForRange(kH, kW, [&](int y0, int y1) {
                        std::memcpy(dst.Row(y0), src.Row(y0), src.Stride() * std::size_t(y1 - y0));
                      });
                      benchmark::DoNotOptimize(dst.Bits());
                    }));
  effects::SetThreads(0);
  return best;
}
double Copy(bool all) {
  static const double one = CopySeconds(false), every = CopySeconds(true);
  return all ? every : one;
}

effects::Matrix5 Sharpen() {
  effects::Matrix5 m{};
  m[12] = 5;
  m[7] = m[11] = m[13] = m[17] = -1;
  return m;
}

// work: a fresh copy of the photo; dst: a picture of its size.
struct Op {
  std::string name;
  bool point;  // shows x_copy
  std::function<void(gdi::Bitmap& work, gdi::Bitmap& dst)> run;
  int iterations = 5;
};

std::vector<Op> Ops() {
  using namespace effects;
  return {
      {"Invert", true, [](gdi::Bitmap& b, gdi::Bitmap&) { InvertBits(b); }},
      {"Grayscale", true, [](gdi::Bitmap& b, gdi::Bitmap& d) { Grayscale(b, d); }},
      {"GrayscaleInPlace", true, [](gdi::Bitmap& b, gdi::Bitmap&) { Grayscale(b); }},
      {"SwapRG", true, [](gdi::Bitmap& b, gdi::Bitmap&) { MoveChannels(b, ChannelMove::SwapRG); }},
      {"ShadowDownRight", false, [](gdi::Bitmap& b, gdi::Bitmap&) { Shadow(b, ShadowDirection::DownRight); }},
      {"Spray30", false, [](gdi::Bitmap& b, gdi::Bitmap&) { Spray(b, 30); }, 2},
      {"Trace", false, [](gdi::Bitmap& b, gdi::Bitmap& d) {
         gdi::Bitmap src = b;
         src.Convert(8);
         d = b;
         TraceImage(src, d, 0, 2);
       }, 2},
      {"Convolve5x5Box", false, [](gdi::Bitmap& b, gdi::Bitmap&) { Convolve5x5(b, BoxMatrix()); }},
      {"Convolve5x5Sharpen", false, [](gdi::Bitmap& b, gdi::Bitmap&) { Convolve5x5(b, Sharpen()); }},
      {"NormalBlurRing", false, [](gdi::Bitmap& b, gdi::Bitmap&) { Convolve5x5(b, RingMatrix()); }},
      {"KernelsReduceOrReduce", false, [](gdi::Bitmap& b, gdi::Bitmap&) {
         FilterValues v;
         ApplyFilterKernels(b, {7, 1, 7}, v);
       }},
      {"KernelsMondriaan", false, [](gdi::Bitmap& b, gdi::Bitmap&) {
         FilterValues v;
         ApplyFilterKernels(b, {23, 23, 23}, v);
       }},
  };
}

std::map<std::string, double> gOneThread;

void Bench(benchmark::State& st, const Op& op, bool allThreads) {
  effects::SetThreads(allThreads ? 0 : 1);
  gdi::Bitmap work, dst(kW, kH, 24);
  double total = 0;
  for (auto _ : st) {
    work = Photo();
    const double s = Seconds([&] { op.run(work, dst); });
    st.SetIterationTime(s);
    total += s;
  }
  const double mean = total / double(st.iterations());
  if (op.point) st.counters["x_copy"] = mean / Copy(allThreads);
  if (!allThreads) gOneThread[op.name] = mean;
  else if (gOneThread.count(op.name)) st.counters["x_faster"] = gOneThread[op.name] / mean;
  effects::SetThreads(0);
}

void BenchCopy(benchmark::State& st, bool allThreads) {
  for (auto _ : st) st.SetIterationTime(Copy(allThreads));
}

// A command of the menus on the program's document, by its path.
void BenchCommand(benchmark::State& st, std::string path, bool allThreads) {
  effects::SetThreads(allThreads ? 0 : 1);
  kolvi::ScriptedHost host;
  kolvi::App app(host, kolvi::DataPaths{});
  double total = 0;
  for (auto _ : st) {
    app.doc.canvas = Photo();
    app.doc.CanvasReplaced();
    const double s = Seconds([&] { app.Run(path); });
    st.SetIterationTime(s);
    total += s;
  }
  st.counters["x_copy"] = total / double(st.iterations()) / Copy(allThreads);
  effects::SetThreads(0);
}

// The Filters window on a 1024 x 768 canvas: a list click (or "Show"),
// from the handler to the picture in the shared preview.
void BenchPreview(benchmark::State& st, int item) {
  kolvi::ScriptedHost host;
  kolvi::App app(host, kolvi::DataPaths{});
  app.doc.canvas = PhotoLike(1024, 768);
  app.doc.CanvasReplaced();
  kolvi::QuickFilter& q = app.quickFilter;
  q.FormCreate();
  for (auto _ : st) {
    const double s = Seconds([&] {
      if (item == effects::kUserMatrixKernel) q.btnshowClick();
      else q.QFListClick(item);
    });
    st.SetIterationTime(s);
  }
  st.counters["ms_goal"] = 50;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--picture") == 0) {
    const formats::SaveResult s = formats::SaveImageFile(argv[2], Photo());
    if (!s.ok) std::fprintf(stderr, "%s: %s\n", argv[2], s.error.c_str());
    return s.ok ? 0 : 2;
  }
  static const std::vector<Op> ops = Ops();
  const std::string all = "/threads:" + std::to_string(effects::ThreadsInUse());
  for (bool every : {false, true}) {
    const std::string suffix = every ? all : "/1thread";
    benchmark::RegisterBenchmark(("Copy" + suffix).c_str(), BenchCopy, every)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    for (const Op& op : ops)
      benchmark::RegisterBenchmark((op.name + suffix).c_str(), Bench, op, every)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(op.iterations);
    for (const char* path : {"&Image > &Invert", "&Image > Effects > &Grayscale", "&Image > Blur > Normal Blur"})
      benchmark::RegisterBenchmark((std::string("Command ") + path + suffix).c_str(), BenchCommand, std::string(path), every)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(5);
  }
  const std::pair<const char*, int> previews[] = {{"Or", 1}, {"FastSweep", 5}, {"Multiply", 17}, {"Columns", 19},
                                                  {"Mondriaan", 23}, {"Show (5 x 5)", 25}};
  for (const auto& [name, item] : previews)
    benchmark::RegisterBenchmark((std::string("FiltersPreview1024x768/") + name).c_str(), BenchPreview, item)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
