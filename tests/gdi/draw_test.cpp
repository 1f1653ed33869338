// Properties of the drawing primitives that the reference images do not
// show: NotXor drawn twice restores, pixels outside, bad arguments, flood
// fills on palette bitmaps and far-away coordinates.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "gdi/blit.h"
#include "gdi/draw.h"

using namespace gdi;

namespace {

Bitmap Colourful(int w, int h) {
  Bitmap b(w, h, 24);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, RGB(x * 37, y * 53, (x ^ y) * 11));
  return b;
}

std::vector<Point> RandomPoints(RandomGenerator& rnd, int n, int w, int h) {
  std::vector<Point> p;
  for (int i = 0; i < n; ++i) p.push_back({rnd.Next(w + 40) - 20, rnd.Next(h + 40) - 20});
  return p;
}

}  // namespace

// Every figure drawn twice with NotXor leaves the picture as it was, for
// random figures, pens (plain and extended), brushes and clip regions.
TEST(Draw, NotXorTwiceRestores) {
  RandomGenerator rnd;
  rnd.Seed(20261222);
  const PenStyle styles[] = {PenStyle::Solid, PenStyle::Dash, PenStyle::Dot, PenStyle::DashDot,
                             PenStyle::DashDotDot, PenStyle::Clear, PenStyle::InsideFrame};
  const int widths[] = {1, 2, 3, 5, 10, 30};
  const BrushStyle brushes[] = {BrushStyle::Solid, BrushStyle::Clear, BrushStyle::Horizontal,
                                BrushStyle::Vertical, BrushStyle::FDiagonal, BrushStyle::BDiagonal,
                                BrushStyle::Cross, BrushStyle::DiagCross};
  for (int iter = 0; iter < 600; ++iter) {
    Bitmap bmp = Colourful(70, 50);
    const Bitmap before = bmp;
    DC dc(&bmp);
    dc.rop2 = R2_NOTXORPEN;
    dc.pen = Pen{styles[rnd.Next(7)], widths[rnd.Next(6)], RGB(rnd.Next(256), rnd.Next(256), rnd.Next(256))};
    dc.brush.style = brushes[rnd.Next(8)];
    dc.brush.color = RGB(rnd.Next(256), rnd.Next(256), rnd.Next(256));
    dc.bkMode = rnd.Next(2) ? BkMode::Opaque : BkMode::Transparent;
    dc.bkColor = RGB(rnd.Next(256), 0, rnd.Next(256));
    dc.arcDirection = rnd.Next(2) ? ArcDirection::Clockwise : ArcDirection::CounterClockwise;
    dc.polyFill = rnd.Next(2) ? PolyFillMode::Winding : PolyFillMode::Alternate;
    if (rnd.Next(3) == 0) {  // an extended pen's ends and joins
      dc.pen.extended = true;
      dc.pen.cap = PenCap(rnd.Next(3));
      dc.pen.join = PenJoin(rnd.Next(3));
    }
    if (rnd.Next(3) == 0) {
      Region clip = Region::Combine(Region::FromRect({5, 5, 40, 30}), Region::FromRect({30, 20, 65, 45}), RegionOp::Or);
      dc.SelectClip(&clip);
    }
    const int kind = rnd.Next(11);
    std::vector<Point> p = RandomPoints(rnd, 4 + 3 * rnd.Next(3), 70, 50);
    std::function<void()> draw;
    switch (kind) {
      case 0: draw = [&] { MoveTo(dc, p[0].x, p[0].y); LineTo(dc, p[1].x, p[1].y); }; break;
      case 1: draw = [&] { Polyline(dc, p.data(), int(p.size())); }; break;
      case 2: draw = [&] { Rectangle(dc, p[0].x, p[0].y, p[1].x, p[1].y); }; break;
      case 3: draw = [&] { InvertRect(dc, Rect{p[0].x, p[0].y, p[1].x, p[1].y}); }; break;
      case 4: draw = [&] { Ellipse(dc, p[0].x, p[0].y, p[1].x, p[1].y); }; break;
      case 5: draw = [&] { RoundRect(dc, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x - p[3].x, p[2].y - p[3].y); }; break;
      case 6: draw = [&] { Arc(dc, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y); }; break;
      case 7: draw = [&] { Chord(dc, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y); }; break;
      case 8: draw = [&] { Pie(dc, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y); }; break;
      case 9: draw = [&] { Polygon(dc, p.data(), int(p.size())); }; break;
      default: draw = [&] { PolyBezier(dc, p.data(), int(p.size())); }; break;
    }
    draw();
    draw();
    ASSERT_TRUE(bmp == before) << "iteration " << iter << " figure " << kind;
  }
}

