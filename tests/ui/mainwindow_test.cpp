/*
 * Drives a real main window with synthetic mouse events and triggered actions, then reads the
 * result from the core's document, the status panels and the pixels the canvas widget shows. Each
 * window is built from options that name an ini file in one shared temporary folder, and no two
 * slots use the same name, so placement saved at close cannot leak from one slot into another.
 * Input mostly goes straight to a widget through the Press, Move and Release helpers; one slot
 * goes through the window itself, so that Qt's own routing and pointer grab are tested too.
 */
#include <QtTest>

#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include "../app/fake_host.h"
#include "ui/canvas_widget.h"
#include "ui/mainwindow.h"
#include "window_options.h"

using kolvi::ui::TKolviF;

class MainWindowTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  // One host serves all slots, so what it records stays there from slot to slot. A slot that
  // counts messages or help pages clears those lists first.
  kolvi::test::FakeHost host;

  kolvi::ui::KolviOptions Options(const QString& ini) { return kolvi::test::WindowOptions(host, dir, ini); }

  // On a press Qt reports the button both as the cause and as already held, hence b twice.
  // sendEvent returns only after the widget has handled the event, so a check may follow at once.
  static void Press(QWidget* w, Qt::MouseButton b, QPoint p, Qt::KeyboardModifiers m = {}) {
    QMouseEvent e(QEvent::MouseButtonPress, p, w->mapToGlobal(p), b, b, m);
    QApplication::sendEvent(w, &e);
  }
  // No button causes a move, so the cause is NoButton and the buttons still down are passed apart.
  // An empty set makes it plain hovering instead of dragging.
  static void Move(QWidget* w, Qt::MouseButtons held, QPoint p, Qt::KeyboardModifiers m = {}) {
    QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, held, m);
    QApplication::sendEvent(w, &e);
  }
  // The held set describes the state after the event, so the released button is no longer in it.
  static void Release(QWidget* w, Qt::MouseButton b, QPoint p, Qt::KeyboardModifiers m = {}) {
    QMouseEvent e(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), b, Qt::NoButton, m);
    QApplication::sendEvent(w, &e);
  }
  static QString Panel(TKolviF& w, int i) { return w.StatusPanel(i)->text(); }

 private slots:
  void opensWithTheStartCanvasAndPanels() {
    TKolviF w(Options("a.ini"));
    w.ShowPlaced();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.Canvas()->size(), QSize(256, 256));
    QImage shot = w.Canvas()->grab().toImage();
    QCOMPARE(shot.pixelColor(10, 200), QColor(Qt::white));
    QCOMPARE(Panel(w, 1), QString("Pen=Copy"));
    QCOMPARE(w.StatusPanel(0)->width(), 150);
    QCOMPARE(w.StatusPanel(3)->width(), 200);
    QCOMPARE(w.Core().doc.UndoIndex, 2);  // the first showing pushed the start image
    QCOMPARE(w.ShapeButton()->text(), QString("Line"));
    QVERIFY(w.Placement().show == kolvi::WindowShow::Maximized);  // no ini file

    // The tool bar in its order, "|" for a separator.
    auto* bar = w.findChild<QToolBar*>("ToolBar1");
    QVERIFY(bar);
    QStringList order;
    for (QAction* a : bar->actions()) {
      QWidget* b = bar->widgetForAction(a);
      // Separators are tested first, because the tool bar gives them a widget as well. The
      // widget's object name wins over the action's, which is the fallback for plain buttons.
      order << (a->isSeparator() ? QString("|") : b && !b->objectName().isEmpty() ? b->objectName() : a->objectName());
    }
    // The double space before the bar near the end matters: join puts one space between entries,
    // so the other belongs to the names themselves.
    QCOMPARE(order.join(' '), QString("Shape | SizeSpinUp SizeSpinDown Turn | Effects | Solid/Clear Line Width Set Pen Mode | "
                                      "Select Range Copy Selection | Pick Brush Floodfill FloodFill Range  | Clear Image Undo"));
  }

  void dragDrawsALineAndUndoTakesItBack() {
    TKolviF w(Options("b.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QWidget* c = w.Canvas();
    Press(c, Qt::LeftButton, QPoint(20, 40));
    Move(c, Qt::LeftButton, QPoint(70, 90));
    // The size is the distance from the press: 70 - 20 = 50 and 90 - 40 = 50.
    QCOMPARE(Panel(w, 2), QString("x=70 y=90 w=50 h=50"));
    Move(c, Qt::LeftButton, QPoint(120, 40));
    Release(c, Qt::LeftButton, QPoint(120, 40));
    // A reference, not a copy, so the same name also shows the pixels after the undo below.
    const gdi::Bitmap& b = w.Core().doc.canvas;
    QCOMPARE(b.GetPixel(20, 40), gdi::RGB(0, 0, 0));
    // The line leaves out its end point: drawn from x = 20 to 120, its last black pixel is 119,
    // and 120 stays white.
    QCOMPARE(b.GetPixel(119, 40), gdi::RGB(0, 0, 0));
    QCOMPARE(b.GetPixel(70, 65), gdi::RGB(255, 255, 255));  // the rubber band is gone
    QCOMPARE(b.GetPixel(120, 40), gdi::RGB(255, 255, 255));
    QTRY_COMPARE(c->grab().toImage().pixelColor(60, 40), QColor(Qt::black));
    // With no button held the panel drops the size and shows the position alone.
    Move(c, Qt::NoButton, QPoint(5, 6));
    QCOMPARE(Panel(w, 2), QString("x=5 y=6"));
    w.Action("Undo")->trigger();
    QCOMPARE(b.GetPixel(60, 40), gdi::RGB(255, 255, 255));
  }

  void clearImageShowsTheClearBrushOnItsButton() {
    TKolviF w(Options("i.ini"));
    auto* brush = w.findChild<QToolButton*>("Solid/Clear");
    QVERIFY(brush);
    QAction* solid = w.Action("Solid/Clear > Solid");
    QAction* clear = w.Action("Solid/Clear > Clear");
    QVERIFY(solid && clear);
    // Choosing Solid first gives the button a known other icon, so the switch to Clear further
    // down is a real change.
    solid->trigger();
    // The cache key tells whether two icons share the same data, which avoids comparing their
    // pixels.
    QCOMPARE(brush->icon().cacheKey(), solid->icon().cacheKey());
    w.Action("Clear Image")->trigger();
    QVERIFY(w.Core().doc.dc.brush.style == gdi::BrushStyle::Clear);
    QCOMPARE(brush->icon().cacheKey(), clear->icon().cacheKey());
  }

  void desktopPointerEventsReachTheCanvasAndTheScreen() {
    TKolviF w(Options("j.ini"));
    w.resize(700, 500);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QWidget* c = w.Canvas();
    QWindow* win = w.windowHandle();
    // Events sent to the window need window coordinates, so canvas points are mapped through the
    // widget tree first.
    auto at = [&](int x, int y) { return c->mapTo(&w, QPoint(x, y)); };
    // Through the window, as the desktop delivers them.  A long diagonal
    // band, then a short one: only the pieces they touched are repainted,
    // and the screen (the window's backing store) must show the canvas
    // exactly, the old diagonal gone.
    QTest::mousePress(win, Qt::LeftButton, {}, at(0, 20));
    QTest::mouseMove(win, at(250, 250));
    QTest::mouseMove(win, at(250, 20));
    // Lets the event loop deliver the repaints that the moves asked for before the screen is read.
    QTest::qWait(30);
    // Taken from the screen, because grab() on the widget would paint it afresh and hide a piece
    // that was never repainted.
    const QImage shot = w.screen()->grabWindow(w.winId()).toImage();
    // The canvas origin inside the window. Adding it to a canvas point finds the same point in the
    // shot, which takes one screen pixel per canvas pixel.
    const QPoint o = at(0, 0);
    const gdi::Bitmap& b = w.Core().doc.canvas;
    int mismatched = 0, black = 0;
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        const gdi::Color p = b.GetPixel(x, y);
        const QColor q = shot.pixelColor(o.x() + x, o.y() + y);
        mismatched += q != QColor(gdi::GetRValue(p), gdi::GetGValue(p), gdi::GetBValue(p));
        black += q == QColor(Qt::black);
      }
    QCOMPARE(mismatched, 0);
    // The end point is left out, so x runs from 0 to 249.
    QCOMPARE(black, 250);  // the band from (0, 20) to (250, 20)
    // The press grabbed the pointer for the canvas: moves and the release
    // beside it still reach it and end the line there.
    QTest::mouseMove(win, at(400, 20));
    // x = 400 lies well beyond the 256 pixel canvas, yet the position and the width are reported
    // unclipped.
    QCOMPARE(Panel(w, 2), QString("x=400 y=20 w=400 h=0"));
    QTest::mouseRelease(win, Qt::LeftButton, {}, at(400, 20));
    QVERIFY(!w.Core().tools.drag.Drawing);
    QCOMPARE(b.GetPixel(0, 20), gdi::RGB(0, 0, 0));
    // The band ended at x = 249 before the pointer left the canvas. Black in the last column shows
    // that the line was drawn towards the outside point and cut at the edge.
    QCOMPARE(b.GetPixel(255, 20), gdi::RGB(0, 0, 0));
  }

  void paletteCanvasIsShownInItsColours() {
    TKolviF w(Options("h.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Action("&Image > Pixel Format > 4 bit")->trigger();
    QCOMPARE(w.Core().doc.canvas.Bpp(), 4);
    QWidget* c = w.Canvas();
    Press(c, Qt::LeftButton, QPoint(10, 100));
    Move(c, Qt::LeftButton, QPoint(200, 100));
    Release(c, Qt::LeftButton, QPoint(200, 100));
    // The pixels of a 4-bit canvas are palette indexes, so black and white here show that the
    // widget turned them into colours. Row 101, just below the line, must stay untouched.
    QImage shot = c->grab().toImage();
    QCOMPARE(shot.pixelColor(50, 100), QColor(Qt::black));
    QCOMPARE(shot.pixelColor(50, 101), QColor(Qt::white));
  }

  void selectRangeStoresTheDragAsIs() {
    TKolviF w(Options("c.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Action("Select Range")->trigger();
    QWidget* c = w.Canvas();
    Press(c, Qt::LeftButton, QPoint(200, 150));
    Move(c, Qt::LeftButton, QPoint(100, 100));
    Release(c, Qt::LeftButton, QPoint(30, 20));
    // The press gives the first corner and the release the second, not the last move to (100,
    // 100). Left is greater than right here, so code that reads RangeRect must not expect ordered
    // sides.
    QCOMPARE(w.Core().doc.RangeRect, (gdi::Rect{200, 150, 30, 20}));
    QCOMPARE(w.Core().tools.DrawMode, std::string());
    // The point lies on the rectangle's top edge, y = 20 with x between 30 and 200, so white means
    // no outline stayed in the canvas.
    QCOMPARE(w.Core().doc.canvas.GetPixel(100, 20), gdi::RGB(255, 255, 255));
  }

  void stretchInTheScrollBoxAndSizeSpin() {
    TKolviF w(Options("d.ini"));
    w.resize(700, 500);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QWidget* area = w.findChild<QWidget*>("ScrollBox1");
    QVERIFY(area);
    // The drag starts at (300, 300), outside the 256 x 256 canvas, so it is the scroll box that
    // has to handle it.
    Press(area, Qt::LeftButton, QPoint(300, 300), Qt::ShiftModifier);
    Move(area, Qt::LeftButton, QPoint(403, 50), Qt::ShiftModifier);
    Release(area, Qt::LeftButton, QPoint(403, 50), Qt::ShiftModifier);
    // With Shift held the canvas becomes square, although the drag ended at y = 50.
    QCOMPARE(w.Core().doc.canvas.Width(), 400);
    QCOMPARE(w.Core().doc.canvas.Height(), 400);
    QCOMPARE(w.Canvas()->size(), QSize(400, 400));
    QCOMPARE(Panel(w, 3), QString("W=400  H=400"));
    w.findChild<QToolButton*>("SizeSpinDown")->click();
    // One step down takes 400 to 280, seven tenths, on both sides.
    QCOMPARE(w.Canvas()->size(), QSize(280, 280));
  }

  void timer1RunsOnAQtTimer() {
    TKolviF w(Options("g.ini"));
    kolvi::Timer& t = w.Core().tools.Timer1;
    int ticks = 0;
    // This replaces the timer's handler with a counter that refers to a local variable, so the
    // timer has to be stopped before the slot ends.
    t.onTimer = [&] { ++ticks; };
    QTest::qWait(100);
    QCOMPARE(ticks, 0);  // disabled at start
    t.SetInterval(15);
    t.Start();
    QTRY_VERIFY(ticks >= 3);
    t.Stop();
    int stopped = ticks;
    // Long enough for about five more ticks at 15 ms, had the timer kept running.
    QTest::qWait(80);
    QCOMPARE(ticks, stopped);
  }

  void iniPlacementIsReadAndWritten() {
    const QString ini = dir.filePath("e.ini");
    {
      // The inner block closes the file, so its text is on disk before the window reads it.
      QFile f(ini);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("[Window]\nState=normal\n");
    }
    {
      TKolviF w(Options("e.ini"));
      QVERIFY(w.Placement().show == kolvi::WindowShow::Normal);
      // The file gives only the state, so the width and height are the defaults.
      QCOMPARE(w.Placement().width, 500);
      QCOMPARE(w.Placement().height, 400);
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      w.resize(610, 420);
      w.close();
    }
    // Read only after the window has been closed and destroyed, so the file holds what closing
    // wrote.
    kolvi::IniFile f(ini.toStdString());
    QVERIFY(f.Load());
    QCOMPARE(f.ReadString("Window", "State", ""), std::string("normal"));
    QCOMPARE(f.ReadInteger("Window", "Width", 0), 610);

    // A configuration folder that does not exist yet is made at close.
    {
      TKolviF w(Options("new/config/k.ini"));
      w.close();
    }
    // Two folder levels, new and config, were missing and both had to be made.
    QVERIFY(QFileInfo::exists(dir.filePath("new/config/k.ini")));
  }

  // Whatever size and place the ini file gives, the window fits the
  // available area of its screen.
  void wildIniPlacementFitsTheScreen() {
    // The first text would overflow an int if left or top were added to the size at a nonzero
    // origin, the second is larger than common screens and starts off the corner, and the third
    // mixes extreme positions with a negative and a zero size.
    const char* texts[] = {
        "[Window]\nState=normal\nLeft=0\nTop=0\nWidth=2147483647\nHeight=2147483647\n",
        "[Window]\nState=normal\nLeft=100\nTop=100\nWidth=30000\nHeight=30000\n",
        "[Window]\nState=normal\nLeft=-2147483648\nTop=2147483647\nWidth=-5\nHeight=0\n",
    };
    int n = 0;
    for (const char* text : texts) {
      const QString name = QString("wild%1.ini").arg(n++);
      {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
      }
      TKolviF w(Options(name));
      QScreen* screen = QGuiApplication::primaryScreen();
      QVERIFY(screen);
      const QRect area = screen->availableGeometry();
      const kolvi::WindowPlacement& p = w.Placement();
      QVERIFY2(p.width >= 1 && p.width <= area.width(), text);
      QVERIFY2(p.height >= 1 && p.height <= area.height(), text);
      // The far edge is computed as left + width, because QRect::right() is one less than that.
      // The ini text is the failure message, so it tells which case broke.
      QVERIFY2(p.left >= area.left() && p.left + p.width <= area.left() + area.width(), text);
      QVERIFY2(p.top >= area.top() && p.top + p.height <= area.top() + area.height(), text);
      QVERIFY(w.width() <= area.width() && w.height() <= area.height());
      w.close();
    }
  }

  // The overlays of the core show above the canvas pixels, which they do
  // not change.
  void overlaysArePaintedAboveTheCanvas() {
    // Declared before the window and so destroyed after it, because the core is handed its
    // address.
    struct Box : kolvi::Overlay {
      bool Visible() const override { return true; }
      // Right and bottom are exclusive: the last painted pixel is (59, 69), which is checked
      // below.
      gdi::Rect Bounds() const override { return {40, 50, 60, 70}; }
      void Paint(gdi::Bitmap& view, const gdi::Rect& area) const override {
        for (int y = 50; y < 70; ++y)
          for (int x = 40; x < 60; ++x) view.SetPixel(x - area.left, y - area.top, gdi::RGB(0, 0, 255));
      }
    } box;
    TKolviF w(Options("o.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Core().overlays.Add(&box);
    w.Core().doc.InvalidateAll();
    w.Core().doc.FlushRepaint();
    QTRY_COMPARE(w.Canvas()->grab().toImage().pixelColor(45, 55), QColor(Qt::blue));
    const QImage shot = w.Canvas()->grab().toImage();
    QCOMPARE(shot.pixelColor(39, 55), QColor(Qt::white));
    QCOMPARE(shot.pixelColor(59, 69), QColor(Qt::blue));
    QCOMPARE(w.Core().doc.canvas.GetPixel(45, 55), gdi::RGB(255, 255, 255));
    w.Core().overlays.Remove(&box);
  }

  void helpAboutAndNewGoThroughTheHost() {
    TKolviF w(Options("f.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    host.messages.clear();
    host.helpPages.clear();
    w.Action("&Help > &Contents")->trigger();
    QCOMPARE(host.helpPages.size(), size_t(1));
    QVERIFY(QFileInfo(QString::fromStdString(host.helpPages[0])).exists());
    QCOMPARE(w.Action("&Help > &Contents")->shortcut(), QKeySequence(Qt::Key_F1));
    w.Action("&Help > &About")->trigger();
    QCOMPARE(QString::fromStdString(host.infos.at(0)), QString("Kolvi 22h\nVersion ") + kolvi::KolviVersion());
    QVERIFY(QString(kolvi::KolviVersion()).contains('.'));
    QVERIFY(!w.Action("&Help > &WebSite"));  // no web address configured
    // The New command asks for the height first and the width second, so these answers give a
    // canvas 468 wide and 60 high.
    host.answers = {"60", "468"};
    w.Action("&File > &New")->trigger();
    QCOMPARE(w.Canvas()->size(), QSize(468, 60));
    QCOMPARE(w.Action("&File > &Open...")->shortcut(), QKeySequence("Ctrl+O"));
  }
};

// Makes the application object and runs the slots. The moc file is included after it because a
// Q_OBJECT class defined in a .cpp needs its generated code in the same unit.
QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
