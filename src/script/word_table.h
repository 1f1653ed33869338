// The keywords of the script language: name -> action.  Each word family
// lives in its own words_*.cpp and adds itself to the table in words.cpp,
// so new words never touch the reader.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace kolvi::script {

class TqzTurtle;

// A keyword's action: reads its arguments through the interpreter and
// returns true to go on, or false after setting the outcome (Fail).
using WordFn = bool (*)(TqzTurtle&);

class WordTable {
 public:
  void Add(std::string name, WordFn fn) { words_[std::move(name)] = fn; }
  // Exact, case-sensitive match; nullptr when the word is no keyword.
  WordFn Find(std::string_view name) const {
    auto it = words_.find(name);
    return it == words_.end() ? nullptr : it->second;
  }
  std::size_t Size() const { return words_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, WordFn, Hash, std::equal_to<>> words_;
};

// Every keyword of the language, built once.
const WordTable& LanguageWords();

// The families (words_*.cpp).
void AddControlWords(WordTable& t);
void AddArithmeticWords(WordTable& t);
void AddVariableWords(WordTable& t);
void AddTurtleWords(WordTable& t);
void AddPenWords(WordTable& t);
void AddFontWords(WordTable& t);
void AddHostWords(WordTable& t);
void AddMotionWords(WordTable& t);
void AddFigureWords(WordTable& t);
void AddTextWords(WordTable& t);

}  // namespace kolvi::script
