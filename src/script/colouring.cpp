#include "script/colouring.h"

#include <algorithm>
#include <array>

namespace kolvi::script {
namespace {

constexpr auto kKeywords = std::to_array<std::string_view>({
    "in", "inadd", "insub", "inmul", "indiv", "ininc", "indec", "default", "move", "pos", "=posx", "=posy",
    "angle", "=angle", "down", "up", "pensize", "=pensize", "pencolor", "=pencolor", "left", "=left",
    "right", "=right", "turn", "go", "goleft", "goright", "gocenter", "gotop", "=top", "gobottom", "=bottom",
    "textfont", "textsize", "=textsize", "textcolor", "=textcolor", "addbrushcolor", "addpencolor", "text",
    "bold", "italic", "underline", "normal", "textout", "bssolid", "bsclear", "brushcolor", "=brushcolor",
    "lineto", "rectangle", "roundrect", "ellipse", "diamond", "curve", "star", "polygon", "mark", "=markx",
    "=marky", "gomark", "markangle", "gomarkangle", "penmode", "copymode", "area", "copy", "do", "loop",
    "flood", "background", "filter", "drop", "dup", "[", "]", ".gt", ".ge", ".eq", ".ne", ".lt", ".le",
    "abs", "neg", "swap", "max", "min", "sqr", "sqrt", "inc", "dec", ".and", ".or", ".not"});

// Kinds in the order their spans are made; a later kind covers an earlier
// one where both fall.
enum Rank : int { kNone = -1, kComment = 0, kKeyword = 1, kQuote = 2 };

bool IsLetter(char16_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '@'; }
char16_t Lower(char16_t c) { return c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c; }

struct Painter {
  std::vector<Ink> ink;
  std::vector<int> rank;
  void Span(std::size_t b, std::size_t e, Ink k, int r) {
    for (std::size_t i = b; i < e; ++i) {
      if (rank[i] > r) continue;
      rank[i] = r;
      ink[i] = k;
    }
  }
};

// Spans from each begin character to the next end character after it (or
// to the end of the text).
void BeginEnd(std::u16string_view t, char16_t open, char16_t close, Ink k, int r, Painter& p) {
  std::size_t at = 0;
  while ((at = t.find(open, at)) != std::u16string_view::npos) {
    std::size_t end = t.find(close, at + 1);
    end = end == std::u16string_view::npos ? t.size() : end + 1;
    p.Span(at, end, k, r);
    at = end;
  }
}

bool MatchesAt(std::u16string_view t, std::size_t at, std::string_view word) {
  if (at + word.size() > t.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (Lower(t[at + i]) != char16_t(Lower(char16_t(word[i])))) return false;
  if (at > 0 && IsLetter(t[at - 1])) return false;
  std::size_t after = at + word.size();
  return after >= t.size() || !IsLetter(t[after]);
}

Ink KeywordInk(std::string_view w) {
  if (w == "do" || w == "loop") return Ink::Loop;
  if (w == "[" || w == "]") return Ink::Bracket;
  return Ink::Keyword;
}

}  // namespace

std::span<const std::string_view> EditorKeywords() { return kKeywords; }

std::vector<Ink> ColourScript(std::u16string_view t) {
  Painter p{std::vector<Ink>(t.size(), Ink::Plain), std::vector<int>(t.size(), kNone)};
  BeginEnd(t, u'{', u'}', Ink::Comment, kComment, p);
  // Keywords by their first character (folded), in list order; a place
  // only tries the keywords that start with its character.  Spans of one
  // rank are made keyword by keyword, so the list order decides between
  // overlapping ones as it would keyword after keyword.
  static const std::array<std::vector<int>, 128> byFirst = [] {
    std::array<std::vector<int>, 128> b;
    for (std::size_t i = 0; i < kKeywords.size(); ++i)
      b[std::size_t(Lower(char16_t(kKeywords[i][0])))].push_back(int(i));
    return b;
  }();
  struct Found {
    std::size_t at;
    int keyword;
  };
  std::vector<Found> found;
  for (std::size_t at = 0; at < t.size(); ++at) {
    char16_t c = Lower(t[at]);
    if (c >= 128 || (at > 0 && IsLetter(t[at - 1]))) continue;
    for (int i : byFirst[c])
      if (MatchesAt(t, at, kKeywords[std::size_t(i)])) found.push_back({at, i});
  }
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.keyword < b.keyword; });
  for (const Found& f : found) {
    std::string_view w = kKeywords[std::size_t(f.keyword)];
    p.Span(f.at, f.at + w.size(), KeywordInk(w), kKeyword);
  }
  BeginEnd(t, u'"', u'"', Ink::Quote, kQuote, p);
  return p.ink;
}

gdi::Color InkColor(Ink ink) {
  switch (ink) {
    case Ink::Comment: return gdi::RGB(0, 0, 255);
    case Ink::Loop: return gdi::RGB(255, 0, 255);
    case Ink::Bracket: return gdi::RGB(128, 0, 0);
    case Ink::Quote: return gdi::RGB(0, 128, 0);
    case Ink::Keyword:
    case Ink::Plain: break;
  }
  return gdi::RGB(0, 0, 0);
}

}  // namespace kolvi::script
