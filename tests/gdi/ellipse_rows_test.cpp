// A tall ellipse seen in a few rows walks only those rows: its runs must
// be the whole walk's, and its picture the same rows of the ellipse drawn
// where all of it can be seen.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gdi/draw.h"
#include "gdi/ellipse_walk.h"

using namespace gdi;

namespace {

TEST(EllipseRows, RunsOfAWindowAreTheWholeWalks) {
  std::vector<int> sides;
  for (int s = 1; s <= 40; ++s) sides.push_back(s);
  for (int s : {63, 64, 65, 100, 257, 764, 1001, 3000, 20000, 131072}) sides.push_back(s);
  RandomGenerator rnd;
  rnd.Seed(7);
  for (int w : sides)
    for (int h : sides) {
      if (std::int64_t(w) * h > (std::int64_t(1) << 31)) continue;
      const figure::EllipseWalk whole(w, h);
      const int rows = h - h / 2;
      std::vector<std::pair<int, int>> windows = {{0, rows}, {0, 1}, {rows - 1, rows}, {rows / 2, rows / 2 + 7}};
      for (int i = 0; i < 3; ++i) {
        const int a = rnd.Next(rows), b = a + 1 + rnd.Next(std::min(rows - a, 300));
        windows.push_back({a, b});
      }
      for (auto [k0, k1] : windows) {
        if (k0 < 0 || k1 > rows || k0 >= k1) continue;
        const figure::EllipseWalk seen(w, h, k0, k1);
        for (int k = k0; k < k1; ++k) {
          ASSERT_EQ(seen.RunLo(k), whole.RunLo(k)) << w << " x " << h << " row " << k << " of [" << k0 << ", " << k1 << ")";
          ASSERT_EQ(seen.RunHi(k), whole.RunHi(k)) << w << " x " << h << " row " << k << " of [" << k0 << ", " << k1 << ")";
        }
      }
    }
}

TEST(EllipseRows, ATallEllipseSeenInAFewRowsIsTheWholeOnesRows) {
  const struct {
    int width;
    PenStyle style;
    bool brush;
    int rop2;
  } pens[] = {{1, PenStyle::Solid, true, R2_COPYPEN}, {1, PenStyle::Clear, true, R2_COPYPEN},
              {1, PenStyle::Solid, false, R2_XORPEN}, {3, PenStyle::Solid, true, R2_COPYPEN},
              {6, PenStyle::Solid, true, R2_NOTXORPEN}, {1, PenStyle::Dash, true, R2_COPYPEN}};
  // Boxes far taller than the 90 rows shown, through the middle, the top
  // and the bottom of the box, and partly beside the picture.
  const Rect boxes[] = {{10, -3000, 150, 3090}, {-40, 20, 130, 9000}, {5, -7000, 60, 45},
                        {30, -400, 31 + 90, 500}, {0, -20000, 170, 20001}};
  const int W = 160, H = 90;
  for (const auto& p : pens)
    for (const Rect& box : boxes) {
      const int top = -box.top + 10;  // the tall picture's row of the short one's row 0
      Bitmap shortPic(W, H, 24, RGB(40, 200, 90)), tallPic(W, box.bottom - box.top + 20, 24, RGB(40, 200, 90));
      for (Bitmap* b : {&shortPic, &tallPic}) {
        DC dc;
        dc.SetTarget(b);
        dc.pen.width = p.width;
        dc.pen.style = p.style;
        dc.pen.color = RGB(200, 30, 10);
        dc.brush.style = p.brush ? BrushStyle::Solid : BrushStyle::Clear;
        dc.brush.color = RGB(20, 40, 250);
        dc.rop2 = p.rop2;
        const int dy = b == &tallPic ? top : 0;
        Ellipse(dc, box.left, box.top + dy, box.right, box.bottom + dy);
      }
      for (int y = 0; y < H; ++y) {
        if (top + y < 0 || top + y >= tallPic.Height()) continue;
        ASSERT_EQ(std::memcmp(shortPic.Row(y), tallPic.Row(top + y), 3 * W), 0)
            << "pen " << p.width << " box " << box.top << ".." << box.bottom << " row " << y;
      }
    }
}

}  // namespace
