// Effects engine speed on a 4000 x 3000 24-bit photo-like picture: every
// operation on one thread and on all threads.  Point operations also show
// x_copy, their time over a plain copy of the picture's bytes (one thread
// against a one-thread copy, all threads against an all-threads copy);
// the all-threads runs show x_faster, the one-thread time over theirs.
// Goals: point operations within 3 x a copy on one thread, and with all
// threads 3 x faster than one thread or within 1.5 x of an all-threads
// copy; TurnClockwise within 3 x a copy; Rotate under 60 ms, Mosaic,
// Emboss and GaussianBlur 0 under 40 ms on one thread.
//
//   bench_effects                       the figures
//   bench_effects --picture OUT.bmp     writes the picture (for bench/effects_vs_peers)
//   bench_effects --turn IN OUT [--threads N]
//                                       reads IN, turns it clockwise, writes OUT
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

#include "effects/effect_table.h"
#include "effects/engine.h"
#include "effects/filters.h"
#include "effects/parallel.h"
#include "effects/warps.h"
#include "formats/imagefile.h"
#include "formats/limits.h"
#include "photo_like.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int kW = 4000, kH = 3000;

const gdi::Bitmap& Photo() {
  static const gdi::Bitmap p = PhotoLike(kW, kH);
  return p;
}

