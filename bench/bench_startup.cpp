// Baseline figures the other benches compare with.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

// Times a plain memcpy of 4000 x 3000 x 3 = 36,000,000 bytes between two vectors filled before the
// clock starts.
static void BM_Memcpy_4000x3000x24(benchmark::State& st) {
  std::vector<unsigned char> a(4000u * 3000u * 3u, 1), b(a.size());
  for (auto _ : st) {
    std::memcpy(b.data(), a.data(), a.size());
    // Nothing reads b, so without these two barriers the compiler could drop the copy.
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(a.size()));
}
BENCHMARK(BM_Memcpy_4000x3000x24)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
