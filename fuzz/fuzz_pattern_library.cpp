// Random pattern library files read at start, a tile updated from the
// canvas and the library written back at close: a file that cannot be
// decoded is said once and never written; one that can gives a library of
// at least 32 tiles, and the file afterwards holds exactly that library.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "app/app.h"
#include "formats/bmpfile.h"
#include "formats/fileio.h"
#include "shell/scripted_host.h"
#include "user_file_fuzzer.h"

namespace {

const std::string& Folder() { return fuzzfiles::Folder("patterns"); }

using fuzzfiles::Read;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Pictures of millions of pixels are fuzz_read_bmp's; here the library's
  // handling of what the reader gives is explored.
  try {
    const formats::DibHeader h = formats::ParseDibHeader(formats::ByteView(data, size), 14);
    if (std::int64_t(h.width) * h.height > (std::int64_t(1) << 20) || h.width < -(1 << 20) || h.height < -(1 << 20))
      return 0;
  } catch (...) {
  }
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = Folder() + kolvi::kPatternFile;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

  kolvi::ScriptedHost host;
  kolvi::App app(host, kolvi::DataPaths::InOneFolder(Folder()));
  app.doc.SetCanvasSize(24, 16);
  app.FormCreate();
  const kolvi::ColoursState& c = app.colours;
  if (host.messages.size() > 1) __builtin_trap();  // said once at most
  const bool read = host.messages.empty();
  if (c.PatternLib.Bpp() != 24 || c.PatternLib.Width() < kolvi::kPatternCount * kolvi::kTileSize ||
      c.PatternLib.Height() < kolvi::kTileSize)
    __builtin_trap();

  for (int i = 0; i < kolvi::kPatternCount; i += 7) {
    kolvi::PatListClick(app.doc, app.colours, i);
    if (!app.doc.dc.brush.pattern || app.doc.dc.brush.pattern->Width() != kolvi::kTileSize) __builtin_trap();
  }
  app.doc.canvas.SetPixel(3, 3, gdi::RGB(std::uint8_t(size), 7, 9));
  app.Run("Patterns > Update");
  if (!c.libraryChanged) __builtin_trap();
  app.FormClose();

  const std::string now = Read(path);
  if (!read) {
    if (now != bytes) __builtin_trap();  // never written over
    return 0;
  }
  // The file holds the library as it was at close.
  const formats::Bytes written = formats::WriteBmp(c.PatternLib);
  if (formats::Bytes(now.begin(), now.end()) != written) __builtin_trap();
  return 0;
}
