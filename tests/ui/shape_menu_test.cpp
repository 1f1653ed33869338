/*
 * Drives a real main window through its Shape menu and tool bar drop-downs and checks the tool
 * state, the canvas bitmap and the painted widget. A test builds a window, finds a command by its
 * path, triggers it and, for the drawing cases, drags over the canvas. Tool names become menu
 * paths through the same table of shape entries that the application code supplies. Prompts are
 * answered by the fake host, whose answers must be queued before the command is triggered.
 */
#include <QtTest>

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolButton>

#include "../app/fake_host.h"
#include "ui/canvas_widget.h"
#include "tools/tool_vocabulary.h"
#include "ui/mainwindow.h"
#include "pointer_events.h"
#include "window_options.h"

using kolvi::test::Send;
using kolvi::test::Drag;
using kolvi::ui::TKolviF;

namespace {

constexpr gdi::Color kBlack = gdi::RGB(0, 0, 0);
constexpr gdi::Color kWhite = gdi::RGB(255, 255, 255);

// Searches depth first and compares object names, which hold the full command path, not the
// visible text. Returns null when nothing matches, so check the result before using it.
QAction* FindAction(QMenu* menu, const QString& name) {
  for (QAction* a : menu->actions()) {
    if (a->objectName() == name) return a;
    if (a->menu())
      if (QAction* in = FindAction(a->menu(), name)) return in;
  }
  return nullptr;
}

// The command path of a tool in the Shape menu.
QString ToolPath(const std::string& tool) {
  // The submenu field may hold several levels split by slashes: "A/B" with caption "C" gives
  // "Shape > A > B > C". An empty submenu adds no level.
  for (const kolvi::ShapeMenuEntry& e : kolvi::ShapeMenu())
    if (e.tool == tool) return QString("Shape > %1%2").arg(*e.submenu ? QString(e.submenu).replace("/", " > ") + " > " : "", e.caption);
  return {};
}

}  // namespace

class ShapeMenuTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  kolvi::test::FakeHost host;

  // QtTest runs the slots on one object, so the folder and the host outlive each window; each test
  // passes its own ini name to keep the settings files apart.
  kolvi::ui::KolviOptions Options(const QString& ini) { return kolvi::test::WindowOptions(host, dir, ini); }

  static QMenu* ShapeMenu(TKolviF& w) { return w.ShapeButton()->menu(); }
  static void Pick(TKolviF& w, const char* tool) {
    QAction* a = FindAction(ShapeMenu(w), ToolPath(tool));
    QVERIFY2(a, tool);
    QVERIFY(!a->icon().isNull());
    a->trigger();
  }

 private slots:
  void everyShapeToolIsInTheMenuWithItsImage() {
    TKolviF w(Options("a.ini"));
    const char* tools[] = {"line", "sline", "bezier", "freehand", "arc", "polyline", "polybezier", "rectangle",
                           "polygon", "skewrect", "roundrect", "triangle", "ellipse", "chord", "pie"};
    for (const char* t : tools) {
      QAction* a = FindAction(ShapeMenu(w), ToolPath(t));
      QVERIFY2(a, t);
      const QImage img = a->icon().pixmap(16, 16).toImage();
      int drawn = 0;
      // Counts the pixels that are not fully transparent, so an icon that exists but is blank
      // still fails.
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) drawn += qAlpha(img.pixel(x, y)) != 0;
      QVERIFY2(drawn > 10, t);
    }
  }

  void rectangleFromTheShapeMenuDrawsOnTheCanvas() {
    TKolviF w(Options("b.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Pick(w, "rectangle");
    QCOMPARE(w.Core().tools.DrawMode, std::string("rectangle"));
    QCOMPARE(w.ShapeButton()->toolTip(), QString("Rectangle"));  // the button's hint is the tool
    QCOMPARE(w.ShapeButton()->text(), QString("Rectangle"));
    QWidget* c = w.Canvas();
    Drag(c, {QPoint(30, 40), QPoint(150, 200), QPoint(120, 90)});
    const gdi::Bitmap& b = w.Core().doc.canvas;
    QCOMPARE(b.GetPixel(30, 40), kBlack);
    // The right and bottom edges are exclusive: a drag ending at (120, 90) puts the corner pixel
    // at (119, 89).
    QCOMPARE(b.GetPixel(119, 89), kBlack);
    QCOMPARE(b.GetPixel(75, 40), kBlack);
    QCOMPARE(b.GetPixel(75, 65), kWhite);   // a Clear brush leaves the inside
    QCOMPARE(b.GetPixel(140, 120), kWhite);  // the larger rubber band is gone
    // The bitmap changes at once, but the widget may repaint later, hence the retrying check.
    QTRY_COMPARE(c->grab().toImage().pixelColor(75, 40), QColor(Qt::black));
  }

  void brushAndPenModeFromTheToolBar() {
    TKolviF w(Options("c.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* brush = w.findChild<QToolButton*>("Solid/Clear");
    auto* mode = w.findChild<QToolButton*>("Set Pen Mode");
    auto* width = w.findChild<QToolButton*>("Line Width");
    QVERIFY(brush && mode && width);
    // Must be taken before Solid is triggered, as the next check compares against it.
    const QImage clearImage = brush->icon().pixmap(16, 16).toImage();
    FindAction(brush->menu(), "Solid/Clear > Solid")->trigger();
    QVERIFY(brush->icon().pixmap(16, 16).toImage() != clearImage);
    w.Core().doc.SetBrushColor(gdi::RGB(0, 0, 255));
    FindAction(width->menu(), "Line Width > 3 pixels")->trigger();
    QCOMPARE(w.Core().doc.dc.pen.width, 3);
    FindAction(mode->menu(), "Set Pen Mode > Not Xor")->trigger();
    QCOMPARE(w.StatusPanel(1)->text(), QString("Pen=Not Xor"));
    Pick(w, "ellipse");
    Drag(w.Canvas(), {QPoint(20, 20), QPoint(200, 100), QPoint(120, 120)});
    const gdi::Bitmap& b = w.Core().doc.canvas;
    // With NotXor the figure is its last rubber band: blue NotXor white
    // gives blue inside, the black pen gives black.
    QCOMPARE(b.GetPixel(70, 70), gdi::RGB(0, 0, 255));
    QCOMPARE(b.GetPixel(20, 70), kBlack);
    // Inside the wider ellipse of the middle drag point, (200, 100), but outside the final one,
    // which ends at x = 120; white shows that the earlier band was undone.
    QCOMPARE(b.GetPixel(160, 70), kWhite);

    host.answers = {std::string("-4")};
    QMenu* options = nullptr;
    for (QAction* a : w.menuBar()->actions())
      if (a->menu() && a->menu()->title() == "&Options") options = a->menu();
    QVERIFY(options);
    FindAction(options, "&Options > &Rounding...")->trigger();
    QCOMPARE(w.Core().tools.shapes.Rounding, -4);
    host.answers = {std::string("51")};
    FindAction(options, "&Options > Line Tolerance...")->trigger();
    // The answer 51 is not stored as given.
    QCOMPARE(w.Core().tools.shapes.LineTolerance, 5);
    auto* copy = w.findChild<QToolButton*>("Copy Selection");
    QVERIFY(copy);
    FindAction(copy->menu(), "Copy Selection > Source Invert")->trigger();
    QCOMPARE(w.Core().doc.copyMode, std::uint32_t(gdi::SRCINVERT));
    // Choosing a copy mode leaves the ellipse tool picked earlier active.
    QCOMPARE(w.Core().tools.DrawMode, std::string("ellipse"));
  }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QTEST_MAIN(ShapeMenuTest)
#include "shape_menu_test.moc"
