/*
 * Keeps names and values in parallel lists, with a map from the case-folded name to their shared
 * index.
 */
#include "script/variables.h"

namespace kolvi::script {

namespace {
char FoldChar(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
}  // namespace

std::string FoldCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = FoldChar(c);
  return r;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldChar(a[i]) != FoldChar(b[i])) return false;
  return true;
}

int VariableList::Find(std::string_view name) const {
  auto it = index_.find(FoldCase(name));
  return it == index_.end() ? -1 : it->second;
}

int VariableList::FindOrAdd(std::string_view name) {
  // Count() is taken before the append, so it is the index the new entry gets. "Size" followed by
  // "SIZE" yields one entry, still named "Size".
  auto [it, added] = index_.try_emplace(FoldCase(name), Count());
  if (added) {
    names_.emplace_back(name);
    values_.push_back(0);
  }
  return it->second;
}

void VariableList::Clear() {
  index_.clear();
  names_.clear();
  values_.clear();
}

}  // namespace kolvi::script
