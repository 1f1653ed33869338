#include "gdi/stretch.h"

namespace gdi {

namespace {
using i128 = __int128;

// Source walk index of destination pixel j when sn <= dn: the error
// stepping of a line from (0, 0) with slope sn / dn, in closed form.
std::int64_t ExpandSource(std::int64_t sn, std::int64_t dn, std::int64_t j) {
  return std::int64_t((i128(2) * sn * j + sn - 1) / (i128(2) * dn));
}

// First source pixel of destination pixel j when sn > dn: the smallest i
// with (2 dn i + dn - 1) / (2 sn) >= j.
std::int64_t ShrinkFirst(std::int64_t sn, std::int64_t dn, std::int64_t j) {
  i128 num = i128(2) * sn * j - dn + 1, den = i128(2) * dn;
  if (num <= 0) return 0;
  return std::int64_t((num + den - 1) / den);
}
}  // namespace

SourceRange StretchSources(std::int64_t sn, std::int64_t dn, std::int64_t j) {
  if (sn == dn) return SourceRange{j, j};
  if (sn < dn) {
    std::int64_t k = ExpandSource(sn, dn, j);
    return SourceRange{k, k};
  }
  std::int64_t lo = ShrinkFirst(sn, dn, j);
  std::int64_t hi = j + 1 >= dn ? sn - 1 : ShrinkFirst(sn, dn, j + 1) - 1;
  return SourceRange{lo, hi};
}

SourceRange StretchCombined(std::int64_t sn, std::int64_t dn, std::int64_t j, bool forward) {
  SourceRange r = StretchSources(sn, dn, j);
  if (dn == 1 && forward && sn >= 2) r.hi = sn - 2;
  return r;
}

std::int64_t StretchPick(std::int64_t sn, std::int64_t dn, std::int64_t j, bool horizontal, bool forward) {
  SourceRange r = StretchSources(sn, dn, j);
  if (!horizontal) return r.lo;
  if (dn == 1 && forward && sn >= 2) return sn - 2;
  return r.hi;
}

}  // namespace gdi
