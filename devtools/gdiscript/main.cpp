// gdiscript SCRIPT|- OUTDIR: replays a drawing script (the reference
// renderer's language) on the graphics layer.
// Exit status: 0 ok, 1 usage, 2 script error, 3 I/O error.
#include <sys/stat.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "gdiscript.h"

#include "formats/bmpfile.h"
#include "formats/fileio.h"

namespace gdiscript {

namespace {

// Splits the script text into logical lines and words, looks up the first word of a line in a
// command table, and calls the handler with the one Script object that holds the canvas, the DC
// and the current line. Handlers read their arguments through Script's accessors, which index the
// words left by Tokenize and end the process through Fail on bad input. Registrar objects fill the
// table during static initialization, so it is ready before main calls RunText. One Script lives
// for the whole run, so drawing state carries over from command to command.
struct Entry {
  Command fn;
  bool needsCanvas;
};

// The map is built on the first call, so a Registrar in another source file can add to it whatever
// order the static initializers run in. A plain global might not be constructed yet.
std::map<std::string, Entry>& Registry() {
  static std::map<std::string, Entry> r;
  return r;
}

// tolower is undefined for negative values other than EOF, hence the cast to unsigned char for
// bytes above 127.
std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}


// Stores the low byte first whatever the host's byte order: 54 becomes the bytes 54, 0, 0, 0.
void Wr32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

// Makes the parent directories one level at a time: "out/a/b.bmp" makes "out", then "out/a".
// Starting at 1 skips a leading slash, and the part after the last slash is left alone because it
// is the file's name. A directory that exists already just makes mkdir fail, which is ignored.
void MakeDirs(const std::string& path) {
  for (std::size_t i = 1; i < path.size(); ++i)
    if (path[i] == '/') mkdir(path.substr(0, i).c_str(), 0777);
}

// For "text 5 7 Hi" the offsets are 0, 5, 7 and 9. The text command uses them to find where its
// string begins in raw, so raw must stay unchanged while the command runs.
void Tokenize(Script& s) {
  s.words.clear();
  s.offsets.clear();
  const std::string& l = s.raw;
  std::size_t p = 0;
  for (;;) {
    while (p < l.size() && (l[p] == ' ' || l[p] == '\t')) ++p;
    // Tested only where a word would start, so "# note" ends the line but "a#b" is one word.
    if (p >= l.size() || l[p] == '#') break;
    std::size_t start = p;
    while (p < l.size() && l[p] != ' ' && l[p] != '\t') ++p;
    s.words.push_back(l.substr(start, p - start));
    s.offsets.push_back(start);
  }
}

// Needs at least one word; RunText skips blank and comment lines before calling it.
void RunCommand(Script& s) {
  s.commands++;
  auto it = Registry().find(Lower(s.words[0]));
  if (it == Registry().end()) {
    // Before the first canvas, an unknown word is reported as a missing canvas, since NeedCanvas
    // then does not return.
    s.NeedCanvas();
    s.Fail("unknown command '" + s.words[0] + "'");
  }
  if (it->second.needsCanvas) s.NeedCanvas();
  it->second.fn(s);
}

void RunText(Script& s, const std::string& text) {
  std::size_t p = 0, end = text.size();
  int next = 1;
  while (p < end) {
    std::string line;
    // Set before continuation lines are joined, so messages name the line where the command
    // starts, while next goes on counting physical lines.
    s.line = next;
    for (;;) {
      std::size_t nl = text.find('\n', p);
      std::size_t e = nl == std::string::npos ? end : nl;
      line.append(text, p, e - p);
      next++;
      p = nl == std::string::npos ? end : nl + 1;
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
      // Trailing blanks are already gone, so a backslash followed by spaces still continues the
      // line. It turns into a blank to keep the words on both sides apart; with no text left after
      // it, it stays an ordinary character.
      if (!line.empty() && line.back() == '\\' && p < end) {
        line.back() = ' ';
        continue;
      }
      break;
    }
    // A NUL ends the line, as in the reference's C strings.
    std::size_t nul = line.find('\0');
    if (nul != std::string::npos) line.resize(nul);
    s.raw = line;
    Tokenize(s);
    if (!s.words.empty()) RunCommand(s);
  }
}

}  // namespace

// Keys are stored in lower case because RunCommand looks them up that way. Registering the same
// name twice keeps the later entry.
Registrar::Registrar(const char* name, Command fn, bool needsCanvas) {
  Registry()[Lower(name)] = Entry{fn, needsCanvas};
}

// Index 0, the command word, is refused too. The reference points into words, so it is good only
// until the next line is tokenized.
const std::string& Script::Arg(int i) const {
  if (i < 1 || i >= int(words.size())) Fail(words[0] + ": missing argument " + std::to_string(i));
  return words[std::size_t(i)];
}

void Script::WantArgs(int lo, int hi) {
  int n = NArgs();
  if (n < lo || (hi >= 0 && n > hi)) {
    std::ostringstream m;
    m << words[0] << ": expected ";
    if (lo == hi) m << lo << " argument(s)";
    else if (hi < 0) m << "at least " << lo << " argument(s)";
    else m << lo << ".." << hi << " arguments";
    m << ", got " << n;
    Fail(m.str());
  }
}

