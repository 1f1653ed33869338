/*
 * Works out the sines and cosines of 181 whole degrees on the first call; later calls return the
 * same static table.
 */
#include "effects/sincos.h"

#include <cmath>

namespace effects {

const SinCosArray& SinCosTable() {
  static const SinCosArray table = [] {
    SinCosArray t{};
    const long double degree = 0.017453292519943295L;  // pi / 180
    for (int k = 0; k <= 180; ++k) {
      const long double a = (k - 90) * degree;
      t[std::size_t(k)] = SinCos{std::sin(a), std::cos(a)};
    }
    return t;
  }();
  return table;
}

}  // namespace effects