// Without a clip region figures and stretches go straight into the rows;
// with one they go through the clip: a region that covers the whole picture
// gives the same pixels, on every depth, for random figures, pens, pen
// modes and brushes.
TEST(Draw, WholePictureClipChangesNothing) {
  RandomGenerator rnd;
  rnd.Seed(2026);
  const PenStyle styles[] = {PenStyle::Solid, PenStyle::Solid, PenStyle::Dot, PenStyle::Clear, PenStyle::InsideFrame};
  const int widths[] = {1, 1, 1, 2, 3, 7};
  const BrushStyle brushes[] = {BrushStyle::Solid, BrushStyle::Solid, BrushStyle::Clear, BrushStyle::Cross,
                                BrushStyle::FDiagonal};
  Bitmap source = Colourful(23, 17);
  for (int iter = 0; iter < 1500; ++iter) {
    const int bpp = iter % 3 == 0 ? 8 : iter % 3 == 1 ? 24 : 32;
    Bitmap plain = Colourful(90, 70);
    plain.Convert(bpp);
    Bitmap clipped = plain;
    DC a(&plain), b(&clipped);
    const Region whole = Region::FromRect({0, 0, 90, 70});
    b.SelectClip(&whole);
    const Pen pen{styles[rnd.Next(5)], widths[rnd.Next(6)], RGB(rnd.Next(256), rnd.Next(256), rnd.Next(256))};
    const Brush brush{brushes[rnd.Next(5)], RGB(rnd.Next(256), rnd.Next(256), rnd.Next(256)), nullptr};
    const int rop = 1 + rnd.Next(16);
    const int kind = rnd.Next(8);
    std::vector<Point> p = RandomPoints(rnd, 10, 90, 70);
    const int sx = rnd.Next(5), sy = rnd.Next(5);
    if (rnd.Next(4) == 0)  // boxes far larger than the picture
      for (Point& q : p) q = Point{q.x * 40 - 1500, q.y * 40 - 1200};
    for (DC* dc : {&a, &b}) {
      dc->pen = pen;
      dc->brush = brush;
      dc->rop2 = rop;
      dc->stretchMode = COLORONCOLOR;
      switch (kind) {
        case 0: MoveTo(*dc, p[0].x, p[0].y); LineTo(*dc, p[1].x, p[1].y); break;
        case 1: Polyline(*dc, p.data(), 6); break;
        case 2: Ellipse(*dc, p[0].x, p[0].y, p[1].x, p[1].y); break;
        case 3: Pie(*dc, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y); break;
        case 4: Chord(*dc, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y); break;
        case 5: Polygon(*dc, p.data(), 10); break;
        case 6: Rectangle(*dc, p[0].x, p[0].y, p[1].x, p[1].y); break;
        default:
          StretchBlt(*dc, p[0].x, p[0].y, p[1].x - p[0].x, p[1].y - p[0].y, source, sx, sy, 17, 12, SRCCOPY);
          break;
      }
    }
    ASSERT_TRUE(plain == clipped) << "iteration " << iter << " figure " << kind << " depth " << bpp;
  }
}

// Wide pens draw clean rings: with an odd width, an ellipse, a round
// rectangle or a rectangle is its own mirror image across both axes of
// its box, whatever the box's size.
TEST(Draw, OddWidePensDrawSymmetricFigures) {
  for (int w : {3, 5, 11, 31})
    for (int bw = 1; bw < 70; bw += 8)
      for (int bh = 1; bh < 60; bh += 9)
        for (int kind = 0; kind < 3; ++kind)
          for (PenStyle style : {PenStyle::Solid, PenStyle::InsideFrame}) {
            Bitmap bmp(100, 100, 24, RGB(255, 255, 255));
            DC dc(&bmp);
            dc.pen = Pen{style, w, 0};
            dc.brush = Brush{BrushStyle::Solid, RGB(255, 0, 0), nullptr};
            const int l = 15, t = 20;
            if (kind == 0) Ellipse(dc, l, t, l + bw, t + bh);
            else if (kind == 1) RoundRect(dc, l, t, l + bw, t + bh, 12, 9);
            else Rectangle(dc, l, t, l + bw, t + bh);
            bool symmetric = true;
            for (int y = 0; y < 100; ++y)
              for (int x = 0; x < 100; ++x) {
                const int mx = 2 * l + bw - 1 - x, my = 2 * t + bh - 1 - y;
                if (mx >= 0 && mx < 100 && bmp.GetPixel(x, y) != bmp.GetPixel(mx, y)) symmetric = false;
                if (my >= 0 && my < 100 && bmp.GetPixel(x, y) != bmp.GetPixel(x, my)) symmetric = false;
              }
            EXPECT_TRUE(symmetric) << "figure " << kind << " width " << w << " box " << bw << " x " << bh;
          }
}