int Script::Int(int i) const {
  const std::string& a = Arg(i);
  const char* s = a.c_str();
  char* end = nullptr;
  long long v = std::strtoll(s, &end, 10);
  // The first test catches text with no number at all, the second catches leftovers such as the
  // "px" in "12px".
  if (end == s || *end) Fail(words[0] + ": bad integer '" + a + "'");
  // strtoll clamps on overflow, so a number too long for long long fails here too, and what passes
  // fits an int.
  if (v < -1000000000LL || v > 1000000000LL) Fail(words[0] + ": integer out of range '" + a + "'");
  return int(v);
}

unsigned long Script::Hex(const std::string& str, int maxDigits) const {
  const char* p = str.c_str();
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) p += 2;
  if (!*p) Fail(words[0] + ": bad hex value '" + str + "'");
  unsigned long long v = 0;
  int n = 0;
  for (; *p; ++p, ++n) {
    int d;
    if (*p >= '0' && *p <= '9') d = *p - '0';
    else if (*p >= 'a' && *p <= 'f') d = *p - 'a' + 10;
    else if (*p >= 'A' && *p <= 'F') d = *p - 'A' + 10;
    else Fail(words[0] + ": bad hex value '" + str + "'");
    v = v * 16 + unsigned(d);
  }
  // Leading zeros count as digits, but a 0x prefix does not. The value is unsigned, so a long
  // string merely wraps before it is refused here.
  if (n > maxDigits) Fail(words[0] + ": hex value too long '" + str + "'");
  return (unsigned long)v;
}

// The prefix is dropped before the length is tested, so FF8000 and 0xFF8000 both give red 255,
// green 128, blue 0.
gdi::Color Script::Col(int i) const {
  const std::string& a = Arg(i);
  std::string p = a;
  if (p.size() >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) p = p.substr(2);
  if (p.size() != 6) Fail(words[0] + ": colour must be RRGGBB, got '" + a + "'");
  unsigned long v = Hex(p, 6);
  return gdi::RGB(int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255));
}

std::uint32_t Script::Rop3(int i) const {
  static const struct { const char* name; std::uint32_t rop; } names[] = {
      {"SRCCOPY", gdi::SRCCOPY},       {"SRCPAINT", gdi::SRCPAINT},     {"SRCAND", gdi::SRCAND},
      {"SRCINVERT", gdi::SRCINVERT},   {"SRCERASE", gdi::SRCERASE},     {"NOTSRCCOPY", gdi::NOTSRCCOPY},
      {"NOTSRCERASE", gdi::NOTSRCERASE}, {"MERGECOPY", gdi::MERGECOPY}, {"MERGEPAINT", gdi::MERGEPAINT},
      {"PATCOPY", gdi::PATCOPY},       {"PATPAINT", gdi::PATPAINT},     {"PATINVERT", gdi::PATINVERT},
      {"DSTINVERT", gdi::DSTINVERT},   {"BLACKNESS", gdi::BLACKNESS},   {"WHITENESS", gdi::WHITENESS}};
  const std::string& a = Arg(i);
  for (const auto& n : names)
    if (Script::SameWord(a, n.name)) return n.rop;
  std::string p = a;
  if (p.size() >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) p = p.substr(2);
  unsigned long v = Hex(p, 8);
  // One or two digits are a short form placed in bits 16 to 23: CC becomes 0x00CC0000. Longer
  // values are taken as written.
  if (p.size() <= 2) v <<= 16;
  return std::uint32_t(v);
}

// Names passed over are collected for the error message, so the table's order is the order the
// user sees. The first match wins.
int Script::Lookup(const char* what, const std::string& s, const Keyword* table) const {
  std::string list;
  for (const Keyword* k = table; k->name; ++k) {
    if (Script::SameWord(s, k->name)) return k->value;
    list += std::string(" ") + k->name;
  }
  Fail(words[0] + ": unknown " + what + " '" + s + "' (one of:" + list + ")");
}

// A whole decimal number is returned without checking that the table holds it; anything else, such
// as "3x", must be a keyword.
int Script::LookupOrInt(const char* what, const std::string& s, const Keyword* table) const {
  const char* c = s.c_str();
  char* end = nullptr;
  long v = std::strtol(c, &end, 10);
  if (end != c && !*end) return int(v);
  return Lookup(what, s, table);
}

std::vector<gdi::Point> Script::Points(int first) const {
  int n = NArgs() - first + 1;
  // With 6 arguments and first = 3, n is 4 and gives two points. A first beyond the last argument
  // makes n less than 2 and fails here.
  if (n < 2 || (n & 1)) Fail(words[0] + ": expected x y pairs");
  std::vector<gdi::Point> pts(std::size_t(n / 2));
  for (int k = 0; k < n / 2; ++k) pts[std::size_t(k)] = gdi::Point{Int(first + 2 * k), Int(first + 2 * k + 1)};
  return pts;
}

bool Script::SameWord(const std::string& a, const char* b) { return Lower(a) == Lower(b); }

