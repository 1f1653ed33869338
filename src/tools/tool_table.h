// The branches of the three pointer handlers.  Each tool family registers
// its branches from its own file (RegisterToolFamilies lists the families);
// a handler runs, in the order of their steps, every branch whose tool
// names hold the current DrawMode, reading DrawMode afresh before each
// branch, so a branch that changes it makes later branches see the new
// name.  Branches of one step run in the order they were registered.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "shell/pointer.h"

namespace kolvi {

class Kolvi;
struct ToolsState;

// The steps of each handler, in the order they run.
enum class DownStep {
  RangeMove, GrabCanvas, ZoomStart, GradientBrush, MixBrush, DecoTimer, WaveTimer, Symmetric,
  Restart, Snapshot, BezierControl
};
enum class UpStep {
  TimerStop, Cube1, TextureBrushes, Cube, Ornaments, Shapes, ThreeClick, SkewTriangle, WaveLines, Lines,
  RecordCurve,   // the script recording of a Bezier curve, before the curve is drawn
  Bezier, ClickTools,
  RecordFigure,  // the script recording of the figures, after they are drawn
};
enum class RightStep { Polygon, Polyline, PolyBezier };
enum class Handler { Down, Move, Up, Right };

const char* StepName(DownStep s);
const char* StepName(UpStep s);
const char* StepName(RightStep s);

using Branch = std::function<void(Kolvi&, ToolsState&, const PointerEvent&)>;

class ToolTable {
 public:
  void OnDown(DownStep step, std::initializer_list<const char*> names, Branch run);
  void OnMove(std::initializer_list<const char*> names, Branch run);
  void OnUp(UpStep step, std::initializer_list<const char*> names, Branch run);
  void OnRight(RightStep step, std::initializer_list<const char*> names, Branch run);

  void Run(Handler h, Kolvi& k, ToolsState& t, const PointerEvent& e) const;

  // True when some branch of any handler names this tool.
  bool Knows(const std::string& tool) const;

  // The branches of a handler in the order they run: the step's name ("" for
  // moves) and the tool names, for checking the order.
  struct Listed {
    std::string step;
    std::vector<std::string> names;
  };
  std::vector<Listed> Order(Handler h) const;

 private:
  struct Entry {
    int step;
    std::string stepName;
    std::vector<std::string> names;
    Branch run;
  };
  static void Add(std::vector<Entry>& list, int step, const char* stepName, std::initializer_list<const char*> names,
                  Branch run);
  const std::vector<Entry>& List(Handler h) const;

  std::vector<Entry> down_, move_, up_, right_;
};

// Fills the table with every tool family of the program.
void RegisterToolFamilies(ToolTable& table);

}  // namespace kolvi
