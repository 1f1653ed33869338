// Random library files read by the script host, then changed by Add, Update
// and Delete: a file that is not text is said once and never written; a
// text one holds the list as the last write left it.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "app/app.h"
#include "shell/scripted_host.h"
#include "user_file_fuzzer.h"

namespace {

// An editor holding one text, all of it selected, and the list's selection.
class Editor : public kolvi::ScriptEditor {
 public:
  std::string text;
  int entry = -1;
  std::string Text() const override { return text; }
  void SetText(const std::string& t) override { text = t; }
  std::string SelectedText() const override { return text; }
  void InsertAtCaret(const std::string& t) override { text = t; }
  bool WindowShown() const override { return true; }
  void ShowWindow() override {}
  void FocusText(int) override {}
  int SelectedEntry() const override { return entry; }
  void LibraryChanged(int select) override { entry = select; }
  void SelectAll() override {}
  void Cut() override {}
  void Copy() override {}
  void Paste() override {}
};

const std::string& Folder() { return fuzzfiles::Folder("library"); }

using fuzzfiles::Read;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = Folder() + "KolviLib.tip";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

  kolvi::ScriptedHost host;
  kolvi::App app(host, kolvi::DataPaths::InOneFolder(Folder()));
  Editor editor;
  app.script.SetEditor(&editor);
  app.script.LoadLibrary();
  const bool text = bytes.find('\0') == std::string::npos;
  if (text != host.messages.empty()) __builtin_trap();  // only a file that is not text is refused, and said

  // The input's own halves as the new entry's name and script.
  editor.text = bytes.substr(size / 2);
  host.answers = {bytes.substr(0, size / 2) + "n", "u"};
  app.script.AddClick();
  editor.entry = app.script.Library().Count() > 1 ? 1 : 0;
  app.script.UpdateClick();
  editor.entry = 0;
  app.script.DeleteClick();

  // The file is as it was, or the list as the last write left it.
  const std::string now = Read(path);
  if (!text && now != bytes) __builtin_trap();  // never rewritten
  if (now != bytes && now != app.script.Library().Serialize()) __builtin_trap();
  return 0;
}
