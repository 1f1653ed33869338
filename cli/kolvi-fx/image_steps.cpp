/*
 * Runs Image menu commands without a window, by lending the picture to one hidden document.
 * ParseImageStep finds the command by its menu path and turns the typed values into the answers
 * its prompts will want, a range or a file name. RunImageStep moves the picture in as the canvas,
 * runs the command and moves the canvas out again. Parsing, running, listing and the setters share
 * this document, so the order of steps matters: a setting or range left by one step is seen by the
 * next. SetProjection and SetPatterns have to be called before the steps they are meant for.
 */
#include "image_steps.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <utility>

#include "image/image_state.h"
#include "shell/command.h"
#include "shell/kolvi.h"
#include "shell/scripted_host.h"

namespace kolvifx {
namespace {

// The host of the steps: a file dialog answers with the step's file name.
struct StepHost : kolvi::ScriptedHost {
  std::optional<std::string> saveName;
  // Each name is handed out once; a further request gets no name until RunImageStep sets another.
  std::optional<std::string> SaveFileName(const std::string&) override { return std::exchange(saveName, std::nullopt); }
};

// The document the commands run on, with only the Image menu's tables.
// It lives from step to step, so settings (the trace's grey and passes,
// the frames) and the range carry over to the steps that follow.
struct Document {
  // The order of the members matters: doc is built on host, so host comes first. The constructor
  // also stores the address of blockSize in state, so a Document must stay where it was created.
  StepHost host;
  kolvi::Kolvi doc{host};
  kolvi::ImageState state;
  int blockSize = kolvi::kStartBlockSize;
  kolvi::CommandRegistry commands;
  Document() {
    state.BlockSize = &blockSize;
    commands.Add(doc, state, kolvi::ImageCommandsFirst());
    commands.Add(doc, state, kolvi::ImageCommands());
  }
};

Document& Doc() {
  // Created on first use and not destroyed, so no destructor runs at exit.
  static Document* d = new Document;  // lives to the end of the program
  return *d;
}

// "Image/Resize/Smart/Square" for "&Image > Resize > Smart > Square...".
std::string NameOf(const std::string& path) {
  if (path.rfind("&Image > ", 0) != 0) return "Image/" + path;  // the tool bar's Turn
  std::string out;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path.compare(i, 3, " > ") == 0) {
      out += '/';
      // Together with the loop's own step this passes all three characters of " > ".
      i += 2;
    } else if (path[i] != '&') {
      out += path[i];
    }
  }
  if (out.size() > 3 && out.compare(out.size() - 3, 3, "...") == 0) out.resize(out.size() - 3);
  return out;
}

// Applied to both the typed name and the menu name, so "image/trace/colorbyte" matches
// "Image/Trace/Color Byte".
std::string Key(const std::string& name) {
  std::string k;
  for (char c : name)
    if (c != ' ' && c != '&') k += char(std::tolower(static_cast<unsigned char>(c)));
  if (k.size() > 3 && k.compare(k.size() - 3, 3, "...") == 0) k.resize(k.size() - 3);
  return k;
}

// What a command's values are.
enum class Values { None, Size, WidthHeight, Range, OptionalRange, Number, File };
// The commands that ask for one number, and its range.
struct NumberPrompt {
  const char* path;
  long long min, max;
};
// The paths are compared exactly, so they must keep the menu's spelling with "&" and "...".
constexpr NumberPrompt kNumbers[] = {{"&Image > &Trace > Color Byte", 0, 255},
                                     {"&Image > &Trace > Intensity", 1, 15},
                                     {"&Image > Frames > &Set...", 1, 50},
                                     {"&Image > Frames > &Go", 1, 50}};
const NumberPrompt* NumberOf(const std::string& path) {
  for (const NumberPrompt& n : kNumbers)
    if (path == n.path) return &n;
  return nullptr;
}
// The special paths are tested before the general rule that a closing "..." asks for a size.
// Stretch, Save As BMP's and Frames > Set end that way too and would otherwise be taken for sizes.
Values ValuesOf(const std::string& path) {
  if (path == "&Image > Resize > Stretch...") return Values::WidthHeight;
  if (path == "&Image > Resize > Crop") return Values::Range;
  if (path == "&Image > &Trace > Trace &Range") return Values::OptionalRange;
  if (path == "&Image > Frames > Save As BMP's...") return Values::File;
  if (NumberOf(path)) return Values::Number;
  if (path.size() > 3 && path.compare(path.size() - 3, 3, "...") == 0) return Values::Size;
  return Values::None;
}
const char* ValuesText(Values v) {
  switch (v) {
    case Values::Size: return ":SIZE";
    case Values::WidthHeight: return ":WIDTHxHEIGHT";
    case Values::Range: return ":LEFT,TOP,RIGHT,BOTTOM";
    case Values::OptionalRange: return "[:LEFT,TOP,RIGHT,BOTTOM]";
    case Values::Number: return ":N";
    case Values::File: return ":FILE";
    case Values::None: break;
  }
  return "";
}

