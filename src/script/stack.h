// The two integer stacks of the script language: 256 slots of which at
// most 255 are used, so a push onto a stack holding 255 entries fails.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kolvi::script {

inline constexpr int kStackLimit = 255;

class IntStack {
 public:
  bool Push(std::int32_t v) {
    if (count_ >= std::size_t(kStackLimit)) return false;
    items_[count_++] = v;
    return true;
  }
  bool Pop(std::int32_t& v) {
    if (count_ == 0) return false;
    v = items_[--count_];
    return true;
  }
  bool Top(std::int32_t& v) const {
    if (count_ == 0) return false;
    v = items_[count_ - 1];
    return true;
  }
  int Count() const { return int(count_); }
  // Entry i counted from the bottom (0 is the oldest).
  std::int32_t At(int i) const { return items_[i]; }
  void Clear() { count_ = 0; }

 private:
  std::array<std::int32_t, kStackLimit + 1> items_{};
  // Of another type than the entries, so that the compiler knows a store
  // to an entry leaves the count as it was.
  std::size_t count_ = 0;
};

}  // namespace kolvi::script
