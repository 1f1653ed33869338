// The program's own dialogs (the Qt host): every question and message
// belongs to the active window, stays above the stay-on-top tool windows
// and takes the keyboard focus.
#include <QtTest>

#include <QInputDialog>
#include <QMessageBox>
#include <QTemporaryDir>

#include "ui/mainwindow.h"
#include "ui/script/script_editor.h"

using kolvi::ui::TKolviF;

class DialogsTest : public QObject {
  Q_OBJECT

  struct Seen {
    QWidget* parent = nullptr;
    bool onTop = false, focused = false, modal = false;
  };
  // Looks at the dialog that is open a moment from now, then closes it.
  template <class Dialog>
  static void Inspect(Seen& seen, int afterMs = 150) {
    QTimer::singleShot(afterMs, [&seen] {
      auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      if (!d) return;
      seen.parent = d->parentWidget();
      seen.onTop = d->windowFlags() & Qt::WindowStaysOnTopHint;
      seen.focused = d->isAncestorOf(QApplication::focusWidget());
      seen.modal = d->windowModality() == Qt::ApplicationModal;
      d->reject();
    });
  }

 private slots:
  void dialogsOpenOverTheActiveToolWindow() {
    QTemporaryDir dir;
    kolvi::ui::KolviOptions o;  // no host: the real dialogs
    o.iniPath = dir.filePath("k.ini").toStdString();
    o.dataDir = KOLVI_DATA;
    o.userDataDir = dir.path().toStdString();
    TKolviF w(o);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    kolvi::ui::TKolviScriptF* editor = w.findChild<kolvi::ui::ScriptWindows*>()->Editor();
    w.Action("&Script > &View Editor")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QVERIFY(editor->windowFlags() & Qt::WindowStaysOnTopHint);
    QTRY_VERIFY(editor->isActiveWindow());

    Seen message;
    Inspect<QMessageBox>(message);
    w.Action("&Help > &About")->trigger();
    QCOMPARE(message.parent, editor);
    QVERIFY(message.onTop && message.focused && message.modal);

    // From the main window too: above the editor that stays on top.
    w.activateWindow();
    QTRY_VERIFY(w.isActiveWindow());
    Seen prompt, second;
    Inspect<QInputDialog>(prompt);
    Inspect<QInputDialog>(second, 400);
    w.Action("&File > &New")->trigger();  // two prompts, each cancelled
    QCOMPARE(prompt.parent, static_cast<QWidget*>(&w));
    QVERIFY(prompt.onTop && prompt.focused && prompt.modal);
    QVERIFY(second.focused);
  }
};

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
