// The "Filters" window in the program, through its widgets: F4 shows it, a
// click in the list with a channel button checked previews the kernels in
// the preview window, the bar re-applies, typed cells and "Show" convolve,
// a bad cell is said, and the presets combo with its pop-up adds, fills
// the grid and deletes, writing the presets file beside the test.  One
// test logs how long a list click on a 1024 x 768 canvas takes to reach the
// preview window.
#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>

#include "../app/fake_host.h"
#include "effects/quick_filter.h"
#include "ui/image/filters_window.h"
#include "ui/mainwindow.h"
#include "ui/qtview.h"
#include "ui/quick/quick_windows.h"
#include "window_options.h"

using kolvi::ui::TKolviF;
using kolvi::ui::TKolviFLF;

namespace {

void Picture(TKolviF& w, int width, int height) {
  gdi::Bitmap& b = w.Core().doc.canvas;
  b = gdi::Bitmap(width, height, 24);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.SetPixel(x, y, gdi::RGB((x * 3) % 256, (y * 5) % 256, (x * y) % 251));
  w.Core().doc.CanvasReplaced();
}

bool SameImage(const QImage& shown, const gdi::Bitmap& want) {
  const QImage a = shown.convertToFormat(QImage::Format_RGB32);
  const QImage b = kolvi::ui::ImageOf(want).convertToFormat(QImage::Format_RGB32);
  return a.size() == b.size() && a == b;
}

// The kernels of three channels on a copy of the canvas.
gdi::Bitmap Kernels(TKolviF& w, std::array<int, 3> k, int value) {
  gdi::Bitmap b = w.Core().doc.canvas;
  effects::FilterValues v;
  v.value = value;
  effects::ApplyFilterKernels(b, k, v);
  return b;
}

void Click(QListWidget* list, int row) {
  const QRect r = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

void TypeCell(QTableWidget* grid, int col, int row, const QString& text) {
  grid->item(row, col)->setText(text);  // as the cell's editor commits it
}

}  // namespace

class FiltersWindowTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  kolvi::test::FakeHost host;

  kolvi::ui::KolviOptions Options(const QString& ini) { return kolvi::test::WindowOptions(host, dir, ini); }
  static TKolviFLF* Filters(TKolviF& w) { return w.findChild<TKolviFLF*>(); }
  static kolvi::ui::TQuickPreviewF* Preview(TKolviF& w) { return w.findChild<kolvi::ui::QuickWindows*>()->Preview(); }

