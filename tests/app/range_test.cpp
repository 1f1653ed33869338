// The range helper: the range in order, its size with the last column and
// row, the part on the canvas, and the two whole-canvas conventions.
#include <gtest/gtest.h>

#include <climits>

#include "shell/range.h"

namespace kolvi {
namespace {

TEST(Range, OrderSizeAndVisiblePart) {
  const gdi::Bitmap canvas(100, 50, 24);
  const struct {
    const char* name;
    gdi::Rect range, normal;
    long long width, height;
    gdi::Rect visible;
  } cases[] = {
      {"as dragged", {10, 5, 20, 15}, {10, 5, 20, 15}, 11, 11, {10, 5, 21, 16}},
      {"dragged up and left", {20, 15, 10, 5}, {10, 5, 20, 15}, 11, 11, {10, 5, 21, 16}},
      {"one pixel", {7, 7, 7, 7}, {7, 7, 7, 7}, 1, 1, {7, 7, 8, 8}},
      {"partly outside", {-5, 40, 120, 60}, {-5, 40, 120, 60}, 126, 21, {0, 40, 100, 50}},
      {"wholly outside", {200, 5, 300, 10}, {200, 5, 300, 10}, 101, 6, {}},
      {"the whole coordinate space", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
       4294967296LL, 4294967296LL, {0, 0, 100, 50}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NormalRange(c.range), c.normal) << c.name;
    EXPECT_EQ(RangeWidth(c.range), c.width) << c.name;
    EXPECT_EQ(RangeHeight(c.range), c.height) << c.name;
    EXPECT_EQ(VisibleRange(c.range, canvas), c.visible) << c.name;
  }
  EXPECT_EQ(WholeCanvas(canvas), (gdi::Rect{0, 0, 100, 50}));
  EXPECT_EQ(WholeCanvasInclusive(canvas), (gdi::Rect{0, 0, 99, 49}));
  // Both conventions cover the canvas.
  EXPECT_EQ(VisibleRange(WholeCanvasInclusive(canvas), canvas), WholeCanvas(canvas));
  EXPECT_EQ(VisibleRange(WholeCanvas(canvas), canvas), WholeCanvas(canvas));
}

}  // namespace
}  // namespace kolvi
