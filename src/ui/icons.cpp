#include "ui/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "ui/shape_menu.h"

namespace kolvi::ui {

QIcon CommandIcon(const std::string& name) {
  if (QIcon shape = ShapeToolIcon(name); !shape.isNull()) return shape;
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
  } else {
    p.drawRect(3, 3, 9, 9);
  }
  return QIcon(pm);
}

}  // namespace kolvi::ui
