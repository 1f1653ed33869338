// The Range menu in the window: a range selected with the mouse, then
// Range commands run from the menu bar and by their shortcut, checked on
// the canvas and on what the view shows.
#include <QtTest>

#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include "../app/fake_host.h"
#include "ui/canvas_widget.h"
#include "ui/mainwindow.h"
#include "pointer_events.h"
#include "window_options.h"

using kolvi::test::Send;
using kolvi::ui::TKolviF;

namespace {

gdi::Color Colour(int x, int y) { return gdi::RGB(x & 255, y & 255, (x * 3 + y) & 255); }

// The action of a menu path, found by walking the menu bar's menus.
QAction* MenuAction(QMenu* menu, const QString& path) {
  for (QAction* a : menu->actions()) {
    if (a->objectName() == path) return a;
    if (a->menu())
      if (QAction* in = MenuAction(a->menu(), path)) return in;
  }
  return nullptr;
}

}  // namespace

class RangeMenuTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  kolvi::test::FakeHost host;

  kolvi::ui::KolviOptions Options(const QString& ini) { return kolvi::test::WindowOptions(host, dir, ini); }

  static void Picture(TKolviF& w) {
    gdi::Bitmap& b = w.Core().doc.canvas;
    b = gdi::Bitmap(300, 200, 24);
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 300; ++x) b.SetPixel(x, y, Colour(x, y));
    w.Core().doc.CanvasReplaced();
  }
  // The tool bar's Select Range, then a drag from `from` to `to`.
  static void SelectRange(TKolviF& w, QPoint from, QPoint to) {
    auto* bar = w.findChild<QToolBar*>("ToolBar1");
    QVERIFY(bar);
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(w.Action("Select Range")));
    QVERIFY(button);
    QCOMPARE(button->toolTip(), QString("Select Range"));
    button->click();
    QCOMPARE(w.Core().tools.DrawMode, std::string("snapshot"));
    QWidget* c = w.Canvas();
    Send(c, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
    Send(c, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, (from + to) / 2);
    Send(c, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to);
    Send(c, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
    QCOMPARE(w.Core().tools.DrawMode, std::string());
  }
  static QMenu* RangeMenu(TKolviF& w) {
    QMenu* range = nullptr;
    QStringList roots;
    for (QAction* a : w.menuBar()->actions()) {
      roots << a->text();
      if (a->text() == "&Range") range = a->menu();
    }
    // The Range menu sits right after Image.
    const int image = int(roots.indexOf("&Image"));
    if (image < 0 || roots.value(image + 1) != "&Range") return nullptr;
    return range;
  }

 private slots:
  void rangeCommandsFromTheMenuBar() {
    TKolviF w(Options("a.ini"));
    w.resize(800, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Picture(w);
    const gdi::Bitmap before = w.Core().doc.canvas;
    const gdi::Bitmap& b = w.Core().doc.canvas;
    QMenu* range = RangeMenu(w);
    QVERIFY(range);

    // Invert a range dragged from the bottom-right to the top-left.
    SelectRange(w, QPoint(120, 80), QPoint(20, 30));
    QCOMPARE(w.Core().doc.RangeRect, (gdi::Rect{120, 80, 20, 30}));
    QTRY_VERIFY(b == before);  // the dotted rubber band is gone
    QAction* invert = MenuAction(range, "&Range > &Invert");
    QVERIFY(invert);
    invert->trigger();
    QCOMPARE(b.GetPixel(20, 30), Colour(20, 30) ^ 0xFFFFFFu);
    QCOMPARE(b.GetPixel(120, 80), Colour(120, 80) ^ 0xFFFFFFu);
    QCOMPARE(b.GetPixel(121, 80), Colour(121, 80));
    QCOMPARE(b.GetPixel(19, 30), Colour(19, 30));
    const gdi::Color inv = Colour(70, 50) ^ 0xFFFFFFu;
    QTRY_COMPARE(w.Canvas()->grab().toImage().pixelColor(70, 50),
                 QColor(gdi::GetRValue(inv), gdi::GetGValue(inv), gdi::GetBValue(inv)));
    invert->trigger();
    QVERIFY(b == before);

    // A horizontal transition with the defaults on a range 200 wide:
    // stripe k has blue Round(128 k / 20).
    SelectRange(w, QPoint(50, 100), QPoint(249, 149));
    MenuAction(range, "&Range > &Transition > &Horizontal")->trigger();
    QCOMPARE(b.GetPixel(50, 100), gdi::RGB(0, 0, 0));
    QCOMPARE(b.GetPixel(69, 149), gdi::RGB(0, 0, 6));
    QCOMPARE(b.GetPixel(249, 120), gdi::RGB(0, 0, 122));
    QCOMPARE(b.GetPixel(250, 120), Colour(250, 120));

    // Tile the picture with a 30 x 20 range.
    SelectRange(w, QPoint(0, 0), QPoint(29, 19));
    MenuAction(range, "&Range > &Tile > &All")->trigger();
    QCOMPARE(b.GetPixel(31, 22), Colour(1, 2));
    QCOMPARE(b.GetPixel(299, 199), Colour(299 % 30, 199 % 20));
    QTRY_COMPARE(w.Canvas()->grab().toImage().pixelColor(299, 199),
                 QColor(gdi::GetRValue(Colour(29, 19)), gdi::GetGValue(Colour(29, 19)), gdi::GetBValue(Colour(29, 19))));

    // Ctrl+A selects the whole canvas; an oval mask then whitens the corners.
    QTest::keyClick(&w, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(w.Core().doc.RangeRect, (gdi::Rect{0, 0, 300, 200}));
    MenuAction(range, "&Range > &Mask > &Oval")->trigger();
    QCOMPARE(b.GetPixel(2, 2), gdi::RGB(255, 255, 255));
    QCOMPARE(b.GetPixel(150, 100), Colour(150 % 30, 100 % 20));
    QVERIFY(host.messages.empty());
  }

  void imageWhirlFromTheMenuBar() {
    TKolviF w(Options("b.ini"));
    w.resize(800, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Picture(w);
    QMenu* image = nullptr;
    for (QAction* a : w.menuBar()->actions())
      if (a->text() == "&Image") image = a->menu();
    QVERIFY(image);
    QAction* whirl = MenuAction(image, "&Image > Whirl > Whirl In");
    QVERIFY(whirl);
    whirl->trigger();
    // Half the width from the centre nothing turns; next to it nearly 90
    // degrees; the corners' sources fall off the picture.
    const gdi::Bitmap& b = w.Core().doc.canvas;
    QCOMPARE(b.GetPixel(150, 100), Colour(150, 100));
    QCOMPARE(b.GetPixel(0, 100), Colour(0, 100));
    QCOMPARE(b.GetPixel(151, 100), Colour(150, 101));
    QCOMPARE(b.GetPixel(0, 0), gdi::RGB(255, 255, 255));
    QCOMPARE(w.Canvas()->size(), QSize(300, 200));
  }
};

QTEST_MAIN(RangeMenuTest)
#include "range_menu_test.moc"