// An InsideFrame pen keeps the whole width of its outline inside the box
// (boxes larger than the pen; smaller ones turn inside out).
TEST(Draw, InsideFrameStaysInTheBox) {
  for (int w : {2, 3, 4, 5, 10, 30})
    for (int kind = 0; kind < 5; ++kind)
      for (int size : {w + 3, w + 8, 2 * w + 11}) {
        Bitmap bmp(160, 160, 24, RGB(255, 255, 255));
        DC dc(&bmp);
        dc.pen = Pen{PenStyle::InsideFrame, w, 0};
        const int l = 40, t = 45, r = l + size, b = t + size - 1;
        switch (kind) {
          case 0: Ellipse(dc, l, t, r, b); break;
          case 1: Rectangle(dc, l, t, r, b); break;
          case 2: RoundRect(dc, l, t, r, b, 12, 9); break;
          case 3: Pie(dc, l, t, r, b, r, t, l, b); break;
          default: Chord(dc, l, t, r, b, r, t, l, b); break;
        }
        int outside = 0;
        for (int y = 0; y < 160; ++y)
          for (int x = 0; x < 160; ++x)
            if (bmp.GetPixel(x, y) != RGB(255, 255, 255) && (x < l || x >= r || y < t || y >= b)) ++outside;
        EXPECT_EQ(outside, 0) << "figure " << kind << " width " << w << " size " << size;
      }
}