void Script::NeedCanvas() const {
  if (!hasCanvas) Fail(words[0] + ": no canvas yet (use 'canvas W H RRGGBB' first)");
}

// Self yields the live canvas, so a blit sees what has been drawn so far; Dib and Mono both use
// source.
const gdi::Bitmap* Script::SourceBitmap() const {
  if (sourceKind == SourceKind::Self) return &canvas;
  return sourceKind == SourceKind::None ? nullptr : &source;
}

void Script::Fail(const std::string& msg) const {
  // Flushing first keeps earlier notes ahead of the error when both streams go to the same place.
  std::fflush(stdout);
  std::fprintf(stderr, "gdiscript: %s:%d: error: %s\n", scriptName.c_str(), line, msg.c_str());
  std::exit(2);
}

void Script::IoFail(const std::string& msg) const {
  std::fflush(stdout);
  std::fprintf(stderr, "gdiscript: %s:%d: I/O error: %s\n", scriptName.c_str(), line, msg.c_str());
  std::exit(3);
}

void Script::Note(const char* call, unsigned long error) const {
  std::printf("%s:%d: note: %s failed (GetLastError %lu)\n", scriptName.c_str(), line, call, error);
}

std::string Script::ScriptPath(const std::string& name) const {
  if (!name.empty() && name[0] == '/') return name;
  return scriptDir + name;
}

gdi::Bitmap Script::LoadBmp(const std::string& name) const {
  formats::Bytes bytes;
  // Reading and decoding have separate handlers so that the message tells an unreadable file from
  // a bad one.
  try {
    bytes = formats::ReadWholeFile(ScriptPath(name));
  } catch (const std::exception&) {
    IoFail("cannot open '" + name + "'");
  }
  gdi::Bitmap img;
  try {
    img = formats::ReadBmp(bytes);
    img.Convert(24);
  } catch (const std::exception& e) {
    IoFail("'" + name + "': " + e.what());
  }
  return img;
}

void Script::SaveCanvas(const std::string& name) {
  std::string path = outDir + "/" + name;
  // The length test comes first because size() - 4 would wrap for a shorter name. "a.BMP" is kept,
  // "a" becomes "a.bmp".
  if (name.size() < 4 || !Script::SameWord(name.substr(name.size() - 4), ".bmp")) path += ".bmp";
  MakeDirs(path);
  const std::uint32_t stride = std::uint32_t(canvas.Stride()), img = stride * std::uint32_t(canvas.Height());
  std::uint8_t hdr[54] = {};
  hdr[0] = 'B'; hdr[1] = 'M';
  Wr32(hdr + 2, 54 + img);
  // Pixels start after the 14-byte file header and the 40-byte info header, 54 bytes in all.
  Wr32(hdr + 10, 54);
  Wr32(hdr + 14, 40);
  Wr32(hdr + 18, std::uint32_t(canvas.Width()));
  Wr32(hdr + 22, std::uint32_t(canvas.Height()));
  hdr[26] = 1;
  hdr[28] = 24;
  Wr32(hdr + 34, img);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) IoFail("cannot create '" + path + "'");
  std::fwrite(hdr, 1, sizeof hdr, f);
  // A positive height in the header means bottom-up rows, so the last canvas row is written first.
  for (int y = canvas.Height() - 1; y >= 0; --y) std::fwrite(canvas.Row(y), 1, stride, f);
  if (std::fclose(f) != 0) IoFail("write to '" + path + "' failed");
  images++;
}

}  // namespace gdiscript

int main(int argc, char** argv) {
  using namespace gdiscript;
  if (argc != 3) {
    std::fprintf(stderr, "usage: gdiscript SCRIPT|- OUTDIR\n");
    return 1;
  }
  const auto t0 = std::chrono::steady_clock::now();
  Script s;
  std::string text;
  if (std::strcmp(argv[1], "-") == 0) {
    s.scriptName = "<stdin>";
    std::ostringstream ss;
    ss << std::cin.rdbuf();
    text = ss.str();
  } else {
    s.scriptName = argv[1];
    std::size_t slash = s.scriptName.rfind('/');
    if (slash != std::string::npos) s.scriptDir = s.scriptName.substr(0, slash + 1);
    std::ifstream f(argv[1], std::ios::binary);
    if (!f) {
      std::fprintf(stderr, "gdiscript: cannot open script '%s'\n", argv[1]);
      return 3;
    }
    std::ostringstream ss;
    ss << f.rdbuf();
    text = ss.str();
  }
  s.outDir = argv[2];
  while (s.outDir.size() > 1 && s.outDir.back() == '/') s.outDir.pop_back();
  mkdir(s.outDir.c_str(), 0777);
  try {
    RunText(s, text);
  } catch (const std::exception& e) {
    // s.line still holds the failing command's line, so an exception is reported like any other
    // script error, with status 2.
    s.Fail(e.what());
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::fflush(stdout);
  std::fprintf(stderr, "gdiscript: %d image(s), %d command(s), %.1f ms\n", s.images, s.commands, ms);
  return 0;
}
