#include "tools/tool_families.h"

namespace kolvi {

void RegisterToolFamilies(ToolTable& t) {
  RegisterMultiClickRestart(t);
  RegisterLineTool(t);
  RegisterRangeSelect(t);
}

}  // namespace kolvi
