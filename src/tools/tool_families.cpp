#include "tools/tool_families.h"

namespace kolvi {

// Within one step, branches run in the order of registration: the families
// are registered so that they follow the handlers' order (the polygon and
// polyline tools before the line tool, for one; the deco bar and oval
// before both, the globe after the ellipse, the spirograph after the line
// and the cone last of the lines; the flood fill before the range select,
// the bar and border after it, the pick last).
void RegisterToolFamilies(ToolTable& table) {
  RegisterMultiClickRestart(table);
  RegisterFloodFillTool(table);
  RegisterRangeSelect(table);
  RegisterBarBorderTools(table);
  RegisterPathLines(table);
  RegisterRectangleTool(table);
  RegisterMazeTool(table);
  RegisterRoundRectTool(table);
  RegisterBlocksTool(table);
  RegisterStarTool(table);
  RegisterSpiralTool(table);
  RegisterEllipseTool(table);
  RegisterDecoBands(table);
  RegisterPolyTools(table);
  RegisterLineTool(table);
  RegisterSpiroTool(table);
  RegisterBezierTools(table);
  RegisterArcTools(table);
  RegisterSkewShapes(table);
  RegisterGradientShapes(table);
  // The zoom brush's and the transparent copy's releases come before the
  // timers stop; the paste tools' before the zoom keep's.
  RegisterZoomBrushes(table);
  RegisterPasteTools(table);
  RegisterZoomKeep(table);
  RegisterTextureBrushes(table);
  RegisterColourBrushes(table);
  RegisterEffectBrushes(table);
  RegisterTimerOrnaments(table);
  RegisterSamplingBrushes(table);
  RegisterSolidShapes(table);
  RegisterSymmetricTool(table);
  RegisterMirrorTools(table);
  RegisterSprayTool(table);
  RegisterCloneTools(table);
  RegisterPickTool(table);
}

}  // namespace kolvi
