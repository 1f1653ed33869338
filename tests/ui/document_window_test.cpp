// The main window and the document's file: the title, the question before
// closing, files dropped on the window or named at start, the cursor over
// the canvas, the tool-bar faces, and the message boxes' look.
#include <QtTest>

#include <QDropEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QToolButton>

#include "../app/fake_host.h"
#include "formats/imagefile.h"
#include "ui/canvas_widget.h"
#include "ui/icons.h"
#include "ui/mainwindow.h"
#include "ui/qt_host.h"
#include "window_options.h"

using kolvi::ui::TKolviF;
using Answer = kolvi::Host::SaveAnswer;

class DocumentWindowTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  kolvi::test::FakeHost host;

  kolvi::ui::KolviOptions Options(const QString& ini) { return kolvi::test::WindowOptions(host, dir, ini); }

  static void Drag(QWidget* c, QPoint from, QPoint to) {
    QTest::mousePress(c, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, c->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(c, &move);
    QTest::mouseRelease(c, Qt::LeftButton, {}, to);
  }
  QString Picture(const char* name, gdi::Color c) {
    const QString path = dir.filePath(name);
    if (!formats::SaveImageFile(path.toStdString(), gdi::Bitmap(40, 30, 24, c)).ok) return {};
    return path;
  }
  // A drag from a file manager that drops `files` on w's canvas.
  static bool DropFiles(TKolviF& w, const QStringList& files) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& f : files) urls << QUrl::fromLocalFile(f);
    mime.setUrls(urls);
    const QPointF at = w.Canvas()->mapTo(&w, QPoint(20, 20));
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(&w, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(&w, &drop);
    QCoreApplication::processEvents();  // the file opens once the drop has ended
    return drop.isAccepted();
  }

 private slots:
  void init() {
    host.saveQuestions.clear();
    host.saveAnswers.clear();
    host.messages.clear();
    host.fileNames.clear();
  }

  void titleFollowsTheNameAndTheChanges() {
    TKolviF w(Options("a.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QString("Untitled - Kolvi 22h"));
    Drag(w.Canvas(), QPoint(10, 10), QPoint(80, 60));
    QCOMPARE(w.windowTitle(), QString("Untitled* - Kolvi 22h"));
    host.fileNames = {dir.filePath("t.png").toStdString()};
    w.Action("&File > Save &As...")->trigger();
    QCOMPARE(w.windowTitle(), QString("t.png - Kolvi 22h"));
    QCOMPARE(w.Action("&File > &Save")->shortcut(), QKeySequence("Ctrl+S"));
    QCOMPARE(w.Action("&File > Save &As...")->shortcut(), QKeySequence("Ctrl+Shift+S"));
    // The recent files' menu shows the saved file.
    QAction* first = w.Action("&File > Recent &Files > 1");
    QVERIFY(first->isVisible());
    QCOMPARE(first->text(), "&1 " + dir.filePath("t.png"));
    QVERIFY(!w.Action("&File > Recent &Files > 2")->isVisible());
  }

  void closingAModifiedPictureAsksFirst() {
    TKolviF w(Options("b.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.close());  // unmodified: no question
    QVERIFY(host.saveQuestions.empty());
    w.show();
    Drag(w.Canvas(), QPoint(10, 10), QPoint(80, 60));
    host.saveAnswers = {Answer::Cancel};
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QCOMPARE(host.saveQuestions, std::vector<std::string>{"Save changes to Untitled?"});
    // Save, but the Save As dialog is cancelled: still open.
    host.saveAnswers = {Answer::Save};
    host.fileNames = {std::nullopt};
    QVERIFY(!w.close());
    // Save into a folder that does not exist: the message, still open.
    host.saveAnswers = {Answer::Save};
    host.fileNames = {dir.filePath("no/such/x.bmp").toStdString()};
    QVERIFY(!w.close());
    QCOMPARE(host.messages.size(), size_t(1));
    // Save that works: written, closed.
    host.saveAnswers = {Answer::Save};
    host.fileNames = {dir.filePath("closed.bmp").toStdString()};
    QVERIFY(w.close());
    QVERIFY(QFileInfo::exists(dir.filePath("closed.bmp")));
    // The recent files went to the ini file.
    kolvi::IniFile ini(dir.filePath("b.ini").toStdString());
    QVERIFY(ini.Load());
    QCOMPARE(QString::fromStdString(ini.ReadString("Recent Files", "File1", "")), dir.filePath("closed.bmp"));
    TKolviF again(Options("b.ini"));
    QCOMPARE(QString::fromStdString(again.Core().shell.recentFiles.at(0)), dir.filePath("closed.bmp"));
  }

  void droppedFilesOpenAsFileOpenDoes() {
    TKolviF w(Options("c.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QString green = Picture("green.bmp", gdi::RGB(0, 255, 0));
    QVERIFY(!DropFiles(w, {dir.filePath("notes.txt")}));  // not a picture: refused
    QVERIFY(DropFiles(w, {green}));
    QCOMPARE(w.Core().doc.canvas.Width(), 40);
    QCOMPARE(w.Core().doc.canvas.GetPixel(5, 5), gdi::RGB(0, 255, 0));
    QCOMPARE(w.windowTitle(), QString("green.bmp - Kolvi 22h"));
    QCOMPARE(w.StatusPanel(0)->text(), QString("green.bmp"));
    QCOMPARE(w.Canvas()->size(), QSize(40, 30));
    // Modified: the question first; Cancel keeps the picture.
    Drag(w.Canvas(), QPoint(0, 0), QPoint(30, 20));
    const QString red = Picture("red.bmp", gdi::RGB(255, 0, 0));
    host.saveAnswers = {Answer::Cancel};
    QVERIFY(DropFiles(w, {red}));
    QCOMPARE(host.saveQuestions, std::vector<std::string>{"Save changes to green.bmp?"});
    QCOMPARE(w.Core().doc.canvas.GetPixel(5, 5), gdi::RGB(0, 255, 0));
    host.saveAnswers = {Answer::Discard};
    QVERIFY(DropFiles(w, {red}));
    QCOMPARE(w.Core().doc.canvas.GetPixel(5, 5), gdi::RGB(255, 0, 0));
    // A damaged file: the usual message, the picture stays.
    QFile bad(dir.filePath("bad.bmp"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("BM not really");
    bad.close();
    QVERIFY(DropFiles(w, {bad.fileName()}));
    QCOMPARE(host.messages.size(), size_t(1));
    QVERIFY(QString::fromStdString(host.messages[0]).startsWith("Cannot open \"bad.bmp\""));
    QCOMPARE(w.Core().doc.canvas.GetPixel(5, 5), gdi::RGB(255, 0, 0));
  }

  // What main() does with "Kolvi22h FILE".
  void aFileNamedAtStartOpens() {
    TKolviF w(Options("d.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.OpenFile(Picture("start.bmp", gdi::RGB(0, 0, 255))));
    QCOMPARE(w.Core().doc.canvas.GetPixel(1, 1), gdi::RGB(0, 0, 255));
    QCOMPARE(w.windowTitle(), QString("start.bmp - Kolvi 22h"));
    QVERIFY(!w.OpenFile(dir.filePath("missing.bmp")));
    QCOMPARE(host.messages.size(), size_t(1));
    QVERIFY(host.saveQuestions.empty());
  }

  void cursorAndToolBarFaces() {
    TKolviF w(Options("e.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.Canvas()->cursor().shape(), Qt::CrossCursor);  // the line tool
    w.Action("Select Range")->trigger();
    Drag(w.Canvas(), QPoint(10, 10), QPoint(50, 50));
    QCOMPARE(w.Core().tools.DrawMode, std::string());
    QCOMPARE(w.Canvas()->cursor().shape(), Qt::ArrowCursor);

    // The Shape button keeps its width whatever tool it shows.
    QToolButton* shape = w.ShapeButton();
    const int width = shape->width();
    for (const kolvi::Command& c : w.Core().Commands().All()) {
      if (c.path.rfind("Shape > ", 0) != 0 || c.Separator()) continue;
      w.Action(c.path)->trigger();
      QCOMPARE(shape->width(), width);
    }

    // Line width and pen mode: the menu marks the current one and the
    // button shows it, also after Open gives the fresh drawing state.
    auto* widthButton = w.findChild<QToolButton*>("Line Width");
    auto* modeButton = w.findChild<QToolButton*>("Set Pen Mode");
    QVERIFY(widthButton && modeButton);
    QCOMPARE(modeButton->text(), QString("Copy"));
    w.Action("Line Width > 10 pixels")->trigger();
    w.Action("Set Pen Mode > Xor")->trigger();
    QVERIFY(w.Action("Line Width > 10 pixels")->isChecked());
    QVERIFY(!w.Action("Line Width > 1 pixel")->isChecked());
    QCOMPARE(widthButton->icon().cacheKey(), w.Action("Line Width > 10 pixels")->icon().cacheKey());
    QCOMPARE(modeButton->text(), QString("Xor"));
    QVERIFY(w.Action("Set Pen Mode > Xor")->isChecked());
    host.fileNames = {Picture("fresh.bmp", gdi::RGB(9, 9, 9)).toStdString()};
    w.Action("&File > &Open...")->trigger();
    QCOMPARE(w.Core().doc.dc.pen.width, 1);
    QVERIFY(w.Action("Line Width > 1 pixel")->isChecked());
    QCOMPARE(widthButton->icon().cacheKey(), w.Action("Line Width > 1 pixel")->icon().cacheKey());
    QCOMPARE(modeButton->text(), QString("Copy"));
    // A width no entry has: the button's own image.
    host.answers = {"7"};
    w.Action("Line Width > Other Size...")->trigger();
    QCOMPARE(w.Core().doc.dc.pen.width, 7);
    QCOMPARE(widthButton->icon().cacheKey(), kolvi::ui::CommandIcon("width").cacheKey());
  }

  void ctrlZUndoes() {
    TKolviF w(Options("f.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Drag(w.Canvas(), QPoint(10, 40), QPoint(100, 40));
    QCOMPARE(w.Core().doc.canvas.GetPixel(50, 40), gdi::RGB(0, 0, 0));
    QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.Core().doc.canvas.GetPixel(50, 40), gdi::RGB(255, 255, 255));
    QCOMPARE(w.windowTitle(), QString("Untitled - Kolvi 22h"));
  }

  // The real message boxes: a fault with the warning icon, in one sentence
  // style; About with the information icon; the question with its three
  // buttons.
  void messageBoxesLook() {
    kolvi::ui::QtHost qt;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    auto look = [&](QMessageBox::StandardButton press) {
      QTimer::singleShot(50, [&, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        icon = box->icon();
        text = box->text();
        if (press == QMessageBox::Ok) box->accept();
        else box->button(press)->click();
      });
    };
    look(QMessageBox::Ok);
    qt.ShowMessage("no selection");
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(text, QString("no selection"));  // the program's own text, as it is
    look(QMessageBox::Ok);
    qt.ShowInfo("Kolvi 22h\nVersion 1");
    QCOMPARE(icon, QMessageBox::Information);
    for (auto [press, want] : {std::pair{QMessageBox::Save, Answer::Save}, std::pair{QMessageBox::Discard, Answer::Discard},
                               std::pair{QMessageBox::Cancel, Answer::Cancel}}) {
      look(press);
      QVERIFY(qt.AskSaveChanges("Save changes to x.bmp?") == want);
      QCOMPARE(text, QString("Save changes to x.bmp?"));
    }
  }
};

QTEST_MAIN(DocumentWindowTest)
#include "document_window_test.moc"
