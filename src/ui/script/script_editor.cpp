#include "ui/script/script_editor.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QScrollBar>
#include <QTextBlock>

#include "script/colouring.h"
#include "app/app.h"
#include "ui/script/script_progress.h"

namespace kolvi::ui {
namespace {

QColor ToQColor(gdi::Color c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// The control's own text has "\n" line breaks; a selection has U+2029.
QString Plain(QString s) {
  s.replace(QChar::ParagraphSeparator, QChar('\n'));
  s.replace(QChar::LineSeparator, QChar('\n'));
  return s;
}

QString FromCrLf(const std::string& s) {
  QString q = QString::fromStdString(s);
  q.replace("\r\n", "\n");
  return q;
}

}  // namespace

// --- Colouring ------------------------------------------------------------

void ScriptHighlighter::SetVisible(int first, int last) {
  if (first == first_ && last == last_) return;
  const int oldFirst = first_, oldLast = last_;
  first_ = first;
  last_ = last;
  // Only the lines that come into view or leave it, not the whole text: a
  // line coloured gets a new state and one cleared loses its own, so the
  // highlighter goes on from a line to the next whose state stays (a line
  // out of view before and after).  Lines that left above the new first
  // one are cleared from the old first one, those that left below the new
  // last one from there, the lines in view from the new first one.
  auto from = [this](int n) {
    QTextBlock b = document()->findBlockByNumber(n);
    if (b.isValid()) rehighlightBlock(b);
  };
  if (oldLast >= oldFirst && oldFirst < first) from(oldFirst);
  if (oldLast >= oldFirst && oldLast > last) from(std::max(oldFirst, last + 1));
  from(first);
}

void ScriptHighlighter::highlightBlock(const QString& text) {
  const QTextBlock block = currentBlock();
  const int n = block.blockNumber();
  if (n < first_ || n > last_) {
    setCurrentBlockState(-1);
    return;
  }
  // The scanned text: the visible blocks, joined by line breaks.
  QString scanned;
  int offset = 0;
  for (QTextBlock b = document()->findBlockByNumber(first_); b.isValid() && b.blockNumber() <= last_; b = b.next()) {
    if (b.blockNumber() == n) offset = int(scanned.size());
    scanned += b.blockNumber() == n ? text : b.text();
    scanned += QChar('\n');
  }
  // One colouring serves every block of the same scanned text.
  if (scanned != scanned_) {
    scanned_ = scanned;
    inks_ = script::ColourScript(
        std::u16string_view(reinterpret_cast<const char16_t*>(scanned.utf16()), std::size_t(scanned.size())));
  }
  const std::vector<script::Ink>& inks = inks_;
  int i = 0;
  while (i < int(text.size())) {
    script::Ink ink = inks[std::size_t(offset + i)];
    int j = i + 1;
    while (j < int(text.size()) && inks[std::size_t(offset + j)] == ink) ++j;
    if (ink != script::Ink::Plain) {
      QTextCharFormat f;
      f.setForeground(ToQColor(script::InkColor(ink)));
      if (script::InkBold(ink)) f.setFontWeight(QFont::Bold);
      setFormat(i, j - i, f);
    }
    i = j;
  }
  // A new state every time, so that an edit recolours the visible lines
  // after it too (a brace or a quote changes what follows).
  setCurrentBlockState(++generation_);
}

TColorMemo::TColorMemo(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName("script");
  QFont f("Courier New");
  f.setStyleHint(QFont::Monospace);
  f.setPixelSize(17);
  setFont(f);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setTabChangesFocus(false);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  QPalette p = palette();
  p.setColor(QPalette::Text, Qt::black);
  p.setColor(QPalette::HighlightedText, Qt::red);
  p.setColor(QPalette::Highlight, QColor(0xE4, 0xE4, 0xE4));
  setPalette(p);
  highlighter_ = new ScriptHighlighter(document());
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { UpdateVisible(); });
  connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { UpdateVisible(); });
  connect(this, &QPlainTextEdit::updateRequest, this, [this] { UpdateVisible(); });
  UpdateVisible();
}

void TColorMemo::UpdateVisible() {
  QTextBlock b = firstVisibleBlock();
  if (!b.isValid()) return;
  const int first = b.blockNumber();
  int last = first;
  const int height = viewport()->height();
  for (; b.isValid(); b = b.next()) {
    if (blockBoundingGeometry(b).translated(contentOffset()).top() > height) break;
    last = b.blockNumber();
  }
  highlighter_->SetVisible(first, last);
}

