// Random library files and editor texts: the library's list survives a
// write and a read unchanged, and so does an entry of any name and text;
// the editor offsets of interpreter positions never go back or past the
// text, and the colouring gives one ink per character.
#include <cstddef>
#include <cstdint>
#include <string>

#include "script/colouring.h"
#include "script/library.h"
#include "script/script_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);

  kolvi::script::ScriptLibrary lib;
  lib.Parse(text);
  kolvi::script::ScriptLibrary again;
  again.Parse(lib.Serialize());
  if (again.Count() != lib.Count()) __builtin_trap();
  for (int i = 0; i < lib.Count(); ++i) {
    if (again.Entry(i) != lib.Entry(i)) __builtin_trap();
    (void)lib.Name(i);
    (void)lib.Script(i);
  }
  if (lib.Count() > 0) {
    int at = lib.Add(lib.Name(0), lib.Script(lib.Count() - 1));
    if (at < 0 || at >= lib.Count()) __builtin_trap();
    lib.Update(at, "x", text);
    lib.Delete(at);
  }

  // Any typed name with any selected text is one entry, which a write and
  // a read give back under that name.
  kolvi::script::ScriptLibrary one;
  one.Add(text, text);
  kolvi::script::ScriptLibrary read;
  read.Parse(one.Serialize());
  if (read.Count() != 1 || read.Entry(0) != one.Entry(0)) __builtin_trap();
  if (read.Name(0) != kolvi::script::ScriptLibrary::EntryName(text)) __builtin_trap();

  const std::string script = kolvi::ScriptHost::ScriptText(text);
  int last = 0;
  for (int k = 0; k <= int(script.size()) + 1; ++k) {
    int off = kolvi::ScriptHost::EditorOffset(text, k);
    if (off < last || off > int(text.size())) __builtin_trap();
    last = off;
  }

  std::u16string wide(text.begin(), text.end());
  if (kolvi::script::ColourScript(wide).size() != wide.size()) __builtin_trap();
  return 0;
}
