// The largest picture Kolvi makes: every canvas, every picture read from a
// file and every size a command asks for stays within these.  Readers
// refuse a larger picture before they allocate it.
#pragma once

#include <string>

namespace formats {

inline constexpr int kMaxSide = 30000;
inline constexpr long long kMaxPixels = 36'000'000;

inline bool CanvasSizeOk(long long w, long long h) {
  return w >= 1 && h >= 1 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

// The message of a size outside the limits.
inline std::string CanvasSizeError(long long w, long long h) {
  return "Invalid image size " + std::to_string(w) + " x " + std::to_string(h) +
         ": width and height must be 1 to " + std::to_string(kMaxSide) + ", at most " +
         std::to_string(kMaxPixels) + " pixels";
}

}  // namespace formats
