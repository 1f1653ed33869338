#include "ui/drawn_icons.h"

#include <QImage>
#include <QPixmap>
#include <map>

#include "gdi/draw.h"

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
