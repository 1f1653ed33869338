// Wild arguments at the blit, span and region entry points: nothing may
// crash, hang or touch memory outside the bitmaps (run under ASan/UBSan in
// the sanitizer build).
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "gdi/blit.h"
#include "gdi/dc.h"
#include "gdi/region.h"

using namespace gdi;

namespace {

// Feeds random and extreme arguments to the drawing and region calls. Wild turns a seeded
// generator into integers, rectangles and regions, and each round of the test builds small bitmaps
// and a DC from it, makes one randomly chosen kind of drawing call, then combines and walks a
// region. Few results are checked, as the aim is to get through every round. The seeds are fixed,
// so the sequence of random numbers repeats from run to run.
struct Wild {
  RandomGenerator g;
  explicit Wild(std::uint32_t seed) { g.Seed(seed); }
  int Int() {
    static const int edge[] = {0, 1, -1, 2, -2, 7, 8, 9, 31, 32, 33, 1000000000, -1000000000, INT_MAX, INT_MIN,
                               INT_MAX - 1, INT_MIN + 1, 65536, -65536};
    // Picks equally among edge values, small numbers from -40 to 39 that land on or near the
    // bitmaps, and anything within a thousand million of zero.
    switch (g.Next(3)) {
      case 0: return edge[g.Next(int(sizeof edge / sizeof edge[0]))];
      case 1: return g.Next(80) - 40;
      default: return int(g.Next(2000000000)) - 1000000000;
    }
  }
  // The sides are independent, so left may exceed right and the width may not fit in an int.
  Rect AnyRect() { return Rect{Int(), Int(), Int(), Int()}; }
  Region AnyRegion() {
    switch (g.Next(5)) {
      case 0: return Region::FromRect(AnyRect());
      case 1: return Region::Ellipse(Rect{g.Next(60) - 20, g.Next(60) - 20, g.Next(60) - 20, g.Next(60) - 20});
      case 2: return Region::RoundRect(AnyRect(), Int(), Int());
      case 3: {
        // Zero to six points, so empty and degenerate polygons come up as well.
        std::vector<Point> pts(std::size_t(g.Next(7)));
        for (Point& p : pts) p = Point{g.Next(2) ? Int() : g.Next(50) - 10, g.Next(2) ? Int() : g.Next(50) - 10};
        // Far-flung points give huge figures: keep most of them small.
        if (g.Next(4)) for (Point& p : pts) p = Point{p.x % 64, p.y % 64};
        return Region::Polygon(pts.data(), int(pts.size()), g.Next(2) ? PolyFillMode::Winding : PolyFillMode::Alternate);
      }
      default: return Region::FromSpans({{Int(), Int(), Int()}, {g.Next(30), g.Next(30), g.Next(30)}});
    }
  }
};

}  // namespace

class RasterRobustness : public testing::TestWithParam<std::uint32_t> {};

TEST_P(RasterRobustness, WildBlitsSpansAndRegions) {
  Wild w(GetParam());
  const int depths[] = {1, 4, 8, 24, 32};
  auto pattern = std::make_shared<Bitmap>(5, 3, 24, RGB(10, 200, 30));
  auto mono = std::make_shared<Bitmap>(8, 8, 1);
  const BrushStyle styles[] = {BrushStyle::Solid, BrushStyle::Clear, BrushStyle::Cross, BrushStyle::Pattern,
                               BrushStyle::MonoPattern};
  for (int round = 0; round < 400; ++round) {
    Bitmap dst(1 + w.g.Next(40), 1 + w.g.Next(30), depths[w.g.Next(5)], RGB(w.g.Next(256), 0, 128));
    Bitmap src(1 + w.g.Next(20), 1 + w.g.Next(20), depths[w.g.Next(5)], RGB(0, w.g.Next(256), 9));
    // The generator is asked only for 1-bit sources, so other depths never get the flag and use up
    // no number.
    src.monoDevice = src.Bpp() == 1 && w.g.Next(2);
    const Bitmap before = dst;
    DC dc(&dst);
    // Style and bitmap are drawn separately: a solid brush may carry a bitmap, and a MonoPattern
    // brush may get the 24-bit one.
    dc.brush = Brush{styles[w.g.Next(5)], RGB(1, 2, 3), w.g.Next(2) ? pattern : mono};
    dc.brushOrg = Point{w.Int(), w.Int()};
    dc.bkMode = w.g.Next(2) ? BkMode::Opaque : BkMode::Transparent;
    dc.stretchMode = 1 + w.g.Next(4);
    // Mostly far outside the valid modes 1 to 16.
    dc.rop2 = w.Int();
    if (w.g.Next(2)) dc.CombineClip(w.AnyRegion(), RegionOp(1 + w.g.Next(5)));
    // The operation's index goes in bits 16 to 23 and the low word stays zero: 0xCC becomes
    // 0x00CC0000.
    const std::uint32_t rop = std::uint32_t(w.g.Next(256)) << 16;
    switch (w.g.Next(7)) {
      case 0: PatBlt(dc, w.Int(), w.Int(), w.Int(), w.Int(), rop); break;
      // One time in three the source is the destination itself, so the two areas may overlap.
      case 1: BitBlt(dc, w.Int(), w.Int(), w.Int(), w.Int(), w.g.Next(3) ? src : dst, w.Int(), w.Int(), rop); break;
      case 2:
        StretchBlt(dc, w.Int(), w.Int(), w.Int(), w.Int(), w.g.Next(3) ? src : dst, w.Int(), w.Int(), w.Int(), w.Int(),
                   rop);
        break;
      case 3: TransparentDraw(dc, w.Int(), w.Int(), w.Int(), w.Int(), src, w.Int(), w.Int(), w.Int(), w.Int(), w.Int()); break;
      case 4:
        CopyReplacingColor(dc, w.Int(), w.Int(), w.Int(), w.Int(), src, w.Int(), w.Int(), w.Int(), w.Int(), w.Int());
        break;
      case 5: dc.FillRegion(w.AnyRegion()); break;
      default:
        dc.FillSpanBrush(w.Int(), w.Int(), w.Int());
        dc.FillSpanColor(w.Int(), w.Int(), w.Int(), Color(w.Int()), w.Int());
        break;
    }
    // Drawing may change pixels but not the bitmap's width or depth.
    ASSERT_EQ(dst.Width(), before.Width());
    ASSERT_EQ(dst.Bpp(), before.Bpp());
    // Regions stay well-formed whatever is combined.
    Region r = Region::Combine(w.AnyRegion(), w.AnyRegion(), RegionOp(1 + w.g.Next(5)));
    // Moves of up to the int limits push edges past the range of int unless Offset guards its
    // sums.
    r.Offset(w.Int(), w.Int());
    (void)r.Contains(w.Int(), w.Int());
    (void)r.Bounds();
    // Each span handed out must be non-empty, even when the limits passed in are reversed. A
    // failed assert leaves only the lambda, so the walk goes on.
    r.ForEachSpan(w.Int(), w.Int(), w.Int(), [&](int a, int b) { ASSERT_LT(a, b); });
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RasterRobustness, testing::Values(2024u, 7u, 99u, 123456u));
