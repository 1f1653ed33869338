#include "ui/drawn_icons.h"

#include <QImage>
#include <QPixmap>
#include <map>

#include <cmath>

#include "gdi/draw.h"
#include "tools/gradient_fill.h"

namespace kolvi::ui {
namespace {

constexpr gdi::Color kKey = gdi::RGB(255, 0, 255);  // becomes transparent

using Draw = std::function<void(gdi::DC&)>;

void Lines(gdi::DC& dc, std::initializer_list<gdi::Point> pts) { gdi::Polyline(dc, pts.begin(), int(pts.size())); }

void Closed(gdi::DC& dc, std::initializer_list<gdi::Point> pts) {
  std::vector<gdi::Point> v(pts);
  v.push_back(*pts.begin());
  gdi::Polyline(dc, v.data(), int(v.size()));
}

// The ornaments' colours in their images.
constexpr Rgb kDark{0, 40, 160}, kLight{150, 200, 255}, kRed{200, 0, 0}, kYellow{255, 230, 60};

// A gradient sphere of radius r, left colour to right colour, unsmoothed so
// its edge stays clear of the transparent key.
void Sphere(gdi::DC& dc, int cx, int cy, int r, Rgb left, Rgb right) {
  for (int dy = -r; dy <= r; ++dy) {
    const int half = int(std::sqrt((r + 0.5) * (r + 0.5) - dy * dy));
    HorzGradientLine(*dc.Target(), cx - half, cx + half, cy + dy, left, right, false);
  }
}

// Pen-width waves along a row: the width swings as the wave lines' does.
void Wave(gdi::DC& dc, int y, int peak, gdi::Color color) {
  dc.pen.color = color;
  int w = 1, dir = 1;
  for (int x = 1; x < 15; x += 2) {
    dc.pen.width = w;
    gdi::MoveTo(dc, x, y);
    gdi::LineTo(dc, x + 2, y);
    if (w + dir > peak || w + dir < 1) dir = -dir;
    w += dir;
  }
  dc.pen.width = 1;
}

gdi::Color ToColor(Rgb c) { return gdi::RGB(c.r, c.g, c.b); }

const std::map<std::string, Draw>& ShapeIcons() {
  static const std::map<std::string, Draw> icons = {
      {"line", [](gdi::DC& dc) { Lines(dc, {{2, 13}, {14, 1}}); }},
      {"sline", [](gdi::DC& dc) { Lines(dc, {{2, 14}, {2, 10}, {7, 10}, {7, 5}, {13, 5}, {13, 1}}); }},
      {"bezier",
       [](gdi::DC& dc) {
         const gdi::Point p[4] = {{1, 13}, {4, -4}, {11, 20}, {14, 2}};
         gdi::PolyBezier(dc, p, 4);
       }},
      {"freehand", [](gdi::DC& dc) { Lines(dc, {{1, 9}, {3, 5}, {5, 4}, {6, 8}, {8, 12}, {10, 11}, {11, 6}, {13, 4}, {15, 6}}); }},
      {"arc", [](gdi::DC& dc) { gdi::Arc(dc, 1, 4, 15, 18, 15, 11, 1, 11); }},
      {"polyline", [](gdi::DC& dc) { Lines(dc, {{1, 13}, {4, 3}, {8, 10}, {11, 2}, {14, 12}}); }},
      {"polybezier",
       [](gdi::DC& dc) {
         const gdi::Point p[7] = {{1, 12}, {1, 2}, {7, 2}, {7, 8}, {7, 14}, {14, 14}, {14, 3}};
         gdi::PolyBezier(dc, p, 7);
       }},
      {"rectangle", [](gdi::DC& dc) { gdi::Rectangle(dc, 1, 3, 15, 13); }},
      {"polygon",
       [](gdi::DC& dc) {
         const gdi::Point p[5] = {{8, 1}, {15, 6}, {12, 14}, {4, 14}, {1, 6}};
         gdi::Polygon(dc, p, 5);
       }},
      {"skewrect", [](gdi::DC& dc) { Closed(dc, {{4, 3}, {15, 3}, {11, 12}, {0, 12}}); }},
      {"roundrect", [](gdi::DC& dc) { gdi::RoundRect(dc, 1, 3, 15, 13, 6, 6); }},
      {"triangle", [](gdi::DC& dc) { Closed(dc, {{8, 2}, {14, 13}, {1, 13}}); }},
      {"ellipse", [](gdi::DC& dc) { gdi::Ellipse(dc, 1, 3, 15, 13); }},
      {"chord", [](gdi::DC& dc) { gdi::Chord(dc, 1, 1, 15, 15, 15, 11, 1, 11); }},
      {"pie", [](gdi::DC& dc) { gdi::Pie(dc, 1, 1, 15, 15, 8, 1, 15, 8); }},
      {"intercolumn",
       [](gdi::DC& dc) {
         for (int y = 1; y < 15; ++y) HorzGradientLine(*dc.Target(), 2, 13, y, kDark, kLight, false);
       }},
      {"cube",
       [](gdi::DC& dc) {
         Closed(dc, {{1, 5}, {10, 5}, {10, 14}, {1, 14}});
         Lines(dc, {{1, 5}, {5, 1}, {14, 1}, {14, 10}, {10, 14}});
         Lines(dc, {{10, 5}, {14, 1}});
       }},
      {"globe",
       [](gdi::DC& dc) {
         dc.brush.style = gdi::BrushStyle::Clear;
         gdi::Ellipse(dc, 1, 1, 15, 15);
         gdi::Ellipse(dc, 4, 1, 12, 15);
         gdi::Ellipse(dc, 1, 4, 15, 12);
         gdi::MoveTo(dc, 8, 1);
         gdi::LineTo(dc, 8, 15);
         gdi::MoveTo(dc, 1, 8);
         gdi::LineTo(dc, 15, 8);
       }},
      {"cone",
       [](gdi::DC& dc) {
         for (int i = 0; i <= 3; ++i) {
           gdi::MoveTo(dc, 8 + i, 2);
           gdi::LineTo(dc, 8 + 2 * i, 14);
           gdi::MoveTo(dc, 8 - i, 2);
           gdi::LineTo(dc, 8 - 2 * i, 14);
         }
         Lines(dc, {{5, 2}, {12, 2}});
         Lines(dc, {{1, 14}, {15, 14}});
       }},
      {"multisphere",
       [](gdi::DC& dc) {
         for (int i = 0; i < 3; ++i) Sphere(dc, 3 + 5 * i, 8, 2, kDark, kLight);
       }},
      {"dropletsphere",
       [](gdi::DC& dc) {
         for (int i = 0; i < 3; ++i) Sphere(dc, 3 + 5 * i, 8, 1, kDark, kLight);
       }},
      {"wavesphere",
       [](gdi::DC& dc) {
         Sphere(dc, 3, 8, 3, kDark, kLight);
         Sphere(dc, 8, 8, 1, kDark, kLight);
         Sphere(dc, 13, 8, 3, kDark, kLight);
       }},
      {"risingwavesphere",
       [](gdi::DC& dc) {
         Sphere(dc, 2, 8, 1, kDark, kLight);
         Sphere(dc, 8, 8, 4, kDark, kLight);
         Sphere(dc, 14, 8, 1, kDark, kLight);
       }},
      {"intersphere", [](gdi::DC& dc) { Sphere(dc, 8, 8, 6, kDark, kLight); }},
      {"interprect",
       [](gdi::DC& dc) {
         for (int y = 2; y < 14; ++y) {
           const int t = (y - 2) * 255 / 11;
           HorzGradientLine(*dc.Target(), 1, 14, y, Rgb{255 - t, t, 0}, Rgb{0, 255 - t, t}, false);
         }
       }},
      {"waveline", [](gdi::DC& dc) { Wave(dc, 8, 5, gdi::RGB(0, 0, 0)); }},
      {"fastwaveline",
       [](gdi::DC& dc) {
         Wave(dc, 5, 3, gdi::RGB(0, 0, 0));
         Wave(dc, 11, 3, gdi::RGB(0, 0, 0));
       }},
      {"colorwaveline",
       [](gdi::DC& dc) {
         Wave(dc, 5, 4, ToColor(kRed));
         Wave(dc, 11, 4, ToColor(kDark));
       }},
      {"borderwaveline",
       [](gdi::DC& dc) {
         Lines(dc, {{1, 3}, {5, 1}, {9, 4}, {13, 2}});
         Lines(dc, {{15, 13}, {11, 15}, {7, 12}, {3, 14}});
       }},
      {"decoline",
       [](gdi::DC& dc) {
         dc.pen.color = ToColor(kRed);
         dc.pen.width = 3;
         gdi::MoveTo(dc, 2, 13);
         gdi::LineTo(dc, 13, 3);
         dc.pen.color = gdi::RGB(0, 0, 0);
         dc.pen.width = 1;
         gdi::MoveTo(dc, 2, 13);
         gdi::LineTo(dc, 13, 3);
       }},
      {"decobar",
       [](gdi::DC& dc) {
         for (int i = 0; i < 4; ++i) {
           dc.pen.width = 9 - 2 * i;
           dc.pen.color = gdi::RGB(230 - 70 * i, 230 - 70 * i, 255 - 40 * i);
           gdi::MoveTo(dc, 4, 8);
           gdi::LineTo(dc, 12, 8);
         }
       }},
      {"decooval",
       [](gdi::DC& dc) {
         dc.brush.style = gdi::BrushStyle::Clear;
         for (int i = 0; i < 3; ++i) {
           dc.pen.color = gdi::RGB(200 - 90 * i, 210 - 90 * i, 255 - 50 * i);
           dc.pen.width = 3 - i;
           gdi::Ellipse(dc, 2, 3, 15, 14);
         }
       }},
      {"decosphere", [](gdi::DC& dc) { Sphere(dc, 8, 8, 6, kRed, kYellow); }},
      {"decofastsphere",
       [](gdi::DC& dc) {
         Sphere(dc, 4, 11, 3, kRed, kYellow);
         Sphere(dc, 11, 5, 3, kRed, kYellow);
       }},
      {"decospeedsphere",
       [](gdi::DC& dc) {
         for (int i = 0; i < 4; ++i) Sphere(dc, 3 + 3 * i, 12 - 3 * i, 2, kRed, kYellow);
       }},
      {"gradientbrush",
       [](gdi::DC& dc) {
         for (int i = 0; i < 6; ++i)
           for (int y = 0; y < 3; ++y)
             HorzGradientLine(*dc.Target(), 1 + 2 * i, 5 + 2 * i, 11 - 2 * i + y, kDark, kYellow, false);
       }},
      {"mixbrush",
       [](gdi::DC& dc) {
         dc.pen.color = ToColor(kDark);
         dc.pen.width = 3;
         gdi::MoveTo(dc, 2, 4);
         gdi::LineTo(dc, 2, 5);
         dc.pen.color = ToColor(kYellow);
         gdi::MoveTo(dc, 13, 4);
         gdi::LineTo(dc, 13, 5);
         dc.pen.color = gdi::RGB(127, 135, 110);
         dc.pen.width = 2;
         Lines(dc, {{3, 12}, {6, 9}, {9, 12}, {13, 9}});
       }},
  };
  return icons;
}

}  // namespace

QIcon DrawnIcon(const std::function<void(gdi::DC&)>& draw) {
  gdi::Bitmap bmp(16, 16, 24, kKey);
  gdi::DC dc(&bmp);
  dc.pen.color = gdi::RGB(0, 0, 0);
  dc.brush.color = gdi::RGB(160, 200, 255);
  dc.bkMode = gdi::BkMode::Transparent;
  draw(dc);
  QImage img(16, 16, QImage::Format_ARGB32);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const gdi::Color c = bmp.GetPixel(x, y);
      img.setPixel(x, y, c == kKey ? 0u : qRgb(gdi::GetRValue(c), gdi::GetGValue(c), gdi::GetBValue(c)));
    }
  return QIcon(QPixmap::fromImage(img));
}

QIcon ShapeToolIcon(const std::string& tool) {
  auto it = ShapeIcons().find(tool);
  return it == ShapeIcons().end() ? QIcon() : DrawnIcon(it->second);
}

}  // namespace kolvi::ui
