// The preview window, the Quick Effects panel and the GIF optimizer in the
// program: entries picked in the tree and sliders moved show the engine's
// result in the preview window, "Use" puts it on the canvas, "Blend" takes
// the clipboard's picture, a large picture scrolls, and the optimizer
// converts with its menus.  One test logs how long a slider move on a
// 1024 x 768 canvas takes to reach the preview window.
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <set>

#include "../app/fake_host.h"
#include "ui/mainwindow.h"
#include "ui/qtview.h"
#include "ui/quick/quick_windows.h"
#include "window_options.h"

using kolvi::EffectsPanel;
using kolvi::ui::TKolviF;

namespace {

// Finds an entry's index in the effect tree by its full path, such as "Wings/Flipover". The
// panel's Item takes this index; -1 means that no entry has the path.
int Node(std::string_view path) {
  const auto tree = effects::EffectTree();
  for (std::size_t i = 0; i < tree.size(); ++i)
    if (tree[i].path == path) return int(i);
  return -1;
}

// Fills the canvas with a pattern that changes from pixel to pixel, so moved pixels and changed
// colours both show. Pixel (20, 13) gets red 20, green 13 and blue 260 % 251 = 9. The document is
// told afterwards, because the bitmap is replaced behind its back.
void Picture(TKolviF& w, int width, int height) {
  gdi::Bitmap& b = w.Core().doc.canvas;
  b = gdi::Bitmap(width, height, 24);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.SetPixel(x, y, gdi::RGB(x % 256, y % 256, (x * y) % 251));
  w.Core().doc.CanvasReplaced();
}

// Runs the engine directly with the values the panel holds now, on the canvas as it is now. Call
// it after the controls are set and before "Use" changes the canvas. The path must exist, since
// the found effect is used unchecked, and second is only borrowed for the call.
gdi::Bitmap Expected(TKolviF& w, std::string_view path, const gdi::Bitmap* second = nullptr) {
  effects::EffectValues v = w.Core().effectsPanel.Values();
  v.second = second;
  gdi::Bitmap out;
  effects::FindEffect(path)->apply(w.Core().doc.canvas, v, out);
  return out;
}

// Both sides are brought to one format first, because images in different formats may differ in
// bytes while showing the same colours.
bool SameImage(const QImage& shown, const gdi::Bitmap& want) {
  const QImage a = shown.convertToFormat(QImage::Format_RGB32);
  const QImage b = kolvi::ui::ImageOf(want).convertToFormat(QImage::Format_RGB32);
  return a.size() == b.size() && a == b;
}

}  // namespace

class QuickWindowsTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  kolvi::test::FakeHost host;

  kolvi::ui::KolviOptions Options(const QString& ini) { return kolvi::test::WindowOptions(host, dir, ini); }

  // Looks the object up by type among the window's children, so the pointer is good only as long
  // as the window lives.
  static kolvi::ui::QuickWindows* Windows(TKolviF& w) { return w.findChild<kolvi::ui::QuickWindows*>(); }
  // Waits until the panel's work is done and shown.
  static void Settle(TKolviF& w) {
    // The wait runs the event loop until the panel is idle. One more round of events then handles
    // what the finished work may have queued, before the panel itself is told to settle.
    QTRY_VERIFY(w.Core().effectsPanel.Idle());
    QCoreApplication::processEvents();
    w.Core().effectsPanel.Settle();
  }

 private slots:
  void treeAndSlidersPreviewTheEngineAndUseDrawsIt() {
    TKolviF w(Options("a.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Picture(w, 200, 150);
    // A copy, because "Use" overwrites the canvas and the last comparison needs the old picture.
    const gdi::Bitmap before = w.Core().doc.canvas;
    w.Action("&Image > Quick > Quick Effects...")->trigger();
    kolvi::ui::TKolviEffectsF* panel = Windows(w)->Effects();
    kolvi::ui::TQuickPreviewF* preview = Windows(w)->Preview();
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->windowTitle(), QString("Kolvi Effects"));
    QCOMPARE(panel->ETree()->topLevelItemCount(), 29);  // 55 entries, 7 of the groups without an effect
    QCOMPARE(panel->Item(Node("Wings/Flipover"))->parent(), panel->Item(Node("Wings")));
    QCOMPARE(panel->Item(Node("Ripple"))->data(0, Qt::UserRole + 1).toInt(), 0);  // acts as "Contrast"
    QCOMPARE(panel->Bar(EffectsPanel::cxbar)->maximum(), 200);
    QCOMPARE(panel->Bar(EffectsPanel::cybar)->value(), 75);

    // Picking "Mosaic" moves the slider to 15 and previews at once.
    panel->ETree()->setCurrentItem(panel->Item(Node("Mosaic")));
    QCOMPARE(panel->Bar(EffectsPanel::EBar)->value(), 15);
    QCOMPARE(panel->Bar(EffectsPanel::EBar)->minimum(), 2);
    Settle(w);
    QTRY_VERIFY(preview->isVisible());
    QCOMPARE(preview->windowTitle(), QString("Kolvi Preview"));
    QVERIFY(SameImage(preview->Image1()->Image(), Expected(w, "Mosaic")));

    // A drag over "Twist": the preview ends at the last position's picture.
    panel->ETree()->setCurrentItem(panel->Item(Node("Twist")));
    QScrollBar* slider = panel->Bar(EffectsPanel::EBar);
    // The drag passes 1, 4, 7 and so on up to 49 without waiting for a preview. The last position,
    // 23, is not among them, so the values must follow the final move.
    for (int v = 1; v <= 50; v += 3) slider->setValue(v);
    slider->setValue(23);
    Settle(w);
    QCOMPARE(w.Core().effectsPanel.Values().slider, 23);
    QVERIFY(SameImage(preview->Image1()->Image(), Expected(w, "Twist")));

    // "Rotate" about a moved centre, then "Use".
    panel->ETree()->setCurrentItem(panel->Item(Node("Rotate")));
    // The canvas is 200 wide, so 40 is clearly off the middle, 100.
    panel->Bar(EffectsPanel::cxbar)->setValue(40);
    slider->setValue(90);
    // Computed before the click, because afterwards the canvas it starts from is the rotated one.
    const gdi::Bitmap rotated = Expected(w, "Rotate");
    QCOMPARE(preview->goNext()->text(), QString("0"));
    // Nothing waits for the preview here, so "Use" must draw the picture for the slider's latest
    // value even right after a move.
    preview->btnUse()->click();
    QVERIFY(!preview->isVisible());
    gdi::Bitmap now = w.Core().doc.canvas;
    QVERIFY(SameImage(kolvi::ui::ImageOf(now), rotated));
    QVERIFY(!SameImage(kolvi::ui::ImageOf(now), before));

    // Closing and opening again keeps the selection and the slider.
    panel->close();
    w.Action("&Image > Quick > Quick Effects...")->trigger();
    // The entry and its slider survive closing the panel, but the moved centre does not: it
    // returns to half of the canvas width.
    QCOMPARE(panel->ETree()->currentItem(), panel->Item(Node("Rotate")));
    QCOMPARE(slider->value(), 90);
    QCOMPARE(panel->Bar(EffectsPanel::cxbar)->value(), 100);  // the centre again
  }

  void blendTakesTheClipboardsPicture() {
    TKolviF w(Options("b.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Picture(w, 64, 48);
    w.Action("&Image > Quick > Quick Effects...")->trigger();
    kolvi::ui::TKolviEffectsF* panel = Windows(w)->Effects();
    kolvi::ui::TQuickPreviewF* preview = Windows(w)->Preview();
    QImage other(64, 48, QImage::Format_RGB32);
    other.fill(QColor(0, 0, 255));
    QApplication::clipboard()->setImage(other);
    // Without a working clipboard there is no second picture to blend, so the rest is skipped
    // instead of failing.
    if (QApplication::clipboard()->image().isNull()) QSKIP("this platform has no clipboard");
    panel->ETree()->setCurrentItem(panel->Item(Node("Blend")));
    panel->Bar(EffectsPanel::EBar)->setValue(30);
    Settle(w);
    QVERIFY(preview->isVisible());
    // Read back through the program's own conversion, so the expected picture starts from the same
    // pixels as the panel's.
    const gdi::Bitmap second = *kolvi::ui::ClipboardBitmap();
    QVERIFY(SameImage(preview->Image1()->Image(), Expected(w, "Blend", &second)));
    // Another size: nothing happens.
    preview->close();
    // Only the size matters, 10 x 10 against a 64 x 48 canvas; the pixels are never filled in. The
    // preview was closed just before, so if it is still hidden after the slider move, no new
    // picture was shown.
    QApplication::clipboard()->setImage(QImage(10, 10, QImage::Format_RGB32));
    panel->Bar(EffectsPanel::EBar)->setValue(60);
    Settle(w);
    QVERIFY(!preview->isVisible());
    QVERIFY(host.messages.empty());
  }

  void aLargePictureScrollsAndFramesCount() {
    TKolviF w(Options("c.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    gdi::Bitmap big(900, 700, 24, gdi::RGB(10, 20, 30));
    big.SetPixel(0, 699, gdi::RGB(250, 0, 0));
    // Hands the picture to the core's preview directly, without any effect.
    w.Core().preview.Show(big);
    kolvi::ui::TQuickPreviewF* preview = Windows(w)->Preview();
    QVERIFY(preview->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    // The window keeps this size whatever the picture's, so 900 x 700 overflows both ways and both
    // scroll bars get a range.
    QCOMPARE(preview->size(), QSize(312, 347));
    QCOMPARE(preview->Image1()->size(), QSize(900, 700));
    QVERIFY(preview->Scroll()->horizontalScrollBar()->maximum() > 0);
    QVERIFY(preview->Scroll()->verticalScrollBar()->maximum() > 0);
    // One answer for the file name serves both saves: the frame number goes before the extension,
    // which makes walk1.gif and walk2.gif.
    host.fileNames.push_back(dir.filePath("walk.gif").toStdString());
    preview->trans()->setChecked(true);
    preview->goSave()->click();
    preview->goNext()->click();
    // The button shows the number of the next frame, 3 after two saves. Closing the window sets it
    // back to 0.
    QCOMPARE(preview->goNext()->text(), QString("3"));
    QVERIFY(QFile::exists(dir.filePath("walk1.gif")));
    QVERIFY(QFile::exists(dir.filePath("walk2.gif")));
    preview->close();
    QCOMPARE(preview->goNext()->text(), QString("0"));
  }

  void gifOptimizerConvertsWithItsMenus() {
    TKolviF w(Options("d.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Picture(w, 120, 90);
    w.Action("&Image > Quick > Quick GIF...")->trigger();
    kolvi::ui::TKolviReduceF* opt = Windows(w)->Reduce();
    QVERIFY(opt->isVisible());
    QCOMPARE(opt->windowTitle(), QString("GIF Optimizer"));
    QCOMPARE(opt->size(), QSize(620, 387));
    QVERIFY(opt->PaletteItem(formats::kReduceQuantizeWindows)->isChecked());
    QVERIFY(opt->BitsItem(8)->isChecked());
    QVERIFY(opt->DitherItem(formats::kDitherFloydSteinberg)->isChecked());
    QCOMPARE(opt->sizecap()->text(), QString("size="));
    // Opening the optimizer converts nothing: the result is empty while the source side already
    // shows the canvas.
    QVERIFY(opt->ImageGIF()->Image().isNull());
    QCOMPARE(opt->ImageBitmap()->Image().size(), QSize(120, 90));
    // The left panel keeps half the width.
    QVERIFY(std::abs(opt->ImageBitmap()->parentWidget()->parentWidget()->parentWidget()->width() * 2 - opt->width()) < 12);

    opt->PaletteItem(formats::kReduceMonochrome)->trigger();
    QVERIFY(opt->PaletteItem(formats::kReduceMonochrome)->isChecked());
    opt->DitherItem(formats::kDitherStucki)->trigger();
    opt->ButtonConvert()->click();
    // The conversion is finished when the click returns, so the button, the size text, the
    // progress bar and the result are checked without a wait.
    QVERIFY(opt->ButtonConvert()->isEnabled());
    QVERIFY(opt->sizecap()->text().startsWith("Size= "));
    QVERIFY(opt->sizecap()->text().endsWith(" bytes"));
    QCOMPARE(opt->ProgressBar1()->value(), 0);
    const QImage gif = opt->ImageGIF()->Image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(gif.size(), QSize(120, 90));
    // The mask drops the alpha byte. Comparing whole sets demands that black and white both occur
    // and that no third colour does.
    std::set<QRgb> colours;
    for (int y = 0; y < gif.height(); ++y)
      for (int x = 0; x < gif.width(); ++x) colours.insert(gif.pixel(x, y) & 0xFFFFFF);
    QCOMPARE(colours, (std::set<QRgb>{0x000000, 0xFFFFFF}));
    // The choice is also stored in the shell, outside the optimizer window.
    QCOMPARE(w.Core().shell.gifConversion.dither, int(formats::kDitherStucki));

    opt->BitsItem(4)->trigger();  // "16 colors" checks "&Optimized (256 colors)" too
    QVERIFY(opt->PaletteItem(formats::kReduceQuantize)->isChecked());
    QVERIFY(opt->BitsItem(4)->isChecked());
  }

  // A point effect's preview on 1024 x 768: the time from a slider move
  // to the repainted preview window, logged (no assertion on it).
  void sliderLatencyOnALargeCanvas() {
    TKolviF w(Options("e.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Picture(w, 1024, 768);
    w.Action("&Image > Quick > Quick Effects...")->trigger();
    kolvi::ui::TKolviEffectsF* panel = Windows(w)->Effects();
    kolvi::ui::TQuickPreviewF* preview = Windows(w)->Preview();
    for (const char* entry : {"Contrast", "Brightness", "Colors/Red"}) {
      panel->ETree()->setCurrentItem(panel->Item(Node(entry)));
      QScrollBar* slider = panel->Bar(EffectsPanel::EBar);
      std::vector<double> ms;
      for (int i = 0; i < 20; ++i) {
        // Work left from the move before must be over, or its picture would end the next
        // measurement too early.
        Settle(w);
        const QImage old = preview->Image1()->Image();
        QElapsedTimer t;
        t.start();
        // Switches between 40 and 41, because a scroll bar sends no change signal when it is set
        // to the value it has.
        slider->setValue(slider->value() == 40 ? 41 : 40);
        // A new cache key means that a new picture has arrived, without comparing pixels. The wait
        // gives up after five seconds, so a preview that never comes cannot hang the test.
        while (preview->Image1()->Image().cacheKey() == old.cacheKey() && t.elapsed() < 5000)
          QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
      }
      // Sorted, the 20 times give the median at index 10 and the worst at the end.
      std::sort(ms.begin(), ms.end());
      qInfo("preview latency, %s on 1024 x 768: median %.1f ms, worst %.1f ms (20 moves)", entry, ms[ms.size() / 2],
            ms.back());
      // The timing is only logged, but the last picture must still be the right one for the
      // slider's final value.
      QVERIFY(SameImage(preview->Image1()->Image(), Expected(w, entry)));
    }
  }
};

QTEST_MAIN(QuickWindowsTest)
#include "quick_windows_test.moc"
