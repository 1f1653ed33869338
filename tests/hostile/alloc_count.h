// Counts the bytes the program holds (everything the C allocator hands out,
// or what goes through operator new under the address sanitizer), and the most it
// held since a mark (alloc_count.cpp replaces the allocation functions).
#pragma once

#include <cstddef>

namespace hostile {

// The bytes held now, and the most held since the last MarkPeak.
long long HeldBytes();
long long PeakBytes();
void MarkPeak();

}  // namespace hostile
