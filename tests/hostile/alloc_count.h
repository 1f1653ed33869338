// Counts the bytes the program holds through operator new, and the most it
// held since a mark (alloc_count.cpp replaces the global operators).
#pragma once

#include <cstddef>

namespace hostile {

// The bytes held now, and the most held since the last MarkPeak.
long long HeldBytes();
long long PeakBytes();
void MarkPeak();

}  // namespace hostile
