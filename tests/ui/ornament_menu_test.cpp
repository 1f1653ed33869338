// The 3D Shapes and Ornaments through the real window: every tool in the
// Shape menu with its image, a cube drawn with its three clicks, and a wave
// line swung by the window's own timer.
#include <QtTest>

#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>

#include "../app/fake_host.h"
#include "tools/tool_vocabulary.h"
#include "ui/canvas_widget.h"
#include "ui/mainwindow.h"
#include "pointer_events.h"
#include "window_options.h"

using kolvi::test::Send;
using kolvi::test::Drag;
using kolvi::ui::TKolviF;

namespace {

constexpr gdi::Color kBlack = gdi::RGB(0, 0, 0);
constexpr gdi::Color kWhite = gdi::RGB(255, 255, 255);

// Searches depth first: an action is tested itself before its submenu is entered, and the first
// match wins. Null means that no level has the name.
QAction* FindAction(QMenu* menu, const QString& name) {
  for (QAction* a : menu->actions()) {
    if (a->objectName() == name) return a;
    if (a->menu())
      if (QAction* in = FindAction(a->menu(), name)) return in;
  }
  return nullptr;
}

// Builds the object name under which the window files a tool's action. A submenu "A/B" with the
// caption "C" gives "Shape > A > B > C"; an empty submenu gives "Shape > C". A tool missing from
// the table gives an empty string.
QString ToolPath(const std::string& tool) {
  for (const kolvi::ShapeMenuEntry& e : kolvi::ShapeMenu())
    if (e.tool == tool)
      return QString("Shape > %1%2").arg(*e.submenu ? QString(e.submenu).replace("/", " > ") + " > " : "", e.caption);
  return {};
}

}  // namespace

class OrnamentMenuTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  kolvi::test::FakeHost host;

  kolvi::ui::KolviOptions Options(const QString& ini) { return kolvi::test::WindowOptions(host, dir, ini); }

  static QMenu* ShapeMenu(TKolviF& w) { return w.ShapeButton()->menu(); }
  // Chooses a tool as a user would, then checks that the core took it up. The QVERIFY and QCOMPARE
  // macros return from the function they stand in, which therefore has to be void.
  static void Pick(TKolviF& w, const char* tool) {
    QAction* a = FindAction(ShapeMenu(w), ToolPath(tool));
    QVERIFY2(a, tool);
    a->trigger();
    QCOMPARE(w.Core().tools.DrawMode, std::string(tool));
  }

 private slots:
  void everyOrnamentIsInTheMenuWithItsImage() {
    TKolviF w(Options("a.ini"));
    const char* tools[] = {"intercolumn",   "cube",          "globe",          "cone",
                           "multisphere",   "dropletsphere", "wavesphere",     "risingwavesphere",
                           "intersphere",   "interprect",    "waveline",       "fastwaveline",
                           "colorwaveline", "borderwaveline", "decoline",      "decobar",
                           "decooval",      "decosphere",    "decofastsphere", "decospeedsphere",
                           "gradientbrush", "mixbrush"};
    for (const char* t : tools) {
      QAction* a = FindAction(ShapeMenu(w), ToolPath(t));
      QVERIFY2(a, t);
      const QImage img = a->icon().pixmap(16, 16).toImage();
      // Counts the pixels that are not fully transparent. More than 10 of a 16 x 16 icon must be
      // drawn, so a blank image fails.
      int drawn = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) drawn += qAlpha(img.pixel(x, y)) != 0;
      QVERIFY2(drawn > 10, t);
    }
  }

  void cubeWithItsThreeClicks() {
    TKolviF w(Options("b.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Pick(w, "cube");
    QCOMPARE(w.ShapeButton()->toolTip(), QString("Cube"));
    QWidget* c = w.Canvas();
    // The front face, then the depth point dragged right and up.
    Drag(c, {QPoint(30, 40), QPoint(80, 100), QPoint(120, 140)});
    // The first drag fixes the front face from (30, 40) to (120, 140), and the mode moves on to
    // wait for the depth point.
    QCOMPARE(w.Core().tools.DrawMode, std::string("cube1"));
    Drag(c, {QPoint(120, 140), QPoint(140, 120), QPoint(150, 110)});
    QCOMPARE(w.Core().tools.DrawMode, std::string("cube2"));
    const gdi::Bitmap& b = w.Core().doc.canvas;
    // The depth point (150, 110) is 30 right of and 30 above the corner (120, 140), so the back
    // face is the front one shifted by (30, -30). (45, 25) is the middle of the edge from (30, 40)
    // to (60, 10), and (135, 125) the middle of the one from (120, 140) to (150, 110).
    const QPoint visible[] = {{75, 40},  {120, 90}, {75, 140}, {30, 90},    // the front face
                              {45, 25},  {105, 10}, {150, 60}, {135, 125},  // the depth path
                              {135, 25}};                                   // and the edge from Q1
    for (QPoint p : visible) QVERIFY2(b.GetPixel(p.x(), p.y()) == kBlack, qPrintable(QString::number(p.x())));
    // The middle of the edge from (30, 140) to (60, 110), which the front face would cover.
    QCOMPARE(b.GetPixel(45, 125), kWhite);  // the hidden edge from Q3
    QCOMPARE(b.GetPixel(60, 60), kWhite);   // the depth path's rubber bands are gone
    QTRY_COMPARE(c->grab().toImage().pixelColor(105, 10), QColor(Qt::black));
    // The third click starts the next cube.
    Drag(c, {QPoint(180, 180), QPoint(220, 220)});
    // The mode is back at the first step, and (200, 180) below lies on the top edge of the new
    // front face.
    QCOMPARE(w.Core().tools.DrawMode, std::string("cube1"));
    QCOMPARE(b.GetPixel(200, 180), kBlack);
  }

  void waveLineSwingsOnTheWindowTimer() {
    TKolviF w(Options("c.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Pick(w, "fastwaveline");
    QWidget* c = w.Canvas();
    kolvi::Kolvi& doc = w.Core().doc;
    Send(c, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(20, 50));
    QCOMPARE(w.Core().tools.Timer1.Interval(), 15);
    // No mouse event is sent between the press and this wait, so only the timer can have widened
    // the pen.
    QTRY_COMPARE(doc.dc.pen.width, 4);  // the peak of the 15 ms swing
    Send(c, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(200, 50));
    Send(c, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(200, 50));
    // The release ends the swing: the pen is back at its width of 1 and the timer is off, so later
    // drawing is not affected.
    QCOMPARE(doc.dc.pen.width, 1);
    QVERIFY(!w.Core().tools.Timer1.Enabled());
    QCOMPARE(doc.canvas.GetPixel(100, 50), kBlack);
  }
};

QTEST_MAIN(OrnamentMenuTest)
#include "ornament_menu_test.moc"