void TColorMemo::resizeEvent(QResizeEvent* e) {
  QPlainTextEdit::resizeEvent(e);
  UpdateVisible();
}

void TColorMemo::showEvent(QShowEvent* e) {
  QPlainTextEdit::showEvent(e);
  UpdateVisible();
}

// --- The editor window ----------------------------------------------------

TKolviScriptF::TKolviScriptF(ScriptHost& host, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), host_(host) {
  setObjectName("KolviScriptF");
  setWindowTitle("KolviScript");
  setGeometry(133, 408, 611, 158);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  script_ = new TColorMemo(this);
  layout->addWidget(script_, 1);
  lib_ = new QListWidget(this);
  lib_->setObjectName("ScriptLib");
  lib_->setFixedWidth(178);
  lib_->setUniformItemSizes(true);
  lib_->setStyleSheet("QListWidget { background: #C0DCC0; } QListWidget::item { height: 16px; }");
  layout->addWidget(lib_);
  connect(lib_, &QListWidget::itemDoubleClicked, this, [this] { InsertSelectedEntry(); });

  host_.SetEditor(this);
  host_.LoadLibrary();
}

TKolviScriptF::~TKolviScriptF() {
  if (host_.Editor() == this) host_.SetEditor(nullptr);
}

std::string TKolviScriptF::Text() const { return script_->toPlainText().toStdString(); }

void TKolviScriptF::SetText(const std::string& text) { script_->setPlainText(QString::fromStdString(text)); }

std::string TKolviScriptF::SelectedText() const { return Plain(script_->textCursor().selectedText()).toStdString(); }

void TKolviScriptF::InsertAtCaret(const std::string& text) {
  QTextCursor c = script_->textCursor();
  c.insertText(FromCrLf(text));
  script_->setTextCursor(c);
}

void TKolviScriptF::FocusText(int offset) {
  raise();
  activateWindow();
  script_->setFocus();
  if (offset < 0) return;
  QTextCursor c = script_->textCursor();
  c.setPosition(std::min(offset, script_->document()->characterCount() - 1));
  script_->setTextCursor(c);
}

void TKolviScriptF::ShowWindow() {
  show();
  raise();
  activateWindow();
}

void TKolviScriptF::SelectAll() { script_->selectAll(); }
void TKolviScriptF::Cut() { script_->cut(); }
void TKolviScriptF::Copy() { script_->copy(); }
void TKolviScriptF::Paste() { script_->paste(); }

int TKolviScriptF::SelectedEntry() const {
  QListWidgetItem* item = lib_->currentItem();
  return item && item->isSelected() ? lib_->row(item) : -1;
}

void TKolviScriptF::LibraryChanged(int select) {
  const script::ScriptLibrary& lib = host_.Library();
  lib_->clear();
  // Only the name shows; the list keeps the library's order.
  for (int i = 0; i < lib.Count(); ++i) lib_->addItem(QString::fromStdString(lib.Name(i)));
  if (select >= 0 && select < lib.Count()) lib_->setCurrentRow(select);
  else lib_->setCurrentRow(-1);
}

void TKolviScriptF::InsertSelectedEntry() {
  int i = SelectedEntry();
  if (i < 0 || i >= host_.Library().Count()) return;
  InsertAtCaret(host_.Library().Script(i));
}

// --- The scripting of the main window ---------------------------------------

ScriptWindows::ScriptWindows(QMainWindow* window, App& app) : QObject(window), host_(app.script) {
  setObjectName("ScriptWindows");
  editor_ = new TKolviScriptF(host_, window);
  progress_ = new ScriptProgress(window);
  host_.cancelCheck = [this] { return progress_ && progress_->Poll(); };
  host_.runStarted = [this] {
    if (progress_) progress_->Begin();
  };
  host_.runEnded = [this] {
    if (progress_) progress_->End();
  };
}

ScriptWindows::~ScriptWindows() {
  host_.cancelCheck = nullptr;
  host_.runStarted = host_.runEnded = nullptr;
  // The windows may outlive us by a moment while the main window goes.
  if (editor_) {
    host_.SetEditor(nullptr);
    delete editor_;
  }
}

ScriptWindows* AttachScripting(QMainWindow* window, App& app) { return new ScriptWindows(window, app); }

}  // namespace kolvi::ui