// A whole decimal number, with a sign, in the C locale's digits.
bool Whole(const std::string& s, long long& v) {
  std::size_t i = s.empty() || (s[0] != '-' && s[0] != '+') ? 0 : 1;
  // Catches both the empty string and a sign with no digits after it.
  if (i == s.size()) return false;
  v = 0;
  for (std::size_t j = i; j < s.size(); ++j) {
    if (s[j] < '0' || s[j] > '9') return false;
    v = v * 10 + (s[j] - '0');
    // Stopping here keeps v from overflowing however many digits follow. The limit lies above the
    // range of int, so callers still have to check their own range.
    if (v > 4'000'000'000LL) return false;
  }
  if (s[0] == '-') v = -v;
  return true;
}

// Splits "a,b,c" (or "axb") into whole numbers, `count` of them.
bool Numbers(const std::string& s, char sep, std::size_t count, std::vector<long long>& out) {
  out.clear();
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = s.find(sep, start);
    long long v = 0;
    if (!Whole(s.substr(start, at == std::string::npos ? std::string::npos : at - start), v)) return false;
    out.push_back(v);
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return out.size() == count;
}

// The projection's settings are options, not steps.
bool IsSetting(const kolvi::Command& c) {
  return c.Checkable() || c.path == "&Image > Projection > &Factor...";
}

}  // namespace

bool IsImageStep(const std::string& text) { return Key(text).rfind("image/", 0) == 0; }

std::string ParseImageStep(const std::string& text, ImageStep& step) {
  step = ImageStep{};
  step.text = text;
  const std::size_t colon = text.find(':');
  const std::string name = text.substr(0, colon);
  const kolvi::Command* found = nullptr;
  // The search goes on after a match, so if two commands share a key the last one is taken.
  for (const kolvi::Command& c : Doc().commands.All())
    if (c.run && !IsSetting(c) && Key(NameOf(c.path)) == Key(name)) found = &c;
  if (!found) return "unknown Image command \"" + name + "\" (kolvi-fx --list shows them)";
  step.path = found->path;
  const Values kind = ValuesOf(step.path);
  const std::string shown = NameOf(step.path);
  // Trace Range may come without values: it then works on the range an earlier step left in the
  // document.
  if (colon == std::string::npos) {
    if (kind != Values::None && kind != Values::OptionalRange)
      return shown + " needs its values: " + shown + ValuesText(kind);
    return "";
  }
  const std::string values = text.substr(colon + 1);
  std::vector<long long> v;
  // Whole lets through values up to 4000000000, so the limits of a 32-bit int are checked here
  // before any conversion.
  const auto within = [](long long x) { return x >= -2147483647LL - 1 && x <= 2147483647LL; };
  switch (kind) {
    case Values::None:
      return text + ": " + shown + " takes no values";
    case Values::Size:
      if (!Numbers(values, ',', 1, v) || !within(v[0])) return text + ": the size \"" + values + "\" is not a whole number";
      // Writing the number out again normalises it: "+064" is answered as "64".
      step.answers = {std::to_string(v[0])};
      break;
    case Values::WidthHeight:
      if (!Numbers(values, 'x', 2, v) || !within(v[0]) || !within(v[1]))
        return text + ": give the new size as WIDTHxHEIGHT, for example 800x600";
      // For 800x600 the answers are "600", then "800".
      step.answers = {std::to_string(v[1]), std::to_string(v[0])};  // the height is asked first
      break;
    case Values::Range:
    case Values::OptionalRange:
      if (!Numbers(values, ',', 4, v) || !within(v[0]) || !within(v[1]) || !within(v[2]) || !within(v[3]))
        return text + ": give the range as LEFT,TOP,RIGHT,BOTTOM, for example 10,10,60,40";
      // Set for Trace Range as well as for Crop; it tells RunImageStep to replace the document's
      // range.
      step.crop = true;
      for (int i = 0; i < 4; ++i) step.range[i] = int(v[std::size_t(i)]);
      break;
    case Values::Number: {
      // Not null here, because ValuesOf returns Number only for paths that NumberOf finds.
      const NumberPrompt* n = NumberOf(step.path);
      if (!Numbers(values, ',', 1, v) || v[0] < n->min || v[0] > n->max)
        return text + ": " + shown + " takes a whole number from " + std::to_string(n->min) + " to " +
               std::to_string(n->max);
      step.answers = {std::to_string(v[0])};
      break;
    }
    case Values::File:
      if (values.empty()) return text + ": " + shown + " needs the name of its files, for example " + shown + ":anim.bmp";
      // Everything after the first colon is the name, so a file name may contain colons itself.
      step.file = values;
      break;
  }
  return "";
}

