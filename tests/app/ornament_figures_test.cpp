// Each 3D shape and ornament drawn through the pointer handlers (and the
// timer, tick by tick) on a small canvas, against its reference picture in
// tests/fixtures/shapes (see ornament_test_util.h for making them anew).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "ornament_test_util.h"

namespace kolvi {
namespace {

using test::kBlack;
using test::kWhite;

class OrnamentFigures : public test::Ornaments {
 protected:
  // Four colour quarters, so the corner reading shows.
  void Quarters() {
    const int w = k.canvas.Width(), h = k.canvas.Height();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // On a 64 x 48 canvas the right side starts at x 32 and the lower at y 24, so the box (8,
        // 6)-(56, 42) has each corner in another colour.
        const bool right = x >= w / 2, low = y >= h / 2;
        k.canvas.SetPixel(x, y, !right && !low  ? gdi::RGB(230, 60, 40)
                                : right && !low ? gdi::RGB(60, 200, 80)
                                : !right        ? gdi::RGB(40, 80, 220)
                                                : gdi::RGB(250, 220, 40));
      }
  }
  // Vertical stripes of four colours, six pixels wide.
  void Stripes() {
    const gdi::Color c[4] = {gdi::RGB(230, 60, 40), gdi::RGB(60, 200, 80), gdi::RGB(40, 80, 220),
                             gdi::RGB(250, 220, 40)};
    // The stripes shift by one colour every 24 rows: (20, 10) gives 3 + 0 = 3, while (20, 30)
    // gives 3 + 1 = 4, which wraps to 0.
    for (int y = 0; y < k.canvas.Height(); ++y)
      for (int x = 0; x < k.canvas.Width(); ++x) k.canvas.SetPixel(x, y, c[(x / 6 + y / 24) % 4]);
  }
  void Colours(gdi::Color pen, gdi::Color brush) {
    k.dc.pen.color = pen;
    k.SetBrushColor(brush);
    // Set after SetBrushColor, which turns a Clear brush Solid; the colour then goes straight to
    // the field, so neither step undoes the other.
    k.SetBrushStyle(gdi::BrushStyle::Clear);
    k.dc.brush.color = brush;  // a Clear brush of that colour: the rubber bands stay outlines
  }
  // A timer drag: a tick before every move along a sine wave.
  void TimedWave(int x0, int x1, int y, int amplitude, int ticksPerMove = 1) {
    Move(x0, y, 0);
    Press(x0, y);
    // From 4 to 92 this makes 44 moves. At one tick each, a width that peaks at 19 passes a full
    // swing of 38 ticks and 6 more, ending at 7. With ticksPerMove 0 no tick is sent.
    for (int x = x0 + 2; x <= x1; x += 2) {
      Tick(ticksPerMove);
      Move(x, y + int(std::lround(amplitude * std::sin((x - x0) / 9.0))));
    }
    Release(x1, y);
  }
};

TEST_F(OrnamentFigures, MatchTheirReferencePictures) {
  const struct {
    const char* name;
    int w, h;
    std::function<void()> draw;
  } scenes[] = {
      {"cube", 236, 64,
       [this] {
         // Right and up, right and down, left and down, left and up,
         // straight left.
         const int dx[] = {10, 10, -10, -10, -14}, dy[] = {-10, 8, 8, -10, 0};
         // Five cubes 46 pixels apart, each from two drags, the second starting where the first
         // was released. For i = 1, x is 64 and the second drag runs from (82, 46) to (92, 54).
         for (int i = 0; i < 5; ++i) {
           const int x = 18 + 46 * i;
           Tool("cube");
           Drag({{x, 20}, {x + 10, 30}, {x + 18, 46}});
           Drag({{x + 18, 46}, {x + 18 + dx[i], 46 + dy[i]}});
         }
       }},
      {"globe", 112, 112,
       [this] {
         Tool("globe");
         Drag({{6, 6}, {40, 30}, {106, 106}});
       }},
      {"cone", 160, 64,
       [this] {
         Tool("cone");
         Drag({{20, 6}, {30, 30}, {50, 58}});
       }},
      {"interprect", 64, 48,
       [this] {
         Quarters();
         Tool("interprect");
         Drag({{8, 6}, {30, 30}, {56, 42}});
       }},
      {"intercolumn", 64, 48,
       [this] {
         Quarters();
         Tool("intercolumn");
         Drag({{8, 6}, {30, 30}, {56, 42}});
       }},
      {"intersphere", 64, 48,
       [this] {
         Colours(gdi::RGB(200, 0, 0), gdi::RGB(255, 230, 60));
         Tool("intersphere");
         Drag({{6, 4}, {30, 30}, {58, 44}});
       }},
      {"sphere_rows", 96, 144,
       [this] {
         Colours(gdi::RGB(0, 30, 150), gdi::RGB(220, 235, 255));
         const char* rows[] = {"multisphere", "dropletsphere", "wavesphere", "risingwavesphere"};
         for (int i = 0; i < 4; ++i) {
           Tool(rows[i]);
           Drag({{4, 6 + 36 * i}, {50, 20 + 36 * i}, {92, 30 + 36 * i}});
         }
       }},
      {"sphere_rows_tall", 128, 96,
       [this] {
         Colours(gdi::RGB(0, 110, 40), gdi::RGB(240, 255, 200));
         const char* rows[] = {"multisphere", "dropletsphere", "wavesphere", "risingwavesphere"};
         for (int i = 0; i < 4; ++i) {
           Tool(rows[i]);
           Drag({{6 + 32 * i, 4}, {20 + 32 * i, 50}, {26 + 32 * i, 92}});
         }
       }},
      {"waveline", 96, 64,
       [this] {
         Tool("waveline");
         TimedWave(4, 92, 20, 8);
         Tool("fastwaveline");
         TimedWave(4, 92, 48, 6);
       }},
      {"colorwaveline", 96, 48,
       [this] {
         Colours(gdi::RGB(200, 0, 0), gdi::RGB(0, 60, 200));
         Tool("colorwaveline");
         // Two ticks a move give 88 ticks. The swing turns at ticks 19, 38, 57 and 76, and each
         // turn swaps the line's colour.
         TimedWave(4, 92, 24, 8, 2);
       }},
      {"borderwaveline", 80, 64,
       [this] {
         Tool("borderwaveline");
         // The wave stays in the upper left, so its reflection, (x, y) to (80 - x, 64 - y), falls
         // apart from it in the lower right.
         TimedWave(4, 36, 12, 6);
       }},
      {"decospheres", 96, 48,
       [this] {
         Colours(gdi::RGB(200, 0, 0), gdi::RGB(255, 230, 60));
         k.dc.pen.width = 7;
         Tool("decosphere");
         TimedWave(10, 86, 24, 10, 0);  // moves alone draw nothing
         Move(12, 12, 0);
         Press(12, 12);
         for (int i = 0; i < 6; ++i) {
           // The move precedes the tick because a tick draws at the latest pointer. Pen width 7
           // makes a sphere's box 14 across, the same as the step in x.
           Move(12 + 14 * i, 12 + 4 * i);
           Tick();
         }
         Release(82, 36);
       }},
      {"decoline", 64, 48,
       [this] {
         k.dc.pen.color = gdi::RGB(220, 0, 0);
         k.dc.pen.width = 3;
         Tool("decoline");
         Drag({{6, 40}, {20, 10}, {40, 36}, {58, 8}});
       }},
      {"decobar", 64, 48,
       [this] {
         Colours(gdi::RGB(0, 0, 160), gdi::RGB(255, 255, 255));
         Tool("decobar");
         Drag({{12, 36}, {40, 20}, {52, 12}});
       }},
      {"decooval", 96, 72,
       [this] {
         Colours(gdi::RGB(120, 0, 120), gdi::RGB(255, 240, 120));
         Tool("decooval");
         Drag({{8, 8}, {50, 40}, {88, 64}});
       }},
      {"gradientbrush", 64, 48,
       [this] {
         Stripes();
         k.dc.pen.width = 5;
         Tool("gradientbrush");
         // Colours are read a pen width, 5 pixels, to each side. Those points are 10 apart and the
         // stripes 6 wide, so they start in different colours.
         Drag({{4, 10}, {12, 14}, {20, 18}, {28, 22}, {36, 26}, {44, 30}, {52, 34}, {60, 38}});
         Drag({{50, 4}, {46, 14}, {42, 24}, {38, 34}, {34, 44}}, ssAlt);
       }},
      {"mixbrush", 64, 48,
       [this] {
         Quarters();
         k.dc.pen.width = 4;
         Tool("mixbrush");
         // The press picks the colour: (32, 8) has red to its left and green to its right; with
         // Alt, (10, 24) has red above and blue below.
         Drag({{32, 8}, {24, 14}, {36, 20}, {26, 26}});
         Drag({{10, 24}, {16, 36}, {4, 44}}, ssAlt);
       }},
  };
  for (const auto& s : scenes) {
    k.Reset();
    app.tools.DrawMode = "line";
    Canvas(s.w, s.h);
    s.draw();
    // The scene's name also selects its reference picture, so both must be renamed together.
    // EXPECT lets the later scenes run after a mismatch.
    EXPECT_TRUE(test::MatchesFixture(k.canvas, s.name));
  }
}

}  // namespace
}  // namespace kolvi
