// The program's random generator, taken up where a chunk of rows starts:
// the generator is a linear congruential one, so the state after k draws
// follows from the state before them in a few multiplications.  Rows drawn
// on several threads thus see exactly the numbers one thread would.
#pragma once

#include <cstdint>

#include "gdi/pixel.h"

namespace effects {

// x -> mul * x + add (mod 2^32): k steps of the generator at once.
struct LcgJump {
  std::uint32_t mul = 1, add = 0;
  std::uint32_t Apply(std::uint32_t x) const { return mul * x + add; }
};
LcgJump LcgSteps(std::uint64_t k);

// A generator standing `draws` draws after a state.
inline gdi::RandomGenerator GeneratorAfter(std::uint32_t state, std::uint64_t draws) {
  gdi::RandomGenerator g;
  g.Seed(LcgSteps(draws).Apply(state));
  return g;
}

}  // namespace effects
