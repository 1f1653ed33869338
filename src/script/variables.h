// The script variables of one run: names compared without regard to case,
// integer values.  Entries are only ever added or changed during a run, so
// an index handed out stays valid until Clear.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kolvi::script {

// ASCII case folding, as the name lists of the program compare names.
std::string FoldCase(std::string_view s);
bool SameText(std::string_view a, std::string_view b);

class VariableList {
 public:
  // Index of the variable, or -1.
  int Find(std::string_view name) const;
  // Index of the variable, created with value 0 when missing.
  int FindOrAdd(std::string_view name);
  int Count() const { return int(values_.size()); }
  std::int32_t& Value(int index) { return values_[std::size_t(index)]; }
  std::int32_t Value(int index) const { return values_[std::size_t(index)]; }
  const std::string& Name(int index) const { return names_[std::size_t(index)]; }
  void Clear();

 private:
  std::unordered_map<std::string, int> index_;  // folded name -> index
  std::vector<std::string> names_;              // as first written
  std::vector<std::int32_t> values_;
};

}  // namespace kolvi::script
