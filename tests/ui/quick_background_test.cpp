// The Quick Background window in the program: F2 opens it with the shipped
// presets, a click in the formula list sets the checked slot, the radio
// buttons show each slot's formula, the bars move the levels and the
// factor, a preset picked in the combo applies, its pop-up adds a preset
// to the user's file, and every change shows the backdrop in the preview
// window, which "Use" draws onto the canvas.  One test logs how long a
// bar's move on a 1920 x 1080 canvas takes to reach the preview window.
#include <QtTest>

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include "../app/fake_host.h"
#include "effects/backdrop.h"
#include "ui/mainwindow.h"
#include "ui/qtview.h"
#include "ui/quick/quick_windows.h"
#include "window_options.h"

using kolvi::ui::TKolviF;

namespace {

effects::BackdropSettings Settings(int f1, int f2, int f3, int l1, int l2, int l3, int factor) {
  effects::BackdropSettings s;
  s.formula = {f1, f2, f3};
  s.level = {std::uint8_t(l1), std::uint8_t(l2), std::uint8_t(l3)};
  s.factor = std::uint8_t(factor);
  return s;
}

bool SameImage(const QImage& shown, const gdi::Bitmap& want) {
  const QImage a = shown.convertToFormat(QImage::Format_RGB32);
  const QImage b = kolvi::ui::ImageOf(want).convertToFormat(QImage::Format_RGB32);
  return a.size() == b.size() && a == b;
}

void Canvas(TKolviF& w, int width, int height) {
  w.Core().doc.canvas = gdi::Bitmap(width, height, 24, gdi::RGB(255, 255, 255));
  w.Core().doc.CanvasReplaced();
}

}  // namespace

class QuickBackgroundTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  kolvi::test::FakeHost host;

  kolvi::ui::KolviOptions Options(const QString& ini) { return kolvi::test::WindowOptions(host, dir, ini); }
  static kolvi::ui::QuickWindows* Windows(TKolviF& w) { return w.findChild<kolvi::ui::QuickWindows*>(); }

  // A click on a list item, as the mouse gives it.
  static void ClickItem(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
  }

 private slots:
  void listRadiosBarsAndPresetsPreviewTheBackdrop() {
    TKolviF w(Options("a.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Canvas(w, 120, 90);
    const gdi::Bitmap canvas = w.Core().doc.canvas;
    QAction* f2 = w.Action("&Image > Quick > &Quick Background...");
    QVERIFY(f2);
    QCOMPARE(f2->shortcut(), QKeySequence("F2"));
    f2->trigger();
    kolvi::ui::TKolviQBF* qb = Windows(w)->Background();
    kolvi::ui::TQuickPreviewF* preview = Windows(w)->Preview();
    QVERIFY(qb->isVisible());
    QCOMPARE(qb->windowTitle(), QString("QuickBack"));
    QCOMPARE(qb->QBList()->count(), 41);
    QCOMPARE(qb->QBList()->item(36)->text(), QString("XOr3Mod"));
    for (int i = 0; i < 3; ++i) QCOMPARE(qb->Radio(i)->text(), QString("Prod"));
    QVERIFY(qb->Radio(0)->isChecked());
    QCOMPARE(qb->Bar(0)->minimum(), 0);
    QCOMPARE(qb->Bar(0)->maximum(), 255);
    QCOMPARE(qb->Bar(3)->minimum(), 16);
    QCOMPARE(qb->Bar(3)->value(), 255);
    // The shipped presets, by name, in order.
    QVERIFY(qb->qbpresets()->count() >= 12);
    QCOMPARE(qb->qbpresets()->itemText(0), QString("Autumn Checks"));
    QVERIFY(!preview->isVisible());

    // "Outer" into the red slot (the blue byte).
    ClickItem(qb->QBList(), 18);
    QCOMPARE(qb->Radio(0)->text(), QString("Outer"));
    QTRY_VERIFY(preview->isVisible());
    QVERIFY(SameImage(preview->Image1()->Image(), effects::MakeBackdrop(120, 90, Settings(18, 0, 0, 0, 0, 0, 255))));

    // The green button: the list shows its slot's formula; a click then
    // sets that slot only.
    qb->Radio(1)->click();
    QCOMPARE(qb->QBList()->currentRow(), 0);
    ClickItem(qb->QBList(), 17);
    QCOMPARE(qb->Radio(1)->text(), QString("Inner"));
    QCOMPARE(qb->Radio(0)->text(), QString("Outer"));
    QVERIFY(SameImage(preview->Image1()->Image(), effects::MakeBackdrop(120, 90, Settings(18, 17, 0, 0, 0, 0, 255))));

    // The bars: a level, and the factor.
    qb->Bar(2)->setValue(100);
    qb->Bar(3)->setValue(40);
    QVERIFY(SameImage(preview->Image1()->Image(), effects::MakeBackdrop(120, 90, Settings(18, 17, 0, 0, 0, 100, 40))));
    QVERIFY(w.Core().doc.canvas == canvas);

    // A preset picked in the combo: its settings go to the bars and
    // buttons, its backdrop to the preview.
    const int quilt = qb->qbpresets()->findText("Quilt");
    QVERIFY(quilt >= 0);
    emit qb->qbpresets()->activated(quilt);
    QCOMPARE(qb->qbpresets()->currentIndex(), quilt);
    QCOMPARE(qb->Radio(2)->text(), QString("Xor"));
    QCOMPARE(qb->QBList()->currentRow(), 3);  // the checked (green) slot's
    QCOMPARE(qb->Bar(1)->value(), 85);
    QCOMPARE(qb->Bar(3)->value(), 255);
    QVERIFY(SameImage(preview->Image1()->Image(), effects::MakeBackdrop(120, 90, Settings(3, 3, 3, 0, 85, 170, 255))));

    // The pop-up adds the current settings under a name to the user's file.
    QMenu* pop = qb->PresetMenu();
    QCOMPARE(pop->actions().size(), 3);
    QCOMPARE(pop->actions()[0]->text(), QString("&Add Backdrop"));
    QCOMPARE(pop->actions()[1]->text(), QString("&Delete Backdrop"));
    QCOMPARE(pop->actions()[2]->text(), QString("&Update Backdrop"));
    qb->Bar(0)->setValue(9);
    host.answers = {"My Quilt"};
    pop->actions()[0]->trigger();
    QVERIFY(qb->qbpresets()->findText("My Quilt") >= 0);
    QFile user(dir.filePath("KolviQB.txt"));
    QVERIFY(user.open(QIODevice::ReadOnly));
    QVERIFY(user.readAll().contains("My Quilt=3,3,3,9,85,170,255\r\n"));

    // "Use" draws the backdrop onto the canvas.
    preview->btnUse()->click();
    QVERIFY(w.Core().doc.canvas == effects::MakeBackdrop(120, 90, Settings(3, 3, 3, 9, 85, 170, 255)));
    QVERIFY(host.messages.empty());
  }

  void barMoveOnALargeCanvasReachesThePreview() {
    TKolviF w(Options("b.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Canvas(w, 1920, 1080);
    w.Action("&Image > Quick > &Quick Background...")->trigger();
    kolvi::ui::TKolviQBF* qb = Windows(w)->Background();
    kolvi::ui::TQuickPreviewF* preview = Windows(w)->Preview();
    emit qb->qbpresets()->activated(qb->qbpresets()->findText("Moire"));
    QTRY_VERIFY(preview->isVisible());
    QElapsedTimer t;
    t.start();
    constexpr int kMoves = 20;
    for (int v = 1; v <= kMoves; ++v) qb->Bar(1)->setValue(128 + v);
    const double ms = double(t.nsecsElapsed()) / 1e6 / kMoves;
    qInfo("Quick Background, 1920 x 1080: %.1f ms from a bar's move to the preview window's picture", ms);
    QVERIFY(SameImage(preview->Image1()->Image(),
                      effects::MakeBackdrop(1920, 1080, Settings(0, 2, 38, 0, 128 + kMoves, 64, 255))));
  }
};

QTEST_MAIN(QuickBackgroundTest)
#include "quick_background_test.moc"
