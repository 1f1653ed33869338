// The script editor window `TKolviScriptF`: the colouring text control
// `script` and the library list `ScriptLib`, which the Script menu of the
// main window works on, and the progress window of long runs.
#pragma once

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSyntaxHighlighter>
#include <QWidget>
#include <memory>
#include <vector>

#include "script/colouring.h"
#include "script/script_host.h"
#include "ui/script/script_progress.h"

class QMainWindow;

namespace kolvi {
class App;
}

namespace kolvi::ui {

// Colours the text of the visible lines (from the first visible line to the
// end of the last) with the script colouring rules.
class ScriptHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
 public:
  explicit ScriptHighlighter(QTextDocument* doc) : QSyntaxHighlighter(doc) {}
  // The blocks scanned; others get no colour.  Rehighlights when changed.
  void SetVisible(int first, int last);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  int first_ = 0, last_ = -1;
  int generation_ = 0;
  QString scanned_;  // the text last coloured, and its inks
  std::vector<script::Ink> inks_;
};

// `TColorMemo` as the program uses it: a plain text control in Courier New
// 17 pixels, the Tab key typing a tab, the selection shown in red.
class TColorMemo : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit TColorMemo(QWidget* parent = nullptr);
  ScriptHighlighter* Highlighter() const { return highlighter_; }
  // Tells the highlighter which lines are visible now.
  void UpdateVisible();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  ScriptHighlighter* highlighter_;
};

class TKolviScriptF : public QWidget, public ScriptEditor {
  Q_OBJECT
 public:
  TKolviScriptF(ScriptHost& host, QWidget* parent);
  ~TKolviScriptF() override;

  TColorMemo* Script() const { return script_; }
  QListWidget* ScriptLib() const { return lib_; }

  // ScriptEditor
  std::string Text() const override;
  void SetText(const std::string& text) override;
  std::string SelectedText() const override;
  void InsertAtCaret(const std::string& text) override;
  bool WindowShown() const override { return isVisible(); }
  void ShowWindow() override;
  void FocusText(int offset) override;
  int SelectedEntry() const override;
  void LibraryChanged(int select) override;
  void SelectAll() override;
  void Cut() override;
  void Copy() override;
  void Paste() override;

  // Double click on the list: the entry's script at the caret.
  void InsertSelectedEntry();

 private:
  ScriptHost& host_;
  TColorMemo* script_;
  QListWidget* lib_;
};

// The scripting of the main window: the editor window on the core's script
// host and the progress window of its runs.  A child of the main window.
class ScriptWindows : public QObject {
  Q_OBJECT
 public:
  ScriptWindows(QMainWindow* window, App& app);
  ~ScriptWindows() override;

  ScriptHost& Host() { return host_; }
  TKolviScriptF* Editor() const { return editor_; }
  ScriptProgress* Progress() const { return progress_; }

 private:
  ScriptHost& host_;
  QPointer<TKolviScriptF> editor_;
  QPointer<ScriptProgress> progress_;
};

// Creates the scripting of a main window; the window owns the result.
ScriptWindows* AttachScripting(QMainWindow* window, App& app);

}  // namespace kolvi::ui
