// Random ini files: a small file always reads, its settings survive a write
// and a read, and the window placement read from it always fits the screen.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "shell/ini_file.h"
#include "shell/window_state.h"
#include "user_file_fuzzer.h"

namespace {

std::string Path() {
  static const std::string path = fuzzfiles::Folder("ini") + "Kolvi22h.ini";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::ofstream(Path(), std::ios::binary | std::ios::trunc) << text;
  kolvi::IniFile ini(Path());
  // A small regular file always reads; a larger one never does.
  if (ini.Load() != (size <= kolvi::IniFile::kMaxIniBytes)) __builtin_trap();
  if (size > kolvi::IniFile::kMaxIniBytes) return 0;

  // Written and read again, the settings and the text are the same.
  const std::string written = ini.Text();
  kolvi::IniFile again;
  again.Parse(written);
  for (const char* key : {"State", "Left", "Top", "Width", "Height"})
    if (again.ReadString("Window", key, "?") != ini.ReadString("Window", key, "?")) __builtin_trap();
  if (again.Text() != written) __builtin_trap();

  const gdi::Rect screen{-1280, 0, 1920, 1080};
  const kolvi::WindowPlacement p = kolvi::FitToScreen(kolvi::ReadWindowState(ini), screen);
  if (p.width < 1 || p.height < 1 || p.left < screen.left || p.top < screen.top ||
      (long long)p.left + p.width > screen.right || (long long)p.top + p.height > screen.bottom)
    __builtin_trap();

  // Settings written into it survive a save and a load.
  kolvi::WriteWindowState(ini, kolvi::WindowPlacement{kolvi::WindowShow::Normal, p.left, p.top, p.width, p.height});
  if (!ini.Save()) __builtin_trap();
  kolvi::IniFile saved(Path());
  if (!saved.Load() || saved.ReadInteger("Window", "Width", -1) != p.width) __builtin_trap();
  return 0;
}
