// Distortions of a whole picture about a centre: the whirl family, which
// turns every pixel by an angle that depends on its distance from the
// centre, and the projections onto a globe and a cylinder.  Each returns a
// new 24-bit bitmap of the source's size and leaves the source alone (a
// source of another depth is read as 24 bits).
#pragma once

#include <string_view>

#include "gdi/bitmap.h"

namespace effects {

// The twelve turn profiles of WhirlBitmap.
enum WhirlKind : int {
  kWhirlIn = 0, kWhirlOut, kWhirlCenter, kDoubleWhirl, kWirlWave10, kWirlWave20, kRipple10, kRipple20,
  kWhirlBand90, kWhirlBand45, kWhirlBand25, kWhirlRevert
};
inline constexpr int kWhirlKinds = 12;
// The Image menu's caption of each kind ("Whirl In" ... "Whirl Revert").
std::string_view WhirlCaption(int kind);

// Result pixel (x, y) is the source pixel turned onto it: with d its
// distance from the centre and e = Round(180 / width * d), the kind gives a
// table index c (limited to 0..180) and the turn is c - 90 degrees.  Places
// whose source falls outside the picture are white.  A kind outside 0..11
// turns nothing.
gdi::Bitmap WhirlBitmap(const gdi::Bitmap& src, int centerX, int centerY, int kind);

// The projection switches: the factor (0.1 .. 1), "Retain Borders" (the
// result starts as a copy of the source instead of white) and "Sinus"
// (sine profile; cosine when off).
struct Projection {
  double factor = 0.75;
  bool retainBorders = false;
  bool sinus = true;
};

// Every source pixel at most R = width div 2 from the centre is pushed
// toward it by the fraction g = sin(d * a) (or cos) of its offset, with
// a = pi/2 / R * factor; where several land on one place the one met last
// going up from the bottom row and leftward in each row stays.
gdi::Bitmap ProjectGlobe(const gdi::Bitmap& src, int centerX, int centerY, const Projection& p);
// Every row y moves to centerY + Round(dy * |g * factor|), g = sin(pi/2 / R
// * dy) (or cos), R = height div 2, dy = y - centerY.
gdi::Bitmap ProjectCylinderHorizontal(const gdi::Bitmap& src, int centerY, const Projection& p);
// The same across the columns, R = width div 2.
gdi::Bitmap ProjectCylinderVertical(const gdi::Bitmap& src, int centerX, const Projection& p);

}  // namespace effects
