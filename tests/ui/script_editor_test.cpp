// The script editor window: colours, the library commands, Run with an
// error and the caret, the progress window's Stop, and the Script menu.
#include <QtTest>

#include <QClipboard>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>

#include "../app/fake_host.h"
#include "app/app.h"
#include "ui/command_actions.h"
#include "ui/canvas_widget.h"
#include "ui/mainwindow.h"
#include "ui/script/script_editor.h"
#include "ui/script/script_progress.h"

using kolvi::ui::ScriptWindows;
using kolvi::ui::TKolviScriptF;

class ScriptEditorTest : public QObject {
  Q_OBJECT

  struct Rig {
    QTemporaryDir dir;
    kolvi::test::FakeHost host;
    std::unique_ptr<kolvi::App> core;
    QMainWindow window;
    kolvi::ui::CommandActions* actions = nullptr;
    ScriptWindows* scripting = nullptr;
    explicit Rig(const QByteArray& library = {}) {
      if (!library.isEmpty()) {
        QFile f(dir.filePath("KolviLib.tip"));
        f.open(QIODevice::WriteOnly);
        f.write(library);
      }
      core = std::make_unique<kolvi::App>(host, kolvi::DataPaths::InOneFolder(dir.path().toStdString()));
      actions = new kolvi::ui::CommandActions(*core, &window);
      actions->BuildMenuBar(window.menuBar());
      scripting = kolvi::ui::AttachScripting(&window, *core);
    }
    TKolviScriptF* Editor() { return scripting->Editor(); }
    QByteArray LibraryFile() {
      QFile f(dir.filePath("KolviLib.tip"));
      f.open(QIODevice::ReadOnly);
      return f.readAll();
    }
    // A command of the Script menu, or Options > "Record Figures".
    QAction* Action(const QString& caption) {
      const std::string menu = caption == "Record Figures" ? "&Options > " : "&Script > ";
      return actions->Action(menu + caption.toStdString());
    }
    void Trigger(const QString& caption) {
      QAction* a = Action(caption);
      QVERIFY2(a, qPrintable(caption));
      a->trigger();
    }
  };

