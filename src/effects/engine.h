// The effects engine's two settings, shared by every operation: how many
// threads the row loops may use, and the clock that RippleRandom reseeds
// the random generator from.  Neither changes a result: one thread and
// every core give the same bytes.
#pragma once

#include <cstdint>
#include <optional>

namespace effects {

// 0 (the default): every core; 1: one thread; n: at most n threads.
void SetThreads(int n);
int Threads();
// The number of threads the setting stands for on this machine (>= 1).
int ThreadsInUse();

// RippleRandom seeds the generator "from the clock": the time by default,
// or this value when one is set (kolvi-fx --seed, tests).
void SetClockSeed(std::optional<std::uint32_t> seed);
std::uint32_t ClockSeed();

}  // namespace effects
