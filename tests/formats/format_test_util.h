// Shared helpers of the image-file tests: the fixture pictures' pixel rules
// (scripts/make-format-fixtures), test pictures, pixel comparison.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "formats/bytes.h"
#include "gdi/bitmap.h"

namespace formats_test {

using gdi::Color;
using gdi::RGB;

// The mask keeps every i inside the table, so 16 wraps to entry 0 and -1 to entry 15.
inline Color Vga16(int i) { return gdi::StandardPalette16()[std::size_t(i & 15)].ToColor(); }
// Each row starts two colours further on than the one above: (9, 0) and (7, 1) both give entry 9,
// pure red. Coordinates must not be negative, since % would then give a negative index.
inline Color Grid16(int x, int y) {
  static const Color order[16] = {RGB(0, 0, 0),     RGB(128, 0, 0),     RGB(0, 128, 0),   RGB(128, 128, 0),
                                  RGB(0, 0, 128),   RGB(128, 0, 128),   RGB(0, 128, 128), RGB(192, 192, 192),
                                  RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
                                  RGB(0, 0, 255),   RGB(255, 0, 255),   RGB(0, 255, 255), RGB(255, 255, 255)};
  return order[(x + 2 * y) % 16];
}
inline Color Mono(int x, int y) { return (x + y) % 3 == 0 ? RGB(255, 255, 255) : RGB(0, 0, 0); }
// Every channel fits a byte only up to x = 25 and y = 4, where red is 250, green 240 and blue 5.
inline Color Ramp(int x, int y) { return RGB(10 * x, 60 * y, 255 - 10 * x); }
// Red fits a byte up to x = 42 (252) and green up to y = 25 (250).
inline Color Photo(int x, int y) { return RGB(6 * x, 10 * y, 128); }

using PixelRule = std::function<Color(int, int)>;

inline std::string FixturePath(const std::string& name) { return std::string(KOLVI_FIXTURES) + "/formats/" + name; }

// A file that cannot be opened marks the test as failed and gives empty bytes; the test itself
// goes on, because a function returning a value cannot use ASSERT_TRUE.
inline formats::Bytes ReadFixture(const std::string& name) {
  std::ifstream in(FixturePath(name), std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return formats::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A picture of the given depth with many different pixels: palette formats
// use every index in turn, true colour a smooth ramp with some noise.
inline gdi::Bitmap Pattern(int w, int h, int bpp) {
  gdi::Bitmap b(w, h, bpp);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // 7 is odd and so shares no factor with a power of two: any 1 << bpp pixels in a row hit
      // every index once. At 4 bits row 0 runs 0, 7, 14, 5 and so on.
      if (bpp <= 8) b.SetIndex(x, y, std::uint32_t((x * 7 + y * 3) % (1 << bpp)));
      else b.SetIndex(x, y, RGB(x * 255 / w, y * 255 / h, (x * 31 + y * 17) & 255));
    }
  return b;
}

// Largest channel difference between two pixels.
inline int ColorDistance(Color a, Color b) {
  int d = 0;
  // The shifts 0, 8 and 16 pick the three channels, and the top byte is ignored. The casts to int
  // let a difference go below zero before abs.
  for (int s = 0; s < 24; s += 8) d = std::max(d, std::abs(int((a >> s) & 255) - int((b >> s) & 255)));
  return d;
}

// Every pixel of `b` is within `tolerance` of the rule's colour.
inline ::testing::AssertionResult PixelsFollow(const gdi::Bitmap& b, const PixelRule& rule, int tolerance = 0) {
  // The size of `b` alone sets the area checked, and the first pixel that is off ends the search.
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (ColorDistance(b.GetPixel(x, y), rule(x, y)) > tolerance) {
        char buf[128];
        std::snprintf(buf, sizeof buf, "pixel %d,%d is %06X, expected %06X", x, y, unsigned(b.GetPixel(x, y)),
                      unsigned(rule(x, y)));
        return ::testing::AssertionFailure() << buf;
      }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult SamePixels(const gdi::Bitmap& a, const gdi::Bitmap& b, int tolerance = 0) {
  // Sizes must agree first, or the walk over `b` would ask `a` for pixels it does not have.
  if (a.Width() != b.Width() || a.Height() != b.Height())
    return ::testing::AssertionFailure() << "size " << a.Width() << "x" << a.Height() << " vs " << b.Width() << "x"
                                         << b.Height();
  // Here `a` acts as the rule, so a failure message prints its pixel as the expected one.
  return PixelsFollow(b, [&](int x, int y) { return a.GetPixel(x, y); }, tolerance);
}

}  // namespace formats_test
