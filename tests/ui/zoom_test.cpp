// The view zoom in the window: tools, rubber bands, the range, overlays and
// the status coordinates in canvas pixels at every zoom; the picture shown
// nearest-neighbour with a grid from 8 x; Ctrl with the wheel about the
// pointer, the keys and the zoom field.
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>

#include "../app/fake_host.h"
#include "ui/canvas_widget.h"
#include "ui/mainwindow.h"
#include "window_options.h"

using kolvi::ViewZoom;
using kolvi::ui::TKolviF;

class ZoomTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  kolvi::test::FakeHost host;

  kolvi::ui::KolviOptions Options(const QString& ini) { return kolvi::test::WindowOptions(host, dir, ini); }

  static void Press(QWidget* w, QPoint p) {
    QMouseEvent e(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &e);
  }
  static void Move(QWidget* w, QPoint p, Qt::MouseButtons held = Qt::LeftButton) {
    QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, held, {});
    QApplication::sendEvent(w, &e);
  }
  static void Release(QWidget* w, QPoint p) {
    QMouseEvent e(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(w, &e);
  }
  static QColor Qc(gdi::Color c) { return QColor(gdi::GetRValue(c), gdi::GetGValue(c), gdi::GetBValue(c)); }
  static void SetZoom(TKolviF& w, ViewZoom z) {
    w.Core().shell.zoom = z;
    w.Refresh();
  }

 private slots:
  // A line dragged on the screen lands on the canvas pixels under the
  // pointer, with the status bar in canvas pixels.
  void dragsAtThreeHundredAndTwentyFivePercent() {
    const struct {
      ViewZoom zoom;
      QPoint from, to;      // screen pixels on the canvas widget
      QPoint canvasFrom, canvasTo;
    } cases[] = {
        {{3, 1}, {31, 62}, {182, 62}, {10, 20}, {60, 20}},
        {{1, 4}, {5, 10}, {50, 10}, {20, 40}, {200, 40}},
        {{2, 3}, {10, 20}, {100, 20}, {15, 30}, {150, 30}},
    };
    for (const auto& c : cases) {
      TKolviF w(Options("a.ini"));
      w.resize(900, 700);
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      SetZoom(w, c.zoom);
      kolvi::ui::CanvasWidget* cv = w.Canvas();
      QCOMPARE(cv->size(), QSize(c.zoom.ScreenSize(256), c.zoom.ScreenSize(256)));
      Press(cv, c.from);
      Move(cv, c.to);
      QCOMPARE(w.StatusPanel(2)->text(), QString("x=%1 y=%2 w=%3 h=0")
                                             .arg(c.canvasTo.x())
                                             .arg(c.canvasTo.y())
                                             .arg(c.canvasTo.x() - c.canvasFrom.x()));
      Release(cv, c.to);
      const gdi::Bitmap& b = w.Core().doc.canvas;
      const int y = c.canvasFrom.y();
      QCOMPARE(b.GetPixel(c.canvasFrom.x(), y), gdi::RGB(0, 0, 0));
      QCOMPARE(b.GetPixel(c.canvasTo.x() - 1, y), gdi::RGB(0, 0, 0));
      QCOMPARE(b.GetPixel(c.canvasFrom.x() - 1, y), gdi::RGB(255, 255, 255));
      QCOMPARE(b.GetPixel(c.canvasTo.x(), y), gdi::RGB(255, 255, 255));  // the end point is left out
      QCOMPARE(b.GetPixel(c.canvasFrom.x() + 5, y + 1), gdi::RGB(255, 255, 255));
      // The screen shows each canvas pixel at floor(x / zoom).
      const QImage shot = cv->grab().toImage();
      for (int sx = 0; sx < shot.width(); sx += 7)
        for (int sy = 0; sy < shot.height(); sy += 5)
          if (shot.pixelColor(sx, sy) != Qc(b.GetPixel(c.zoom.ToControl(sx), c.zoom.ToControl(sy))))
            QFAIL(qPrintable(QString("screen %1,%2 at %3").arg(sx).arg(sy).arg(QString::fromStdString(c.zoom.Text()))));
      // The range tool's rubber band and range in canvas pixels.
      w.Action("Select Range")->trigger();
      Press(cv, c.from);
      Move(cv, QPoint(c.to.x(), c.to.y() + 30));
      Release(cv, QPoint(c.to.x(), c.to.y() + 30));
      QCOMPARE(w.Core().doc.RangeRect,
               (gdi::Rect{c.canvasFrom.x(), c.canvasFrom.y(), c.canvasTo.x(), c.zoom.ToControl(c.to.y() + 30)}));
      QCOMPARE(b.GetPixel(c.canvasFrom.x() + 3, c.zoom.ToControl(c.to.y() + 30)), gdi::RGB(255, 255, 255));
    }
  }

  void gridAndOverlaysAtEightTimes() {
    struct Box : kolvi::Overlay {
      bool Visible() const override { return true; }
      gdi::Rect Bounds() const override { return {40, 50, 42, 52}; }
      void Paint(gdi::Bitmap& view, const gdi::Rect& area) const override {
        for (int y = 50; y < 52; ++y)
          for (int x = 40; x < 42; ++x) view.SetPixel(x - area.left, y - area.top, gdi::RGB(0, 0, 255));
      }
    } box;
    TKolviF w(Options("b.ini"));
    w.resize(900, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Core().overlays.Add(&box);
    SetZoom(w, {8, 1});
    w.Scroll()->horizontalScrollBar()->setValue(0);
    w.Scroll()->verticalScrollBar()->setValue(0);
    kolvi::ui::CanvasWidget* cv = w.Canvas();
    w.Core().doc.canvas.SetPixel(1, 1, gdi::RGB(0, 0, 0));
    w.Core().doc.InvalidateAll();
    w.Core().doc.FlushRepaint();
    QImage shot = cv->grab(QRect(0, 0, 500, 500)).toImage();
    // Canvas pixel (1, 1): black inside, its first row and column the grid.
    QCOMPARE(shot.pixelColor(12, 12), QColor(Qt::black));
    QCOMPARE(shot.pixelColor(8, 12), QColor(0x40, 0x40, 0x40));
    QCOMPARE(shot.pixelColor(12, 8), QColor(0x40, 0x40, 0x40));
    QCOMPARE(shot.pixelColor(20, 20), QColor(Qt::white));
    QCOMPARE(shot.pixelColor(16, 20), QColor(0xBF, 0xBF, 0xBF));  // on white
    // The overlay at its canvas pixels, times eight.
    shot = cv->grab(QRect(300, 380, 60, 60)).toImage();
    QCOMPARE(shot.pixelColor(15, 25), QColor(Qt::white));      // screen 315,405: canvas 39,50
    QCOMPARE(shot.pixelColor(25, 25), QColor(Qt::blue));       // 325,405
    QCOMPARE(shot.pixelColor(35, 35), QColor(Qt::blue));       // 335,415: canvas 41,51
    QCOMPARE(shot.pixelColor(45, 45), QColor(Qt::white));      // 345,425: canvas 43,53
    // Below 8 x no grid.
    SetZoom(w, {6, 1});
    shot = cv->grab(QRect(0, 0, 20, 20)).toImage();
    QCOMPARE(shot.pixelColor(6, 8), QColor(Qt::black));
    QCOMPARE(shot.pixelColor(12, 12), QColor(Qt::white));
    // The overlay takes the pointer at its canvas pixels.
    SetZoom(w, {3, 1});
    QVERIFY(w.Core().overlays.At(cv->ToControl(QPoint(121, 151)).x(), cv->ToControl(QPoint(121, 151)).y()) == &box);
    QCOMPARE(cv->ToWidget(QPoint(40, 50)), QPoint(121, 151));  // the middle of the pixel
    w.Core().overlays.Remove(&box);
  }

  // Ctrl with the wheel zooms about the pointer; the keys and the field too.
  void wheelKeysAndField() {
    TKolviF w(Options("c.ini"));
    w.resize(700, 500);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A canvas larger than the window, so the point can stay put.
    host.answers = {"800", "1000"};
    w.Action("&File > &New")->trigger();
    QWidget* vp = w.Scroll()->viewport();
    kolvi::ui::CanvasWidget* cv = w.Canvas();
    auto wheel = [&](QPoint at, int delta, Qt::KeyboardModifiers mods) {
      QWheelEvent e(at, vp->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase, false);
      QApplication::sendEvent(vp, &e);
    };
    const QPoint at(100, 80);
    for (int i = 0; i < 4; ++i) wheel(at, 120, Qt::ControlModifier);
    QCOMPARE(w.Core().shell.zoom, (ViewZoom{4, 1}));
    QCOMPARE(w.ZoomField()->currentText(), QString("400%"));
    QCOMPARE(cv->size(), QSize(4000, 3200));
    // The canvas point (100, 80) is still under the pointer.
    const QPoint onCanvas = cv->mapFrom(vp, at);
    QCOMPARE(cv->ToControl(onCanvas), QPoint(100, 80));
    // Half a notch does nothing, two halves one step; without Ctrl the wheel scrolls.
    wheel(at, 60, Qt::ControlModifier);
    QCOMPARE(w.Core().shell.zoom, (ViewZoom{4, 1}));
    wheel(at, 60, Qt::ControlModifier);
    QCOMPARE(w.Core().shell.zoom, (ViewZoom{6, 1}));
    QCOMPARE(cv->ToControl(cv->mapFrom(vp, at)), QPoint(100, 80));
    const int v = w.Scroll()->verticalScrollBar()->value();
    wheel(at, -120, {});
    QCOMPARE(w.Core().shell.zoom, (ViewZoom{6, 1}));
    QVERIFY(w.Scroll()->verticalScrollBar()->value() > v);

    QTest::keyClick(&w, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(w.Core().shell.zoom, (ViewZoom{1, 1}));
    QCOMPARE(cv->size(), QSize(1000, 800));
    QTest::keyClick(&w, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(w.Core().shell.zoom, (ViewZoom{2, 3}));
    QTest::keyClick(&w, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(&w, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(w.Core().shell.zoom, (ViewZoom{3, 2}));
    QCOMPARE(cv->size(), QSize(1500, 1200));

    QLineEdit* field = w.ZoomField()->lineEdit();
    field->setText("250%");
    emit field->editingFinished();
    QCOMPARE(w.Core().shell.zoom, (ViewZoom{5, 2}));
    QCOMPARE(cv->size(), QSize(2500, 2000));
    field->setText("nonsense");
    emit field->editingFinished();
    QCOMPARE(w.Core().shell.zoom, (ViewZoom{5, 2}));
    QCOMPARE(w.ZoomField()->currentText(), QString("250%"));
    QVERIFY(!w.Core().doc.Modified());
  }

  // The image control's stretch (size spin, the scroll box) and the view
  // zoom multiply; the tools get the control's coordinates as before.
  void stretchAndZoomTogether() {
    TKolviF w(Options("d.ini"));
    w.resize(900, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    SetZoom(w, {2, 1});
    w.findChild<QToolButton*>("SizeSpinUp")->click();
    QCOMPARE(w.Core().doc.mypaint.width, 320);
    QCOMPARE(w.Canvas()->size(), QSize(640, 640));
    // A Shift drag in the scroll box beside the canvas, in control units.
    QWidget* area = w.findChild<QWidget*>("ScrollBox1");
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(700, 100), area->mapToGlobal(QPoint(700, 100)), Qt::LeftButton,
                     Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(area, &down);
    QMouseEvent move(QEvent::MouseMove, QPointF(806, 100), area->mapToGlobal(QPoint(806, 100)), Qt::NoButton,
                     Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(area, &move);
    QCOMPARE(w.Core().doc.mypaint.width, 400);  // 806 / 2 - 3
    QCOMPARE(w.Canvas()->size(), QSize(800, 800));
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(806, 100), area->mapToGlobal(QPoint(806, 100)), Qt::LeftButton,
                   Qt::NoButton, Qt::ShiftModifier);
    QApplication::sendEvent(area, &up);
    Move(w.Canvas(), QPoint(101, 61), Qt::NoButton);
    QCOMPARE(w.StatusPanel(2)->text(), QString("x=50 y=30"));
  }
};

QTEST_MAIN(ZoomTest)
#include "zoom_test.moc"
