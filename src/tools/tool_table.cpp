/*
 * Keeps the tools' branches in one list per handler and runs those that match the current
 * DrawMode. Registration goes through Add, which sorts by step and keeps registration order within
 * a step; Run then walks the list from front to back, so list order is execution order.
 */
#include "tools/tool_table.h"

#include <algorithm>

#include "tools/tools_state.h"

namespace kolvi {

const char* StepName(DownStep s) {
  // Indexed by the enumerator's value, so the names must stay in the order of DownStep; a step
  // added to the enum needs its name at the same position.
  static const char* const names[] = {"RangeMove", "GrabCanvas", "ZoomStart", "GradientBrush", "MixBrush", "DecoTimer",
                                      "WaveTimer", "Symmetric", "Restart", "Snapshot", "BezierControl"};
  return names[int(s)];
}

const char* StepName(UpStep s) {
  static const char* const names[] = {"TimerStop", "Cube1",   "TextureBrushes", "Cube",       "Ornaments",
                                      "Shapes",    "ThreeClick", "SkewTriangle", "WaveLines", "Lines",
                                      "RecordCurve", "Bezier", "ClickTools",     "RecordFigure"};
  return names[int(s)];
}

const char* StepName(RightStep s) {
  static const char* const names[] = {"Polygon", "Polyline", "PolyBezier"};
  return names[int(s)];
}

void ToolTable::Add(std::vector<Entry>& list, int step, const char* stepName, std::initializer_list<const char*> names,
                    Branch run) {
  Entry e{step, stepName, {}, std::move(run)};
  // The names are copied into strings because the initializer list does not outlive the call.
  for (const char* n : names) e.names.emplace_back(n);
  // Stable: branches of one step keep the order they were registered in.
  auto at = std::upper_bound(list.begin(), list.end(), step, [](int s, const Entry& x) { return s < x.step; });
  // upper_bound finds the first entry with a greater step: adding step 2 to steps 0, 2, 2, 5
  // inserts before the 5, behind both older 2s.
  list.insert(at, std::move(e));
}

void ToolTable::OnDown(DownStep step, std::initializer_list<const char*> names, Branch run) {
  Add(down_, int(step), StepName(step), names, std::move(run));
}
// Moves have no steps: all share 0, so they run purely in registration order.
void ToolTable::OnMove(std::initializer_list<const char*> names, Branch run) { Add(move_, 0, "", names, std::move(run)); }
void ToolTable::OnUp(UpStep step, std::initializer_list<const char*> names, Branch run) {
  Add(up_, int(step), StepName(step), names, std::move(run));
}
void ToolTable::OnRight(RightStep step, std::initializer_list<const char*> names, Branch run) {
  Add(right_, int(step), StepName(step), names, std::move(run));
}

const std::vector<ToolTable::Entry>& ToolTable::List(Handler h) const {
  switch (h) {
    case Handler::Down: return down_;
    case Handler::Move: return move_;
    case Handler::Up: return up_;
    case Handler::Right: break;
  }
  return right_;
}

void ToolTable::Run(Handler h, Kolvi& k, ToolsState& t, const PointerEvent& e) const {
  for (const Entry& b : List(h)) {
    // Looked up afresh for each entry, so a branch that changes DrawMode decides which later
    // branches match. The loop does not stop at the first match, and a mode that no entry names
    // runs nothing. Branches must not register others here meanwhile, since an insert would
    // invalidate the iteration.
    const std::string& mode = t.DrawMode;
    if (std::find(b.names.begin(), b.names.end(), mode) != b.names.end()) b.run(k, t, e);
  }
}

// One branch in any of the four lists is enough, so a tool with only a release branch counts as
// known.
bool ToolTable::Knows(const std::string& tool) const {
  for (const auto* list : {&down_, &move_, &up_, &right_})
    for (const Entry& b : *list)
      if (std::find(b.names.begin(), b.names.end(), tool) != b.names.end()) return true;
  return false;
}

std::vector<ToolTable::Listed> ToolTable::Order(Handler h) const {
  std::vector<Listed> out;
  // One item per registration, not per step, so a step name repeats when several families
  // registered under it.
  for (const Entry& e : List(h)) out.push_back({e.stepName, e.names});
  return out;
}

}  // namespace kolvi
