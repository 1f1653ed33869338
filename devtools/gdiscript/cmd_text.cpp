// Fonts and text: font, text, textalign.
#include <string>

#include "gdi/codepage.h"
#include "gdi/text.h"
#include "gdiscript.h"

namespace gdiscript {
namespace {

constexpr std::size_t kFaceSize = 32;  // UTF-16 units, the terminator included

// FACE HEIGHT WEIGHT ITALIC ESCAPEMENT [QUALITY]; '_' in FACE is a space.
void Font(Script& s) {
  s.WantArgs(5, 6);
  static const Keyword kQuality[] = {{"default", 0}, {"draft", 1}, {"proof", 2}, {"nonaa", 3},
                                     {"aa", 4},      {"cleartype", 5}, {nullptr, 0}};
  std::string face = s.Arg(1);
  for (char& c : face)
    if (c == '_') c = ' ';
  // A name too long for the face field ends up empty, as with the reference.
  std::size_t units = 1;
  for (char32_t c : gdi::Utf8ToUnicode(face)) units += c > 0xFFFF ? 2 : 1;
  if (units > kFaceSize) face.clear();
  gdi::LogFont f;
  f.face = face;
  f.height = s.Int(2);
  f.weight = s.Int(3);
  f.italic = s.Int(4) != 0;
  f.escapement = f.orientation = s.Int(5);
  f.charset = 1;
  f.quality = s.NArgs() >= 6 ? s.LookupOrInt("quality", s.Arg(6), kQuality) : 0;
  s.dc.font = f;
}

// X Y STRING: the string is the rest of the line after one blank.
void Text(Script& s) {
  s.WantArgs(2, -1);
  const int x = s.Int(1), y = s.Int(2);
  std::size_t at = s.offsets[2] + s.words[2].size();
  if (at < s.raw.size() && (s.raw[at] == ' ' || s.raw[at] == '\t')) ++at;
  std::string text = at < s.raw.size() ? s.raw.substr(at) : std::string();
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
  gdi::TextOut(s.dc, x, y, std::string_view(text));
}

void TextAlign(Script& s) {
  s.WantArgs(1, -1);
  static const Keyword kFlags[] = {{"left", gdi::TA_LEFT},     {"right", gdi::TA_RIGHT},
                                   {"center", gdi::TA_CENTER}, {"top", gdi::TA_TOP},
                                   {"bottom", gdi::TA_BOTTOM}, {"baseline", gdi::TA_BASELINE},
                                   {"updatecp", gdi::TA_UPDATECP}, {"noupdatecp", gdi::TA_NOUPDATECP},
                                   {nullptr, 0}};
  unsigned a = 0;
  for (int i = 1; i <= s.NArgs(); ++i) a |= unsigned(s.Lookup("text align flag", s.Arg(i), kFlags));
  s.dc.textAlign = a;
}

const Registrar kCommands[] = {{"font", Font}, {"text", Text}, {"textalign", TextAlign}};

}  // namespace
}  // namespace gdiscript