double Seconds(const std::function<void()>& f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  benchmark::ClobberMemory();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Best of a few copies of the picture's bytes, on one thread or on all.
double CopySeconds(bool allThreads) {
  const std::size_t stride = gdi::Bitmap::StrideFor(kW, 24);
  std::vector<unsigned char> a(stride * kH, 1), b(a.size(), 2);
  effects::SetThreads(allThreads ? 0 : 1);
  double best = 1e9;
  for (int i = 0; i < 8; ++i)
    best = std::min(best, Seconds([&] {
                      effects::ForRange(kH, kW, [&](int y0, int y1) {
                        std::memcpy(b.data() + stride * y0, a.data() + stride * y0, stride * std::size_t(y1 - y0));
                      });
                      benchmark::DoNotOptimize(b.data());
                    }));
  effects::SetThreads(0);
  return best;
}

double Copy1() {
  static const double t = CopySeconds(false);
  return t;
}
double CopyN() {
  static const double t = CopySeconds(true);
  return t;
}

// The quarter turn's target, made (and its memory touched) before any
// timing so that the first run does not count the allocation.
gdi::Bitmap& Turned() {
  static gdi::Bitmap turned(kH, kW, 24);
  return turned;
}

// work: a fresh copy of the photo; dst: a white picture of its size.
using Run = std::function<void(gdi::Bitmap& work, gdi::Bitmap& dst)>;
struct Op {
  std::string name;
  bool point;
  Run run;
  int iterations = 5;
};

std::vector<Op> Ops() {
  using namespace effects;
  std::vector<Op> ops = {
      {"Contrast", true, [](gdi::Bitmap& b, gdi::Bitmap&) { Contrast(b, 40); }},
      {"Brightness", true, [](gdi::Bitmap& b, gdi::Bitmap&) { Brightness(b, 40); }},
      {"Darker", true, [](gdi::Bitmap& b, gdi::Bitmap&) { Darker(b, 40); }},
      {"Saturation", true, [](gdi::Bitmap& b, gdi::Bitmap&) { Saturation(b, 100); }},
      {"ColorsRed", true, [](gdi::Bitmap& b, gdi::Bitmap&) { ColorsRed(b, 50, 200); }},
      {"ColorsXGreen", true, [](gdi::Bitmap& b, gdi::Bitmap&) { ColorsXGreen(b, 50, 200); }},
      {"Solarize", true, [](gdi::Bitmap& b, gdi::Bitmap& d) { Solarize(b, d, 100); }},
      {"Posterize", true, [](gdi::Bitmap& b, gdi::Bitmap& d) { Posterize(b, d, 50); }},
      {"SplitLight", true, [](gdi::Bitmap& b, gdi::Bitmap&) { SplitLight(b, 3); }},
      {"KeepColor", true, [](gdi::Bitmap& b, gdi::Bitmap&) { KeepColor(b, gdi::RGB(10, 20, 30)); }},
      {"NoiseColor", false, [](gdi::Bitmap& b, gdi::Bitmap&) { NoiseColor(b, 100); }},
      {"NoiseMono", false, [](gdi::Bitmap& b, gdi::Bitmap&) { NoiseMono(b, 100); }},
      {"Blend", false, [](gdi::Bitmap& b, gdi::Bitmap& d) { Blend(b, Photo(), d, 0.3L); }},
      {"AntiAlias", false, [](gdi::Bitmap& b, gdi::Bitmap&) { AntiAlias(b); }},
      {"SplitBlur3", false, [](gdi::Bitmap& b, gdi::Bitmap&) { SplitBlur(b, 3); }},
      {"GaussianBlur0", false, [](gdi::Bitmap& b, gdi::Bitmap&) { GaussianBlur(b, 0); }},
      {"GaussianBlur4", false, [](gdi::Bitmap& b, gdi::Bitmap&) { GaussianBlur(b, 4); }, 2},
      {"Emboss", false, [](gdi::Bitmap& b, gdi::Bitmap&) { Emboss(b); }},
      {"Mosaic16", false, [](gdi::Bitmap& b, gdi::Bitmap&) { Mosaic(b, 16); }},
      {"Triangles", false, [](gdi::Bitmap& b, gdi::Bitmap&) { Triangles(b, 19); }},
      {"Fractal", false, [](gdi::Bitmap& b, gdi::Bitmap&) { Fractal(b, 16, -2.25L, -1.5L, 0.75L, 1.5L, true); }, 2},
      {"TurnClockwise", false, [](gdi::Bitmap& b, gdi::Bitmap&) { TurnClockwise(b, Turned()); }},
      {"Rotate30", false, [](gdi::Bitmap& b, gdi::Bitmap& d) { Rotate(b, d, kW / 2, kH / 2, 30); }},
      {"Rotate90", false, [](gdi::Bitmap& b, gdi::Bitmap& d) { Rotate(b, d, kW / 2, kH / 2, 90); }},
      {"Fisheye", false, [](gdi::Bitmap& b, gdi::Bitmap& d) { Fisheye(b, d, 0.6); }, 2},
      {"Twist", false, [](gdi::Bitmap& b, gdi::Bitmap& d) { Twist(b, d, 10); }, 2},
      {"WaveNormal", false, [](gdi::Bitmap& b, gdi::Bitmap&) { Wave(b, 15, 0, 0); }},
      {"WaveInference", false, [](gdi::Bitmap& b, gdi::Bitmap&) { Wave(b, 20, 3, 2); }},
      {"Seamless", false, [](gdi::Bitmap& b, gdi::Bitmap&) { Seamless(b, 5); }},
      {"SqueezeRound", false, [](gdi::Bitmap& b, gdi::Bitmap& d) { Squeeze(b, d, 255, kSqueezeRound); }},
      {"SplitWaste", false, [](gdi::Bitmap& b, gdi::Bitmap& d) { Split(b, d, 255, kSplitWaste); }},
      {"WingsDeep", false, [](gdi::Bitmap& b, gdi::Bitmap& d) { WingsDeep(b, d, 7, 40); }, 2},
      {"WingsTouche", false, [](gdi::Bitmap& b, gdi::Bitmap& d) { WingsTouche(b, d, 7, 40); }, 2},
      {"RippleTooth", false, [](gdi::Bitmap& b, gdi::Bitmap&) { RippleTooth(b, 10); }},
      {"RippleRandom", false, [](gdi::Bitmap& b, gdi::Bitmap&) { RippleRandom(b, 10); }},
      {"TexturizeTile", false, [](gdi::Bitmap& b, gdi::Bitmap&) { TexturizeTile(b, 100); }},
      {"TexturizeOverlap", false, [](gdi::Bitmap& b, gdi::Bitmap&) { TexturizeOverlap(b, 100); }},
      {"Map", false, [](gdi::Bitmap& b, gdi::Bitmap&) { Map(b, 50); }},
      {"Plasma", false, [](gdi::Bitmap&, gdi::Bitmap& d) { Plasma(Photo(), Photo(), d, 30, 20); }},
      {"Shear", false, [](gdi::Bitmap& b, gdi::Bitmap&) { Shear(b, 50); }},
  };
  return ops;
}

std::map<std::string, double> gOneThread;

void Bench(benchmark::State& st, const Op& op, bool allThreads) {
  effects::SetThreads(allThreads ? 0 : 1);
  effects::SetClockSeed(1u);
  gdi::Bitmap work, dst(kW, kH, 24, gdi::RGB(255, 255, 255));
  double total = 0;
  for (auto _ : st) {
    work = Photo();
    const double s = Seconds([&] { op.run(work, dst); });
    st.SetIterationTime(s);
    total += s;
  }
  const double mean = total / double(st.iterations());
  if (op.point) st.counters["x_copy"] = mean / (allThreads ? CopyN() : Copy1());
  if (!allThreads) {
    gOneThread[op.name] = mean;
  } else if (gOneThread.count(op.name)) {
    st.counters["x_faster"] = gOneThread[op.name] / mean;
  }
  effects::SetThreads(0);
  effects::SetClockSeed(std::nullopt);
}

void BenchCopy(benchmark::State& st, bool allThreads) {
  for (auto _ : st) st.SetIterationTime(allThreads ? CopyN() : Copy1());
}

// The whole-process quarter turn for the side-by-side script.
int Turn(const char* in, const char* out, int threads) {
#if defined(__GLIBC__)
  mallopt(M_MMAP_MAX, 0);  // as kolvi-fx: memory kept for the next picture
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
  effects::SetThreads(threads);
  gdi::Bitmap pic(256, 256, 24, gdi::RGB(255, 255, 255)), turned;
  formats::OpenOptions o;
  o.maxSide = formats::kMaxSide;
  o.maxPixels = formats::kMaxPixels;
  const formats::OpenResult r = formats::OpenImageFile(in, pic, o);
  if (!r.ok) {
    std::fprintf(stderr, "%s: %s\n", in, r.error.c_str());
    return 2;
  }
  pic.Convert(24);
  effects::TurnClockwise(pic, turned);
  const formats::SaveResult s = formats::SaveImageFile(out, turned);
  if (!s.ok) {
    std::fprintf(stderr, "%s: %s\n", out, s.error.c_str());
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--picture") == 0) {
    const formats::SaveResult s = formats::SaveImageFile(argv[2], Photo());
    if (!s.ok) std::fprintf(stderr, "%s: %s\n", argv[2], s.error.c_str());
    return s.ok ? 0 : 2;
  }
  if (argc >= 4 && std::strcmp(argv[1], "--turn") == 0) {
    const int threads = argc >= 6 && std::strcmp(argv[4], "--threads") == 0 ? std::atoi(argv[5]) : 0;
    return Turn(argv[2], argv[3], threads);
  }
  Turned();
  benchmark::RegisterBenchmark("Copy/1thread", BenchCopy, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
  static const std::vector<Op> ops = Ops();
  for (const Op& op : ops)
    benchmark::RegisterBenchmark((op.name + "/1thread").c_str(), Bench, op, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(op.iterations);
  const std::string all = "/threads:" + std::to_string(effects::ThreadsInUse());
  benchmark::RegisterBenchmark(("Copy" + all).c_str(), BenchCopy, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
  for (const Op& op : ops)
    benchmark::RegisterBenchmark((op.name + all).c_str(), Bench, op, true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(op.iterations);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
