#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "gdi/region.h"

using namespace gdi;

namespace {

using PixelSet = std::set<std::pair<int, int>>;

PixelSet Pixels(const Region& r) {
  PixelSet s;
  for (const Rect& rc : r.Rects())
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x) s.insert({x, y});
  return s;
}

// Bands sorted, rectangles in a band share top and bottom, are sorted and
// do not touch; neighbouring bands that hold the same runs are merged.
void ExpectCanonical(const Region& r) {
  const auto& v = r.Rects();
  for (std::size_t i = 0; i < v.size(); ++i) {
    ASSERT_LT(v[i].left, v[i].right);
    ASSERT_LT(v[i].top, v[i].bottom);
    if (i == 0) continue;
    const Rect& a = v[i - 1];
    const Rect& b = v[i];
    if (a.top == b.top) {
      ASSERT_EQ(a.bottom, b.bottom);
      ASSERT_LT(a.right, b.left);
    } else {
      ASSERT_LE(a.bottom, b.top);
    }
  }
}

Region Sample(int k) {
  switch (k) {
    case 0: return Region();
    case 1: return Region::FromRect({2, 2, 10, 8});
    case 2: return Region::Combine(Region::FromRect({0, 0, 6, 12}), Region::FromRect({8, 4, 14, 6}), RegionOp::Or);
    case 3: return Region::FromSpans({{3, 1, 4}, {3, 6, 9}, {4, 1, 4}, {5, 0, 12}, {9, 5, 7}});
    default: return Region::Ellipse({1, 1, 13, 11});
  }
}

}  // namespace

TEST(Region, CombineMatchesPixelSetsForEveryOp) {
  const RegionOp ops[] = {RegionOp::And, RegionOp::Or, RegionOp::Xor, RegionOp::Diff, RegionOp::Copy};
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j)
      for (RegionOp op : ops) {
        SCOPED_TRACE(testing::Message() << i << " op " << int(op) << " " << j);
        Region a = Sample(i), b = Sample(j);
        PixelSet pa = Pixels(a), pb = Pixels(b), want;
        for (int y = -2; y < 16; ++y)
          for (int x = -2; x < 16; ++x) {
            bool ia = pa.count({x, y}), ib = pb.count({x, y});
            bool keep = op == RegionOp::And ? ia && ib : op == RegionOp::Or ? ia || ib
                      : op == RegionOp::Xor ? ia != ib : op == RegionOp::Diff ? ia && !ib : ia;
            if (keep) want.insert({x, y});
          }
        Region c = Region::Combine(a, b, op);
        ExpectCanonical(c);
        EXPECT_EQ(Pixels(c), want);
        for (int y = -2; y < 16; ++y)
          for (int x = -2; x < 16; ++x) ASSERT_EQ(c.Contains(x, y), want.count({x, y}) == 1) << x << "," << y;
      }
}

TEST(Region, SameShapeGivesSameRectangles) {
  // Two routes to one shape must give identical lists (operator== compares them).
  Region a = Region::Combine(Region::FromRect({0, 0, 4, 4}), Region::FromRect({0, 4, 4, 8}), RegionOp::Or);
  EXPECT_EQ(a, Region::FromRect({0, 0, 4, 8}));
  Region b = Region::Combine(Region::FromRect({0, 0, 4, 4}), Region::FromRect({4, 0, 8, 4}), RegionOp::Or);
  EXPECT_EQ(b, Region::FromRect({0, 0, 8, 4}));
  EXPECT_EQ(Region::FromRect({5, 5, 1, 1}), Region::FromRect({1, 1, 5, 5}));
  EXPECT_TRUE(Region::FromRect({3, 3, 3, 9}).Empty());
}

TEST(Region, ForEachSpanClipsToTheRow) {
  Region r = Sample(3);
  struct Case { int y, x0, x1; std::vector<std::pair<int, int>> want; };
  const Case cases[] = {
      {3, 0, 20, {{1, 4}, {6, 9}}}, {3, 2, 7, {{2, 4}, {6, 7}}}, {3, 4, 6, {}},
      {5, -5, 3, {{0, 3}}},         {6, 0, 20, {}},              {9, 6, 6, {}},
      {-1, 0, 20, {}},              {9, 0, 100, {{5, 7}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, int>> got;
    r.ForEachSpan(c.y, c.x0, c.x1, [&](int a, int b) { got.push_back({a, b}); });
    EXPECT_EQ(got, c.want) << "row " << c.y << " [" << c.x0 << "," << c.x1 << ")";
  }
}

TEST(Region, OffsetAndBounds) {
  Region r = Sample(2);
  EXPECT_EQ(r.Bounds(), (Rect{0, 0, 14, 12}));
  r.Offset(-3, 5);
  EXPECT_EQ(r.Bounds(), (Rect{-3, 5, 11, 17}));
  EXPECT_TRUE(r.Contains(-3, 5));
  EXPECT_FALSE(r.Contains(-4, 5));
  // Offsets past the int range empty the region instead of wrapping.
  r.Offset(2147483647, 0);
  EXPECT_TRUE(r.Empty());
  EXPECT_EQ(Region().Bounds(), Rect{});
}

// A polygon region with vertices far beyond any bitmap keeps the part near
// the origin: here a huge triangle whose long edge crosses the bitmap
// area; rows past the kept window cost nothing.
TEST(Region, FarPolygonKeepsItsNearPart) {
  const Point tri[3] = {{-1000000000, -1000000000}, {1000000000, -1000000000}, {-1000000000, 1000000000}};
  const Region r = Region::Polygon(tri, 3, PolyFillMode::Alternate);
  ExpectCanonical(r);
  EXPECT_TRUE(r.Contains(-1, 0));
  EXPECT_FALSE(r.Contains(0, 0));
  EXPECT_TRUE(r.Contains(-5, 4));
  EXPECT_FALSE(r.Contains(10, 10));  // past the long edge x + y = 0
  const Point small[4] = {{2, 1}, {6, 1}, {6, 4}, {2, 4}};
  EXPECT_EQ(Pixels(Region::Polygon(small, 4, PolyFillMode::Winding)), Pixels(Region::FromRect(Rect{2, 1, 6, 4})));
  // A small polygon far away is kept whole, so it can be moved into view.
  const Point far[4] = {{2, 1000001}, {6, 1000001}, {6, 1000004}, {2, 1000004}};
  Region moved = Region::Polygon(far, 4, PolyFillMode::Alternate);
  moved.Offset(0, -1000000);
  EXPECT_EQ(Pixels(moved), Pixels(Region::FromRect(Rect{2, 1, 6, 4})));
}
