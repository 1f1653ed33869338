// The Quick Background's preset file "KolviQB.txt": one preset a line,
//
//   name=i1,i2,i3,l1,l2,l3,f
//
// the name (everything before the first "="), the three formula indices,
// the three levels and the factor, all decimal integers; lines end in
// CR LF.  For example Waves=0,2,38,0,128,64,255.  These are the text rules
// alone; the window's model (quick_background.h) keeps the list.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "effects/backdrop.h"

namespace kolvi {

inline constexpr const char* kBackdropPresetFile = "KolviQB.txt";
inline constexpr int kBackdropValues = 7;
// The factor bar's range; a preset's factor below it is raised to it.
inline constexpr int kFactorMin = 16, kFactorMax = 255;

// The text before the first "=" (the whole line when it has none).
std::string BackdropPresetName(std::string_view line);

// The items of a preset's values as the original splits them (its comma
// text): separated by commas or blanks, blanks around a comma belonging to
// it.  Two commas in a row give an empty item.
std::vector<std::string> BackdropItems(std::string_view values);

// A decimal 32-bit integer, as the values are written (an optional sign,
// digits, nothing else); nothing when the text is no such number.
std::optional<std::int32_t> ParseBackdropNumber(std::string_view text);

// Why a preset line cannot be applied as it stands: "" when it has seven
// good numbers after its "=" (more are ignored, as the original ignores
// them), else what is wrong ("7 values needed, 2 found", "\"x\" is not a
// whole number", "\"99999999999\" is too large").  A line without "=" is
// no preset at all ("no \"=\"").  Formula indices outside 0 .. 40 are
// not checked here: applying the line reports them.
std::string BackdropLineProblem(std::string_view line);

// The settings a good line gives, with the program's mends: the levels
// and the factor keep their low 8 bits (the window's byte settings), a
// factor below 16 becomes 16, and a formula index outside 0 .. 40 leaves
// that slot at `previous` (`badIndex` says whether one did).  Nothing
// for a line BackdropLineProblem refuses.
std::optional<effects::BackdropSettings> BackdropLineSettings(std::string_view line,
                                                              const effects::BackdropSettings& previous,
                                                              bool* badIndex = nullptr);

// A preset line: the name, "=", the seven settings in decimal joined by
// ",".  The name goes in as BackdropName makes it.
std::string MakeBackdropLine(std::string_view name, const effects::BackdropSettings& s);
// The name a typed answer gives: without "=" (which would end the name
// early and put the rest into the values) and without line breaks (which
// would split the preset into two lines of the file).
std::string BackdropName(std::string_view answer);

// Whole-line order of the presets list, without regard to ASCII case (the
// sorted combo box's order).
bool BackdropBefore(std::string_view a, std::string_view b);
// Names compared without regard to ASCII case.
bool SameBackdropName(std::string_view a, std::string_view b);

// A preset file read: the presets in sorted order, and the lines that are
// no good presets, kept in their order so writing the file back keeps
// them.  Empty lines are dropped.
struct BackdropFile {
  std::vector<std::string> presets;
  std::vector<std::string> kept;
  // One line per damaged preset: its line number, its text (cut short)
  // and what is wrong.  Lines without "=" are kept without a word.
  std::vector<std::string> damaged;
};
BackdropFile ParseBackdropFile(std::string_view text);
// The file's text: every preset, then every kept line, each followed by
// CR LF.
std::string BackdropFileText(const std::vector<std::string>& presets, const std::vector<std::string>& kept);

// The first preset (in list order) of that name, or -1.
int FindBackdropPreset(const std::vector<std::string>& presets, std::string_view name);

}  // namespace kolvi