 private slots:
  void listBarAndChannelButtonsPreviewTheKernels() {
    TKolviF w(Options("a.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Picture(w, 120, 90);
    const gdi::Bitmap before = w.Core().doc.canvas;
    TKolviFLF* f = Filters(w);
    QVERIFY(f);
    QVERIFY(!f->isVisible());
    QTest::keyClick(&w, Qt::Key_F4);
    QVERIFY(f->isVisible());
    QCOMPARE(f->windowTitle(), QString("Filters"));
    QCOMPARE(f->QFList()->count(), 26);
    QCOMPARE(f->QFList()->item(0)->text(), QString("And"));
    QCOMPARE(f->QFList()->item(25)->text(), QString("UserMatrix"));
    QCOMPARE(f->QFList()->currentRow(), 7);
    for (int i = 0; i < 3; ++i) QCOMPARE(f->Radio(i)->text(), QString("Reduce"));
    QVERIFY(f->Radio(0)->isChecked());
    QCOMPARE(f->trkred()->minimum(), 16);
    QCOMPARE(f->trkred()->maximum(), 255);
    QCOMPARE(f->matrix()->item(3, 4)->text(), QString("1"));

    // "Or" with the red button: Or on the blue bytes, Reduce on the others.
    Click(f->QFList(), 1);
    QCOMPARE(f->Radio(0)->text(), QString("Or"));
    QTRY_VERIFY(Preview(w)->isVisible());
    QVERIFY(SameImage(Preview(w)->Image1()->Image(), Kernels(w, {1, 7, 7}, 16)));
    QCOMPARE(w.Core().doc.canvas, before);  // only the preview changed

    // The blue button, then "FastSweep": it acts on the red bytes.
    QTest::mouseClick(f->Radio(2), Qt::LeftButton, {}, QPoint(8, f->Radio(2)->height() / 2));  // on its circle
    QCOMPARE(f->QFList()->currentRow(), 7);
    Click(f->QFList(), 5);
    QCOMPARE(f->Radio(2)->text(), QString("FastSweep"));
    QVERIFY(SameImage(Preview(w)->Image1()->Image(), Kernels(w, {1, 7, 5}, 16)));
    // The red button shows its own filter again.
    QTest::mouseClick(f->Radio(0), Qt::LeftButton, {}, QPoint(8, f->Radio(0)->height() / 2));
    QCOMPARE(f->QFList()->currentRow(), 1);
    // The bar: a new value re-applies.
    f->trkred()->setValue(100);
    QVERIFY(SameImage(Preview(w)->Image1()->Image(), Kernels(w, {1, 7, 5}, 100)));
    // The keys move through the list too.
    f->QFList()->setFocus();
    QTest::keyClick(f->QFList(), Qt::Key_Down);
    QCOMPARE(f->Radio(0)->text(), QString("Xor"));
    QVERIFY(SameImage(Preview(w)->Image1()->Image(), Kernels(w, {2, 7, 5}, 100)));
    // "Use" draws the preview onto the canvas.
    const gdi::Bitmap used = Kernels(w, {2, 7, 5}, 100);
    Preview(w)->btnUse()->click();
    QCOMPARE(w.Core().doc.canvas, used);
  }

  void gridShowAndPresets() {
    TKolviF w(Options("b.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Picture(w, 60, 40);
    TKolviFLF* f = Filters(w);
    w.Action("&Image > Quick > Quick &Filter...")->trigger();
    QVERIFY(f->isVisible());
    // Shipped presets are in the combo, sorted, by name only.
    QVERIFY(f->FilterPresets()->count() >= 5);
    QCOMPARE(f->FilterPresets()->itemText(0), QString("Blur 3x3"));
    // A sharpen kernel typed into the grid, then "Show".
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) TypeCell(f->matrix(), c, r, "0");
    TypeCell(f->matrix(), 2, 2, "5");
    for (auto [c, r] : {std::pair{1, 2}, {3, 2}, {2, 1}, {2, 3}}) TypeCell(f->matrix(), c, r, "-1");
    QTest::mouseClick(f->btnshow(), Qt::LeftButton);
    QCOMPARE(f->QFList()->currentRow(), 25);
    effects::Matrix5 sharpen{};
    sharpen[12] = 5;
    sharpen[11] = sharpen[13] = sharpen[7] = sharpen[17] = -1;
    gdi::Bitmap want = w.Core().doc.canvas;
    effects::Convolve5x5(want, sharpen);
    QTRY_VERIFY(Preview(w)->isVisible());
    QVERIFY(SameImage(Preview(w)->Image1()->Image(), want));

    // "&Add" from the combo's pop-up: the name asked, the file written.
    QCOMPARE(f->filterdrop()->actions().size(), 3);
    QCOMPARE(f->filterdrop()->actions()[0]->text(), QString("&Add"));
    host.answers = {std::string("My Sharpen")};
    f->filterdrop()->actions()[0]->trigger();
    QCOMPARE(host.asked.back().title, std::string("Kolvi User Filter"));
    const int mine = f->FilterPresets()->findText("My Sharpen");
    QVERIFY(mine >= 0);
    QFile file(dir.filePath("KolviFL.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("My Sharpen=0,0,0,0,0,0,0,-1,0,0,0,-1,5,-1,0,0,0,-1,0,0,0,0,0,0,0\r\n"));
    file.close();

    // Another preset fills the grid and previews; choosing "My Sharpen"
    // gives the sharpen grid back.
    f->FilterPresets()->setCurrentIndex(f->FilterPresets()->findText("Box Blur"));
    emit f->FilterPresets()->activated(f->FilterPresets()->currentIndex());
    QCOMPARE(f->matrix()->item(2, 2)->text(), QString("1"));
    gdi::Bitmap box = w.Core().doc.canvas;
    effects::Convolve5x5(box, effects::BoxMatrix());
    QVERIFY(SameImage(Preview(w)->Image1()->Image(), box));
    f->FilterPresets()->setCurrentIndex(mine);
    emit f->FilterPresets()->activated(mine);
    QCOMPARE(f->matrix()->item(2, 2)->text(), QString("5"));
    QVERIFY(SameImage(Preview(w)->Image1()->Image(), want));

    // A cell that is no integer: the message, no filter.
    TypeCell(f->matrix(), 0, 0, "abc");
    host.messages.clear();
    QTest::mouseClick(f->btnshow(), Qt::LeftButton);
    QCOMPARE(host.messages, std::vector<std::string>{"invalid integer in UserMatrix"});

    // "&Delete" takes the selected preset out of the combo and the file.
    f->filterdrop()->actions()[1]->trigger();
    QCOMPARE(f->FilterPresets()->findText("My Sharpen"), -1);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("My Sharpen"));
  }

  void aListClickReachesThePreviewQuickly() {
    TKolviF w(Options("c.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Picture(w, 1024, 768);
    TKolviFLF* f = Filters(w);
    w.Action("&Image > Quick > Quick &Filter...")->trigger();
    QElapsedTimer t;
    double worst = 0;
    for (int row : {1, 5, 22, 23, 7}) {
      t.start();
      Click(f->QFList(), row);
      QCoreApplication::processEvents();
      worst = std::max(worst, t.nsecsElapsed() / 1e6);
    }
    t.start();
    QTest::mouseClick(f->btnshow(), Qt::LeftButton);
    QCoreApplication::processEvents();
    const double convolve = t.nsecsElapsed() / 1e6;
    qInfo("Filters window on 1024 x 768: slowest list click to preview %.1f ms, Show (5 x 5) %.1f ms", worst, convolve);
    QVERIFY(Preview(w)->isVisible());
  }
};

QTEST_MAIN(FiltersWindowTest)
#include "filters_window_test.moc"
