// The reader: the prepared text and the four argument readers.  Every place
// of the text is read at most once per run; the word found there is kept
// with what the matching rules know about it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "script/number.h"
#include "script/turtle.h"

namespace kolvi::script {

namespace {
// The search looks at the cancel check every kSearchPoll characters,
// counting them as kSearchWork units of the run's work.
constexpr std::uint64_t kSearchPoll = 1 << 14;
constexpr unsigned kSearchWork = 256;
}  // namespace

std::string PrepareScript(std::string_view text) {
  std::string s(text);
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Tabs and line breaks become spaces one for one, so a place in the
    // prepared text is the same place in the editor's text.
    if (s[i] == '\t' || s[i] == '\r' || s[i] == '\n') s[i] = ' ';
  }
  return s;
}

void TqzTurtle::FreeMemo::operator()(const Word** p) const { std::free(p); }

void TqzTurtle::Prepare(std::string_view text) {
  ScriptText = PrepareScript(text);
  ScriptLen = int(ScriptText.size());
  ScriptPos = 1;
  memo_.reset();
  wordsRead_.clear();
  firstPlace_.clear();
  void* memo = std::calloc(std::size_t(ScriptLen) + 2, sizeof(const Word*));
  if (!memo) throw std::bad_alloc();
  memo_.reset(static_cast<const Word**>(memo));
}

// The first reading from ScriptPos: finds the word and what the matching
// rules say about it, once for the run.
const TqzTurtle::Word* TqzTurtle::ReadNextWord() {
  const Word*& m = memo_[std::size_t(ScriptPos)];
  if (m == NoWordLeft()) {
    ScriptPos = ScriptLen + 1;
    return nullptr;
  }
  int p = ScriptPos;
  while (p <= ScriptLen && Char(p) == ' ') ++p;
  if (p > ScriptLen) {
    m = NoWordLeft();
    ScriptPos = ScriptLen + 1;
    return nullptr;
  }
  int q = p;
  while (q <= ScriptLen && Char(q) != ' ') ++q;
  Word& w = wordsRead_.emplace_back();
  w.text = std::string_view(ScriptText).substr(std::size_t(p - 1), std::size_t(q - p));
  w.start = p;
  w.end = q;
  w.keyword = words_.Find(w.text);
  w.isInteger = ParseInteger(w.text, w.integer);
  w.isColor = ColorIdentifier(w.text, w.color);
  m = &w;
  ScriptPos = q;
  return &w;
}

bool TqzTurtle::NextText(std::string& text) {
  const char* base = ScriptText.data();
  auto find_quote = [&](int from) {
    if (from > ScriptLen) return ScriptLen + 1;
    const void* q = std::memchr(base + from - 1, '"', std::size_t(ScriptLen - from + 1));
    return q ? int(static_cast<const char*>(q) - base) + 1 : ScriptLen + 1;
  };
  int open = find_quote(ScriptPos);
  if (open > ScriptLen) {
    ScriptPos = open;
    return false;
  }
  int close = find_quote(open + 1);
  if (close > ScriptLen) {
    ScriptPos = close;
    return false;
  }
  ScriptPos = close + 1;
  if (close == open + 1) return false;
  text.assign(ScriptText, std::size_t(open), std::size_t(close - open - 1));
  return true;
}

int TqzTurtle::LookUpVariable(const Word& w) {
  w.variable = Variables.Find(w.text);
  if (w.variable < 0) w.variableMiss = Variables.Count();
  return w.variable;
}

bool TqzTurtle::NextInteger(std::int32_t& value) {
  const Word* w = NextWord();
  if (!w) return false;
  if (w->text == "=") return NumberStack.Pop(value);
  int v = FindVariable(*w);
  if (v >= 0) {
    value = Variables.Value(v);
    return true;
  }
  value = w->integer;
  return w->isInteger;
}

bool TqzTurtle::NextColor(std::int32_t& value) {
  const Word* w = NextWord();
  if (!w) return false;
  if (w->text == "=") return NumberStack.Pop(value);
  if (w->isColor) {
    value = w->color;
    return true;
  }
  value = w->integer;
  return w->isInteger;
}

