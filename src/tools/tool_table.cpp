#include "tools/tool_table.h"

#include <algorithm>

#include "shell/kolvi.h"

namespace kolvi {

void ToolTable::Add(std::vector<Entry>& list, int step, std::initializer_list<const char*> names, Branch run) {
  Entry e{step, {}, std::move(run)};
  for (const char* n : names) e.names.emplace_back(n);
  // Stable: branches of one step keep the order they were registered in.
  auto at = std::upper_bound(list.begin(), list.end(), step, [](int s, const Entry& x) { return s < x.step; });
  list.insert(at, std::move(e));
}

void ToolTable::OnDown(int step, std::initializer_list<const char*> names, Branch run) { Add(down_, step, names, std::move(run)); }
void ToolTable::OnMove(std::initializer_list<const char*> names, Branch run) { Add(move_, 0, names, std::move(run)); }
void ToolTable::OnUp(int step, std::initializer_list<const char*> names, Branch run) { Add(up_, step, names, std::move(run)); }
void ToolTable::OnRight(int step, std::initializer_list<const char*> names, Branch run) { Add(right_, step, names, std::move(run)); }

void ToolTable::Run(const std::vector<Entry>& list, Kolvi& k, const PointerEvent& e) {
  for (const Entry& b : list) {
    const std::string& mode = k.st.DrawMode;
    if (std::find(b.names.begin(), b.names.end(), mode) != b.names.end()) b.run(k, e);
  }
}

bool ToolTable::Knows(const std::string& tool) const {
  for (const auto* list : {&down_, &move_, &up_, &right_})
    for (const Entry& b : *list)
      if (std::find(b.names.begin(), b.names.end(), tool) != b.names.end()) return true;
  return false;
}

}  // namespace kolvi
