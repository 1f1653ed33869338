/*
 * Turns the text of a Background step into backdrop settings and later swaps a picture for a
 * backdrop made from them. IsBackgroundStep has to accept the text before ParseBackgroundStep gets
 * it, because the parser cuts the prefix off by length. Parsing either checks the numbers typed
 * after the colon or looks a name up in the preset file, which the listing shows too. That file is
 * read once, on first need, and the result is kept for the rest of the run.
 */
#include "background_steps.h"

#include <algorithm>
#include <optional>

#include "formats/fileio.h"
#include "quick/backdrop_presets.h"
#include "shell/data_paths.h"
#include "../shipped_data.h"

namespace kolvifx {
namespace {

// The length test comes first because std::equal reads head.size() characters from text. The casts
// keep a negative char from reaching tolower, where it would be undefined.
bool StartsNoCase(const std::string& text, const std::string& head) {
  return text.size() >= head.size() && std::equal(head.begin(), head.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// The presets as the window lists them; the file's path for messages.
struct Presets {
  std::string path;
  std::string error;  // the file could not be read
  kolvi::BackdropFile file;
};

const Presets& ReadPresets() {
  // Filled on the first call and then kept, so a failed read is remembered as well and not tried
  // again.
  static const Presets presets = [] {
    Presets p;
    const kolvi::DataPaths paths = kolvi::DataPaths::FromEnvironment(kolvicli::ShippedDataDir());
    p.path = paths.ReadPath(kolvi::kBackdropPresetFile);
    if (!kolvicli::Exists(p.path)) {
      p.error = "there is no preset file (" + p.path + ")";
      return p;
    }
    // A failure to read or parse becomes a message, which a step reports as its error and --list
    // prints.
    try {
      const formats::Bytes b = formats::ReadWholeFile(p.path);
      p.file = kolvi::ParseBackdropFile(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
    } catch (const std::exception& e) {
      p.error = p.path + ": " + e.what();
    }
    return p;
  }();
  return presets;
}

std::string Names(const Presets& p) {
  std::string names;
  for (const std::string& line : p.file.presets) names += (names.empty() ? "" : ", ") + kolvi::BackdropPresetName(line);
  return names;
}

}  // namespace

bool IsBackgroundStep(const std::string& text) {
  return StartsNoCase(text, "Background/") || StartsNoCase(text, "Background:");
}

std::string ParseBackgroundStep(const std::string& text, BackgroundStep& step) {
  step.text = text;
  // Both prefixes are 11 characters long, so one cut serves both, and the character at index 10
  // tells the two forms apart.
  const std::string rest = text.substr(std::string("Background/").size());
  if (text[std::string("Background").size()] == ':') {
    // The placeholder name gives the typed values the shape of a preset line, so the presets' own
    // check can judge them.
    const std::string line = "x=" + rest;
    const std::string problem = kolvi::BackdropLineProblem(line);
    if (!problem.empty()) return text + ": " + problem + " (F1,F2,F3,L1,L2,L3,FACTOR)";
    const std::vector<std::string> items = kolvi::BackdropItems(rest);
    if (items.size() > std::size_t(kolvi::kBackdropValues))
      return text + ": " + std::to_string(kolvi::kBackdropValues) + " values needed, " + std::to_string(items.size()) +
             " found";
    int v[kolvi::kBackdropValues];
    // The parsed numbers are dereferenced without a test, so this loop has to stay behind the line
    // check and the count check.
    for (int i = 0; i < kolvi::kBackdropValues; ++i) v[i] = *kolvi::ParseBackdropNumber(items[std::size_t(i)]);
    for (int i = 0; i < 3; ++i)
      if (v[i] < 0 || v[i] >= effects::kBackdropFormulas)
        return text + ": the formula " + std::to_string(v[i]) + " is outside 0.." +
               std::to_string(effects::kBackdropFormulas - 1);
    // Levels and factor are tested while still int: narrowed to a byte first, a level of 256 would
    // pass as 0.
    for (int i = 3; i < 6; ++i)
      if (v[i] < 0 || v[i] > 255) return text + ": the level " + std::to_string(v[i]) + " is outside 0..255";
    if (v[6] < kolvi::kFactorMin || v[6] > kolvi::kFactorMax)
      return text + ": the factor " + std::to_string(v[6]) + " is outside " + std::to_string(kolvi::kFactorMin) +
             ".." + std::to_string(kolvi::kFactorMax);
    step.settings.formula = {v[0], v[1], v[2]};
    step.settings.level = {std::uint8_t(v[3]), std::uint8_t(v[4]), std::uint8_t(v[5])};
    step.settings.factor = std::uint8_t(v[6]);
    return "";
  }
  const Presets& p = ReadPresets();
  if (!p.error.empty()) return text + ": " + p.error;
  const int i = kolvi::FindBackdropPreset(p.file.presets, rest);
  if (i < 0) return text + ": no preset \"" + rest + "\" in " + p.path + " (there are: " + Names(p) + ")";
  bool badIndex = false;
  const std::string& line = p.file.presets[std::size_t(i)];
  // The window's mends: the factor at least 16, the levels' low 8 bits.
  step.settings = *kolvi::BackdropLineSettings(line, effects::BackdropSettings{}, &badIndex);
  // The settings are already written at this point, so the step may be used only when the returned
  // string is empty.
  if (badIndex) return text + ": Error in Presets: \"" + line + "\" has a formula outside 0..40";
  return "";
}

void RunBackgroundStep(const BackgroundStep& step, gdi::Bitmap& picture) {
  // Only the old picture's size goes into the new one; whatever earlier steps drew is gone.
  picture = effects::MakeBackdrop(picture.Width(), picture.Height(), step.settings);
}

void ListBackgroundSteps(std::ostream& out) {
  out << "Background/PRESET       a Quick Background preset by name";
  const Presets& p = ReadPresets();
  // A preset file that can't be read doesn't stop the listing; the reason stands where the names
  // would be.
  if (p.error.empty())
    out << " (" << p.path << ": " << Names(p) << ")";
  else
    out << " (" << p.error << ")";
  out << "\nBackground:F1,F2,F3,L1,L2,L3,FACTOR  formulas 0.." << effects::kBackdropFormulas - 1
      << ", levels 0..255, factor " << kolvi::kFactorMin << ".." << kolvi::kFactorMax << "\n";
}

}  // namespace kolvifx
