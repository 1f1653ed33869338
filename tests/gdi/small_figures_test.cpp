// Tiny figures take short cuts: solid one-pixel lines and frames go
// straight into the rows, plain fills of a few pixels are written pixel by
// pixel, a clip region of one rectangle is taken as a box.  Each is
// compared here, byte for byte, with the general path: the same figure
// drawn through a clip region with a hole of one pixel (which no short
// cut takes) must give the same picture everywhere but at the hole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi/draw.h"

using namespace gdi;

namespace {

enum class Figure { Line, Rectangle, Ellipse, Polyline, Bezier };

struct Trial {
  Figure figure;
  Point p[4];
};

Bitmap Noise(RandomGenerator& rnd, int w, int h, int bpp) {
  Bitmap b(w, h, bpp);
  for (std::size_t i = 0; i < b.ByteCount(); ++i) b.Bits()[i] = std::uint8_t(rnd.Next(256));
  return b;
}

void DrawTrial(DC& dc, const Trial& t) {
  switch (t.figure) {
    case Figure::Line:
      MoveTo(dc, t.p[0].x, t.p[0].y);
      LineTo(dc, t.p[1].x, t.p[1].y);
      break;
    case Figure::Rectangle: Rectangle(dc, t.p[0].x, t.p[0].y, t.p[1].x, t.p[1].y); break;
    case Figure::Ellipse: Ellipse(dc, t.p[0].x, t.p[0].y, t.p[1].x, t.p[1].y); break;
    case Figure::Polyline: Polyline(dc, t.p, 4); break;
    case Figure::Bezier: PolyBezier(dc, t.p, 4); break;
  }
}

// A rectangle with a one-pixel pen as the general path draws it: the brush
// inside the frame, then the frame as one closed line.
void RectangleByLines(DC& dc, const Trial& t) {
  const Rect b = Rect{t.p[0].x, t.p[0].y, t.p[1].x, t.p[1].y}.Normalized();
  if (b.Width() < 1 || b.Height() < 1) return;
  if (b.Width() > 2 && b.Height() > 2) {
    const Pen pen = dc.pen;
    dc.pen.style = PenStyle::Clear;
    Rectangle(dc, b.left + 1, b.top + 1, b.right, b.bottom);
    dc.pen = pen;
  }
  const int r = b.right - 1, bt = b.bottom - 1;
  const Point frame[5] = {{r, b.top}, {b.left, b.top}, {b.left, bt}, {r, bt}, {r, b.top}};
  Polyline(dc, frame, 5);
}

// An ellipse two pixels wide with a one-pixel pen as the general path
// draws it: its box's outline as one closed line, no brush.
void NarrowEllipseByLines(DC& dc, const Trial& t) {
  const Rect b = Rect{t.p[0].x, t.p[0].y, t.p[1].x, t.p[1].y}.Normalized();
  const int r = b.right - 1, bt = b.bottom - 1;
  const Point outline[5] = {{b.left, b.top}, {r, b.top}, {r, bt}, {b.left, bt}, {b.left, b.top}};
  Polyline(dc, outline, 5);
}

bool Narrow(const Trial& t) {
  const Rect b = Rect{t.p[0].x, t.p[0].y, t.p[1].x, t.p[1].y}.Normalized();
  return b.Width() == 2 && b.Height() >= 1;
}

std::string Where(int x, int y, int bpp, int rop2, const Trial& t) {
  std::string s = "pixel " + std::to_string(x) + "," + std::to_string(y) + " bpp " + std::to_string(bpp) +
                  " rop2 " + std::to_string(rop2) + " figure " + std::to_string(int(t.figure)) + " at";
  for (const Point& p : t.p) s += " " + std::to_string(p.x) + "," + std::to_string(p.y);
  return s;
}

}  // namespace

