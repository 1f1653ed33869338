// One registration function per tool family, each in the family's file.
#pragma once

#include "gdi/bitmap.h"
#include "gdi/geometry.h"
#include "tools/tools_state.h"

namespace kolvi {

void RegisterMultiClickRestart(ToolTable& t);  // multi_click.cpp
void RegisterLineTool(ToolTable& t);           // line_tool.cpp
void RegisterRangeSelect(ToolTable& t);        // range_select.cpp
void RegisterPathLines(ToolTable& t);          // path_lines.cpp
void RegisterRectangleTool(ToolTable& t);      // box_shapes.cpp
void RegisterRoundRectTool(ToolTable& t);      // box_shapes.cpp
void RegisterEllipseTool(ToolTable& t);        // box_shapes.cpp
void RegisterPolyTools(ToolTable& t);          // poly_tools.cpp
void RegisterBezierTools(ToolTable& t);        // bezier_tools.cpp
void RegisterArcTools(ToolTable& t);           // arc_tools.cpp
void RegisterSkewShapes(ToolTable& t);         // skew_shapes.cpp
void RegisterSolidShapes(ToolTable& t);        // solid_shapes.cpp
void RegisterGradientShapes(ToolTable& t);     // gradient_shapes.cpp
void RegisterTimerOrnaments(ToolTable& t);     // timer_ornaments.cpp
void RegisterDecoBands(ToolTable& t);          // deco_bands.cpp
void RegisterSamplingBrushes(ToolTable& t);    // sampling_brushes.cpp
void RegisterStarTool(ToolTable& t);           // star_tool.cpp
void RegisterSpiralTool(ToolTable& t);         // spiral_tools.cpp
void RegisterSpiroTool(ToolTable& t);          // spiral_tools.cpp
void RegisterMazeTool(ToolTable& t);           // maze_tool.cpp
void RegisterBlocksTool(ToolTable& t);         // blocks_tool.cpp
void RegisterBarBorderTools(ToolTable& t);     // bar_border_tools.cpp
void RegisterSymmetricTool(ToolTable& t);      // symmetric_tool.cpp
void RegisterMirrorTools(ToolTable& t);        // mirror_tools.cpp
void RegisterSprayTool(ToolTable& t);          // spray_tool.cpp
void RegisterCloneTools(ToolTable& t);         // clone_tools.cpp
void RegisterFloodFillTool(ToolTable& t);      // flood_fill_tool.cpp
void RegisterPickTool(ToolTable& t);           // pick_tool.cpp
void RegisterColourBrushes(ToolTable& t);      // colour_brushes.cpp
void RegisterEffectBrushes(ToolTable& t);      // effect_brushes.cpp
void RegisterZoomBrushes(ToolTable& t);        // zoom_brushes.cpp: press, moves, "zoombrush" release
void RegisterZoomKeep(ToolTable& t);           // zoom_brushes.cpp: the "zoomkeepbrush" release
void RegisterTextureBrushes(ToolTable& t);     // texture_brushes.cpp
void RegisterPasteTools(ToolTable& t);         // paste_tools.cpp

// The cell of the blocks tool's grid under (x, y) (blocks_tool.cpp).
gdi::Rect pointtoblock(const gdi::Bitmap& canvas, int blockSize, int x, int y);

}  // namespace kolvi
