/*
 * Turns a single word of a script into a 32-bit value, read either as a number or as a colour
 * name. Both functions must match the whole word, and they write the value only when they return
 * true. The reader tries both on each new word and keeps the results with it.
 */
#include "script/number.h"

#include <array>

#include "script/variables.h"

namespace kolvi::script {

bool ParseInteger(std::string_view s, std::int32_t& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // Rejects an empty word and a lone sign.
  if (i >= s.size()) return false;
  std::uint32_t magnitude = 0;
  if (s[i] == '$') {
    if (++i >= s.size()) return false;
    for (; i < s.size(); ++i) {
      char c = s[i];
      unsigned d;
      if (c >= '0' && c <= '9') d = unsigned(c - '0');
      else if (c >= 'a' && c <= 'f') d = unsigned(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') d = unsigned(c - 'A' + 10);
      else return false;
      // Checked before the shift, which would push a used top digit out. Leading zeros cost
      // nothing: "$0FFFFFFFF" passes.
      if (magnitude > 0x0FFFFFFFu) return false;
      magnitude = (magnitude << 4) | d;
    }
  } else {
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
    const std::uint32_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
    for (; i < s.size(); ++i) {
      char c = s[i];
      if (c < '0' || c > '9') return false;
      // Ten times the magnitude can exceed 32 bits, so the step is done in 64.
      std::uint64_t next = std::uint64_t(magnitude) * 10u + unsigned(c - '0');
      if (next > limit) return false;
      magnitude = std::uint32_t(next);
    }
  }
  // Negating while unsigned wraps without overflow, even for 0x80000000. "$FFFFFFFF" gives -1 and
  // "-$FFFFFFFF" gives 1.
  value = std::int32_t(negative ? 0u - magnitude : magnitude);
  return true;
}

namespace {

struct NamedColor {
  std::string_view name;
  std::uint32_t value;
};

// Red is the low byte and blue the third. System colours have the top bit set, so they come out
// negative as signed values.
constexpr std::array<NamedColor, 42> kColors{{
    {"clBlack", 0x000000},  {"clMaroon", 0x000080}, {"clGreen", 0x008000},   {"clOlive", 0x008080},
    {"clNavy", 0x800000},   {"clPurple", 0x800080}, {"clTeal", 0x808000},    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},    {"clLime", 0x00FF00},    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},   {"clWhite", 0xFFFFFF},
    {"clNone", 0x1FFFFFFF},
    // System colours 0 .. 24.
    {"clScrollBar", 0x80000000}, {"clBackground", 0x80000001}, {"clActiveCaption", 0x80000002},
    {"clInactiveCaption", 0x80000003}, {"clMenu", 0x80000004}, {"clWindow", 0x80000005},
    {"clWindowFrame", 0x80000006}, {"clMenuText", 0x80000007}, {"clWindowText", 0x80000008},
    {"clCaptionText", 0x80000009}, {"clActiveBorder", 0x8000000A}, {"clInactiveBorder", 0x8000000B},
    {"clAppWorkSpace", 0x8000000C}, {"clHighlight", 0x8000000D}, {"clHighlightText", 0x8000000E},
    {"clBtnFace", 0x8000000F}, {"clBtnShadow", 0x80000010}, {"clGrayText", 0x80000011},
    {"clBtnText", 0x80000012}, {"clInactiveCaptionText", 0x80000013}, {"clBtnHighlight", 0x80000014},
    {"cl3DDkShadow", 0x80000015}, {"cl3DLight", 0x80000016}, {"clInfoText", 0x80000017},
    {"clInfoBk", 0x80000018},
}};

}  // namespace

bool ColorIdentifier(std::string_view s, std::int32_t& value) {
  // Every name in the table starts with "cl", so most other words are turned away here without a
  // search.
  if (s.size() < 3 || (s[0] != 'c' && s[0] != 'C')) return false;
  for (const NamedColor& c : kColors) {
    if (SameText(c.name, s)) {
      value = std::int32_t(c.value);
      return true;
    }
  }
  return false;
}

}  // namespace kolvi::script
