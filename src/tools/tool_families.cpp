#include "tools/tool_families.h"

namespace kolvi {

void RegisterToolFamilies(ToolTable& t) {
  RegisterMultiClickRestart(t);
  RegisterLineTool(t);
  RegisterRangeSelect(t);
  RegisterPathLines(t);
  RegisterBoxShapes(t);
  RegisterPolyTools(t);
}

}  // namespace kolvi
