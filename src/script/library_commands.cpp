// The script library "KolviLib.tip": read at the editor's creation from the
// user's copy (else the shipped one), written back to the user's data
// folder by "&Add", "&Delete" and "&Update".
#include "formats/bytes.h"
#include "formats/fileio.h"
#include "script/script_host.h"
#include "shell/kolvi.h"

namespace kolvi {

std::string ScriptHost::LibraryPath() const { return paths_.ReadPath(std::string(script::kLibraryFileName)); }
std::string ScriptHost::LibraryWritePath() const { return paths_.WritePath(std::string(script::kLibraryFileName)); }

void ScriptHost::LoadLibrary() {
  try {
    formats::Bytes b = formats::ReadWholeFile(LibraryPath());
    library_.Parse(DecodeScriptFile(std::string_view(reinterpret_cast<const char*>(b.data()), b.size())));
  } catch (const std::exception&) {
    library_ = script::ScriptLibrary{};  // no library yet: the first Add makes one
  }
  if (editor_) editor_->LibraryChanged(-1);
}

void ScriptHost::WriteLibrary() {
  const std::string text = library_.Serialize();
  const std::string path = LibraryWritePath();
  try {
    formats::ReplaceFile(path, formats::ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  } catch (const std::exception& e) {
    k_.host().ShowMessage("Cannot create file \"" + path + "\". " + e.what());
  }
}

void ScriptHost::AddClick() {
  if (!editor_) return;
  std::string selected = editor_->SelectedText();
  if (selected.empty()) return;
  std::string name = k_.host().InputBox("Kolvi Script", "Enter Tag Name", "");
  if (script::ScriptLibrary::EntryName(name).empty()) return;
  int at = library_.Add(name, selected);
  editor_->LibraryChanged(at);
  WriteLibrary();
}

void ScriptHost::DeleteClick() {
  if (!editor_) return;
  int i = editor_->SelectedEntry();
  if (i < 0 || i >= library_.Count()) return;
  library_.Delete(i);
  editor_->LibraryChanged(-1);
  WriteLibrary();
}

void ScriptHost::UpdateClick() {
  if (!editor_) return;
  std::string selected = editor_->SelectedText();
  int i = editor_->SelectedEntry();
  if (selected.empty() || i < 0 || i >= library_.Count()) return;
  // Cancel keeps the entry: the box offers the old name, which a plain
  // input box would hand back for a Cancel too.
  std::optional<std::string> name = k_.host().InputQuery("Kolvi Script", "Enter Tag Name", library_.Name(i));
  if (!name || script::ScriptLibrary::EntryName(*name).empty()) return;
  library_.Update(i, *name, selected);
  editor_->LibraryChanged(i);
  WriteLibrary();
}

}  // namespace kolvi
