// The right-hand side of the main window: the colour list, the pattern list
// and the colour picker, clicked as a user clicks them.
#include <QtTest>

#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>

#include "../app/fake_host.h"
#include "formats/bmpfile.h"
#include "formats/fileio.h"
#include "shell/colours.h"
#include "ui/canvas_widget.h"
#include "ui/colours/colour_lists.h"
#include "ui/colours/gamma_panel.h"
#include "ui/mainwindow.h"
#include "window_options.h"

using kolvi::ui::ColorListBox;
using kolvi::ui::GammaPanel;
using kolvi::ui::PatternListBox;
using kolvi::ui::TKolviF;

// The slots share one folder and one fake host, so what a slot leaves in either is seen by those
// after it. That is why some clear the host's lists or remove a file before they start.
class ColoursTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  kolvi::test::FakeHost host;

  kolvi::ui::KolviOptions Options(const QString& ini) { return kolvi::test::WindowOptions(host, dir, ini); }

  // The events go straight to the widget, without a search for what lies under the pointer. So
  // rows of a long list can be clicked even when they are scrolled out of view. On release the
  // button is named as the cause but is no longer among those held, as Qt reports it.
  static void Click(QWidget* w, Qt::MouseButton b, QPoint p, Qt::KeyboardModifiers m = {}) {
    QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), b, b, m);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), b, Qt::NoButton, m);
    QApplication::sendEvent(w, &release);
  }
  // A move with no button held. Sent directly, it arrives whether or not the widget has mouse
  // tracking switched on.
  static void Hover(QWidget* w, QPoint p) {
    QMouseEvent move(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(w, &move);
  }
  // Gives the row of a colour name, so the tests do not depend on the order of the list. An
  // unknown name gives -1, which is not a row.
  static int ItemOf(std::string_view name) {
    const auto items = kolvi::ColorListItems();
    for (std::size_t i = 0; i < items.size(); ++i)
      if (kolvi::ColorItemName(items[i]) == name) return int(i);
    return -1;
  }
  static QPoint Middle(const QRect& r) { return r.center(); }
  // Converts channel by channel, so that canvas colours can be compared with pixels of a grabbed
  // widget.
  static QColor Q(gdi::Color c) { return QColor(gdi::GetRValue(c), gdi::GetGValue(c), gdi::GetBValue(c)); }

 private slots:
  void thePanelsSitAtTheRightWithTheShippedLibrary() {
    // Leaves just the messages that come up while this window is built and shown.
    host.messages.clear();
    TKolviF w(Options("a.ini"));
    w.resize(800, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The text may be evaluated even when the check passes, so the condition keeps messages[0]
    // from being read on an empty list.
    QVERIFY2(host.messages.empty(), host.messages.empty() ? "" : host.messages[0].c_str());
    auto* colorlist = w.findChild<ColorListBox*>("colorlist");
    auto* patlist = w.findChild<PatternListBox*>("PatList");
    auto* gamma = w.findChild<GammaPanel*>("gamma");
    QWidget* patpanel = w.findChild<QWidget*>("patpanel");
    // A failed QVERIFY returns from the slot, so the pointers are not used below when a panel was
    // not found.
    QVERIFY(colorlist && patlist && gamma && patpanel);
    QCOMPARE(patpanel->width(), 23);
    QCOMPARE(w.findChild<QWidget*>("gammapanel")->width(), 69);
    QCOMPARE(gamma->size(), QSize(65, 250));
    // 139 rows of 16 pixels and 16 more make 2240.
    QCOMPARE(colorlist->height(), 139 * 16 + 16);
    QCOMPARE(patlist->height(), 32 * 12);
    // The list is 32 * 12 = 384 pixels high but its parent shows 145, about twelve patterns at a
    // time.
    QCOMPARE(patlist->parentWidget()->height(), 145);
    // patpanel at the right edge, the picker beside it, the canvas left.
    const QPoint pat = patpanel->mapTo(&w, QPoint(0, 0));
    // The widgets have different parents, so their corners are mapped to the window before they
    // are compared. Left edge plus the width of 23 must meet the window's right edge.
    QCOMPARE(pat.x() + 23, w.width());
    QVERIFY(gamma->mapTo(&w, QPoint(0, 0)).x() < pat.x());
    QVERIFY(w.Canvas()->mapTo(&w, QPoint(0, 0)).x() < gamma->mapTo(&w, QPoint(0, 0)).x());
    QCOMPARE(colorlist->toolTip(), QString("click for brush\nshift-click for pen"));
    QCOMPARE(patlist->toolTip(), QString("Patterns\nRight-click to\nUpdate or Edit"));

    // The shipped tiles are 32 different, non-blank pictures, and the list
    // shows them.
    const kolvi::ColoursState& s = w.Core().colours;
    // 32 tiles of 8 pixels side by side make the width of 256.
    QCOMPARE(s.PatternLib.Width(), 256);
    for (int i = 0; i < 32; ++i) {
      const gdi::Bitmap tile = kolvi::PatternLibTile(s, i);
      QVERIFY2(tile != gdi::Bitmap(8, 8, 24, gdi::RGB(255, 255, 255)), qPrintable(QString::number(i)));
      // Comparing with the earlier tiles alone covers each pair once: 32 * 31 / 2 = 496
      // comparisons.
      for (int j = 0; j < i; ++j) QVERIFY(tile != kolvi::PatternLibTile(s, j));
    }
    const QImage shot = patlist->grab().toImage();
    // The picture starts one pixel inside its row, so the row is shrunk by one on each side before
    // its corner is compared with the library's pixel (0, 0).
    const QRect item0 = patlist->ItemRect(0).adjusted(1, 1, -1, -1);
    QCOMPARE(shot.pixelColor(item0.topLeft()), Q(s.PatternLib.GetPixel(0, 0)));
    const QImage colours = colorlist->grab().toImage();
    QCOMPARE(colours.pixelColor(Middle(colorlist->ItemRect(0))), QColor(0xF0, 0xFF, 0xFF));  // azure
    // The row's corner keeps the list's background, which shows that the colour does not fill the
    // whole row.
    QCOMPARE(colours.pixelColor(colorlist->ItemRect(0).topLeft()), colorlist->palette().color(QPalette::Base));
  }

  void colourClickShiftClickAndAFilledRectangle() {
    TKolviF w(Options("b.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* colorlist = w.findChild<ColorListBox*>("colorlist");
    auto* brushButton = w.findChild<QToolButton*>("Solid/Clear");
    QVERIFY(colorlist && brushButton);
    kolvi::Kolvi& k = w.Core().doc;
    // The brush has to start as Clear, or the later check for Solid would not show that the click
    // on a colour changed it.
    QVERIFY(k.dc.brush.style == gdi::BrushStyle::Clear);

    // Hovering shows a colour's name in the status panel without choosing it. The click on another
    // row then has to replace that name.
    Hover(colorlist, Middle(colorlist->ItemRect(ItemOf("gold"))));
    QCOMPARE(w.StatusPanel(3)->text(), QString("gold"));
    Click(colorlist, Qt::LeftButton, Middle(colorlist->ItemRect(ItemOf("red"))));
    QCOMPARE(k.dc.brush.color, gdi::RGB(255, 0, 0));
    QVERIFY(k.dc.brush.style == gdi::BrushStyle::Solid);
    QCOMPARE(w.StatusPanel(3)->text(), QString("red"));
    // The brush-style button and its drop-down follow the Solid brush.
    QVERIFY(w.Action("Solid/Clear > Solid")->isChecked());
    // Copies of one QIcon share their cache key, so equal keys mean the button took over the icon
    // of the menu entry.
    QCOMPARE(brushButton->icon().cacheKey(), w.Action("Solid/Clear > Solid")->icon().cacheKey());
    // With Shift the colour goes to the pen. The brush must stay red, while the selected row and
    // the status text follow the last click whichever of the two it set.
    Click(colorlist, Qt::LeftButton, Middle(colorlist->ItemRect(ItemOf("navy"))), Qt::ShiftModifier);
    QCOMPARE(k.dc.pen.color, gdi::RGB(0, 0, 128));
    QCOMPARE(k.dc.brush.color, gdi::RGB(255, 0, 0));
    QCOMPARE(colorlist->Selected(), ItemOf("navy"));
    QCOMPARE(w.StatusPanel(3)->text(), QString("navy"));

    // The picker shows the pair.
    auto* gamma = w.findChild<GammaPanel*>("gamma");
    QImage g = gamma->grab().toImage();
    QCOMPARE(g.pixelColor(Middle(GammaPanel::FirstSwatch())), QColor(0, 0, 128));
    QCOMPARE(g.pixelColor(GammaPanel::SecondSwatch().bottomRight() - QPoint(3, 3)), QColor(255, 0, 0));

    // A rectangle drawn on the canvas: navy outline, red inside.
    w.Action("Shape > 2D Shapes > Rectangle")->trigger();
    QWidget* c = w.Canvas();
    QTest::mousePress(c, Qt::LeftButton, {}, QPoint(20, 30));
    QTest::mouseMove(c, QPoint(60, 70));
    QTest::mouseRelease(c, Qt::LeftButton, {}, QPoint(100, 90));
    const gdi::Bitmap& b = k.canvas;
    // The rectangle leaves out its right and bottom edges: drawn from (20, 30) to (100, 90), its
    // last outline pixel is (99, 89), and (100, 90) is still white.
    QCOMPARE(b.GetPixel(20, 30), gdi::RGB(0, 0, 128));
    QCOMPARE(b.GetPixel(99, 89), gdi::RGB(0, 0, 128));
    QCOMPARE(b.GetPixel(60, 60), gdi::RGB(255, 0, 0));
    QCOMPARE(b.GetPixel(100, 90), gdi::RGB(255, 255, 255));
    // The bitmap is already changed here, but the widget repaints later, so the grab is repeated
    // until it shows the fill.
    QTRY_COMPARE(c->grab().toImage().pixelColor(60, 60), QColor(255, 0, 0));
  }

  void thePickerPicksSwapsAndAsksTheColourDialog() {
    TKolviF w(Options("c.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* gamma = w.findChild<GammaPanel*>("gamma");
    QVERIFY(gamma);
    kolvi::Kolvi& k = w.Core().doc;

    // Left button: the pen's colour, right button: the brush's.
    const QPoint red = GammaPanel::Field().topLeft() + QPoint(GammaPanel::Field().width() / 2, 0);
    // The result is dereferenced, so the point has to lie on a coloured part of the picker.
    const QColor fieldRed = *gamma->ColorAt(red);
    QCOMPARE(fieldRed, QColor(255, 0, 0));
    Click(gamma, Qt::LeftButton, red);
    QCOMPARE(k.picker.FirstColor(), gdi::RGB(255, 0, 0));
    QCOMPARE(k.dc.pen.color, gdi::RGB(255, 0, 0));
    // The last column of the greys is black. The right button sends it to the second colour and
    // also turns the brush Solid, as a click in the colour list does.
    const QPoint grey = GammaPanel::Greys().topLeft() + QPoint(GammaPanel::Greys().width() - 1, 2);
    Click(gamma, Qt::RightButton, grey);
    QCOMPARE(k.picker.SecondColor(), gdi::RGB(0, 0, 0));
    QVERIFY(k.dc.brush.style == gdi::BrushStyle::Solid);
    QVERIFY(w.Action("Solid/Clear > Solid")->isChecked());

    // The colour under the pointer is read out.
    Hover(gamma, red);
    QCOMPARE(gamma->ReadoutText(), QString("FF0000"));
    Hover(gamma, QPoint(60, 40));  // between the parts
    QCOMPARE(gamma->ReadoutText(), QString());

    // The swap button and the key X.
    gamma->SwapButton()->click();
    QCOMPARE(k.picker.FirstColor(), gdi::RGB(0, 0, 0));
    QCOMPARE(k.picker.SecondColor(), gdi::RGB(255, 0, 0));
    QCOMPARE(k.dc.brush.color, gdi::RGB(255, 0, 0));
    w.activateWindow();
    // Qt matches a window's shortcuts only while that window is active, so the key press waits for
    // it.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_X);
    QCOMPARE(k.picker.FirstColor(), gdi::RGB(255, 0, 0));
    QCOMPARE(k.picker.SecondColor(), gdi::RGB(0, 0, 0));

    // A click on a swatch asks the colour dialog; Cancel keeps the colour.
    host.colorsAsked.clear();
    // The answers for the two dialogs, in order: the first click gets a colour, the second gets
    // nullopt, which stands for Cancel.
    host.colors = {gdi::RGB(1, 2, 3), std::nullopt};
    Click(gamma, Qt::LeftButton, Middle(GammaPanel::FirstSwatch()));
    // The dialog opens with the swatch's present colour: red for the first, as X left it, and
    // black for the second below.
    QCOMPARE(host.colorsAsked, std::vector<gdi::Color>{gdi::RGB(255, 0, 0)});
    QCOMPARE(k.picker.FirstColor(), gdi::RGB(1, 2, 3));
    QCOMPARE(k.dc.pen.color, gdi::RGB(1, 2, 3));
    Click(gamma, Qt::LeftButton, GammaPanel::SecondSwatch().bottomRight() - QPoint(2, 2));
    QCOMPARE(host.colorsAsked.back(), gdi::RGB(0, 0, 0));
    QCOMPARE(k.picker.SecondColor(), gdi::RGB(0, 0, 0));

    // A change by the program shows at once.
    k.picker.SetSecondColor(gdi::RGB(0, 200, 0));
    QTRY_COMPARE(gamma->grab().toImage().pixelColor(GammaPanel::SecondSwatch().bottomRight() - QPoint(3, 3)),
                 QColor(0, 200, 0));
  }

  void patternClickPopupAndTheLibraryAtClose() {
    const QString user = dir.filePath("patterns.bmp");
    // With no earlier file in the folder, its existence at the end shows that this window wrote
    // it.
    QFile::remove(user);
    {
      // The window lives in a block of its own, so it is closed and destroyed before the file is
      // read.
      TKolviF w(Options("d.ini"));
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      auto* patlist = w.findChild<PatternListBox*>("PatList");
      QVERIFY(patlist);
      kolvi::Kolvi& k = w.Core().doc;
      Click(patlist, Qt::LeftButton, Middle(patlist->ItemRect(5)));
      QCOMPARE(patlist->Selected(), 5);
      QVERIFY(k.dc.brush.style == gdi::BrushStyle::Pattern);
      // The style is checked first, since the pattern is dereferenced here.
      QVERIFY(*k.dc.brush.pattern == kolvi::PatternLibTile(w.Core().colours, 5));

      // The pop-up holds "Update" and "Edit"; "Update" stores the canvas
      // into item 5 and the list shows it.
      QMenu* popup = patlist->Popup();
      QStringList entries;
      for (QAction* a : popup->actions()) entries << a->text();
      // Checking the texts in order also makes actions()[0] below certain to be "Update".
      QCOMPARE(entries, QStringList({"Update", "Edit"}));
      // One colour over the whole canvas gives the same 8 x 8 tile however the canvas is brought
      // down to that size.
      k.canvas.Fill(gdi::RGB(0, 128, 255));
      popup->actions()[0]->trigger();
      QCOMPARE(kolvi::PatternLibTile(w.Core().colours, 5), gdi::Bitmap(8, 8, 24, gdi::RGB(0, 128, 255)));
      QTRY_COMPARE(patlist->grab().toImage().pixelColor(Middle(patlist->ItemRect(5))), QColor(0, 128, 255));
      w.close();
    }
    // Written to the user's folder; the shipped library is as it was.
    QVERIFY(QFileInfo::exists(user));
    const gdi::Bitmap lib = formats::ReadBmp(formats::ReadWholeFile(user.toStdString()));
    // Item 5 covers x = 40 to 47 of the library, so x = 5 * 8 + 4 = 44 lies inside it. The shipped
    // file is read at the same pixel to show that it was not overwritten.
    QCOMPARE(lib.GetPixel(44, 3), gdi::RGB(0, 128, 255));
    const gdi::Bitmap shipped = formats::ReadBmp(formats::ReadWholeFile(std::string(KOLVI_DATA) + "/patterns.bmp"));
    QVERIFY(shipped.GetPixel(44, 3) != gdi::RGB(0, 128, 255));
    QFile::remove(user);
  }

  void thePenModeButtonShowsTheMode() {
    TKolviF w(Options("e.ini"));
    // This window is not shown: the button's text and the check marks change without any painting.
    auto* mode = w.findChild<QToolButton*>("Set Pen Mode");
    QVERIFY(mode);
    QCOMPARE(mode->text(), QString("Copy"));
    w.Action("Set Pen Mode > Not Xor")->trigger();
    QCOMPARE(mode->text(), QString("Not Xor"));
    // The modes exclude one another, so choosing one must clear the mark of the one before. The
    // line widths below are checked in the same way.
    QVERIFY(w.Action("Set Pen Mode > Not Xor")->isChecked());
    QVERIFY(!w.Action("Set Pen Mode > Copy")->isChecked());
    w.Action("Line Width > 5 pixels")->trigger();
    QVERIFY(w.Action("Line Width > 5 pixels")->isChecked());
    QVERIFY(!w.Action("Line Width > 1 pixel")->isChecked());
  }
};

QTEST_MAIN(ColoursTest)
#include "colours_test.moc"
