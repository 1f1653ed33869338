// Mouse events sent straight to a widget, as the window system would give
// them: one event, a drag through points with the left button held, a click.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>
#include <initializer_list>

namespace kolvi::test {

inline void Send(QWidget* w, QEvent::Type t, Qt::MouseButton b, Qt::MouseButtons held, QPoint p,
                 Qt::KeyboardModifiers m = Qt::NoModifier) {
  QMouseEvent e(t, p, w->mapToGlobal(p), b, held, m);
  QApplication::sendEvent(w, &e);
}

// Press at the first point, a move to every point, release at the last.
inline void Drag(QWidget* w, std::initializer_list<QPoint> pts) {
  Send(w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, *pts.begin());
  for (QPoint p : pts) Send(w, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, p);
  Send(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, *(pts.end() - 1));
}

inline void Click(QWidget* w, QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier) {
  Send(w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, p, m);
  Send(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, p, m);
}

}  // namespace kolvi::test
