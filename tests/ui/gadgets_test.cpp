// The gadgets in the window: shown from the Gadgets menu beyond the canvas,
// dragged onto it with the mouse, shown at the view's zoom, painted by a
// double click and from their pop-up, which a right click asks for.
#include <QtTest>

#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>

#include "../app/fake_host.h"
#include "gdi/text.h"
#include "ui/canvas_widget.h"
#include "ui/gadgets/gadget_popups.h"
#include "ui/mainwindow.h"
#include "window_options.h"

using kolvi::ui::TKolviF;

class GadgetsTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  kolvi::test::FakeHost host;

  kolvi::ui::KolviOptions Options(const QString& ini) { return kolvi::test::WindowOptions(host, dir, ini); }

  static void Send(QWidget* w, QEvent::Type t, QPoint p, Qt::MouseButton b, Qt::MouseButtons held) {
    QMouseEvent e(t, p, w->mapToGlobal(p), b, held, {});
    QApplication::sendEvent(w, &e);
  }
  static QColor Qc(gdi::Color c) { return QColor(gdi::GetRValue(c), gdi::GetGValue(c), gdi::GetBValue(c)); }

  // The canvas with the label's text drawn at (x, y) straight with the
  // graphics layer.
  static gdi::Bitmap Expected(const kolvi::LabelGadget& l, int x, int y) {
    gdi::Bitmap b(256, 256, 24, gdi::RGB(255, 255, 255));
    gdi::DC dc(&b);
    dc.font = l.Font();
    dc.bkMode = gdi::BkMode::Transparent;
    dc.textColor = l.FontColor();
    gdi::TextOut(dc, x, y, l.Text());
    return b;
  }

 private slots:
  void showDragAndPaintALabel() {
    TKolviF w(Options("g.ini"));
    w.resize(900, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    kolvi::App& app = w.Core();
    const kolvi::LabelGadget& l = app.gadgets.GadLabel1;
    QAction* item = w.Action("&Gadgets > Labels > GadLabel1");
    QVERIFY(item);
    QVERIFY(item->isCheckable());
    QVERIFY(!item->isChecked());
    item->trigger();
    QVERIFY(item->isChecked());
    QVERIFY(l.Visible());

    // At (313, 73), beyond the 256 x 256 canvas: the scroll box's area
    // shows it.
    kolvi::ui::ScrollBoxArea* area = w.Scroll()->Area();
    kolvi::ui::CanvasWidget* cv = w.Canvas();
    QTRY_VERIFY(area->grab().toImage().pixelColor(0, 0).isValid());
    auto darkIn = [](const QImage& img, QRect r) {
      int n = 0;
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += img.pixelColor(x, y).lightness() < 60;
      return n;
    };
    const QRect at(313, 73, l.Width(), l.Height());
    QVERIFY(darkIn(area->grab().toImage(), at) > 20);

    // Dragged onto the canvas, grabbed 6 pixels right of its edge.
    Send(area, QEvent::MouseButtonPress, QPoint(319, 80), Qt::LeftButton, Qt::LeftButton);
    Send(area, QEvent::MouseMove, QPoint(200, 150), Qt::NoButton, Qt::LeftButton);
    Send(area, QEvent::MouseMove, QPoint(46, 37), Qt::NoButton, Qt::LeftButton);
    Send(area, QEvent::MouseButtonRelease, QPoint(46, 37), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(l.Left(), 40);
    QCOMPARE(l.Top(), 30);
    // Shown over the canvas, but not in it.
    QTRY_VERIFY(darkIn(cv->grab().toImage(), QRect(40, 30, l.Width(), l.Height())) > 20);
    QVERIFY(darkIn(area->grab().toImage(), at) == 0);
    const gdi::Bitmap white(256, 256, 24, gdi::RGB(255, 255, 255));
    QVERIFY(app.doc.canvas == white);

    // At 200 %, the view shows it on the canvas pixels it covers.
    app.shell.zoom = kolvi::ViewZoom{2, 1};
    w.Refresh();
    {
      const QImage shot = cv->grab().toImage();
      QVERIFY(darkIn(shot, QRect(80, 60, 2 * l.Width(), 2 * l.Height())) > 80);
      QCOMPARE(darkIn(shot, QRect(0, 0, 80, 60)), 0);
    }
    app.shell.zoom = kolvi::ViewZoom{};
    w.Refresh();

    // A double click paints it into the picture.
    QTest::mouseDClick(cv, Qt::LeftButton, {}, QPoint(45, 35));
    const gdi::Bitmap want = Expected(l, 40, 30);
    QVERIFY(app.doc.canvas == want);
    QVERIFY(w.windowTitle().contains("* - Kolvi 22h"));

    // A right click asks for its pop-up, which the window opens; its
    // "&Paint" paints the label it was opened on.
    std::string asked;
    cv->openPopup = [&](const std::string& menu, QPoint) { asked = menu; };
    app.gadgets.GadLabel2.MoveTo(100, 150);
    w.Action("&Gadgets > Labels > GadLabel2")->trigger();
    Send(cv, QEvent::MouseButtonPress, QPoint(102, 152), Qt::RightButton, Qt::RightButton);
    Send(cv, QEvent::MouseButtonRelease, QPoint(102, 152), Qt::RightButton, Qt::NoButton);
    QCOMPARE(asked, std::string("Labelpop"));
    QCOMPARE(app.gadgets.labelPopup, &app.gadgets.GadLabel2);
    auto* popups = w.findChild<kolvi::ui::GadgetPopups*>("GadgetPopups");
    QVERIFY(popups);
    QMenu* menu = popups->Menu("Labelpop");
    QStringList captions;
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) captions << a->text();
    QCOMPARE(captions, QStringList({"&Font...", "&Text...", "Text Style", "Paint Style", "&Paint", "Paint &Extrude",
                                    "Paint Pattern Brush"}));
    w.Action("Labelpop > &Paint")->trigger();
    const kolvi::LabelGadget& l2 = app.gadgets.GadLabel2;
    gdi::Bitmap both = want;
    {
      gdi::DC dc(&both);
      dc.font = l2.Font();
      dc.bkMode = gdi::BkMode::Transparent;
      gdi::TextOut(dc, 100, 150, l2.Text());
    }
    QVERIFY(app.doc.canvas == both);

    // The ruler: dragged below the canvas, its place in the third panel.
    w.Action("&Gadgets > Ruler")->trigger();
    Send(area, QEvent::MouseButtonPress, QPoint(20, 355), Qt::LeftButton, Qt::LeftButton);
    Send(area, QEvent::MouseMove, QPoint(30, 300), Qt::NoButton, Qt::LeftButton);
    Send(area, QEvent::MouseButtonRelease, QPoint(30, 300), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(w.StatusPanel(2)->text(), QString("x=26 y=297"));
    QTRY_COMPARE(area->grab(QRect(26, 297, 256, 8)).toImage().pixelColor(5, 4), QColor(0xC0, 0xDC, 0xC0));
  }
};

QTEST_MAIN(GadgetsTest)
#include "gadgets_test.moc"
