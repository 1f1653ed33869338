// gdiscript: replays a drawing script on the graphics layer and writes the
// canvas as BMP files, so its output can be compared byte for byte with
// images drawn by a reference.  Commands live in cmd_*.cpp files, each
// adding its own through a static Registrar.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gdi/bitmap.h"
#include "gdi/dc.h"
#include "gdi/geometry.h"

namespace gdiscript {

// What `source` last selected.
enum class SourceKind { None, Dib, Mono, Self };

// A keyword of a command argument and its value.
struct Keyword {
  const char* name;
  int value;
};

class Script {
 public:
  // The canvas and its DC (valid once `canvas` has run).
  gdi::Bitmap canvas;
  gdi::DC dc;
  bool hasCanvas = false;
  // The source of bitblt / stretchblt; kept across canvases.
  gdi::Bitmap source;
  SourceKind sourceKind = SourceKind::None;
  // Combine mode of the next `clip` shape (then back to Copy).
  gdi::RegionOp clipOp = gdi::RegionOp::Copy;

  std::string scriptName;  // as given on the command line, or <stdin>
  std::string scriptDir;   // with a trailing '/', or empty
  std::string outDir;
  int line = 0;            // first physical line of the current command
  int images = 0, commands = 0;

  // The current logical line and its words.
  std::string raw;
  std::vector<std::string> words;
  std::vector<std::size_t> offsets;  // of each word in raw

  // Arguments: word 1 .. NArgs() after the command word.
  int NArgs() const { return int(words.size()) - 1; }
  const std::string& Arg(int i) const;
  void WantArgs(int lo, int hi);  // hi < 0: no upper bound
  int Int(int i) const;
  gdi::Color Col(int i) const;
  unsigned long Hex(const std::string& s, int maxDigits) const;
  std::uint32_t Rop3(int i) const;
  int Lookup(const char* what, const std::string& s, const Keyword* table) const;  // table ends with {nullptr, 0}
  int LookupOrInt(const char* what, const std::string& s, const Keyword* table) const;
  // x y pairs from argument first to the end.
  std::vector<gdi::Point> Points(int first) const;
  void NeedCanvas() const;
  static bool SameWord(const std::string& a, const char* b);  // case-insensitive

  // The bitmap blits read from, or null when there is none.
  const gdi::Bitmap* SourceBitmap() const;

  // Messages in the reference's formats.
  [[noreturn]] void Fail(const std::string& msg) const;    // script error, exit 2
  [[noreturn]] void IoFail(const std::string& msg) const;  // I/O error, exit 3
  // A drawing call that failed, with the error code the platform would
  // report (87: an invalid parameter).
  void Note(const char* call, unsigned long error = 0) const;
  void Check(const char* call, bool ok) const { if (!ok) Note(call); }

  // A file named in the script, relative to the script's directory.
  std::string ScriptPath(const std::string& name) const;
  // Loads an uncompressed BMP (1/4/8/24/32 bpp) as a 24-bit bitmap.
  gdi::Bitmap LoadBmp(const std::string& name) const;
  // Writes the canvas as a 24-bit bottom-up BMP under outDir.
  void SaveCanvas(const std::string& name);
};

using Command = void (*)(Script&);

// Registers a command (names are matched case-insensitively).  Commands
// with needsCanvas fail with "no canvas yet" before any canvas exists.
struct Registrar {
  Registrar(const char* name, Command fn, bool needsCanvas = true);
};

// Largest canvas or source side.
constexpr int kMaxDim = 16384;

}  // namespace gdiscript
