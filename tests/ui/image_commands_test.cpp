// The Image menu's geometric commands in the window: the tool bar's Turn
// button, the menu entries with their shortcuts, and what the canvas view
// shows afterwards.
#include <QtTest>

#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include "../app/fake_host.h"
#include "ui/canvas_widget.h"
#include "ui/mainwindow.h"
#include "window_options.h"

using kolvi::ui::TKolviF;

class ImageCommandsTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  kolvi::test::FakeHost host;

  kolvi::ui::KolviOptions Options(const QString& ini) { return kolvi::test::WindowOptions(host, dir, ini); }

  // A 300 x 200 canvas with a red top row and a blue left column.
  static void Picture(TKolviF& w) {
    gdi::Bitmap& b = w.Core().doc.canvas;
    b = gdi::Bitmap(300, 200, 24, gdi::RGB(255, 255, 255));
    for (int x = 0; x < 300; ++x) b.SetPixel(x, 0, gdi::RGB(255, 0, 0));
    for (int y = 1; y < 200; ++y) b.SetPixel(0, y, gdi::RGB(0, 0, 255));
    w.Core().doc.CanvasReplaced();
  }

 private slots:
  void turnButtonTurnsTheCanvasAndItsView() {
    TKolviF w(Options("a.ini"));
    w.resize(700, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Picture(w);
    QCOMPARE(w.Canvas()->size(), QSize(300, 200));
    auto* bar = w.findChild<QToolBar*>("ToolBar1");
    QVERIFY(bar);
    auto* turn = qobject_cast<QToolButton*>(bar->widgetForAction(w.Action("Turn")));
    QVERIFY(turn);
    QVERIFY(!turn->icon().isNull());
    QCOMPARE(turn->toolTip(), QString("Turn"));
    turn->click();
    QCOMPARE(w.Core().doc.canvas.Width(), 200);
    QCOMPARE(w.Core().doc.canvas.Height(), 300);
    QCOMPARE(w.Canvas()->size(), QSize(200, 300));
    // The old top row is the right column now, the left column the top row.
    const QImage shot = w.Canvas()->grab().toImage();
    QCOMPARE(shot.pixelColor(199, 150), QColor(255, 0, 0));
    QCOMPARE(shot.pixelColor(100, 0), QColor(0, 0, 255));
    QCOMPARE(shot.pixelColor(100, 150), QColor(Qt::white));
  }

  void menuEntriesAndShortcuts() {
    TKolviF w(Options("b.ini"));
    w.resize(700, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Picture(w);
    // The Image menu in the menu bar, its first entries in order.
    QMenu* image = nullptr;
    for (QAction* a : w.menuBar()->actions())
      if (a->text() == "&Image") image = a->menu();
    QVERIFY(image);
    QStringList top;
    for (QAction* a : image->actions()) top << a->text();
    QCOMPARE(top.mid(0, 5), QStringList({"Move", "Flip", "Mirror", "Pixelize", "Resize"}));

    QAction* left = w.Action("&Image > Move > Left");
    QVERIFY(left);
    QCOMPARE(left->shortcut(), QKeySequence("Ctrl+L"));
    QTest::keyClick(&w, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(w.Core().doc.canvas.GetPixel(299, 100), gdi::RGB(0, 0, 255));  // the left column moved round
    QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(w.Core().doc.canvas.GetPixel(0, 100), gdi::RGB(0, 0, 255));

    w.Action("&Image > Flip > Down")->trigger();
    const QImage flipped = w.Canvas()->grab().toImage();
    QCOMPARE(flipped.pixelColor(150, 199), QColor(255, 0, 0));

    // A size change through the menu resizes the view.
    w.Action("&Image > Resize > &Reduce > x2")->trigger();
    QCOMPARE(w.Canvas()->size(), QSize(150, 100));
    host.answers = {std::string("64")};
    w.Action("&Image > Resize > Smart > Square...")->trigger();
    QCOMPARE(w.Canvas()->size(), QSize(64, 64));
  }
};

QTEST_MAIN(ImageCommandsTest)
#include "image_commands_test.moc"
