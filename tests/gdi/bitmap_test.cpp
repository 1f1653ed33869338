/*
 * Pins down the arithmetic, colour and random helpers, then the memory layout and resizing of
 * Bitmap. Expected values are literals worked out by hand, with ties, negative operands, a zero
 * divisor and out-of-range input among them.
 */
#include <gtest/gtest.h>

#include "gdi/bitmap.h"

using namespace gdi;

TEST(Pixel, RoundIsTiesToEven) {
  EXPECT_EQ(Round(0.5), 0);
  EXPECT_EQ(Round(1.5), 2);
  EXPECT_EQ(Round(2.5), 2);
  EXPECT_EQ(Round(-0.5), 0);
  EXPECT_EQ(Round(-1.5), -2);
  // Too large for an int: the result saturates instead of overflowing.
  EXPECT_EQ(Round(1e300), 2147483647);
  EXPECT_EQ(Trunc(-2.7), -2);
  // -3.5 is cut toward zero, not floored to -4.
  EXPECT_EQ(Div(-7, 2), -3);
  EXPECT_EQ(ClampByte(300), 255);
  EXPECT_EQ(ClampByte(-3), 0);
}

TEST(Pixel, MulDivRoundsHalfAwayFromZero) {
  EXPECT_EQ(MulDiv(24, 96, 72), 32);
  EXPECT_EQ(MulDiv(1, 3, 2), 2);
  EXPECT_EQ(MulDiv(-1, 3, 2), -2);
  // A zero divisor yields -1 rather than a fault.
  EXPECT_EQ(MulDiv(5, 5, 0), -1);
}

TEST(Pixel, SystemColoursResolve) {
  EXPECT_EQ(ColorToRGB(0x8000000F), RGB(192, 192, 192));  // button face
  EXPECT_EQ(ColorToRGB(0x80000005), RGB(255, 255, 255));  // window
  // Without the system colour bit, only the top byte is dropped.
  EXPECT_EQ(ColorToRGB(0x12345678), 0x00345678u);
}

TEST(Pixel, RandomIsSeedableAndInRange) {
  RandSeed(42);
  int a = Random(1000);
  RandSeed(42);
  EXPECT_EQ(Random(1000), a);
  EXPECT_EQ(Random(0), 0);
  for (int i = 0; i < 1000; ++i) {
    int v = Random(7);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 7);
  }
}

TEST(Bitmap, RowsArePaddedAndTopDown) {
  Bitmap b(5, 3, 24);
  // 5 pixels take 15 bytes, padded to a multiple of 4.
  EXPECT_EQ(b.Stride(), 16u);
  b.SetPixel(1, 0, RGB(1, 2, 3));
  EXPECT_EQ(b.Row(0)[3], 3);  // blue first
  EXPECT_EQ(b.Row(0)[5], 1);
  EXPECT_EQ(b.GetPixel(1, 0), RGB(1, 2, 3));
  EXPECT_EQ(b.GetPixel(5, 0), kInvalidColor);
  EXPECT_EQ(Bitmap::StrideFor(9, 1), 4u);
  // 9 pixels of 4 bits need 5 bytes, padded to 8.
  EXPECT_EQ(Bitmap::StrideFor(9, 4), 8u);
}

TEST(Bitmap, RefusesBadSizes) {
  EXPECT_THROW(Bitmap(0, 10), Error);
  EXPECT_THROW(Bitmap(10, -1), Error);
  EXPECT_THROW(Bitmap(100000, 100000), Error);
  EXPECT_THROW(Bitmap(10, 10, 7), Error);
}

TEST(Bitmap, ResizeKeepsTopLeftAndFills) {
  Bitmap b(2, 2, 24, RGB(255, 0, 0));
  // One axis grows while the other shrinks.
  b.Resize(3, 1, RGB(0, 0, 255));
  EXPECT_EQ(b.Width(), 3);
  EXPECT_EQ(b.GetPixel(1, 0), RGB(255, 0, 0));
  EXPECT_EQ(b.GetPixel(2, 0), RGB(0, 0, 255));
}
