#include "gdi/pixel.h"

#include <cstdlib>

namespace gdi {

namespace {
// The classic desktop colour scheme, indexed by the system colour number.
constexpr Color kSysColors[31] = {
    RGB(192, 192, 192),  //  0 scroll bar
    RGB(0, 128, 128),    //  1 background (desktop)
    RGB(0, 0, 128),      //  2 active caption
    RGB(128, 128, 128),  //  3 inactive caption
    RGB(192, 192, 192),  //  4 menu
    RGB(255, 255, 255),  //  5 window
    RGB(0, 0, 0),        //  6 window frame
    RGB(0, 0, 0),        //  7 menu text
    RGB(0, 0, 0),        //  8 window text
    RGB(255, 255, 255),  //  9 caption text
    RGB(192, 192, 192),  // 10 active border
    RGB(192, 192, 192),  // 11 inactive border
    RGB(128, 128, 128),  // 12 application workspace
    RGB(0, 0, 128),      // 13 highlight
    RGB(255, 255, 255),  // 14 highlight text
    RGB(192, 192, 192),  // 15 button face
    RGB(128, 128, 128),  // 16 button shadow
    RGB(128, 128, 128),  // 17 grey text
    RGB(0, 0, 0),        // 18 button text
    RGB(192, 192, 192),  // 19 inactive caption text
    RGB(255, 255, 255),  // 20 button highlight
    RGB(0, 0, 0),        // 21 3D dark shadow
    RGB(223, 223, 223),  // 22 3D light
    RGB(0, 0, 0),        // 23 info text
    RGB(255, 255, 225),  // 24 info background
    RGB(0, 0, 0),        // 25 (unused)
    RGB(0, 0, 255),      // 26 hot light
    RGB(16, 132, 208),   // 27 gradient active caption
    RGB(181, 181, 181),  // 28 gradient inactive caption
    RGB(0, 0, 128),      // 29 menu highlight
    RGB(192, 192, 192),  // 30 menu bar
};
}  // namespace

Color SysColor(int index) {
  if (index < 0 || index > 30) return 0;
  return kSysColors[index];
}

Color ColorToRGB(Color c) {
  if (IsSystemColor(c)) {
    unsigned idx = c & 0x00FFFFFFu;
    return idx <= 30 ? kSysColors[idx] : 0;
  }
  return c & 0x00FFFFFFu;
}

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  long long p = (long long)a * (long long)b;
  long long q = c;
  bool neg = (p < 0) != (q < 0);
  unsigned long long ap = p < 0 ? 0ull - (unsigned long long)p : (unsigned long long)p;
  unsigned long long aq = q < 0 ? 0ull - (unsigned long long)q : (unsigned long long)q;
  unsigned long long r = (ap + aq / 2) / aq;
  if (r > 2147483647ull + (neg ? 1 : 0)) return -1;
  return neg ? int(0ll - (long long)r) : int(r);
}

RandomGenerator& TheRandom() {
  static RandomGenerator g;
  return g;
}

}  // namespace gdi
