// The generated figures and the fill tools through the real window: their
// entries in the Shape menu and the Options menu with their images, a star
// dragged on the canvas, the tool bar's Floodfill filling it, Pick Brush
// taking a colour into the picker, and FloodFill Range with Mask Clip.
#include <QtTest>

#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include "../app/fake_host.h"
#include "tools/tool_vocabulary.h"
#include "ui/canvas_widget.h"
#include "ui/colours/gamma_panel.h"
#include "ui/mainwindow.h"
#include "pointer_events.h"
#include "window_options.h"

using kolvi::test::Send;
using kolvi::test::Drag;
using kolvi::test::Click;
using kolvi::ui::TKolviF;

namespace {

constexpr gdi::Color kBlack = gdi::RGB(0, 0, 0);
constexpr gdi::Color kWhite = gdi::RGB(255, 255, 255);
constexpr gdi::Color kRed = gdi::RGB(255, 0, 0);

QString ToolPath(const std::string& tool) {
  for (const kolvi::ShapeMenuEntry& e : kolvi::ShapeMenu())
    if (e.tool == tool)
      return QString("Shape > %1%2").arg(*e.submenu ? QString(e.submenu).replace("/", " > ") + " > " : "", e.caption);
  return {};
}

int Drawn(const QIcon& icon) {
  const QImage img = icon.pixmap(16, 16).toImage();
  int drawn = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) drawn += qAlpha(img.pixel(x, y)) != 0;
  return drawn;
}

// The tool-bar button of a command: a drop-down is a button of its own
// name, a plain button the bar's button for the command's action.
QToolButton* Button(TKolviF& w, const char* name) {
  if (auto* b = w.findChild<QToolButton*>(name)) return b;
  auto* bar = w.findChild<QToolBar*>("ToolBar1");
  QAction* a = w.Action(name);
  return bar && a ? qobject_cast<QToolButton*>(bar->widgetForAction(a)) : nullptr;
}

}  // namespace

class FigureToolsTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  kolvi::test::FakeHost host;

  kolvi::ui::KolviOptions Options(const QString& ini) { return kolvi::test::WindowOptions(host, dir, ini); }

 private slots:
  void theToolsAndOptionsAreInTheMenusWithTheirImages() {
    TKolviF w(Options("a.ini"));
    for (const char* t : {"spiral", "spiro", "bars", "border", "star", "maze", "hmirror", "vmirror", "cmirror",
                          "mirror4", "sym", "spray", "blocks", "cloneall", "clonenottarget"}) {
      QAction* a = w.Action(ToolPath(t).toStdString());
      QVERIFY2(a, t);
      QVERIFY2(Drawn(a->icon()) > 10, t);
    }
    for (const char* name : {"Pick Brush", "Floodfill", "FloodFill Range "}) {
      QToolButton* b = Button(w, name);
      QVERIFY2(b, name);
      QVERIFY2(Drawn(b->icon()) > 10, name);
      QCOMPARE(b->toolTip(), QString(name));
    }
    auto* range = w.findChild<QToolButton*>("FloodFill Range ");
    QVERIFY(range->menu());
    QVERIFY(w.Action("FloodFill Range  > Mask Clip"));
    for (const char* path : {"&Options > &Starpoints > 7", "&Options > Polygon", "&Options > Shapes...",
                             "&Options > Spirals > Left", "&Options > Spiralfactor > Other...",
                             "&Options > SpiroGraph > &Turns...", "&Options > Blocks > &BlockPen"})
      QVERIFY2(w.Action(path), path);
    w.Action("&Options > &Starpoints > 7")->trigger();
    QCOMPARE(w.Core().tools.shapes.StarPoints, 7);
    QVERIFY(w.Action("&Options > &Starpoints > 7")->isChecked());
    QVERIFY(!w.Action("&Options > &Starpoints > 5")->isChecked());
  }

  void aStarFilledThroughTheToolBar() {
    TKolviF w(Options("b.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    kolvi::Kolvi& k = w.Core().doc;
    w.Action(ToolPath("star").toStdString())->trigger();
    QCOMPARE(w.Core().tools.DrawMode, std::string("star"));
    QCOMPARE(w.ShapeButton()->toolTip(), QString("Star"));
    QWidget* c = w.Canvas();
    Drag(c, {QPoint(128, 128), QPoint(200, 60), QPoint(128, 28)});
    const gdi::Bitmap& b = k.canvas;
    QCOMPARE(b.GetPixel(128, 28), kBlack);   // the first vertex
    QCOMPARE(b.GetPixel(164, 94), kWhite);   // the rubber band is gone
    QCOMPARE(b.GetPixel(128, 128), kWhite);  // the Clear brush leaves the inside

    // The picker's second colour is the brush; Floodfill fills the inner
    // pentagon from its centre, and no more.
    k.picker.SetSecondColor(kRed);
    QToolButton* fill = Button(w, "Floodfill");
    QVERIFY(fill);
    fill->click();
    QCOMPARE(w.Core().tools.DrawMode, std::string("floodfill"));
    Click(c, QPoint(128, 128));
    QCOMPARE(b.GetPixel(128, 128), kRed);
    QCOMPARE(b.GetPixel(128, 100), kRed);
    QCOMPARE(b.GetPixel(128, 40), kWhite);  // a point of the star: another area
    QCOMPARE(b.GetPixel(10, 10), kWhite);
    QTRY_COMPARE(c->grab().toImage().pixelColor(128, 128), QColor(Qt::red));

    // Pick Brush takes the white outside into the brush and the picker,
    // and leaves no tool chosen.
    QToolButton* pick = Button(w, "Pick Brush");
    QVERIFY(pick);
    pick->click();
    QCOMPARE(w.Core().tools.DrawMode, std::string("paintpick"));
    Click(c, QPoint(10, 10));
    QCOMPARE(k.picker.SecondColor(), kWhite);
    QCOMPARE(k.dc.brush.color, kWhite);
    QCOMPARE(w.Core().tools.DrawMode, std::string());
    auto* gamma = w.findChild<kolvi::ui::GammaPanel*>("gamma");
    QVERIFY(gamma);
    QTRY_COMPARE(gamma->grab().toImage().pixelColor(kolvi::ui::GammaPanel::SecondSwatch().bottomRight() - QPoint(3, 3)),
                 QColor(Qt::white));
    // Picking the red inside makes the brush red again.
    pick->click();
    Click(c, QPoint(128, 128));
    QCOMPARE(k.picker.SecondColor(), kRed);

    // FloodFill Range fills the range; Mask Clip keeps the picker's second
    // colour (red, drawn in the red brush) and blackens the rest.
    k.RangeRect = gdi::Rect{0, 0, 20, 20};
    w.findChild<QToolButton*>("FloodFill Range ")->click();
    QCOMPARE(b.GetPixel(19, 19), kRed);
    QCOMPARE(b.GetPixel(20, 20), kWhite);
    k.RangeRect = gdi::Rect{100, 100, 160, 160};
    w.Action("FloodFill Range  > Mask Clip")->trigger();
    QCOMPARE(b.GetPixel(128, 128), kRed);
    QCOMPARE(b.GetPixel(101, 101), kBlack);
    QCOMPARE(b.GetPixel(160, 160), kWhite);
    QTRY_COMPARE(c->grab().toImage().pixelColor(101, 101), QColor(Qt::black));
  }
};

QTEST_MAIN(FigureToolsTest)
#include "figure_tools_test.moc"
