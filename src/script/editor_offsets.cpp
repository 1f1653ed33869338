// The editor's text against the interpreter's: line breaks and offsets.
#include "script/script_host.h"

namespace kolvi {
namespace {

// Lengths of the UTF-8 sequence at t[i] in bytes and in UTF-16 units; a
// broken one counts its first byte alone, which the editor shows as one
// replacement character.
void Utf8Step(std::string_view t, std::size_t i, int& bytes, int& units) {
  const unsigned char lead = static_cast<unsigned char>(t[i]);
  int n = lead >= 0xF8 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (i + std::size_t(n) > t.size()) n = 1;
  for (int k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(t[i + std::size_t(k)]) & 0xC0) != 0x80) n = 1;
  bytes = n;
  units = n == 4 ? 2 : 1;
}

}  // namespace

std::string ScriptHost::ScriptText(std::string_view t) {
  std::string out;
  out.reserve(t.size() + t.size() / 16);
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\n' && (i == 0 || t[i - 1] != '\r')) out += '\r';
    out += t[i];
  }
  return out;
}

int ScriptHost::EditorOffset(std::string_view t, int scriptOffset) {
  int script = 0, editor = 0;
  std::size_t i = 0;
  while (i < t.size() && script < scriptOffset) {
    int bytes = 1, units = 1;
    if (t[i] == '\n' && (i == 0 || t[i - 1] != '\r')) {
      script += 2;  // CR LF in the interpreter's text
    } else {
      Utf8Step(t, i, bytes, units);
      script += bytes;
    }
    i += std::size_t(bytes);
    editor += units;
  }
  return editor;
}

}  // namespace kolvi
