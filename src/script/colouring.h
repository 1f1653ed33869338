// How the script editor colours a piece of script text: comments in braces
// blue, the language's keywords bold (black; "do" and "loop" fuchsia, the
// brackets maroon), quoted text green.  Each kind of span is found on its
// own and the higher kind wins where spans overlap: quotes over keywords
// over comments.  The editor colours the text of its visible lines with
// this, so a comment that starts above the first visible line is not seen.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "gdi/pixel.h"

namespace kolvi::script {

enum class Ink : std::uint8_t { Plain, Comment, Keyword, Loop, Bracket, Quote };

// The editor's keyword list, in its order.  "if", "=loop" and the
// arithmetic signs are not in it.
std::span<const std::string_view> EditorKeywords();

// One ink per UTF-16 unit of the text.
std::vector<Ink> ColourScript(std::u16string_view text);

// The colour ($00BBGGRR) of an ink; Plain has the control's font colour.
gdi::Color InkColor(Ink ink);
inline bool InkBold(Ink ink) { return ink == Ink::Keyword || ink == Ink::Loop || ink == Ink::Bracket; }

}  // namespace kolvi::script
