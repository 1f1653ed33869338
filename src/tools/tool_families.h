// One registration function per tool family, each in the family's file.
#pragma once

#include "tools/tools_state.h"

namespace kolvi {

void RegisterMultiClickRestart(ToolTable& t);  // multi_click.cpp
void RegisterLineTool(ToolTable& t);           // line_tool.cpp
void RegisterRangeSelect(ToolTable& t);        // range_select.cpp
void RegisterPathLines(ToolTable& t);          // path_lines.cpp
void RegisterBoxShapes(ToolTable& t);          // box_shapes.cpp
void RegisterPolyTools(ToolTable& t);          // poly_tools.cpp
void RegisterBezierTools(ToolTable& t);        // bezier_tools.cpp
void RegisterArcTools(ToolTable& t);           // arc_tools.cpp
void RegisterSkewShapes(ToolTable& t);         // skew_shapes.cpp
void RegisterSolidShapes(ToolTable& t);        // solid_shapes.cpp
void RegisterGradientShapes(ToolTable& t);     // gradient_shapes.cpp
void RegisterTimerOrnaments(ToolTable& t);     // timer_ornaments.cpp
void RegisterDecoBands(ToolTable& t);          // deco_bands.cpp
void RegisterSamplingBrushes(ToolTable& t);    // sampling_brushes.cpp

}  // namespace kolvi