TEST(Draw, PixelsOutsideTheBitmapOrClip) {
  Bitmap bmp(10, 8, 24, RGB(1, 2, 3));
  DC dc(&bmp);
  struct Case { int x, y; bool inside; };
  const Case cases[] = {{0, 0, true}, {9, 7, true}, {-1, 0, false}, {10, 0, false}, {0, 8, false},
                        {INT_MIN, INT_MAX, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(SetPixel(dc, c.x, c.y, RGB(9, 9, 9)), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(GetPixel(dc, c.x, c.y), c.inside ? RGB(9, 9, 9) : kInvalidColor);
  }
  Region clip = Region::FromRect({2, 2, 5, 5});
  dc.SelectClip(&clip);
  EXPECT_FALSE(SetPixel(dc, 1, 1, 0));
  EXPECT_EQ(GetPixel(dc, 1, 1), kInvalidColor);
  EXPECT_TRUE(SetPixel(dc, 3, 3, 0));
  EXPECT_EQ(GetPixel(dc, 3, 3), 0u);
}

// Wild arguments neither crash nor draw outside the picture, and figures
// reaching far beyond it are clipped without walking their length.
TEST(Draw, WildArgumentsAreSafe) {
  Bitmap bmp(40, 30, 24, RGB(255, 255, 255));
  DC dc(&bmp);
  const int big[] = {INT_MIN, -1000000000, -1000000, 0, 20, 1000000, 1000000000, INT_MAX};
  for (int width : {1, 3, 30}) {
    dc.pen = Pen{PenStyle::Dash, width, 0};
    for (int a : big)
      for (int b : big) {
        MoveTo(dc, a, b);
        LineTo(dc, b, a);
        Rectangle(dc, a, b, b, a);
        FillRect(dc, Rect{a, b, b, a});
        FrameRect(dc, Rect{a, a, b, b});
        InvertRect(dc, Rect{b, a, a, b});
        Ellipse(dc, a, b, b, a);
        RoundRect(dc, a, a, b, b, a, b);
        Arc(dc, a, b, b, a, a, a, b, b);
        Chord(dc, b, a, a, b, 0, a, b, 0);
        Pie(dc, a, a, b, b, a, b, b, a);
        const Point pts[4] = {{a, b}, {b, a}, {a, a}, {b, b}};
        Polygon(dc, pts, 4);
        PolyBezier(dc, pts, 4);
      }
  }
  // Extended pens' ends and joins at the far ends of the coordinates.
  for (PenCap cap : {PenCap::Square, PenCap::Flat})
    for (PenJoin join : {PenJoin::Bevel, PenJoin::Miter}) {
      dc.pen = Pen{PenStyle::Solid, 30, 0, true, true, cap, join};
      const Point zigzag[5] = {{INT_MIN, INT_MIN}, {INT_MAX, 20}, {20, 21}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MAX}};
      Polyline(dc, zigzag, 5);
      Polygon(dc, zigzag, 5);
    }
  Polyline(dc, nullptr, 5);
  Point one{3, 3};
  Polyline(dc, &one, 1);
  dc.pen.width = INT_MAX;
  MoveTo(dc, 5, 5);
  LineTo(dc, 6, 6);
  DC empty;
  LineTo(empty, 5, 5);
  EXPECT_FALSE(FloodFill(empty, 1, 1, 0));
  EXPECT_EQ(GetPixel(empty, 0, 0), kInvalidColor);
}

TEST(Draw, FarLineMatchesItsVisibleStep) {
  // A line through the picture from far away draws the same pixels as the
  // same line given by nearby points on it.
  Bitmap far(50, 50, 24, RGB(255, 255, 255)), near(50, 50, 24, RGB(255, 255, 255));
  DC a(&far), b(&near);
  MoveTo(a, -1000000, -500000);
  LineTo(a, 1000000, 500002);  // 2000000 across, 1000002 down
  // Steps 1000000..1000050 of that line, where x = 0..50.
  for (int x = 0; x < 50; ++x) {
    long long num = 2LL * (1000000 + x) * 1000002 - 2000000;  // y offset: ceil(num / 4000000)
    long long y = -500000 + (num + 3999999) / 4000000;
    b.FillSpanColor(int(y), x, x + 1, 0, R2_COPYPEN);
  }
  EXPECT_TRUE(far == near);
}

// Filled figures whose corners lie far outside the picture fill what they
// cover of it: a polygon as large as 2 * 10^9 covers it all, a flat
// ellipse as wide fills its rows.
TEST(Draw, FarFiguresFillTheirVisiblePart) {
  const Color W = RGB(255, 255, 255), R = RGB(255, 0, 0);
  Bitmap bmp(30, 20, 24, W);
  DC dc(&bmp);
  dc.pen.style = PenStyle::Clear;
  dc.brush = Brush{BrushStyle::Solid, R, nullptr};
  const Point square[4] = {{-1000000000, -1000000000}, {1000000000, -1000000000},
                           {1000000000, 1000000000}, {-1000000000, 1000000000}};
  Polygon(dc, square, 4);
  EXPECT_TRUE(bmp == Bitmap(30, 20, 24, R));
  bmp = Bitmap(30, 20, 24, W);
  const int counts[2] = {4, 3};
  const Point two[7] = {square[0], square[1], square[2], square[3], {-5, 5}, {40, 5}, {-5, 6}};
  PolyPolygon(dc, two, counts, 2);
  EXPECT_EQ(bmp.GetPixel(0, 0), R);
  EXPECT_EQ(bmp.GetPixel(10, 5), W);  // the second polygon cuts a sliver out
  bmp = Bitmap(30, 20, 24, W);
  Ellipse(dc, -1000000000, 5, 1000000000, 15);
  RoundRect(dc, -1000000000, 2, 1000000000, 4, 2000000000, 2);
  EXPECT_EQ(bmp.GetPixel(0, 9), R);
  EXPECT_EQ(bmp.GetPixel(29, 10), R);
  EXPECT_EQ(bmp.GetPixel(15, 2), R);
  EXPECT_EQ(bmp.GetPixel(15, 1), W);
  EXPECT_EQ(bmp.GetPixel(15, 16), W);
  // A pie round the corner of the picture, all but a sliver along the ray
  // to the right: the picture's left columns are inside it.
  bmp = Bitmap(30, 20, 24, W);
  Pie(dc, -1000000, -1000000, 1000000, 1000000, 1000000, -1, 1000000, 1);
  EXPECT_EQ(bmp.GetPixel(0, 19), R);
  EXPECT_EQ(bmp.GetPixel(0, 1), R);
  EXPECT_EQ(bmp.GetPixel(29, 10), R);
}

// Flood fills find the same area on palette bitmaps as on 24-bit ones.
TEST(Draw, FloodFillOnEveryDepth) {
  struct Case { FloodFillType type; Color colour; int x, y; bool ok; };
  const Case cases[] = {
      {FloodFillType::Border, RGB(0, 0, 0), 5, 5, true},
      {FloodFillType::Border, RGB(0, 0, 0), 3, 3, false},  // on the border
      {FloodFillType::Surface, RGB(255, 255, 255), 5, 5, true},
      {FloodFillType::Surface, RGB(255, 0, 0), 5, 5, false},
      {FloodFillType::Surface, RGB(255, 255, 255), 60, 5, false},  // outside
  };
  for (int bpp : {1, 4, 8, 24}) {
    for (const Case& c : cases) {
      Bitmap bmp(40, 30, 24, RGB(255, 255, 255));
      DC dc(&bmp);
      dc.brush.style = BrushStyle::Clear;
      Rectangle(dc, 3, 3, 30, 25);
      Rectangle(dc, 10, 10, 20, 20);
      MoveTo(dc, 3, 14);
      LineTo(dc, 30, 20);
      Bitmap ref = bmp;
      DC rdc(&ref);
      rdc.brush = Brush{BrushStyle::Solid, RGB(0, 0, 0), nullptr};
      bool refOk = ExtFloodFill(rdc, c.x, c.y, c.colour, c.type);
      bmp.Convert(bpp);
      dc.SetTarget(&bmp);
      dc.brush = Brush{BrushStyle::Solid, RGB(0, 0, 0), nullptr};
      EXPECT_EQ(ExtFloodFill(dc, c.x, c.y, c.colour, c.type), c.ok) << bpp;
      EXPECT_EQ(refOk, c.ok);
      bmp.Convert(24);
      EXPECT_TRUE(bmp == ref) << "depth " << bpp << " at " << c.x << "," << c.y;
    }
  }
}

// The fill starts inside the clip region and spreads only through it: a
// part of the clip region cut off from the start stays as it was.
TEST(Draw, FloodFillStaysInTheClipRegion) {
  struct Case { int x, y; bool ok; Color at5, at25, at45; };
  const Color W = RGB(255, 255, 255), R = RGB(255, 0, 0);
  const Case cases[] = {
      {5, 5, true, R, W, W},    // the left part only
      {45, 5, true, W, W, R},   // the right part only
      {25, 5, false, W, W, W},  // outside the clip region
  };
  for (const Case& c : cases) {
    Bitmap bmp(60, 10, 24, W);
    DC dc(&bmp);
    Region clip = Region::Combine(Region::FromRect({0, 0, 20, 10}), Region::FromRect({40, 0, 60, 10}), RegionOp::Or);
    dc.SelectClip(&clip);
    dc.brush = Brush{BrushStyle::Solid, R, nullptr};
    EXPECT_EQ(FloodFill(dc, c.x, c.y, RGB(0, 0, 0)), c.ok) << c.x;
    EXPECT_EQ(bmp.GetPixel(5, 5), c.at5) << c.x;
    EXPECT_EQ(bmp.GetPixel(25, 5), c.at25) << c.x;
    EXPECT_EQ(bmp.GetPixel(45, 5), c.at45) << c.x;
  }
}

// A huge area is filled without recursion (a deep recursion would
// overflow the stack here) and as one connected region.
TEST(Draw, FloodFillLargeSerpentine) {
  Bitmap bmp(1000, 800, 24, RGB(255, 255, 255));
  DC dc(&bmp);
  for (int x = 2; x < 998; x += 2) {
    MoveTo(dc, x, (x / 2) % 2 ? 0 : 799);
    LineTo(dc, x, (x / 2) % 2 ? 798 : 1);
  }
  dc.brush = Brush{BrushStyle::Solid, RGB(255, 0, 0), nullptr};
  ASSERT_TRUE(FloodFill(dc, 1, 400, RGB(0, 0, 0)));
  EXPECT_EQ(bmp.GetPixel(997, 400), RGB(255, 0, 0));
  EXPECT_EQ(bmp.GetPixel(2, 400), RGB(0, 0, 0));
}
