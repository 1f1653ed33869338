// The flood fill against a plain breadth-first fill of the same pictures:
// speckled pictures of every depth, odd widths (the last pixel of a 24-bit
// row is read alone), areas that reach enough rows for the rest to be
// worked out on several threads, with and without a clip region.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "gdi/draw.h"

namespace gdi {
namespace {

// The 4-connected pixels from (x, y) whose raw value equals (Surface) or
// differs from (Border) the key, inside the clip.
std::vector<std::uint8_t> Reference(const Bitmap& b, const Region* clip, int x, int y, std::uint32_t key,
                                    FloodFillType type) {
  const int w = b.Width(), h = b.Height();
  auto in = [&](int px, int py) {
    if (px < 0 || py < 0 || px >= w || py >= h || (clip && !clip->Contains(px, py))) return false;
    const std::uint32_t v = b.GetIndex(px, py) & (b.Bpp() <= 8 ? 0xFFu : 0xFFFFFFu);
    return (v == key) == (type == FloodFillType::Surface);
  };
  std::vector<std::uint8_t> area(std::size_t(w) * std::size_t(h), 0);
  if (!in(x, y)) return area;
  std::deque<Point> todo{{x, y}};
  area[std::size_t(y) * std::size_t(w) + std::size_t(x)] = 1;
  while (!todo.empty()) {
    const Point p = todo.front();
    todo.pop_front();
    for (Point n : {Point{p.x + 1, p.y}, Point{p.x - 1, p.y}, Point{p.x, p.y + 1}, Point{p.x, p.y - 1}}) {
      if (!in(n.x, n.y)) continue;
      std::uint8_t& a = area[std::size_t(n.y) * std::size_t(w) + std::size_t(n.x)];
      if (!a) {
        a = 1;
        todo.push_back(n);
      }
    }
  }
  return area;
}

TEST(FloodFill, FindsTheAreaABreadthFirstFillFinds) {
  const Color kFill = RGB(1, 2, 3);
  const struct {
    int w, h, bpp;
    bool clip;
  } cases[] = {{301, 257, 24, false}, {301, 257, 24, true}, {130, 300, 32, false}, {97, 200, 8, true},
               {65, 150, 4, false},   {63, 140, 1, false},  {1, 300, 24, false},   {5, 1, 24, false}};
  RandomGenerator rnd;
  rnd.Seed(11);
  for (const auto& c : cases) {
    Bitmap b(c.w, c.h, 24, RGB(255, 255, 255));
    // Speckles and walls: black, a near-white that must not count as
    // white, and a colour sharing two of white's bytes.
    const Color marks[] = {RGB(0, 0, 0), RGB(255, 255, 254), RGB(255, 0, 255)};
    for (int i = 0; i < c.w * c.h / 6; ++i) b.SetPixel(rnd.Next(c.w), rnd.Next(c.h), marks[rnd.Next(3)]);
    b.Convert(c.bpp);
    const Region clip = Region::Combine(Region::Ellipse({-20, -10, c.w + 20, c.h - 5}),
                                        Region::FromRect({c.w / 3, 0, c.w / 3 + 2, c.h}), RegionOp::Diff);
    for (FloodFillType type : {FloodFillType::Surface, FloodFillType::Border}) {
      for (int start = 0; start < 6; ++start) {
        const int x = rnd.Next(c.w), y = rnd.Next(c.h);
        const Color colour = type == FloodFillType::Surface ? b.GetPixel(x, y) : RGB(0, 0, 0);
        const std::uint32_t key = b.Bpp() <= 8 ? std::uint32_t(b.NearestIndex(colour)) : colour;
        const std::vector<std::uint8_t> area = Reference(b, c.clip ? &clip : nullptr, x, y, key, type);
        Bitmap want = b, got = b;
        for (int py = 0; py < c.h; ++py)
          for (int px = 0; px < c.w; ++px)
            if (area[std::size_t(py) * std::size_t(c.w) + std::size_t(px)]) want.SetPixel(px, py, kFill);
        DC dc(&got);
        if (c.clip) dc.SelectClip(&clip);
        dc.brush = Brush{BrushStyle::Solid, kFill, nullptr};
        ExtFloodFill(dc, x, y, colour, type);
        EXPECT_TRUE(got == want) << c.w << "x" << c.h << "x" << c.bpp << (c.clip ? " clipped" : "") << " at " << x
                                 << "," << y << " type " << int(type);
      }
    }
  }
}

}  // namespace
}  // namespace gdi
