#include "tools/tool_families.h"

namespace kolvi {

void RegisterToolFamilies(ToolTable& table) {
  RegisterMultiClickRestart(table);
  RegisterLineTool(table);
  RegisterRangeSelect(table);
  RegisterPathLines(table);
  RegisterBoxShapes(table);
  RegisterPolyTools(table);
  RegisterBezierTools(table);
  RegisterArcTools(table);
  RegisterSkewShapes(table);
}

}  // namespace kolvi
