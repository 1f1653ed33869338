// Raster speed figures: 24-bit BitBlt (SRCCOPY, SRCINVERT) and PatBlt with
// an 8 x 8 pattern brush over 4000 x 3000, each also shown as a multiple of
// memcpy of the same bytes (counter x_memcpy; goals: blits <= 2, PatBlt
// <= 3), plain stretches, and 24 -> 8-bit conversion of a photo-like
// picture (goal < 150 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "gdi/bitmap.h"
#include "gdi/blit.h"
#include "gdi/dc.h"
#include "photo_like.h"

namespace {

constexpr int kW = 4000, kH = 3000;

// Best of a few memcpy runs of a 4000 x 3000 24-bit picture, in seconds.
double MemcpySeconds() {
  // The static local runs this lambda once, on the first call, and later calls return the stored
  // figure. TimedVsMemcpy first asks for it after its timed loop, so the measurement does not fall
  // inside a timed iteration.
  static const double t = [] {
    const std::size_t n = gdi::Bitmap::StrideFor(kW, 24) * kH;
    // Filling both vectors writes to their pages beforehand, so the first memcpy is not charged
    // for mapping them.
    std::vector<unsigned char> a(n, 1), b(n, 2);
    double best = 1e9;
    for (int i = 0; i < 8; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      std::memcpy(b.data(), a.data(), n);
      // Nothing reads b afterwards; these two calls keep the compiler from dropping the copy.
      benchmark::DoNotOptimize(b.data());
      benchmark::ClobberMemory();
      best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
  }();
  return t;
}

gdi::Bitmap Noise(int w, int h) {
  gdi::Bitmap b(w, h, 24);
  std::uint32_t s = 1;
  for (int y = 0; y < h; ++y) {
    std::uint8_t* r = b.Row(y);
    // The seed restarts at 1 in each call, so pictures of one size hold equal bytes and runs are
    // comparable. The loop covers the w * 3 pixel bytes of a row, not any padding after them.
    for (std::size_t i = 0; i < std::size_t(w) * 3; ++i) {
      s = s * 1664525u + 1013904223u;
      // The top byte is taken because the low bits of such a generator repeat after very short
      // cycles.
      r[i] = std::uint8_t(s >> 24);
    }
  }
  return b;
}

template <class F>
void TimedVsMemcpy(benchmark::State& st, F&& f) {
  double total = 0;
  for (auto _ : st) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    benchmark::ClobberMemory();
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // The library reports this value, in seconds, only for benchmarks registered with
    // UseManualTime, so anything that goes through TimedVsMemcpy needs that flag below.
    st.SetIterationTime(s);
    total += s;
  }
  // This divides the mean time by the best memcpy time: a mean of 6 ms against a best copy of 3 ms
  // shows 2. BM_Memcpy can therefore itself show somewhat more than 1.
  st.counters["x_memcpy"] = (total / double(st.iterations())) / MemcpySeconds();
}

void BM_Memcpy(benchmark::State& st) {
  std::vector<unsigned char> a(gdi::Bitmap::StrideFor(kW, 24) * kH, 1), b(a.size(), 2);
  TimedVsMemcpy(st, [&] {
    std::memcpy(b.data(), a.data(), a.size());
    benchmark::DoNotOptimize(b.data());
  });
}

void BitBltBench(benchmark::State& st, std::uint32_t rop) {
  gdi::Bitmap src = Noise(kW, kH), dst = Noise(kW, kH);
  gdi::DC dc(&dst);
  TimedVsMemcpy(st, [&] { gdi::BitBlt(dc, 0, 0, kW, kH, src, 0, 0, rop); });
}
void BM_BitBlt_SRCCOPY(benchmark::State& st) { BitBltBench(st, gdi::SRCCOPY); }
void BM_BitBlt_SRCINVERT(benchmark::State& st) { BitBltBench(st, gdi::SRCINVERT); }

void BM_PatBlt_Pattern8x8(benchmark::State& st) {
  gdi::Bitmap dst = Noise(kW, kH);
  gdi::DC dc(&dst);
  dc.brush = gdi::Brush{gdi::BrushStyle::Pattern, 0, std::make_shared<gdi::Bitmap>(Noise(8, 8))};
  TimedVsMemcpy(st, [&] { gdi::PatBlt(dc, 0, 0, kW, kH, gdi::PATCOPY); });
}

// Plain stretch draws (COLORONCOLOR): 2x enlargement onto 4000 x 3000 and
// a 3x reduction of a 4000 x 3000 picture.
void StretchBench(benchmark::State& st, int sw, int sh, int dw, int dh) {
  gdi::Bitmap src = Noise(sw, sh), dst(dw, dh, 24);
  gdi::DC dc(&dst);
  dc.stretchMode = gdi::COLORONCOLOR;
  for (auto _ : st) {
    gdi::StretchBlt(dc, 0, 0, dw, dh, src, 0, 0, sw, sh, gdi::SRCCOPY);
    benchmark::DoNotOptimize(dst.Bits());
  }
}
void BM_StretchBlt_Up2x(benchmark::State& st) { StretchBench(st, kW / 2, kH / 2, kW, kH); }
// Integer division makes the target 1333 x 1000, so the reduction is very slightly more than 3
// across.
void BM_StretchBlt_Down3x(benchmark::State& st) { StretchBench(st, kW, kH, kW / 3, kH / 3); }

void BM_Convert24To8_Photo(benchmark::State& st) {
  const gdi::Bitmap photo = PhotoLike(kW, kH);
  for (auto _ : st) {
    st.PauseTiming();
    // Convert changes the bitmap in place, so each iteration needs a fresh 24-bit copy, made while
    // the clock is paused.
    gdi::Bitmap b = photo;
    st.ResumeTiming();
    b.Convert(8);
    benchmark::DoNotOptimize(b.Bits());
  }
}

}  // namespace

BENCHMARK(BM_Memcpy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BitBlt_SRCCOPY)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BitBlt_SRCINVERT)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PatBlt_Pattern8x8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StretchBlt_Up2x)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StretchBlt_Down3x)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Convert24To8_Photo)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