int TqzTurtle::FirstOccurrence(std::string_view chars) {
  auto found = firstPlace_.find(chars);
  if (found != firstPlace_.end()) return found->second;
  // Knuth, Morris and Pratt: linear in the text and the word whatever
  // their letters, with the quick skip to the word's first character
  // while nothing matches.  The cancel check is looked at as the search
  // goes, as a word of the run would look at it.
  const std::string_view text = ScriptText;
  const std::size_t n = text.size(), m = chars.size();
  if (m == 0 || m > n) return -1;
  std::uint64_t steps = 0;
  auto stopped = [&] {
    if (++steps % kSearchPoll) return false;
    AddWork(kSearchWork);
    return Stopped();
  };
  // Most names are found at their first candidate place, their
  // definition: a few direct looks (each costing at most the word) spare
  // the table.
  int at = -1;
  std::size_t from = 0;
  for (int tries = 0; tries < 4 && from + m <= n && at < 0; ++tries) {
    const void* q = std::memchr(text.data() + from, chars[0], n - m + 1 - from);
    if (!q) break;
    const std::size_t i = std::size_t(static_cast<const char*>(q) - text.data());
    if (std::memcmp(text.data() + i, chars.data(), m) == 0) at = int(i) + 1;
    from = i + 1;
  }
  if (at > 0) {
    firstPlace_.emplace(chars, at);
    return at;
  }
  std::vector<std::uint32_t> border(m, 0);  // longest proper border of chars[0..i]
  for (std::size_t i = 1, k = 0; i < m;) {
    if (stopped()) return 0;
    if (chars[i] == chars[k]) border[i++] = std::uint32_t(++k);
    else if (k > 0) k = border[k - 1];
    else border[i++] = 0;
  }
  for (std::size_t i = 0, k = 0; i < n;) {
    if (stopped()) return 0;
    if (k == 0) {
      const void* q = std::memchr(text.data() + i, chars[0], n - i);
      if (!q) break;
      i = std::size_t(static_cast<const char*>(q) - text.data());
    }
    if (text[i] == chars[k]) {
      ++i;
      if (++k == m) {
        at = int(i - m) + 1;
        break;
      }
    } else if (k > 0) {
      k = border[k - 1];
    } else {
      ++i;
    }
  }
  firstPlace_.emplace(chars, at);
  return at;
}

std::string QuotedWord(std::string_view word) {
  constexpr std::size_t kShown = 64;
  std::string out;
  std::size_t shown = 0, i = 0;
  static const char digits[] = "0123456789ABCDEF";
  auto hex = [&](const char* prefix, unsigned v) {
    out += prefix;
    out += digits[(v >> 4) & 15];
    out += digits[v & 15];
  };
  while (i < word.size() && shown < kShown) {
    const unsigned char c = static_cast<unsigned char>(word[i]);
    // The length of a well-formed UTF-8 sequence starting here, or 0.
    std::size_t len = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      len = 1;
      cp = c;
    } else if (c >= 0xC2 && c <= 0xF4) {
      len = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      cp = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
      for (std::size_t k = 1; k < len; ++k) {
        if (i + k >= word.size() || (static_cast<unsigned char>(word[i + k]) & 0xC0) != 0x80) {
          len = 0;
          break;
        }
        cp = cp << 6 | (static_cast<unsigned char>(word[i + k]) & 0x3F);
      }
      // Overlong forms, surrogates and values past U+10FFFF are not text.
      if (len && ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                  (cp >= 0xD800 && cp < 0xE000)))
        len = 0;
    }
    if (len == 0) {
      hex("\\x", c);  // a byte that is no character
      ++i;
    } else if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) {
      // Control characters would drive a terminal.
      hex(cp < 0x80 ? "\\x" : "\\u00", unsigned(cp));
      i += len;
    } else {
      out.append(word.substr(i, len));
      i += len;
    }
    ++shown;
  }
  if (i < word.size()) out += "\u2026";
  return out;
}

}  // namespace kolvi::script