  static void Mouse(QWidget* w, QEvent::Type t, Qt::MouseButton b, QPoint p, Qt::KeyboardModifiers m) {
    Qt::MouseButtons held = t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b);
    QMouseEvent e(t, p, w->mapToGlobal(p), t == QEvent::MouseMove ? Qt::NoButton : b, held, m);
    QApplication::sendEvent(w, &e);
  }
  static void Drag(QWidget* w, QPoint from, QPoint to, Qt::KeyboardModifiers m) {
    Mouse(w, QEvent::MouseButtonPress, Qt::LeftButton, from, m);
    Mouse(w, QEvent::MouseMove, Qt::LeftButton, to, m);
    Mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, to, m);
  }

  // Colour and weight of character i of block b.
  static std::pair<QColor, bool> InkAt(QPlainTextEdit* edit, int b, int i) {
    QTextBlock block = edit->document()->findBlockByNumber(b);
    for (const QTextLayout::FormatRange& r : block.layout()->formats())
      if (i >= r.start && i < r.start + r.length)
        return {r.format.foreground().color(), r.format.fontWeight() == QFont::Bold};
    return {QColor(), false};
  }

 private slots:
  void windowAndMenus() {
    Rig rig;
    TKolviScriptF* e = rig.Editor();
    QCOMPARE(e->windowTitle(), QString("KolviScript"));
    QVERIFY(e->windowFlags() & Qt::Tool);
    QCOMPARE(e->geometry(), QRect(133, 408, 611, 158));
    QCOMPARE(e->ScriptLib()->width(), 178);
    QCOMPARE(e->Script()->font().family(), QString("Courier New"));
    QCOMPARE(e->Script()->font().pixelSize(), 17);
    // The Script menu sits before Gadgets and Help.
    QList<QAction*> menus = rig.window.menuBar()->actions();
    QVERIFY(menus.size() >= 3);
    QCOMPARE(menus[menus.size() - 3]->text(), QString("&Script"));
    QCOMPARE(menus[menus.size() - 2]->text(), QString("&Gadgets"));
    QCOMPARE(menus.back()->text(), QString("&Help"));
    QCOMPARE(rig.Action("&Run")->shortcut(), QKeySequence(Qt::Key_F9));
    QCOMPARE(rig.Action("Run Item")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F9));
    for (const char* c : {"&View Editor", "&Open...", "Save &As", "&Add", "&Delete", "&Update", "&Select All", "Cu&t",
                          "&Copy", "&Paste"})
      QVERIFY2(rig.Action(c), c);
    QCOMPARE(rig.Action("Cu&t")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
    QCOMPARE(rig.Action("&Copy")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    QCOMPARE(rig.Action("&Paste")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));
    QVERIFY(rig.Action("&Select All")->shortcut().isEmpty());  // Ctrl+A is the Range menu's
    QAction* record = rig.Action("Record Figures");
    QVERIFY(record && record->isCheckable() && !record->isChecked());
    record->trigger();
    QVERIFY(rig.scripting->Host().recordFigures);
    record->trigger();
    QVERIFY(!rig.scripting->Host().recordFigures);
    QVERIFY(!rig.Editor()->isVisible());
    rig.Trigger("&View Editor");
    QVERIFY(rig.Editor()->isVisible());
  }

  void coloursTheVisibleLines() {
    Rig rig;
    rig.Editor()->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.Editor()));
    QPlainTextEdit* memo = rig.Editor()->Script();
    memo->setPlainText("GO goto do\n{ go } \"go\"\n[ x ]");
    QCoreApplication::processEvents();
    const QColor black(0, 0, 0), blue(0, 0, 255), green(0, 128, 0), fuchsia(255, 0, 255), maroon(128, 0, 0);
    struct Case {
      int block, at;
      QColor color;
      bool bold;
    } cases[] = {
        {0, 0, black, true},     // GO: bold like go
        {0, 3, QColor(), false},  // goto: no colour
        {0, 8, fuchsia, true},   // do
        {1, 0, blue, false},     // the comment
        {1, 2, black, true},     // go inside it: bold
        {1, 7, green, false},    // "go": quoted text wins
        {1, 8, green, false},
        {2, 0, maroon, true},
        {2, 4, maroon, true},
    };
    for (const Case& c : cases) {
      auto [color, bold] = InkAt(memo, c.block, c.at);
      QVERIFY2(color == c.color && bold == c.bold, qPrintable(QString("block %1 at %2").arg(c.block).arg(c.at)));
    }
    // A brace typed at the end of a line recolours the lines after it: an
    // open comment runs to the end.
    QCOMPARE(InkAt(memo, 2, 2).first, QColor());
    QTextCursor cur(memo->document()->findBlockByNumber(1));
    cur.movePosition(QTextCursor::EndOfBlock);
    cur.insertText(" {");
    QCoreApplication::processEvents();
    QCOMPARE(InkAt(memo, 2, 2).first, blue);
  }

  // Scrolling colours the lines that come into view and clears those that
  // leave it, also after a jump far down and back.
  void scrollingColoursTheLinesInView() {
    Rig rig;
    rig.Editor()->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.Editor()));
    QPlainTextEdit* memo = rig.Editor()->Script();
    QString text;
    for (int i = 0; i < 3000; ++i) text += "go 10\n";
    memo->setPlainText(text);
    QCoreApplication::processEvents();
    const QColor black(0, 0, 0);
    QCOMPARE(InkAt(memo, 0, 0).first, black);
    QCOMPARE(InkAt(memo, 2999, 0).first, QColor());
    QScrollBar* bar = memo->verticalScrollBar();
    int before = 0;
    for (int value : {bar->maximum(), 1500, 1501, 1490, 0}) {
      bar->setValue(value);
      QCoreApplication::processEvents();
      const int first = memo->cursorForPosition(QPoint(4, 4)).block().blockNumber();
      QVERIFY2(InkAt(memo, first, 0).first == black, qPrintable(QString::number(value)));
      for (int far : {first - 20, first + 200, before, before + 5})
        if (far >= 0 && far < 3000 && std::abs(far - first) > 100)
          QVERIFY2(InkAt(memo, far, 0).first == QColor(), qPrintable(QString("%1 from %2").arg(far).arg(value)));
      before = first;
    }
  }

  void libraryCommands() {
    Rig rig;
    TKolviScriptF* e = rig.Editor();
    e->SetText("go 10\nturn 90");
    e->Script()->selectAll();
    rig.host.answers = {std::string("sq")};
    rig.Trigger("&Add");
    QCOMPARE(rig.LibraryFile(), QByteArray("sq=go 10~~turn 90\r\n"));
    QCOMPARE(e->ScriptLib()->count(), 1);
    QCOMPARE(e->ScriptLib()->item(0)->text(), QString("sq"));  // only the name

    // A double click puts the two lines back at the caret.
    e->SetText("x");
    QTextCursor c = e->Script()->textCursor();
    c.setPosition(1);
    e->Script()->setTextCursor(c);
    QListWidgetItem* item = e->ScriptLib()->item(0);
    e->ScriptLib()->setCurrentItem(item);
    emit e->ScriptLib()->itemDoubleClicked(item);
    QCOMPARE(e->Script()->toPlainText(), QString("xgo 10\nturn 90"));

    // b then a: a first in the file.
    e->SetText("up");
    e->Script()->selectAll();
    rig.host.answers = {std::string("b"), std::string("a")};
    rig.Trigger("&Add");
    rig.Trigger("&Add");
    QCOMPARE(rig.LibraryFile(), QByteArray("a=up\r\nb=up\r\nsq=go 10~~turn 90\r\n"));
    QCOMPARE(e->ScriptLib()->item(0)->text(), QString("a"));

    e->ScriptLib()->setCurrentRow(1);
    rig.Trigger("&Delete");
    QCOMPARE(rig.LibraryFile(), QByteArray("a=up\r\nsq=go 10~~turn 90\r\n"));
    QCOMPARE(e->SelectedEntry(), -1);
    rig.Trigger("&Delete");  // nothing selected: nothing
    QCOMPARE(e->ScriptLib()->count(), 2);

    // Update keeps the place even when the name sorts elsewhere.
    e->ScriptLib()->setCurrentRow(0);
    rig.host.answers = {std::string("zz")};
    rig.Trigger("&Update");
    QCOMPARE(rig.host.asked.back().defaultText, std::string("a"));
    QCOMPARE(e->ScriptLib()->item(0)->text(), QString("zz"));
    QCOMPARE(rig.LibraryFile(), QByteArray("zz=up\r\nsq=go 10~~turn 90\r\n"));

    // The next window sorts the file again.
    Rig again(rig.LibraryFile());
    QCOMPARE(again.Editor()->ScriptLib()->item(0)->text(), QString("sq"));
  }

  void runWithAnErrorPutsTheCaretPastTheFailingWord() {
    Rig rig;
    rig.Editor()->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.Editor()));
    QPlainTextEdit* memo = rig.Editor()->Script();
    memo->setPlainText("1 2 +\n3 0 / 4\n");
    rig.Trigger("&Run");
    QCOMPARE(rig.host.messages, std::vector<std::string>{"division by zero"});
    QCOMPARE(memo->textCursor().position(), 12);
    QCOMPARE(memo->textCursor().block().blockNumber(), 1);

    // The failing word ends the text: the caret at the end.
    memo->setPlainText("{ open");
    rig.Trigger("&Run");
    QCOMPARE(rig.host.messages.back(), std::string("missing } after comment"));
    QCOMPARE(memo->textCursor().position(), 6);

    // Run Item with no entry selected does nothing.
    rig.host.messages.clear();
    rig.Trigger("Run Item");
    QVERIFY(rig.host.messages.empty());
  }

  // The main window: figures dragged with Alt go into the editor, Ctrl+Alt
  // clicks put their point there, and F9 runs the text on the canvas.
  void mainWindowRecordsAndRuns() {
    QTemporaryDir dir;
    kolvi::test::FakeHost host;
    kolvi::ui::KolviOptions o;
    o.host = &host;
    o.iniPath = dir.filePath("k.ini").toStdString();
    o.dataDir = KOLVI_DATA;
    o.userDataDir = dir.path().toStdString();
    kolvi::ui::TKolviF w(o);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* scripting = w.findChild<ScriptWindows*>();
    QVERIFY(scripting);
    QVERIFY(scripting->Editor()->ScriptLib()->count() >= 12);  // the shipped library
    QPlainTextEdit* memo = scripting->Editor()->Script();
    QWidget* c = w.Canvas();
    w.Core().tools.DrawMode = "line";
    Drag(c, QPoint(10, 20), QPoint(40, 60), Qt::AltModifier);
    QCOMPARE(memo->toPlainText(), QString("pos 10 20 lineto 30 40 "));
    Drag(c, QPoint(5, 5), QPoint(50, 50), {});  // no Alt: not recorded
    Mouse(c, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(7, 9), Qt::AltModifier | Qt::ControlModifier);
    QCOMPARE(memo->toPlainText(), QString("pos 10 20 lineto 30 40 7 9 "));
    w.Action("&Options > Record Figures")->trigger();
    Drag(c, QPoint(1, 2), QPoint(3, 4), {});
    QCOMPARE(memo->toPlainText(), QString("pos 10 20 lineto 30 40 7 9 pos 1 2 lineto 2 2 "));

    // Run draws on the canvas: a fresh line from the editor.
    memo->setPlainText("default pos 100 200 lineto 50 0");
    QCOMPARE(w.Core().doc.canvas.GetPixel(120, 200), gdi::RGB(255, 255, 255));
    QTest::keyClick(&w, Qt::Key_F9);
    QCOMPARE(w.Core().doc.canvas.GetPixel(120, 200), gdi::RGB(0, 0, 0));
    QVERIFY(host.messages.empty());
    QTRY_COMPARE(c->grab().toImage().pixelColor(120, 200), QColor(Qt::black));

    // Ctrl+C and Ctrl+V in the main window work on the editor's text.
    QApplication::clipboard()->clear();
    memo->selectAll();
    QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), memo->toPlainText());
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(&w, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(memo->toPlainText(), QString("default pos 100 200 lineto 50 0default pos 100 200 lineto 50 0"));
  }

  void longRunShowsProgressAndStops() {
    Rig rig;
    kolvi::ui::ScriptProgress* p = rig.scripting->Progress();
    p->showAfterMs = 200;
    bool shown = false;
    // Press Stop once the window is there.
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
      if (p->isVisible()) {
        shown = true;
        QTest::keyClick(p, Qt::Key_Escape);
      }
    });
    poll.start(20);
    rig.Editor()->SetText("do 2000000000 1 drop loop");
    QElapsedTimer t;
    t.start();
    rig.Trigger("&Run");
    QVERIFY(shown);
    QVERIFY(p->Stopped());
    QVERIFY(!p->isVisible());
    QVERIFY(t.elapsed() < 20000);
    QVERIFY(rig.host.messages.empty());  // a stop is no error
  }
};

QTEST_MAIN(ScriptEditorTest)
#include "script_editor_test.moc"
