#include "effects/row_stretch.h"

#include <algorithm>

namespace effects {

void StretchPicks(int sn, int dn, std::vector<int>& picks) {
  picks.resize(std::size_t(std::max(dn, 0)));
  if (sn <= 0 || dn <= 0) return;
  if (dn == 1) {
    // A shrink onto one pixel keeps the last but one.
    picks[0] = sn >= 2 ? sn - 2 : 0;
    return;
  }
  // Shrinking (or equal): the last pixel of each run,
  //   floor((2 sn (j + 1) + dn) / (2 dn)) - 1;
  // enlarging: floor((2 sn j + sn - 1) / (2 dn)).
  const std::int64_t den = 2 * std::int64_t(dn), step = 2 * std::int64_t(sn);
  std::int64_t num = sn >= dn ? step + dn : sn - 1;
  const std::int64_t base = sn >= dn ? -1 : 0;
  std::int64_t q = num / den, rem = num % den;
  const std::int64_t qs = step / den, rs = step % den;
  for (int j = 0; j < dn; ++j) {
    picks[std::size_t(j)] = int(q + base);
    q += qs;
    rem += rs;
    if (rem >= den) {
      rem -= den;
      ++q;
    }
  }
}

void StretchRow(const std::uint8_t* src, int sn, std::uint8_t* dst, int dstWidth, std::int64_t left, int dn,
                std::vector<int>& scratch) {
  if (sn <= 0 || dn <= 0) return;
  const std::int64_t j0 = std::max<std::int64_t>(0, -left), j1 = std::min<std::int64_t>(dn, dstWidth - left);
  if (j0 >= j1) return;
  if (sn == dn) {
    std::memcpy(dst + 3 * (left + j0), src + 3 * j0, 3 * std::size_t(j1 - j0));
    return;
  }
  StretchPicks(sn, dn, scratch);
  std::uint8_t* d = dst + 3 * (left + j0);
  for (std::int64_t j = j0; j < j1; ++j, d += 3) {
    const std::uint8_t* s = src + 3 * std::size_t(scratch[std::size_t(j)]);
    d[0] = s[0];
    d[1] = s[1];
    d[2] = s[2];
  }
}

}  // namespace effects
