// A script editor of plain strings for the script host: caret, selection,
// the library list's selection, and what the host asked of it.
#pragma once

#include <string>

#include "script/script_host.h"

namespace kolvi::test {

class FakeScriptEditor : public ScriptEditor {
 public:
  std::string text;
  int caret = 0;      // byte offset (the tests use ASCII)
  int selLength = 0;  // selection after the caret
  bool shown = true;
  int entry = -1;
  int focusCount = 0;
  int listChanges = 0;

  std::string Text() const override { return text; }
  void SetText(const std::string& t) override {
    text = t;
    caret = selLength = 0;
  }
  std::string SelectedText() const override { return text.substr(std::size_t(caret), std::size_t(selLength)); }
  void InsertAtCaret(const std::string& t) override {
    text.replace(std::size_t(caret), std::size_t(selLength), t);
    caret += int(t.size());
    selLength = 0;
  }
  bool WindowShown() const override { return shown; }
  void FocusText(int offset) override {
    ++focusCount;
    if (offset >= 0) {
      caret = std::min(offset, int(text.size()));
      selLength = 0;
    }
  }
  int SelectedEntry() const override { return entry; }
  void LibraryChanged(int select) override {
    ++listChanges;
    entry = select;
  }
  int shows = 0;
  std::string clipboard;
  void ShowWindow() override {
    ++shows;
    shown = true;
  }
  void SelectAll() override { Select(0, int(text.size())); }
  void Copy() override { clipboard = SelectedText(); }
  void Cut() override {
    Copy();
    InsertAtCaret("");
  }
  void Paste() override { InsertAtCaret(clipboard); }
  void Select(int from, int length) {
    caret = from;
    selLength = length;
  }
};

}  // namespace kolvi::test
