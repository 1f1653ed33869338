#include "tools/tool_families.h"

namespace kolvi {

void RegisterToolFamilies(ToolTable& t) {
  RegisterMultiClickRestart(t);
  RegisterLineTool(t);
  RegisterRangeSelect(t);
  RegisterPathLines(t);
  RegisterBoxShapes(t);
  RegisterPolyTools(t);
  RegisterBezierTools(t);
  RegisterArcTools(t);
  RegisterSkewShapes(t);
}

}  // namespace kolvi
