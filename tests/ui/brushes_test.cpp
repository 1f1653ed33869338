// The pixel brushes in the window: every entry of the Shape menu with its
// image, brushes dragged through the real canvas widget, the zoom's F7 and
// F8, and the Copy Selection button with its paste modes.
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

// Searches depth first and tests an entry's own name before its submenu, so the first match in
// menu order wins. The names hold the whole path, such as "Shape > Color Brushes > Gray", so a
// nested entry is found without splitting the path. The result is null when nothing matches.
QAction* FindAction(QMenu* menu, const QString& name) {
  for (QAction* a : menu->actions()) {
    if (a->objectName() == name) return a;
    if (a->menu())
      if (QAction* in = FindAction(a->menu(), name)) return in;
  }
  return nullptr;
}

// Gathers the entries that can be chosen: an entry with a submenu is replaced by that submenu's
// entries, and separators are left out. It appends to out without clearing it.
void AllActions(QMenu* menu, QList<QAction*>& out) {
  for (QAction* a : menu->actions()) {
    if (a->menu()) AllActions(a->menu(), out);
    else if (!a->isSeparator()) out << a;
  }
}

// Counts the pixels that are not fully transparent. An icon without an image gives an empty
// QImage, so the loops do not run and the result is 0, which fails the "> 10" checks below.
int DrawnPixels(const QIcon& icon) {
  const QImage img = icon.pixmap(16, 16).toImage();
  int drawn = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) drawn += qAlpha(img.pixel(x, y)) != 0;
  return drawn;
}

}  // namespace

