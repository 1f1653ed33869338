// The gradient routines of the ornaments: the pixel rules of the graded
// runs, the smoothing, the ellipse scan at large radii, the corner rules of
// the interpolated rectangle and the column, the count of the sphere rows
// and the colour helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "ornament_test_util.h"

namespace kolvi {
namespace {

using test::kBlack;
using test::kWhite;

Rgb At(const gdi::Bitmap& b, int x, int y) { return ToRgb(b.GetPixel(x, y)); }

TEST(GradientLine, EachPixelCarriesOneStepTheLastOnePastTheSecondColour) {
  const struct {
    const char* name;
    int x1, x2;
    Rgb first, second;
    int x;
    Rgb want;
  } cases[] = {
      // Step 20, 10, 5: the first pixel is one step in, the last one step
      // past the second colour.
      {"first pixel", 2, 12, {0, 0, 0}, {200, 100, 50}, 2, {20, 10, 5}},
      {"last pixel", 2, 12, {0, 0, 0}, {200, 100, 50}, 12, {220, 110, 55}},
      {"the pixel before stays", 2, 12, {0, 0, 0}, {200, 100, 50}, 1, {255, 255, 255}},
      // x1 > x2: the ends are swapped, the colours are not.
      {"swapped ends", 12, 2, {0, 0, 0}, {200, 100, 50}, 2, {20, 10, 5}},
      // Past 255 it is clamped; 127.5 rounds to the even 128.
      {"clamped", 0, 2, {0, 0, 0}, {255, 255, 255}, 2, {255, 255, 255}},
      {"ties to even", 0, 2, {0, 0, 0}, {255, 255, 255}, 0, {128, 128, 128}},
      {"one pixel run", 5, 5, {9, 8, 7}, {200, 200, 200}, 5, {9, 8, 7}},
      // Off the picture the running colour still advances: pixel 0 of a
      // run from -4 carries five steps.
      {"run from the left of the picture", -4, 6, {0, 0, 0}, {100, 200, 250}, 0, {50, 100, 125}},
  };
  for (const auto& c : cases) {
    gdi::Bitmap b(16, 3, 24, kWhite);
    HorzGradientLine(b, c.x1, c.x2, 1, c.first, c.second, false);
    EXPECT_EQ(At(b, c.x, 1), c.want) << c.name;
    EXPECT_EQ(b.GetPixel(c.x, 0), kWhite) << c.name;  // one row only
  }
}

TEST(GradientLine, RunningColoursAreSinglePrecision) {
  // From 212 to 255 over 259 steps, pixel 255 runs to exactly 254.5 in
  // single precision (254.502 in double), which rounds to the even 254.
  gdi::Bitmap b(300, 1, 24, kWhite);
  HorzGradientLine(b, 0, 259, 0, {212, 212, 212}, {255, 255, 255}, false);
  EXPECT_EQ(At(b, 255, 0), (Rgb{254, 254, 254}));
  gdi::Bitmap v(1, 300, 24, kWhite);
  VertGradientLine(v, 0, 259, 0, {212, 212, 212}, {255, 255, 255}, false);
  EXPECT_EQ(At(v, 0, 255), (Rgb{254, 254, 254}));
}

TEST(GradientLine, RowsAndColumnsOffThePictureDrawNothing) {
  gdi::Bitmap b(8, 8, 24, kWhite);
  const gdi::Bitmap before = b;
  HorzGradientLine(b, 0, 7, -1, {0, 0, 0}, {0, 0, 0}, true);
  HorzGradientLine(b, 0, 7, 8, {0, 0, 0}, {0, 0, 0}, true);
  HorzGradientLine(b, -20, -2, 3, {0, 0, 0}, {0, 0, 0}, false);
  HorzGradientLine(b, 9, 20, 3, {0, 0, 0}, {0, 0, 0}, false);
  VertGradientLine(b, 0, 7, -1, {0, 0, 0}, {0, 0, 0}, true);
  VertGradientLine(b, 0, 7, 8, {0, 0, 0}, {0, 0, 0}, true);
  EXPECT_TRUE(b == before);
  // A vertical run from above the picture: row 0 carries four steps.
  VertGradientLine(b, -3, 7, 2, {0, 0, 0}, {100, 100, 100}, false);
  EXPECT_EQ(At(b, 2, 0), (Rgb{40, 40, 40}));
  EXPECT_EQ(At(b, 2, 7), (Rgb{110, 110, 110}));
  EXPECT_EQ(b.GetPixel(1, 0), kWhite);
}

TEST(GradientLine, SmoothingAveragesTheFourNeighboursOfTheEnds) {
  // Row 2 of a 6 x 5 picture whose pixel values are 10 * x + y.
  gdi::Bitmap b(6, 5, 24);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) b.SetPixel(x, y, gdi::RGB(10 * x + y, 0, 0));
  HorzGradientLine(b, 2, 3, 2, {100, 0, 0}, {200, 0, 0}, true);
  // (1, 2): above 11, below 13, left 2, right the run's first pixel 200.
  EXPECT_EQ(At(b, 1, 2).r, (11 + 13 + 2 + 200) >> 2);
  // (4, 2): above 41, below 43, left the run's last pixel 255 (300
  // clamped), right 52.
  EXPECT_EQ(At(b, 4, 2).r, (41 + 43 + 255 + 52) >> 2);
  // On the border nothing is smoothed.
  gdi::Bitmap edge = b;
  SmoothPixel(edge, 0, 2);
  SmoothPixel(edge, 5, 2);
  SmoothPixel(edge, 2, 0);
  SmoothPixel(edge, 2, 4);
  EXPECT_TRUE(edge == b);
}

// The leftmost changed pixel on each row of a gradient ellipse on white,
// against the ellipse it should follow.
void ExpectEllipseShape(long long rx, long long ry) {
  const int w = int(2 * rx + 9), h = int(2 * ry + 9);
  const long long cx = rx + 4, cy = ry + 4;
  gdi::Bitmap b(w, h, 24, kWhite);
  GradientEllipse(b, cx, cy, rx, ry, {0, 0, 0}, {0, 0, 0});
  int worst = 0;
  for (long long dy = -ry; dy <= ry; ++dy) {
    const std::uint8_t* row = b.Row(int(cy + dy));
    int left = -1;
    for (int x = 0; x < w && left < 0; ++x)
      if (row[3 * x] != 255) left = x;
    // Each row as wide as the ellipse half a row nearer the centre (the
    // top and bottom rows of a scan are flat).
    const double near = std::max(0.0, double(std::llabs(dy)) - 0.5);
    const double want = double(rx) * std::sqrt(1.0 - near * near / double(ry * ry));
    ASSERT_GE(left, 0) << "row " << dy << " rx " << rx;
    worst = std::max(worst, int(std::lround(std::abs((cx - left) - want))));
  }
  // Within two pixels (one for the smoothed pixel before each run).
  EXPECT_LE(worst, 2) << rx << " x " << ry;
  for (int x = 0; x < w; ++x) EXPECT_EQ(b.GetPixel(x, int(cy - ry - 2)), kWhite) << "above the top, rx " << rx;
}

TEST(GradientEllipse, LargeRadiiFollowTheEllipse) {
  ExpectEllipseShape(40, 25);
  // 2 * rx^2 * ry passes 2^31 here: the scan needs 64-bit products.
  ExpectEllipseShape(1500, 1200);
  ExpectEllipseShape(1100, 2000);
}

TEST(GradientEllipse, FirstColourOnTheLeftSecondOnTheRight) {
  gdi::Bitmap b(41, 41, 24, kWhite);
  GradientEllipse(b, 20, 20, 10, 10, {255, 0, 0}, {0, 0, 255});
  // The widest row runs from 10 to 30 in 20 steps of 12.75.
  EXPECT_EQ(At(b, 10, 20), (Rgb{242, 0, 13}));
  EXPECT_EQ(At(b, 30, 20), (Rgb{0, 0, 255}));
  EXPECT_EQ(b.GetPixel(20, 9), kWhite);
  EXPECT_NE(b.GetPixel(20, 10), kWhite);
  EXPECT_NE(b.GetPixel(20, 30), kWhite);
  EXPECT_EQ(b.GetPixel(20, 31), kWhite);
}

TEST(SphereRows, CountAndOrientation) {
  const struct {
    int wx, wy;
    long long count;
  } cases[] = {
      {88, 24, 3},  // hx 44, hy 12: 44 div 13
      {24, 88, 3},  // tall
      {100, 2, 25}, {2, 100, 25}, {40, 40, 0}, {41, 40, 0}, {9, 8, 0}, {1, 1, 0}, {60, 10, 5},
  };
  for (const auto& c : cases) EXPECT_EQ(SphereCount(c.wx, c.wy), c.count) << c.wx << " x " << c.wy;
}

class Fills : public test::Ornaments {};

// The number of runs of non-white pixels along a row or column.
int Runs(const gdi::Bitmap& b, bool alongRow, int at) {
  const int n = alongRow ? b.Width() : b.Height();
  int runs = 0;
  bool in = false;
  for (int i = 0; i < n; ++i) {
    const bool on = (alongRow ? b.GetPixel(i, at) : b.GetPixel(at, i)) != kWhite;
    runs += on && !in;
    in = on;
  }
  return runs;
}

TEST_F(Fills, DropletRowsHoldTheCountedSpheres) {
  Canvas(200, 200);
  DropletSpheres(k, {0, 0, 200}, {200, 200, 255}, 4, 50, 92, 74);  // wide: 88 x 24, three spheres
  EXPECT_EQ(Runs(k.canvas, true, 62), 3);
  Canvas(200, 200);
  DropletSpheres(k, {0, 0, 200}, {200, 200, 255}, 100, 4, 124, 92);  // tall: 24 x 88
  EXPECT_EQ(Runs(k.canvas, false, 112), 3);
  Canvas(200, 200);
  DropletSpheres(k, {0, 0, 200}, {200, 200, 255}, 190, 20, 10, 40);  // 180 x 20: 90 div 11, corners in any order
  EXPECT_EQ(Runs(k.canvas, true, 30), 8);
}

// A row much longer than the canvas: what the canvas shows of it is what
// a canvas holding the whole row shows there (a few pixels away from the
// edges, where the smoothing of the runs' ends stops), in every kind and
// both directions.
TEST_F(Fills, RowsPastTheCanvasShowWhatTheWholeRowShows) {
  const int shift = 300;
  for (SphereRow row : {SphereRow::Multi, SphereRow::Droplet, SphereRow::Wave, SphereRow::RisingWave}) {
    for (bool wide : {true, false}) {
      SCOPED_TRACE(testing::Message() << int(row) << (wide ? " wide" : " tall"));
      const int w = wide ? 200 : 120, h = wide ? 120 : 200;
      auto fill = [&](int offset) {
        if (wide)
          SphereRowFill(k, row, {255, 0, 0}, {0, 0, 255}, -300 + offset, 40, 2900 + offset, 70);
        else
          SphereRowFill(k, row, {255, 0, 0}, {0, 0, 255}, 40, -300 + offset, 70, 2900 + offset);
      };
      Canvas(wide ? 3300 : w, wide ? h : 3300);
      fill(shift);
      const gdi::Bitmap whole = k.canvas;
      Canvas(w, h);
      fill(0);
      int differ = 0, painted = 0;
      for (int y = 8; y < h - 8; ++y)
        for (int x = 8; x < w - 8; ++x) {
          const gdi::Color c = k.canvas.GetPixel(x, y);
          differ += c != whole.GetPixel(wide ? x + shift : x, wide ? y : y + shift);
          painted += c != kWhite;
        }
      EXPECT_EQ(differ, 0);
      EXPECT_GT(painted, 500);
    }
  }
}

// A row of 62,500,000 spheres across two billion pixels costs what the
// canvas shows: the same pixels as a row of 100 of the same spheres.
TEST_F(Fills, RowOfABillionPixelsDrawsOnlyWhatTheCanvasShows) {
  for (SphereRow row : {SphereRow::Multi, SphereRow::Droplet}) {
    SCOPED_TRACE(int(row));
    Canvas(200, 120);
    SphereRowFill(k, row, {255, 0, 0}, {0, 0, 255}, -1600, 40, 1600, 70);  // cells of 32
    const gdi::Bitmap hundred = k.canvas;
    Canvas(200, 120);
    SphereRowFill(k, row, {255, 0, 0}, {0, 0, 255}, -1000000000, 40, 1000000000, 70);  // cells of 32
    EXPECT_TRUE(k.canvas == hundred);
  }
}

TEST_F(Fills, RowsWithEqualHalfExtentsDrawOneSphereFillingTheBox) {
  for (SphereRow row : {SphereRow::Multi, SphereRow::Droplet, SphereRow::Wave, SphereRow::RisingWave}) {
    Canvas(64, 64);
    GradientSphere(k, {255, 0, 0}, {0, 0, 255}, 10, 10, 51, 50);
    const gdi::Bitmap sphere = k.canvas;
    Canvas(64, 64);
    SphereRowFill(k, row, {255, 0, 0}, {0, 0, 255}, 10, 10, 51, 50);  // 41 x 40: both halves 20
    EXPECT_TRUE(k.canvas == sphere) << int(row);
    EXPECT_NE(At(10 + 1, 30), kWhite) << int(row);
    EXPECT_NE(At(30, 10), kWhite) << int(row);
  }
}

TEST_F(Fills, FillsLeaveTheCanvasAt24BitsAndTheWorkCopyInTheClipImage) {
  Canvas(40, 30);
  k.canvas.Convert(8);
  ColumnFill(k, 2, 2, 30, 20);
  EXPECT_EQ(k.canvas.Bpp(), 24);
  EXPECT_TRUE(k.ClipImage == k.canvas);
}

TEST_F(Fills, InterpolatedRectangleShowsItsCornerColours) {
  Canvas(64, 48);
  const struct {
    int x, y;
    gdi::Color c;
  } corners[] = {{5, 6, gdi::RGB(250, 10, 30)},
                 {50, 6, gdi::RGB(0, 200, 100)},
                 {5, 40, gdi::RGB(20, 40, 240)},
                 {50, 40, gdi::RGB(255, 255, 0)}};
  for (const auto& c : corners) k.canvas.SetPixel(c.x, c.y, c.c);
  interpRect(k, 50, 40, 5, 6);  // any corner order
  EXPECT_EQ(At(5, 6), corners[0].c);  // exactly
  // The others within two units: the fixed point cuts twice on the way to
  // the bottom-right corner.
  for (const auto& c : corners) {
    const Rgb got = Of(At(c.x, c.y)), want = Of(c.c);
    EXPECT_LE(std::abs(got.r - want.r), 2) << c.x << "," << c.y;
    EXPECT_LE(std::abs(got.g - want.g), 2) << c.x << "," << c.y;
    EXPECT_LE(std::abs(got.b - want.b), 2) << c.x << "," << c.y;
  }
  EXPECT_EQ(Of(At(50, 40)), (Rgb{253, 253, 0}));
  EXPECT_EQ(At(4, 6), kWhite);
  EXPECT_EQ(At(51, 40), kWhite);
  EXPECT_EQ(At(20, 41), kWhite);
  // Halfway along the top edge: between the top corners.
  const Rgb mid = Of(At(27, 6));
  EXPECT_NEAR(mid.r, 125, 3);
  EXPECT_NEAR(mid.g, 105, 3);
}

TEST_F(Fills, InterpolatedRectangleReachingPastThePictureDrawsNothing) {
  for (const gdi::Rect& r : {gdi::Rect{-1, 5, 20, 20}, gdi::Rect{5, -1, 20, 20}, gdi::Rect{5, 5, 64, 20},
                             gdi::Rect{5, 5, 20, 48}}) {
    Canvas(64, 48);
    k.canvas.SetPixel(5, 5, kBlack);
    const gdi::Bitmap before = k.canvas;
    interpRect(k, r.left, r.top, r.right, r.bottom);
    EXPECT_TRUE(k.canvas == before) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

TEST_F(Fills, ColumnGradesEachRowBetweenItsReadCorners) {
  const struct {
    const char* name;
    gdi::Rect box;
    gdi::Point first, second;  // the pixels the colours are read from
  } cases[] = {
      {"inside", {4, 5, 40, 30}, {4, 5}, {40, 30}},
      {"dragged up and left", {40, 30, 4, 5}, {4, 5}, {40, 30}},
      // Corners off the picture read the nearest edge pixel.
      {"past every edge", {-10, -7, 60, 45}, {0, 0}, {47, 35}},
      {"past the bottom right", {10, 12, 100, 90}, {10, 12}, {47, 35}},
  };
  for (const auto& c : cases) {
    Canvas(48, 36);
    for (int y = 0; y < 36; ++y)
      for (int x = 0; x < 48; ++x) k.canvas.SetPixel(x, y, gdi::RGB(5 * x, 7 * y, 255 - 5 * x));
    const Rgb first = Of(At(c.first.x, c.first.y)), second = Of(At(c.second.x, c.second.y));
    gdi::Bitmap want = k.canvas;
    const int xa = std::min(c.box.left, c.box.right), xb = std::max(c.box.left, c.box.right);
    const int ya = std::min(c.box.top, c.box.bottom), yb = std::max(c.box.top, c.box.bottom);
    for (int y = ya; y <= yb; ++y) HorzGradientLine(want, xa, xb, y, first, second, true);
    ColumnFill(k, c.box.left, c.box.top, c.box.right, c.box.bottom);
    EXPECT_TRUE(k.canvas == want) << c.name;
  }
}

TEST(GradientColours, MixAndSampleOutsideThePicture) {
  EXPECT_EQ(MixColors(kBlack, kWhite), gdi::RGB(127, 127, 127));
  EXPECT_EQ(MixColors(gdi::RGB(10, 20, 31), gdi::RGB(11, 0, 200)), gdi::RGB(10, 10, 115));
  // A system colour goes through its RGB value (5: the window colour).
  EXPECT_EQ(MixColors(0x80000005u, gdi::SysColor(5)), gdi::SysColor(5));

  gdi::Bitmap b(4, 3, 24);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) b.SetPixel(x, y, gdi::RGB(x, y, 9));
  EXPECT_EQ(CanvasSample(b, 2, 1), gdi::RGB(2, 1, 9));
  EXPECT_EQ(CanvasSample(b, -5, -5), gdi::RGB(0, 0, 9));
  EXPECT_EQ(CanvasSample(b, 10, 1), gdi::RGB(3, 1, 9));
  EXPECT_EQ(CanvasSample(b, 2, 99), gdi::RGB(2, 2, 9));
  EXPECT_EQ(CanvasSample(b, -1ll << 40, 1ll << 40), gdi::RGB(0, 2, 9));
}

}  // namespace
}  // namespace kolvi
