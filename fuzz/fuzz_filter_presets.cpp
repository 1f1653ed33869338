// Random Quick Filter preset files read by the Filters window's model, every
// preset put into the grid and applied, then the list changed by Add, Update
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

const std::string& Folder() { return fuzzfiles::Folder("filters"); }

using fuzzfiles::Read;

std::string FileText(const kolvi::QuickFilter& q) {
  std::string text;
  for (int i = 0; i < q.PresetCount(); ++i) text += q.PresetLine(i) + "\r\n";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = Folder() + kolvi::kFilterPresetFile;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

  kolvi::ScriptedHost host;
  kolvi::App app(host, kolvi::DataPaths::InOneFolder(Folder()));
  app.doc.SetCanvasSize(24, 16);  // every apply stays cheap
  kolvi::QuickFilter& q = app.quickFilter;
  q.FormCreate();
  const bool text = bytes.find('\0') == std::string::npos;
  if (text != host.messages.empty()) __builtin_trap();  // only a file that is not text is refused, and said
  for (int i = 0; i < q.PresetCount(); ++i)
    if (q.PresetLine(i).empty() || q.PresetLine(i).find_first_of("\r\n") != std::string::npos) __builtin_trap();

  // Every preset into the grid, applied; the kernels over what it made.
  for (int i = 0; i < q.PresetCount() && i < 64; ++i) {
    q.FilterPresetsClick(i);
    if (q.SelectedPreset() != i) __builtin_trap();
  }
  q.trkredChange(int(size % 300));
  if (q.TrackPosition() < kolvi::QuickFilter::kTrackMin || q.TrackPosition() > kolvi::QuickFilter::kTrackMax)
    __builtin_trap();
  q.QFListClick(int(size % 26));

  // The input's own halves as the new preset's name and a cell.
  q.SetCell(2, 2, bytes.substr(size / 2, 40));
  host.answers = {bytes.substr(0, size / 2) + "n", "u"};
  q.AddClick();
  if (q.PresetCount() > 0) q.FilterPresetsClick(q.PresetCount() > 1 ? 1 : 0);
  q.UpdateClick();
  if (q.PresetCount() > 0) q.FilterPresetsClick(0);
  q.DeleteClick();

  // The file is as it was, or the list as the last write left it.
  const std::string now = Read(path);
  if (!text && now != bytes) __builtin_trap();  // never rewritten
  if (now != bytes && now != FileText(q)) __builtin_trap();
  return 0;
}
