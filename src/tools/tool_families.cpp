#include "tools/tool_families.h"

namespace kolvi {

// Within one step, branches run in the order of registration: the families
// are registered so that they follow the handlers' order (the polygon and
// polyline tools before the line tool, for one; the deco bar and oval
// before both, the globe after the ellipse, the cone last of the lines).
void RegisterToolFamilies(ToolTable& table) {
  RegisterMultiClickRestart(table);
  RegisterRangeSelect(table);
  RegisterPathLines(table);
  RegisterBoxShapes(table);
  RegisterDecoBands(table);
  RegisterPolyTools(table);
  RegisterLineTool(table);
  RegisterBezierTools(table);
  RegisterArcTools(table);
  RegisterSkewShapes(table);
  RegisterGradientShapes(table);
  RegisterTimerOrnaments(table);
  RegisterSamplingBrushes(table);
  RegisterSolidShapes(table);
}

}  // namespace kolvi