std::string RunImageStep(const ImageStep& step, gdi::Bitmap& picture) {
  Document& d = Doc();
  kolvi::Kolvi& k = d.doc;
  // From here until the canvas is moved back, the caller's picture is empty or unspecified; the
  // command works on the pixels without a copy.
  k.canvas = std::move(picture);
  k.mypaint = kolvi::ImageControl{};
  k.SyncControl();
  // Without a new range the old one stays, which Trace Range without values depends on.
  if (step.crop) k.RangeRect = gdi::Rect{step.range[0], step.range[1], step.range[2], step.range[3]};
  // Messages of an earlier step would otherwise be reported as a failure of this one.
  d.host.messages.clear();
  d.host.answers.assign(step.answers.begin(), step.answers.end());
  if (!step.file.empty()) d.host.saveName = step.file;
  d.commands.Run(step.path);
  // The canvas goes back whether or not the command gave a message.
  picture = std::move(k.canvas);
  k.canvas = gdi::Bitmap();
  // Any message counts as failure, and the first one is reported.
  return d.host.messages.empty() ? std::string() : step.text + ": " + d.host.messages.front();
}

void SetPatterns(gdi::Color first, gdi::Color second, int blockSize) {
  Document& d = Doc();
  d.doc.picker.SetColors(first, second);
  // The commands read the size through state.BlockSize, which points at this field, so the
  // assignment is enough.
  d.blockSize = blockSize;
}

std::uint8_t TraceValue() { return Doc().state.TraceValue; }

void SetProjection(double factor, bool retainBorders, bool sinus) {
  Doc().state.projection = effects::Projection{factor, retainBorders, sinus};
}

void ListImageSteps(std::ostream& out) {
  for (const kolvi::Command& c : Doc().commands.All()) {
    if (!c.run || IsSetting(c)) continue;
    std::string line = NameOf(c.path) + ValuesText(ValuesOf(c.path));
    // The factor is the last character of the path, which must be a digit other than 0. For x4 the
    // limit shown is 256 / 4 = 64 pixels.
    if (c.path.find("Magnify > x") != std::string::npos)
      line += "  (pictures up to " + std::to_string(256 / std::atoi(c.path.c_str() + c.path.size() - 1)) +
              " pixels wide; others stay as they are)";
    // The same last digit is used here: x2 gives 16 * 2 = 32 pixels.
    if (c.path.find("Reduce > x") != std::string::npos)
      line += "  (pictures at least " + std::to_string(16 * std::atoi(c.path.c_str() + c.path.size() - 1)) +
              " pixels wide; others stay as they are)";
    if (c.path.rfind("&Image > Projection > ", 0) == 0) line += "  (--factor F, --retain-borders, --no-sinus)";
    if (const NumberPrompt* n = NumberOf(c.path))
      line += "  (" + std::to_string(n->min) + ".." + std::to_string(n->max) + "; kept for the steps that follow)";
    if (c.path == "&Image > &Trace > Trace &Range") line += "  (the range given, or the one a step before set)";
    if (c.path == "&Image > Frames > Save As BMP's...") line += "  (FILE1.bmp, FILE2.bmp, ... beside FILE)";
    // The remaining effects draw patterns; the three excluded here don't get the note on colours
    // and block size.
    if (c.path.rfind("&Image > Effects > ", 0) == 0 && c.path.find("Grayscale") == std::string::npos &&
        c.path.find("Anti Alias") == std::string::npos && c.path.find("Spray") == std::string::npos)
      line += "  (--colors FIRST,SECOND, --block-size N)";
    out << line << "\n";
  }
}

}  // namespace kolvifx
