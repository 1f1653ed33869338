// The script library "KolviLib.tip": read at the editor's creation from the
// user's copy (else the shipped one), written back to the user's data
// folder by "&Add", "&Delete" and "&Update" -- unless it could not be read
// (shell/user_file.h).
#include "script/script_host.h"
#include "shell/kolvi.h"

namespace kolvi {

std::string ScriptHost::LibraryPath() const { return paths_.ReadPath(std::string(script::kLibraryFileName)); }
std::string ScriptHost::LibraryWritePath() const { return paths_.WritePath(std::string(script::kLibraryFileName)); }

void ScriptHost::LoadLibrary() {
  library_ = script::ScriptLibrary{};
  std::optional<std::string> bytes = libraryFile_.Read(paths_, k_.host());
  // No file yet gives an empty list, and the first Add makes one.  A file
  // that cannot be read or is not text stays as it is.
  if (bytes && bytes->find('\0') != std::string::npos) libraryFile_.Damaged(k_.host(), "it is not a text file");
  else if (bytes) library_.Parse(DecodeScriptFile(*bytes));
  if (editor_) editor_->LibraryChanged(-1);
}

void ScriptHost::WriteLibrary() { libraryFile_.Write(paths_, k_.host(), library_.Serialize()); }

void ScriptHost::AddClick() {
  if (!editor_) return;
  std::string selected = editor_->SelectedText();
  if (selected.empty() || !libraryFile_.MayWrite(k_.host())) return;
  std::string name = k_.host().InputBox("Kolvi Script", "Enter Tag Name", "");
  if (script::ScriptLibrary::EntryName(name).empty()) return;
  int at = library_.Add(name, selected);
  editor_->LibraryChanged(at);
  WriteLibrary();
}

void ScriptHost::DeleteClick() {
  if (!editor_) return;
  int i = editor_->SelectedEntry();
  if (i < 0 || i >= library_.Count() || !libraryFile_.MayWrite(k_.host())) return;
  library_.Delete(i);
  editor_->LibraryChanged(-1);
  WriteLibrary();
}

void ScriptHost::UpdateClick() {
  if (!editor_) return;
  std::string selected = editor_->SelectedText();
  int i = editor_->SelectedEntry();
  if (selected.empty() || i < 0 || i >= library_.Count() || !libraryFile_.MayWrite(k_.host())) return;
  // Cancel keeps the entry: the box offers the old name, which a plain
  // input box would hand back for a Cancel too.
  std::optional<std::string> name = k_.host().InputQuery("Kolvi Script", "Enter Tag Name", library_.Name(i));
  if (!name || script::ScriptLibrary::EntryName(*name).empty()) return;
  library_.Update(i, *name, selected);
  editor_->LibraryChanged(i);
  WriteLibrary();
}

}  // namespace kolvi
