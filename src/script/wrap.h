// 32-bit integer arithmetic that wraps on overflow, done in unsigned so no
// result is undefined.
#pragma once

#include <cstdint>

namespace kolvi::script {

constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) { return std::int32_t(std::uint32_t(a) + std::uint32_t(b)); }
constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b) { return std::int32_t(std::uint32_t(a) - std::uint32_t(b)); }
constexpr std::int32_t WrapMul(std::int32_t a, std::int32_t b) { return std::int32_t(std::uint32_t(a) * std::uint32_t(b)); }
constexpr std::int32_t WrapNeg(std::int32_t a) { return std::int32_t(0u - std::uint32_t(a)); }
constexpr std::int32_t WrapAbs(std::int32_t a) { return a < 0 ? WrapNeg(a) : a; }
// Truncates toward zero; b must not be 0.  INT_MIN / -1 wraps to INT_MIN.
constexpr std::int32_t WrapDiv(std::int32_t a, std::int32_t b) { return b == -1 ? WrapNeg(a) : a / b; }

}  // namespace kolvi::script
