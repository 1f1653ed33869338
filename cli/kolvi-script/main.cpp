// kolvi-script: runs a turtle script on a new canvas or on a picture and
// saves the result, without a window.
//
//   kolvi-script SCRIPT.kvs -o OUT.png [--size 800x600 | --input IN.jpg] [--timeout SECONDS] [--use-preview]
//
// The words "background" and "filter" use the Quick Background's and the
// Quick Filter's presets, the user's copies (else the shipped ones), as
// the program does; their results wait in the preview, as in the program,
// unless --use-preview draws the last one onto the canvas after the run
// (the preview window's "Use").
// Prints "ready" when the whole script ran.  A script error prints
// SCRIPT:line:column: message and exits with status 1 without writing the
// output; bad arguments and unreadable or unwritable files exit with 2.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "app/app.h"
#include "formats/fileio.h"
#include "formats/imagefile.h"
#include "shell/scripted_host.h"
#include "../shipped_data.h"

namespace {

// No one to ask: messages go to stderr, questions get their defaults.
class ConsoleHost : public kolvi::ScriptedHost {
 public:
  void ShowMessage(const std::string& text) override { std::cerr << "kolvi-script: " << text << "\n"; }
};

int Usage(const char* why) {
  if (why) std::cerr << "kolvi-script: " << why << "\n";
  std::cerr << "usage: kolvi-script SCRIPT.kvs -o OUT.png [--size WIDTHxHEIGHT | --input IN.jpg] [--timeout SECONDS]"
               " [--use-preview]\n";
  return 2;
}

bool ParseSize(const char* s, int& w, int& h) {
  char* end = nullptr;
  long a = std::strtol(s, &end, 10);
  if (end == s || (*end != 'x' && *end != 'X')) return false;
  const char* rest = end + 1;
  long b = std::strtol(rest, &end, 10);
  if (end == rest || *end != '\0' || a < 1 || b < 1 || a > 1000000 || b > 1000000) return false;
  w = int(a);
  h = int(b);
  return true;
}

// Line and column (1-based, columns in characters) of the last character
// the run read.
std::string Place(const std::string& text, int stopPos) {
  std::size_t end = std::size_t(std::max(1, std::min(stopPos - 1, int(text.size()))));
  int line = 1, col = 0;
  for (std::size_t i = 0; i < end && i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++line;
      col = 0;
    } else if (c != '\r' && (c & 0xC0) != 0x80) {
      ++col;
    }
  }
  return std::to_string(line) + ":" + std::to_string(std::max(col, 1));
}

}  // namespace

int main(int argc, char** argv) {
  std::string scriptPath, outPath, inputPath;
  int width = 800, height = 600;
  bool sized = false;
  double timeout = 0;
  bool usePreview = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "-o" || a == "--output") {
      const char* v = value();
      if (!v) return Usage("-o needs a file name");
      outPath = v;
    } else if (a == "--size") {
      const char* v = value();
      if (!v || !ParseSize(v, width, height)) return Usage("--size needs WIDTHxHEIGHT, for example 800x600");
      sized = true;
    } else if (a == "--input") {
      const char* v = value();
      if (!v) return Usage("--input needs a file name");
      inputPath = v;
    } else if (a == "--timeout") {
      const char* v = value();
      char* end = nullptr;
      timeout = v ? std::strtod(v, &end) : -1;
      if (!v || *end != '\0' || !(timeout > 0)) return Usage("--timeout needs a number of seconds");
    } else if (a == "--use-preview") {
      usePreview = true;
    } else if (a == "-h" || a == "--help") {
      Usage(nullptr);
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      return Usage(("unknown option " + a).c_str());
    } else if (scriptPath.empty()) {
      scriptPath = a;
    } else {
      return Usage("only one script");
    }
  }
  if (scriptPath.empty() || outPath.empty()) return Usage(nullptr);
  if (sized && !inputPath.empty()) return Usage("--size and --input do not go together");
  if (!formats::CanSave(outPath)) return Usage(("cannot write this kind of file: " + outPath).c_str());

  std::string text;
  try {
    formats::Bytes b = formats::ReadWholeFile(scriptPath);
    text = kolvi::ScriptHost::DecodeScriptFile(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
  } catch (const std::exception& e) {
    std::cerr << "kolvi-script: " << scriptPath << ": " << e.what() << "\n";
    return 2;
  }

  ConsoleHost host;
  // The presets the "background" and "filter" words name: the user's
  // copies, else the shipped ones.  A run writes no file but its picture.
  kolvi::App app(host, kolvi::DataPaths::FromEnvironment(kolvicli::ShippedDataDir()));
  kolvi::Kolvi& k = app.doc;
  // The tool windows are made at the program's start: they read their
  // presets.
  app.quickBackground.FormCreate();
  app.quickFilter.FormCreate();
  if (!inputPath.empty()) {
    formats::OpenResult r = formats::OpenImageFile(inputPath, k.canvas);
    if (!r.ok) {
      std::cerr << "kolvi-script: " << inputPath << ": " << r.error << "\n";
      return 2;
    }
  } else {
    if (!k.CheckCanvasSize(width, height)) return 2;
    k.canvas = gdi::Bitmap(width, height, 24, kolvi::kDefaults.canvasColor);
  }
  k.CanvasReplaced();

  kolvi::ScriptHost& script = app.script;
  if (timeout > 0) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    script.cancelCheck = [until] { return std::chrono::steady_clock::now() >= until; };
  }
  // The same text the editor would hand over: CR LF line breaks.
  std::string run = kolvi::ScriptHost::ScriptText(text);
  auto started = std::chrono::steady_clock::now();
  kolvi::script::RunResult r = script.Run(run);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (r.Outcome != "ready") {
    if (r.Outcome == "stopped") {
      std::cerr << scriptPath << ": stopped after " << timeout << " s\n";
    } else if (r.StopPos > 0) {
      std::cerr << scriptPath << ":" << Place(run, r.StopPos) << ": " << r.Outcome << "\n";
    } else {
      std::cerr << scriptPath << ": " << r.Outcome << "\n";
    }
    return 1;
  }
  // The preview window's "Use".
  if (usePreview && app.preview.Shown()) app.preview.Use(k);
  formats::SaveResult s = formats::SaveImageFile(outPath, k.canvas);
  if (!s.ok) {
    std::cerr << "kolvi-script: " << outPath << ": " << s.error << "\n";
    return 2;
  }
  std::printf("ready (%.3f s, %d x %d) -> %s\n", seconds, k.canvas.Width(), k.canvas.Height(), outPath.c_str());
  return 0;
}
