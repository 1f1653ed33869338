// The branches of the three pointer handlers.  Each tool family registers
// its branches from its own file (RegisterToolFamilies lists the families);
// a handler runs, in the order of their step number, every branch whose
// tool names hold the current DrawMode, reading DrawMode afresh before each
// branch, so a branch that changes it makes later branches see the new name.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "tools/tool_state.h"

namespace kolvi {

class Kolvi;

struct PointerEvent {
  MouseButton button = MouseButton::Left;
  ShiftState shift = 0;
  int x = 0, y = 0;
};

// Step numbers of the branches (their place in each handler).
namespace down_step {
enum : int {
  RangeMove = 1, GrabCanvas, ZoomStart, GradientBrush, MixBrush, DecoTimer, WaveTimer, Symmetric,
  Restart, Snapshot, BezierControl
};
}
namespace up_step {
enum : int {
  TimerStop = 1, Cube1, TextureBrushes, Cube, Ornaments, Shapes, ThreeClick, SkewTriangle,
  WaveLines, Lines, Bezier, ClickTools
};
}
namespace right_step {
enum : int { Polygon = 1, Polyline, PolyBezier };
}

using Branch = std::function<void(Kolvi&, const PointerEvent&)>;

class ToolTable {
 public:
  void OnDown(int step, std::initializer_list<const char*> names, Branch run);
  void OnMove(std::initializer_list<const char*> names, Branch run);
  void OnUp(int step, std::initializer_list<const char*> names, Branch run);
  void OnRight(int step, std::initializer_list<const char*> names, Branch run);

  void RunDown(Kolvi& k, const PointerEvent& e) const { Run(down_, k, e); }
  void RunMove(Kolvi& k, const PointerEvent& e) const { Run(move_, k, e); }
  void RunUp(Kolvi& k, const PointerEvent& e) const { Run(up_, k, e); }
  void RunRight(Kolvi& k, const PointerEvent& e) const { Run(right_, k, e); }

  // True when some branch of any handler names this tool.
  bool Knows(const std::string& tool) const;

 private:
  struct Entry {
    int step;
    std::vector<std::string> names;
    Branch run;
  };
  static void Add(std::vector<Entry>& list, int step, std::initializer_list<const char*> names, Branch run);
  static void Run(const std::vector<Entry>& list, Kolvi& k, const PointerEvent& e);

  std::vector<Entry> down_, move_, up_, right_;
};

// Fills the table with every tool family of the program.
void RegisterToolFamilies(ToolTable& table);

}  // namespace kolvi
