// Argument helpers shared by the word families.
#pragma once

#include <cmath>
#include <string>

#include "gdi/pixel.h"
#include "script/turtle.h"

namespace kolvi::script {

// Reads integer arguments in order; the first that fails ends the run
// with the word's message.
template <class... T>
bool ReadIntegers(TqzTurtle& t, const char* message, T&... v) {
  return (t.NextInteger(v) && ...) || t.Fail(message);
}

inline bool ReadColor(TqzTurtle& t, const char* message, gdi::Color& c) {
  std::int32_t v = 0;
  if (!t.NextColor(v)) return t.Fail(message);
  c = gdi::Color(v);
  return true;
}

// A real rounded (halves to even) to 32 bits; a result outside 32 bits
// ends the run with "floating point error in " and the word.
template <class R>
bool RoundReal(TqzTurtle& t, R v, std::int32_t& out) {
  R r = std::nearbyint(v);
  if (!(r >= R(-2147483648.0) && r <= R(2147483647.0)))
    return t.Fail("floating point error in " + std::string(t.Current().text));
  out = std::int32_t(r);
  return true;
}

}  // namespace kolvi::script
