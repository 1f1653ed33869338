// Which source pixels land on which destination pixel when a run of sn
// source pixels is stretched onto dn destination pixels (both > 0), in
// walk order: index 0 is the first pixel of each rectangle, whatever the
// direction it runs in.
#pragma once

#include <cstdint>

namespace gdi {

struct SourceRange {
  std::int64_t lo = 0, hi = 0;  // inclusive walk indices
};

// The source pixels that fall on destination pixel j: one pixel when
// enlarging (or at equal sizes), a run of them when shrinking.
SourceRange StretchSources(std::int64_t sn, std::int64_t dn, std::int64_t j);
// The run that the AND and OR stretch modes combine: as above, except
// that a shrink onto one pixel that neither mirrors nor runs backwards
// leaves the last source pixel out.
SourceRange StretchCombined(std::int64_t sn, std::int64_t dn, std::int64_t j, bool forward);

// The one pixel of that run that deletes the others (COLORONCOLOR): the
// last of the run across a row, the first down a column.  A shrink onto
// one pixel across a row keeps the last but one, unless the copy mirrors
// or runs backwards.
std::int64_t StretchPick(std::int64_t sn, std::int64_t dn, std::int64_t j, bool horizontal, bool forward);

}  // namespace gdi
