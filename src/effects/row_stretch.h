// The plain stretch (COLORONCOLOR) of one row, as gdi::StretchDraw maps a
// one-row source onto a one-row strip: which source column lands on each
// destination column.  Worked out by stepping instead of dividing per
// pixel, so a row costs a few operations per pixel (the tests hold it to
// gdi::StretchDraw).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace effects {

// picks[j] for j < dn: the source column (0 .. sn - 1) of destination
// column j, for a left-to-right stretch of sn pixels onto dn (both > 0).
void StretchPicks(int sn, int dn, std::vector<int>& picks);

// Draws the sn pixels of `src` stretched onto columns [left, left + dn) of
// the row `dst` of dstWidth pixels, the part outside it left out.
void StretchRow(const std::uint8_t* src, int sn, std::uint8_t* dst, int dstWidth, std::int64_t left, int dn,
                std::vector<int>& scratch);

}  // namespace effects
