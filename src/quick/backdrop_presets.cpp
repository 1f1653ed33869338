/*
 * Reads, checks and writes preset lines made of a name, "=" and a list of numbers for backdrop
 * settings. ParseBackdropFile splits a text into lines and sorts them by the verdict of
 * BackdropLineProblem, which relies on BackdropItems for splitting and ParseBackdropNumber for
 * each value. Lines that fail are kept apart, so that BackdropFileText can write them out again
 * with the good ones. BackdropLineSettings turns one good line into settings, and MakeBackdropLine
 * does the reverse.
 */
#include "quick/backdrop_presets.h"

#include <algorithm>

#include "shell/user_file.h"

namespace kolvi {
namespace {

// Control characters count as blanks too, but not the zero byte. The cast keeps bytes above 127
// from comparing as negative and passing for blanks.
inline bool Blank(char c) { return static_cast<unsigned char>(c) <= ' ' && c != '\0'; }

// Folds only A .. Z, whatever the locale, so the bytes of UTF-8 characters are left alone.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Gives -1, 0 or 1. Bytes compare as unsigned after folding, and a text that is a prefix of the
// other comes first.
int CompareNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char ca = static_cast<unsigned char>(Lower(a[i]));
    const unsigned char cb = static_cast<unsigned char>(Lower(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// A damaged line as the message shows it: long ones are cut short.
std::string Shown(std::string_view line) {
  constexpr std::size_t kMax = 60;
  if (line.size() <= kMax) return std::string(line);
  // If byte 60 is inside a character, the cut moves back to that character's first byte: a
  // three-byte character at 59 .. 61 gives a cut at 59 and is left out whole.
  std::size_t cut = kMax;
  while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 characters
  return std::string(line.substr(0, cut)) + "...";
}

}  // namespace

// A line without "=" comes back whole, since find then gives npos.
std::string BackdropPresetName(std::string_view line) { return std::string(line.substr(0, line.find('='))); }

// Blanks separate items just as commas do, so "1 2,3" gives three items, while "1,,2" has an empty
// one in the middle. A quoted item may hold commas and blanks; if its closing quote is absent it
// runs to the end of the text.
std::vector<std::string> BackdropItems(std::string_view s) {
  std::vector<std::string> items;
  std::size_t i = 0;
  const std::size_t n = s.size();
  auto skipBlanks = [&] {
    while (i < n && Blank(s[i])) ++i;
  };
  skipBlanks();
  while (i < n) {
    std::string item;
    if (s[i] == '"') {
      // A quoted item; "" stands for one quote.
      ++i;
      while (i < n) {
        if (s[i] == '"') {
          if (i + 1 < n && s[i + 1] == '"') {
            item += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += s[i++];
      }
    } else {
      while (i < n && s[i] != ',' && !Blank(s[i])) item += s[i++];
    }
    items.push_back(std::move(item));
    skipBlanks();
    if (i < n && s[i] == ',') {
      ++i;
      if (i == n) items.emplace_back();  // a comma at the end: one empty item more
      skipBlanks();
    }
  }
  return items;
}

std::optional<std::int32_t> ParseBackdropNumber(std::string_view t) {
  std::size_t i = 0;
  bool neg = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    neg = t[i] == '-';
    ++i;
  }
  if (i == t.size()) return std::nullopt;
  std::int64_t v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return std::nullopt;
    v = v * 10 + (t[i] - '0');
    // Checked after each digit, so v cannot overflow 64 bits however long the text is. 2147483648
    // itself must pass here because it is valid after a minus sign; the range test below refuses
    // it without one.
    if (v > (std::int64_t(1) << 31)) return std::nullopt;
  }
  if (neg) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return std::int32_t(v);
}

// An empty result means the line is good. The values present are checked before their number, so a
// bad value is reported ahead of a short list; items past kBackdropValues are ignored.
std::string BackdropLineProblem(std::string_view line) {
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return "no \"=\"";
  const std::vector<std::string> items = BackdropItems(line.substr(eq + 1));
  for (std::size_t i = 0; i < items.size() && i < std::size_t(kBackdropValues); ++i) {
    if (ParseBackdropNumber(items[i])) continue;
    const std::string& t = items[i];
    if (t.empty()) return "value " + std::to_string(i + 1) + " is empty";
    const std::size_t sign = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    // Tells apart the reasons a parse failed: "99999999999" is all digits and so too large, while
    // "12a" or a lone "+" is not a whole number.
    const bool digits =
        sign < t.size() && std::all_of(t.begin() + std::ptrdiff_t(sign), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits) return "\"" + Shown(t) + "\" is too large";
    return "\"" + Shown(t) + "\" is not a whole number";
  }
  if (items.size() < std::size_t(kBackdropValues))
    return std::to_string(kBackdropValues) + " values needed, " + std::to_string(items.size()) + " found";
  return "";
}

// Gives no settings for a line with a problem. A formula index out of range is no such problem:
// that formula keeps its value from previous, and *badIndex, if given, becomes true.
std::optional<effects::BackdropSettings> BackdropLineSettings(std::string_view line,
                                                              const effects::BackdropSettings& previous,
                                                              bool* badIndex) {
  if (badIndex) *badIndex = false;
  if (!BackdropLineProblem(line).empty()) return std::nullopt;
  const std::vector<std::string> items = BackdropItems(line.substr(line.find('=') + 1));
  effects::BackdropSettings s = previous;
  for (int i = 0; i < kBackdropValues; ++i) {
    const std::int32_t v = *ParseBackdropNumber(items[std::size_t(i)]);
    if (i < 3) {
      if (v >= 0 && v < effects::kBackdropFormulas) {
        s.formula[std::size_t(i)] = v;
      } else if (badIndex) {
        *badIndex = true;
      }
    } else if (i < 6) {
      // Levels keep only the low byte: 300 becomes 44 and -1 becomes 255.
      s.level[std::size_t(i - 3)] = std::uint8_t(std::uint32_t(v));
    } else {
      // Cut to a byte first and raised to kFactorMin after, so 256, whose low byte is 0, still
      // cannot fall below the minimum.
      s.factor = std::uint8_t(std::max<int>(kFactorMin, std::uint8_t(std::uint32_t(v))));
    }
  }
  return s;
}

// The values must stay in the order BackdropLineSettings reads them: three formulas, three levels,
// the factor.
std::string MakeBackdropLine(std::string_view name, const effects::BackdropSettings& s) {
  std::string line = BackdropName(name) + "=";
  for (int i = 0; i < 3; ++i) line += std::to_string(s.formula[std::size_t(i)]) + ",";
  for (int i = 0; i < 3; ++i) line += std::to_string(int(s.level[std::size_t(i)])) + ",";
  line += std::to_string(int(s.factor));
  return line;
}

std::string BackdropName(std::string_view answer) { return EntryNameOf(answer); }

bool BackdropBefore(std::string_view a, std::string_view b) {
  const int c = CompareNoCase(a, b);
  // Names equal but for case fall back to byte order, so "ABC" comes before "abc" wherever they
  // stood in the file.
  return c != 0 ? c < 0 : a < b;
}

bool SameBackdropName(std::string_view a, std::string_view b) { return CompareNoCase(a, b) == 0; }

BackdropFile ParseBackdropFile(std::string_view text) {
  BackdropFile f;
  std::size_t start = 0;
  int number = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before empty lines are skipped, so the number in a message matches the line in the
    // text.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const std::string problem = BackdropLineProblem(line);
    if (problem.empty()) {
      f.presets.emplace_back(line);
      continue;
    }
    // Every line with a problem is kept for writing back, but only one with an "=" is also
    // reported as damaged.
    f.kept.emplace_back(line);
    if (line.find('=') != std::string_view::npos)
      f.damaged.push_back("line " + std::to_string(number) + " \"" + Shown(line) + "\": " + problem);
  }
  std::stable_sort(f.presets.begin(), f.presets.end(),
                   [](const std::string& a, const std::string& b) { return BackdropBefore(a, b); });
  return f;
}

// Kept lines follow all the presets, so a rewrite moves them to the end but does not lose them.
std::string BackdropFileText(const std::vector<std::string>& presets, const std::vector<std::string>& kept) {
  std::string out;
  for (const std::string& l : presets) out += l + "\r\n";
  for (const std::string& l : kept) out += l + "\r\n";
  return out;
}

// Returns the first match without regard to ASCII case, or -1 if there is none.
int FindBackdropPreset(const std::vector<std::string>& presets, std::string_view name) {
  for (std::size_t i = 0; i < presets.size(); ++i)
    if (SameBackdropName(BackdropPresetName(presets[i]), name)) return int(i);
  return -1;
}

}  // namespace kolvi