// Qt Test runs the slots on one object, so the folder and the host are shared between them. Each
// slot builds its own window with its own ini name, which keeps the settings of one out of the
// next.
class BrushesTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  kolvi::test::FakeHost host;

  kolvi::ui::KolviOptions Options(const QString& ini) { return kolvi::test::WindowOptions(host, dir, ini); }

 private slots:
  void everyEntryOfTheShapeMenuHasItsImage() {
    TKolviF w(Options("a.ini"));
    QList<QAction*> all;
    AllActions(w.ShapeButton()->menu(), all);
    // Without this lower bound an empty or half-built menu would pass, because the loop below
    // checks just the entries it finds.
    QVERIFY(all.size() >= 80);
    for (QAction* a : all) QVERIFY2(DrawnPixels(a->icon()) > 10, qPrintable(a->objectName()));
    // The loop above cannot notice a missing entry, so a few paths from different depths are
    // looked up by name.
    for (const char* path : {"Shape > Color Brushes > Burning", "Shape > Effect Brushes > Rimple",
                             "Shape > Morph Brushes > Squeeze > Squeeze Round 2",
                             "Shape > Texture Brushes > Rects", "Shape > Texture Brushes > Poly Blur",
                             "Shape > Zoom In Keep", "Shape > Zoom Out"})
      QVERIFY2(FindAction(w.ShapeButton()->menu(), path), path);
  }

  void brushesDraggedThroughTheCanvas() {
    TKolviF w(Options("b.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    gdi::Bitmap& b = w.Core().doc.canvas;
    // The three channels differ at the places tested below, so grey there can only come from the
    // brush: (60, 60) starts as (60, 170, 40).
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) b.SetPixel(x, y, gdi::RGB(x, 200 - y / 2, 40));
    // The untouched picture is kept for comparison and for the reset before the second brush. It
    // has to be a copy, as b refers to the live canvas.
    const gdi::Bitmap picture = b;
    FindAction(w.ShapeButton()->menu(), "Shape > Color Brushes > Gray")->trigger();
    QCOMPARE(w.Core().tools.DrawMode, std::string("graybrush"));
    QCOMPARE(w.ShapeButton()->text(), QString("Gray"));
    QWidget* c = w.Canvas();
    Drag(c, {QPoint(60, 60), QPoint(80, 60), QPoint(100, 60)});
    auto grey = [&](int x, int y) {
      const gdi::Color p = b.GetPixel(x, y);
      return gdi::GetRValue(p) == gdi::GetGValue(p) && gdi::GetGValue(p) == gdi::GetBValue(p);
    };
    // A 5-pixel dab on the line y = 60 covers y = 58 to 62, so the samples at 62 and 58 are its
    // outermost rows, while y = 70 in the next check lies outside.
    QVERIFY(grey(60, 60) && grey(80, 62) && grey(100, 58));  // the 5-pixel dabs along the drag
    QVERIFY(!grey(60, 70));
    QCOMPARE(b.GetPixel(200, 200), picture.GetPixel(200, 200));
    // The widget repaints through the event loop, so the lambda is called again until the grabbed
    // pixel is grey or the time runs out.
    QTRY_VERIFY([&] {
      const QColor s = c->grab().toImage().pixelColor(80, 60);
      return s.red() == s.green() && s.green() == s.blue();
    }());

    // A lens: the twist follows the pointer with Alt held.
    FindAction(w.ShapeButton()->menu(), "Shape > Effect Brushes > Twist")->trigger();
    // Assigning through the reference puts the old pixels back into the window's canvas, so the
    // grey line does not count as a change made by the twist.
    b = picture;
    Send(c, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(80, 80));
    Send(c, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(110, 90));
    Send(c, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(150, 130), Qt::AltModifier);
    Send(c, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(150, 130), Qt::AltModifier);
    // The move without Alt takes the pointer (30, 10) away from the press at (80, 80). With Alt
    // that distance is kept: (150, 130) less (30, 10) gives (120, 120).
    QCOMPARE(w.Core().tools.drag.StartX, 120);
    QCOMPARE(w.Core().tools.drag.StartY, 120);
    QCOMPARE(b.GetPixel(80, 60), picture.GetPixel(80, 60));  // the first dab is gone
    int changed = 0;
    // The square has 40 x 40 = 1600 pixels around the new centre (120, 120). A good part of them
    // must differ, but not all, since a twist may bring a pixel of equal colour to a place.
    for (int y = 100; y < 140; ++y)
      for (int x = 100; x < 140; ++x) changed += b.GetPixel(x, y) != picture.GetPixel(x, y);
    QVERIFY(changed > 500);
  }

  void zoomInAndOutFromTheImageMenu() {
    TKolviF w(Options("c.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    gdi::Bitmap& b = w.Core().doc.canvas;
    // Red holds x and green holds y, so a pixel's colour tells which place of the picture it came
    // from.
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) b.SetPixel(x, y, gdi::RGB(x, y, 128));
    const gdi::Bitmap picture = b;
    QCOMPARE(w.Action("&Image > Zoom > Zoom In")->shortcut(), QKeySequence("F7"));
    QCOMPARE(w.Action("&Image > Zoom > Zoom Out")->shortcut(), QKeySequence("F8"));
    w.Action("&Image > Zoom > Zoom In")->trigger();
    QCOMPARE(w.Core().tools.DrawMode, std::string("zoomkeepbrush"));
    QCOMPARE(w.Core().doc.dc.pen.width, 50);
    // The drag ends at (120, 110), and the pen width of 50 reaches that far to both sides: 120 -
    // 50 = 70 and 110 - 50 = 60 give the corner (70, 60) expected below. Afterwards the tool is
    // back to freehand.
    Drag(w.Canvas(), {QPoint(100, 100), QPoint(120, 110)});
    QCOMPARE(w.Core().tools.DrawMode, std::string("freehand"));
    QVERIFY(b.GetPixel(0, 0) == picture.GetPixel(70, 60));  // the view: (70, 60)-(170, 160) magnified
    w.Action("&Image > Zoom > Zoom Out")->trigger();
    // Zoom Out acts at once, without a drag. The area shrunk back is 100 x 100 pixels, so fewer
    // than 10000 may differ, and (10, 10), which lies outside it, must be exactly as before.
    int differ = 0;
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) differ += b.GetPixel(x, y) != picture.GetPixel(x, y);
    QVERIFY(differ < 100 * 100);  // only the area shrunk back may differ
    QCOMPARE(b.GetPixel(10, 10), picture.GetPixel(10, 10));
  }

  void theCopySelectionButtonChoosesThePasteTool() {
    TKolviF w(Options("d.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* copy = w.findChild<QToolButton*>("Copy Selection");
    QVERIFY(copy);
    const QList<QAction*> items = copy->menu()->actions();
    // The indexes used below need this size check, since reading past the end of the list is not
    // allowed: 0 to 3 are the paste tools, 4 the separator and 5 Copy.
    QVERIFY(items.size() > 5);
    QCOMPARE(items[0]->objectName(), QString("Copy Selection > Paste"));
    QCOMPARE(items[3]->objectName(), QString("Copy Selection > Paste Exclude Brush"));
    QVERIFY(items[4]->isSeparator());
    QCOMPARE(items[5]->objectName(), QString("Copy Selection > Copy"));
    for (int i = 0; i < 4; ++i) QVERIFY(DrawnPixels(items[i]->icon()) > 10);
    // QIcon has no comparison of its own, so icons are compared by the pixels they draw at 16 x
    // 16.
    auto image = [](const QIcon& i) { return i.pixmap(16, 16).toImage(); };
    const QImage own = image(copy->icon());
    FindAction(copy->menu(), "Copy Selection > Paste Mask")->trigger();
    // The button shows the image of the entry chosen last that has one.
    QCOMPARE(image(copy->icon()), image(FindAction(copy->menu(), "Copy Selection > Paste Mask")->icon()));
    QVERIFY(image(copy->icon()) != own);
    // Copy leaves the button's image alone, and the click that follows still selects pastemask:
    // the button remembers the last paste tool, not the last entry.
    FindAction(copy->menu(), "Copy Selection > Copy")->trigger();
    QCOMPARE(image(copy->icon()), image(FindAction(copy->menu(), "Copy Selection > Paste Mask")->icon()));
    QTest::mouseClick(copy, Qt::LeftButton, Qt::NoModifier, QPoint(4, copy->height() / 2));
    QCOMPARE(w.Core().tools.DrawMode, std::string("pastemask"));
    // Paste a range through the canvas.
    FindAction(copy->menu(), "Copy Selection > Paste")->trigger();
    QTest::mouseClick(copy, Qt::LeftButton, Qt::NoModifier, QPoint(4, copy->height() / 2));
    QCOMPARE(w.Core().tools.DrawMode, std::string("paste"));
    gdi::Bitmap& b = w.Core().doc.canvas;
    // The blue block fills x 10 to 29 and y 10 to 19, which is the range set below with its right
    // and bottom edges left out.
    for (int y = 10; y < 20; ++y)
      for (int x = 10; x < 30; ++x) b.SetPixel(x, y, gdi::RGB(0, 0, 200));
    w.Core().doc.RangeRect = gdi::Rect{10, 10, 30, 20};
    // The 20 x 10 range lands with its top left corner at the pointer, so its last pixel is (100 +
    // 19, 120 + 9) = (119, 129), and (120, 130) stays white.
    Drag(w.Canvas(), {QPoint(100, 120)});
    QCOMPARE(b.GetPixel(100, 120), gdi::RGB(0, 0, 200));
    QCOMPARE(b.GetPixel(119, 129), gdi::RGB(0, 0, 200));
    QCOMPARE(b.GetPixel(120, 130), gdi::RGB(255, 255, 255));
  }
};

QTEST_MAIN(BrushesTest)
#include "brushes_test.moc"
