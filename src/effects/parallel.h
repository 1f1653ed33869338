// Spreading the rows of an operation over the engine's threads.  Callers
// only hand over work whose result does not depend on how it is split.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace effects {

// Boundaries 0 = b[0] < b[1] < ... < b[k] = n of the chunks [0, n) is cut
// into, for items that cost about `work` pixels each; a small job is one
// chunk.  n <= 0 gives {0}.
std::vector<int> Chunks(int n, std::int64_t work);

// Runs body(b[i], b[i + 1]) for every chunk, on up to ThreadsInUse()
// threads, and returns when all have run.  An exception of a chunk is
// passed on after the others ended.
void RunChunks(const std::vector<int>& bounds, const std::function<void(int, int)>& body);

// Chunks and RunChunks in one.
inline void ForRange(int n, std::int64_t work, const std::function<void(int, int)>& body) {
  RunChunks(Chunks(n, work), body);
}

}  // namespace effects
