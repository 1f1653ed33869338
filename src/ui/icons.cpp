#include "ui/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <map>

#include "gdi/draw.h"
#include "shell/pen_brush_settings.h"
#include "ui/drawn_icons.h"

namespace kolvi::ui {
namespace {

QIcon WidthIcon(int width) {
  return DrawnIcon([width](gdi::DC& dc) {
    dc.pen.width = std::min(width, 10);
    gdi::MoveTo(dc, 3, 8);
    gdi::LineTo(dc, 13, 8);
  });
}

// Line Width with a width none of its entries has: lines of three widths.
QIcon WidthsIcon() {
  return DrawnIcon([](gdi::DC& dc) {
    for (int i = 0; i < 3; ++i) {
      dc.pen.width = i + 1;
      gdi::MoveTo(dc, 2, 3 + 5 * i);
      gdi::LineTo(dc, 14, 3 + 5 * i);
    }
  });
}

QIcon BrushIcon(gdi::BrushStyle style) {
  return DrawnIcon([style](gdi::DC& dc) {
    dc.brush.style = style;
    dc.brush.color = gdi::RGB(0, 0, 0);
    dc.pen.color = gdi::RGB(128, 128, 128);
    gdi::Rectangle(dc, 1, 1, 15, 15);
  });
}

QIcon PenModeIcon() {
  return DrawnIcon([](gdi::DC& dc) {
    dc.brush.color = gdi::RGB(0, 0, 160);
    gdi::Rectangle(dc, 1, 1, 11, 11);
    dc.rop2 = gdi::R2_XORPEN;
    dc.pen.color = dc.brush.color = gdi::RGB(255, 255, 0);
    gdi::Rectangle(dc, 5, 5, 15, 15);
  });
}

QIcon CopySelectionIcon() {
  return DrawnIcon([](gdi::DC& dc) {
    gdi::Rectangle(dc, 1, 1, 10, 10);
    dc.pen.style = gdi::PenStyle::Dot;
    dc.brush.style = gdi::BrushStyle::Clear;
    gdi::Rectangle(dc, 5, 5, 15, 15);
  });
}

QIcon PaintedIcon(const std::string& name) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(QPen(Qt::black, 1));
  if (name == "line") {
    p.drawLine(2, 13, 13, 2);
  } else if (name == "snapshot") {
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawRect(2, 3, 11, 9);
  } else if (name == "clear") {
    p.fillRect(3, 1, 10, 14, Qt::white);
    p.drawRect(3, 1, 10, 14);
  } else if (name == "undo") {
    QPainterPath path;
    path.moveTo(12, 12);
    path.cubicTo(14, 4, 6, 2, 3, 7);
    p.drawPath(path);
    p.drawLine(3, 7, 3, 3);
    p.drawLine(3, 7, 7, 7);
  } else if (name == "turn") {
    // Three quarters of a circle clockwise round a small picture, the
    // arrow head at its end.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.drawArc(QRectF(1.5, 1.5, 12, 12), 180 * 16, -270 * 16);
    p.drawLine(QPointF(7.5, 13.5), QPointF(10.5, 10.5));
    p.drawLine(QPointF(7.5, 13.5), QPointF(10.5, 15.5));
    p.fillRect(5, 6, 6, 4, QColor(0, 0, 160));
  } else if (name == "effects") {
    // A disc, its left half dark and its right half light: lighter,
    // darker, more contrast.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 60));
    p.drawPie(QRectF(2.5, 2.5, 11, 11), 90 * 16, 180 * 16);
    p.setBrush(QColor(255, 214, 0));
    p.drawPie(QRectF(2.5, 2.5, 11, 11), -90 * 16, 180 * 16);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
  } else {
    p.drawRect(3, 3, 9, 9);
  }
  return QIcon(pm);
}

QIcon MakeIcon(const std::string& name) {
  if (QIcon shape = ShapeToolIcon(name); !shape.isNull()) return shape;
  if (name.rfind("width:", 0) == 0) return WidthIcon(std::atoi(name.c_str() + 6));
  if (name == "width") return WidthsIcon();
  if (name.rfind("brush:", 0) == 0) {
    for (const BrushStyleEntry& e : BrushStyleMenu())
      if (name.substr(6) == e.caption) return BrushIcon(e.style);
  }
  if (name == "penmode") return PenModeIcon();
  if (name == "copyselection") return CopySelectionIcon();
  return PaintedIcon(name);
}

}  // namespace

// One icon per name, so a button showing a command's image shows the very
// same icon.
QIcon CommandIcon(const std::string& name) {
  // Kept to the end of the program (icons must not outlive the
  // application object's teardown).
  static auto* made = new std::map<std::string, QIcon>;
  auto it = made->find(name);
  if (it == made->end()) it = made->emplace(name, MakeIcon(name)).first;
  return it->second;
}

}  // namespace kolvi::ui
