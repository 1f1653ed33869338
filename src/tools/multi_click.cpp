// The multi-click tools step through numbered names between clicks; a
// press on a finished sequence starts the next figure.
#include "shell/kolvi.h"
#include "tools/tool_families.h"

namespace kolvi {

void RegisterMultiClickRestart(ToolTable& table) {
  static const struct { const char* done; const char* first; } kRestart[] = {
      {"chord3", "chord"}, {"pie3", "pie"}, {"arc3", "arc"}, {"bezier3", "bezier"},
      {"skewrect2", "skewrect"}, {"triangle2", "triangle"}, {"cube2", "cube"}};
  for (const auto& r : kRestart) {
    std::string first = r.first;
    table.OnDown(DownStep::Restart, {r.done}, [first](Kolvi&, ToolsState& t, const PointerEvent&) { t.DrawMode = first; });
  }
}

}  // namespace kolvi