// Random tiny figures across the edges of small pictures of 1, 8 and 24
// bits, with a few pen modes, pens and brushes, without a clip region and
// with one of one rectangle: byte for byte as the general path draws them.
TEST(SmallFigures, ShortCutsDrawAsTheGeneralPath) {
  RandomGenerator rnd;
  rnd.Seed(20261225);
  const int depths[] = {1, 8, 24, 32};
  const int rops[] = {R2_COPYPEN, R2_XORPEN, R2_NOTXORPEN, R2_MASKPEN, R2_MERGEPEN, R2_NOT, R2_NOP, R2_BLACK,
                      R2_NOTCOPYPEN, R2_MASKPENNOT};
  const Figure figures[] = {Figure::Line, Figure::Rectangle, Figure::Ellipse, Figure::Polyline, Figure::Bezier};
  int compared = 0;
  for (int trial = 0; trial < 30000; ++trial) {
    const int bpp = depths[rnd.Next(4)];
    const int w = 3 + rnd.Next(22), h = 3 + rnd.Next(14);
    const Bitmap original = Noise(rnd, w, h, bpp);
    Trial t;
    t.figure = figures[rnd.Next(5)];
    // Points up to three pixels outside the picture; figures up to 12
    // pixels across, and now and then wider ones.
    const int reach = rnd.Next(4) == 0 ? 24 : 12;
    t.p[0] = Point{rnd.Next(w + 6) - 3, rnd.Next(h + 6) - 3};
    for (int k = 1; k < 4; ++k) t.p[k] = Point{t.p[0].x + rnd.Next(2 * reach + 1) - reach, t.p[0].y + rnd.Next(2 * reach + 1) - reach};
    if (t.figure == Figure::Line && rnd.Next(8) == 0) t.p[1] = t.p[0];

    DC settings;
    settings.rop2 = rops[rnd.Next(10)];
    const PenStyle pens[] = {PenStyle::Solid, PenStyle::Solid, PenStyle::InsideFrame, PenStyle::Clear, PenStyle::Dot};
    settings.pen = Pen{pens[rnd.Next(5)], rnd.Next(2), RGB(rnd.Next(256), rnd.Next(256), rnd.Next(256))};
    settings.brush = Brush{rnd.Next(5) ? BrushStyle::Solid : BrushStyle::Clear,
                           RGB(rnd.Next(256), rnd.Next(256), rnd.Next(256)), nullptr};
    // The short cut's clip: none, or one rectangle.
    const bool boxed = rnd.Next(3) == 0;
    Rect box{0, 0, w, h};
    if (boxed) {
      const int l = rnd.Next(w), tp = rnd.Next(h);
      box = Rect{l, tp, l + 1 + rnd.Next(w - l), tp + 1 + rnd.Next(h - tp)};
    }
    const int hx = box.left + rnd.Next(box.Width()), hy = box.top + rnd.Next(box.Height());

    Bitmap fast = original, general = original;
    DC a = settings, g = settings;
    a.SetTarget(&fast);
    g.SetTarget(&general);
    const Region rect = Region::FromRect(box);
    if (boxed) a.SelectClip(&rect);
    const Region holed = Region::Combine(rect, Region::FromRect(Rect{hx, hy, hx + 1, hy + 1}), RegionOp::Diff);
    g.SelectClip(&holed);
    DrawTrial(a, t);
    // A rectangle's frame and the outline of an ellipse two pixels wide are
    // short cuts even through the holed clip: the general path draws them
    // as lines (and a rectangle's brush inside).
    const bool plainPen = settings.pen.style != PenStyle::Clear && settings.pen.style != PenStyle::Dot;
    if (t.figure == Figure::Rectangle && plainPen) RectangleByLines(g, t);
    else if (t.figure == Figure::Ellipse && plainPen && Narrow(t)) NarrowEllipseByLines(g, t);
    else DrawTrial(g, t);

    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (x == hx && y == hy) {
          ASSERT_EQ(general.GetIndex(x, y), original.GetIndex(x, y)) << Where(x, y, bpp, settings.rop2, t);
          continue;
        }
        ASSERT_EQ(fast.GetIndex(x, y), general.GetIndex(x, y)) << Where(x, y, bpp, settings.rop2, t);
      }
    // The padding and the bits past the last pixel of a row stay as they were.
    for (int y = 0; y < h; ++y) {
      const std::uint8_t* f = fast.Row(y);
      const std::uint8_t* o = original.Row(y);
      const std::size_t used = (std::size_t(w) * std::size_t(bpp) + 7) / 8;
      for (std::size_t i = used; i < fast.Stride(); ++i) ASSERT_EQ(f[i], o[i]) << "padding, row " << y;
    }
    ++compared;
  }
  EXPECT_EQ(compared, 30000);
}

// Lines and figures of the short cuts far outside the picture or reaching
// far across it draw what they draw through the general path.
TEST(SmallFigures, FarAwayShortCutsMatchTheGeneralPath) {
  const int w = 40, h = 30;
  RandomGenerator rnd;
  rnd.Seed(7);
  const Bitmap original = Noise(rnd, w, h, 24);
  const int far = 1 << 28;
  const Trial trials[] = {
      {Figure::Line, {{-far, 5}, {far, 17}, {}, {}}},
      {Figure::Line, {{3, -far}, {31, far}, {}, {}}},
      {Figure::Rectangle, {{-far, -far}, {far, far}, {}, {}}},
      {Figure::Rectangle, {{-5, 2}, {far, 29}, {}, {}}},
      {Figure::Polyline, {{-far, -far}, {20, 15}, {far, -3}, {7, far}}},
  };
  for (const Trial& t : trials) {
    for (int rop2 : {R2_COPYPEN, R2_XORPEN}) {
      Bitmap fast = original, general = original;
      DC a(&fast), g(&general);
      a.rop2 = g.rop2 = rop2;
      a.pen.color = g.pen.color = RGB(10, 200, 30);
      a.brush.color = g.brush.color = RGB(250, 100, 0);
      const Region holed =
          Region::Combine(Region::FromRect(Rect{0, 0, w, h}), Region::FromRect(Rect{0, 0, 1, 1}), RegionOp::Diff);
      g.SelectClip(&holed);
      DrawTrial(a, t);
      if (t.figure == Figure::Rectangle) RectangleByLines(g, t);
      else DrawTrial(g, t);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          if (x == 0 && y == 0) continue;
          ASSERT_EQ(fast.GetIndex(x, y), general.GetIndex(x, y)) << Where(x, y, 24, rop2, t);
        }
    }
  }
}
