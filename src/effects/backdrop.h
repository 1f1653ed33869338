// The Quick Background's generator: a backdrop made of three integer
// formulas of the pixel position, one per byte of a 24-bit pixel, each
// with an additive level, and a shared factor.
//
// The arithmetic is that of 32-bit signed integers: products, sums and
// differences wrap at 32 bits, "mod" is the remainder of truncating
// division (its sign is the dividend's), and a byte is the low 8 bits of
// the formula's value plus its level.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "gdi/bitmap.h"

namespace effects {

inline constexpr int kBackdropFormulas = 41;

// The formulas' names, the list's item texts, in order.
inline constexpr std::array<std::string_view, kBackdropFormulas> kBackdropFormulaNames = {
    "Prod",      "Sum",       "Sub",       "Xor",       "And",       "OutAnd",     "InAnd",    "OutXor",
    "InXor",     "OutMod",    "InMod",     "ProdXor",   "SumXor",    "SubXor",     "ProdAnd",  "SumAnd",
    "SubAnd",    "Inner",     "Outer",     "OutRed",    "InRed",     "OutGreen",   "InGreen",  "Outblue",
    "InBlue",    "InModOut",  "OutModIn",  "OutModIn2", "ModMod",    "ModModXor",  "Mod3",     "ModModSub",
    "ModModAdd", "ModModAnd", "ModModOr",  "Xor3",      "XOr3Mod",   "SubXorSum",  "SubProdSum",
    "ProdProdSum", "DrawXor",
};

struct BackdropSettings {
  // The formula of each slot, 0 .. kBackdropFormulas - 1.  Slot 0 fills
  // byte 0 of a pixel (blue), slot 1 byte 1 (green), slot 2 byte 2 (red).
  std::array<int, 3> formula{0, 0, 0};
  // The three levels (Lr, Lg, Lb: the first, second and third).
  std::array<std::uint8_t, 3> level{0, 0, 0};
  // The factor f.  The window keeps it within 16 .. 255; a factor of 0
  // counts as 1, so no formula ever divides by zero.
  std::uint8_t factor = 255;

  bool operator==(const BackdropSettings&) const = default;
};

// The value of a formula at row y, column x, computed one pixel at a time
// (the reference the row code is checked against).  An index outside the
// table gives 0.
std::int32_t BackdropValue(int formula, std::int32_t y, std::int32_t x, const BackdropSettings& s);

// Fills every pixel of a 24-bit bitmap; the rows are spread over the
// engine's threads (the same bytes on one thread or many).  A formula
// index outside the table fills its byte with the level alone.
void FillBackdrop(gdi::Bitmap& b, const BackdropSettings& s);

// A new 24-bit backdrop of that size.  Throws std::bad_alloc (or
// gdi::Error for a size the bitmap refuses) like the bitmap does.
gdi::Bitmap MakeBackdrop(int width, int height, const BackdropSettings& s);

}  // namespace effects
