// Random Quick Background preset files read by the window's model, every
// preset applied, then changed by Add, Update and Delete: a file that is
// not text is said once and never written; a text one is said at most
// once, lists only lines that apply, and holds the list (with the lines it
// left out) as the last write left it.  No setting ever leaves its range.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "app/app.h"
#include "shell/scripted_host.h"
#include "user_file_fuzzer.h"

namespace {

const std::string& Folder() { return fuzzfiles::Folder("backdrops"); }

using fuzzfiles::Read;

void CheckSettings(const kolvi::QuickBackground& q) {
  for (int slot = 0; slot < 3; ++slot)
    if (q.Formula(slot) < 0 || q.Formula(slot) >= effects::kBackdropFormulas) __builtin_trap();
  if (q.Factor() < kolvi::kFactorMin) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = Folder() + kolvi::kBackdropPresetFile;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

  kolvi::ScriptedHost host;
  kolvi::App app(host, kolvi::DataPaths::InOneFolder(Folder()));
  app.doc.SetCanvasSize(24, 16);  // generation stays cheap
  kolvi::QuickBackground& q = app.quickBackground;
  q.FormCreate();
  const bool text = bytes.find('\0') == std::string::npos;
  if (!text && host.messages.size() != 1) __builtin_trap();
  if (host.messages.size() > 1) __builtin_trap();  // one message at most
  for (int i = 0; i < q.PresetCount(); ++i)
    if (!kolvi::BackdropLineProblem(q.PresetLine(i)).empty()) __builtin_trap();

  // Every preset, and the input's halves as lines of their own.
  for (int i = 0; i < q.PresetCount() && i < 64; ++i) {
    q.qbpresetsClick(i);
    CheckSettings(q);
  }
  q.ApplyPreset(bytes.substr(0, size / 2));
  CheckSettings(q);
  q.ApplyPreset(bytes.substr(size / 2));
  CheckSettings(q);
  (void)q.RequestBackground(bytes.substr(0, size / 3));
  CheckSettings(q);

  host.answers = {bytes.substr(0, size / 2) + "n", "u"};
  q.AddBackdrop1Click();
  if (q.PresetCount() > 0) q.qbpresetsClick(q.PresetCount() > 1 ? 1 : 0);
  q.UpdateBackdrop1Click();
  q.qbpresetsClick(0);
  q.DeleteBackdrop1Click();

  const std::string now = Read(path);
  if (!text && now != bytes) __builtin_trap();  // never rewritten
  std::vector<std::string> presets;
  for (int i = 0; i < q.PresetCount(); ++i) presets.push_back(q.PresetLine(i));
  if (now != bytes && now != kolvi::BackdropFileText(presets, q.KeptLines())) __builtin_trap();
  return 0;
}
