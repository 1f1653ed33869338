/*
 * Holds the engine-wide thread setting and clock seed, and computes jumps of the random generator.
 * The setting is atomic and the seed sits behind a mutex, so either can be changed while other
 * threads read it.
 */
#include "effects/engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "effects/random.h"

namespace effects {

namespace {
std::atomic<int> gThreads{0};
std::mutex gSeedMutex;
std::optional<std::uint32_t> gClockSeed;
}  // namespace

void SetThreads(int n) { gThreads = std::max(0, n); }
int Threads() { return gThreads; }

int ThreadsInUse() {
  const int n = gThreads;
  if (n >= 1) return n;
  // hardware_concurrency may return 0 when the count is unknown; the floor keeps the result at
  // least 1.
  static const int cores = std::max(1, int(std::thread::hardware_concurrency()));
  return cores;
}

void SetClockSeed(std::optional<std::uint32_t> seed) {
  std::lock_guard<std::mutex> lock(gSeedMutex);
  gClockSeed = seed;
}

std::uint32_t ClockSeed() {
  {
    std::lock_guard<std::mutex> lock(gSeedMutex);
    if (gClockSeed) return *gClockSeed;
  }
  // Milliseconds of the clock, as a tick count.
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

LcgJump LcgSteps(std::uint64_t k) {
  // Square-and-multiply on the affine map x -> 134775813 x + 1.
  LcgJump result, step{134775813u, 1u};
  while (k) {
    // Here step is the map applied 2^i times for bit i, composed after result; k = 3 joins the
    // one-step and two-step maps.
    if (k & 1) result = LcgJump{step.mul * result.mul, step.mul * result.add + step.add};
    step = LcgJump{step.mul * step.mul, step.mul * step.add + step.add};
    k >>= 1;
  }
  return result;
}

}  // namespace effects
