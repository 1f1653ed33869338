// Script > "&Open..." and "Save &As": script files ("*.kvs").
#include "formats/bytes.h"
#include "formats/fileio.h"
#include "gdi/codepage.h"
#include "script/script_host.h"
#include "shell/kolvi.h"

namespace kolvi {

std::string ScriptHost::DecodeScriptFile(std::string_view bytes) {
  // The byte order mark some editors put before UTF-8 text would be part
  // of the first word.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::string utf8 = gdi::UnicodeToUtf8(gdi::Utf8ToUnicode(bytes));
  if (utf8 == bytes) return utf8;
  return gdi::UnicodeToUtf8(gdi::BytesToUnicode(bytes, gdi::CodePage::Windows1252));
}

void ScriptHost::OpenClick() {
  if (!editor_) return;
  std::optional<std::string> path = k_.host().OpenFileName(std::string(kScriptFilter));
  if (!path) return;
  std::string text;
  try {
    formats::Bytes b = formats::ReadWholeFile(*path);
    text = DecodeScriptFile(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
  } catch (const std::exception& e) {
    k_.host().ShowMessage("Cannot open file \"" + *path + "\". " + e.what());
    return;
  }
  // The editor keeps "\n" line breaks.
  std::string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      lines += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      lines += text[i];
    }
  }
  // Lines each end in a line break in the file, not in the editor.
  if (!lines.empty() && lines.back() == '\n') lines.pop_back();
  editor_->SetText(lines);
}

void ScriptHost::SaveAsClick() {
  if (!editor_) return;
  std::optional<std::string> chosen = k_.host().SaveFileName(std::string(kScriptFilter));
  if (!chosen) return;
  std::string path = *chosen;
  std::size_t slash = path.find_last_of('/');
  std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) path += ".kvs";
  std::string text = editor_->Text();
  std::string file = ScriptText(text);
  if (!text.empty()) file += "\r\n";
  try {
    formats::ReplaceFile(path, formats::ByteView(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
  } catch (const std::exception& e) {
    k_.host().ShowMessage("Cannot create file \"" + path + "\". " + e.what());
  }
}

}  // namespace kolvi
