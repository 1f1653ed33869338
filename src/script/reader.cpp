// The reader: the prepared text and the four argument readers.  Every place
// of the text is read at most once per run; the word found there is kept
// with what the matching rules know about it.
#include <cstring>

#include "script/number.h"
#include "script/turtle.h"

namespace kolvi::script {

std::string PrepareScript(std::string_view text) {
  std::string s(text);
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Tabs and line breaks become spaces one for one, so a place in the
    // prepared text is the same place in the editor's text.
    if (s[i] == '\t' || s[i] == '\r' || s[i] == '\n') s[i] = ' ';
  }
  return s;
}

void TqzTurtle::Prepare(std::string_view text) {
  ScriptText = PrepareScript(text);
  ScriptLen = int(ScriptText.size());
  ScriptPos = 1;
  memo_.assign(std::size_t(ScriptLen) + 2, -1);
  wordsRead_.clear();
  firstPlace_.clear();
}

int TqzTurtle::ReadWordAt(int pos) {
  int p = pos;
  while (p <= ScriptLen && Char(p) == ' ') ++p;
  if (p > ScriptLen) return -2;
  int q = p;
  while (q <= ScriptLen && Char(q) != ' ') ++q;
  Word w;
  w.text = std::string_view(ScriptText).substr(std::size_t(p - 1), std::size_t(q - p));
  w.start = p;
  w.end = q;
  w.keyword = words_.Find(w.text);
  w.isInteger = ParseInteger(w.text, w.integer);
  w.isColor = ColorIdentifier(w.text, w.color);
  wordsRead_.push_back(w);
  return int(wordsRead_.size()) - 1;
}

const TqzTurtle::Word* TqzTurtle::NextWord() {
  int& m = memo_[std::size_t(ScriptPos)];
  if (m == -1) m = ReadWordAt(ScriptPos);
  if (m == -2) {
    ScriptPos = ScriptLen + 1;
    return nullptr;
  }
  const Word& w = wordsRead_[std::size_t(m)];
  ScriptPos = w.end;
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

int TqzTurtle::FindVariable(const Word& w) {
  const Word& m = w;
  if (m.variable >= 0) return m.variable;
  if (m.variableMiss == Variables.Count()) return -1;
  m.variable = Variables.Find(w.text);
  if (m.variable < 0) m.variableMiss = Variables.Count();
  return m.variable;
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
  auto [it, added] = firstPlace_.try_emplace(chars, 0);
  if (added) {
    std::size_t at = ScriptText.find(chars);
    it->second = at == std::string::npos ? -1 : int(at) + 1;
  }
  return it->second;
}

}  // namespace kolvi::script
