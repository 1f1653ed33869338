// The state of the pointer tools: the current tool, what the three pointer
// handlers keep between events, the shape settings of the Options menu,
// the branch table and the main window's timer that animates some tools.
// The member initialisers are the start values.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "gdi/dc.h"
#include "gdi/geometry.h"
#include "shell/pointer.h"
#include "shell/timer.h"
#include "tools/brush_state.h"
#include "tools/tool_table.h"

namespace kolvi {

// What a drag keeps between the press, the moves and the release.
struct DragState {
  bool Drawing = false;
  int StartX = 0, StartY = 0;
  int LastX = 0, LastY = 0;
  int CurX = 0, CurY = 0;
  int SavedPenMode = gdi::R2_COPYPEN;
  gdi::Color DownPenColor = 0, DownBrushColor = 0;
  std::string LineAxis = "none";
  std::array<gdi::Point, 4> BezierPts{};
  bool BezierLock1 = false, BezierLock2 = false;
  std::array<gdi::Point, 5> ShapePts{};
  std::array<gdi::Point, 4> ArcPts{};
  std::array<gdi::Point, 101> PolyPoints{};
  int PolyCount = 0;
  gdi::BrushStyle SavedBrushStyle = gdi::BrushStyle::Clear;
  int SavedPenWidth = 1;
  // The symmetric tool's copies: where each one's stroke got to.
  std::array<gdi::Point, 13> StarPts{};
};

// The settings of the shape tools and the generated figures (Options
// menu).
struct ShapeSettings {
  int LineTolerance = 5;  // the straight-line tool's turn distance
  int Rounding = 10;      // the round rectangle's corner ellipse
  int ShapeCount = 1;     // concentric copies of rectangles and ellipses, nested stars (1 .. 25)
  int StarPoints = 5;     // vertices of a star, copies of the symmetric tool (3 .. 12)
  bool Polygon = false;   // Options > "Polygon": stars drawn as regular polygons
  int SpiralCount = 3;    // turns of a spiral (1 .. 50)
  int SpiralDirection = 1;              // 1 turns clockwise on screen, -1 the other way
  long double SpiralFactor = 0.99L;     // the radius shrinks by it at every segment (0.1 <= f < 1)
  int SpiroTurns = 40;    // turns of a spirograph (1 .. 100)
  int BlockSize = 32;     // cells of the blocks tool across and down (2 .. 50)
};

struct ToolsState {
  ToolsState() { RegisterToolFamilies(table); }
  ToolsState(const ToolsState&) = delete;
  ToolsState& operator=(const ToolsState&) = delete;

  std::string DrawMode = "line";  // the current tool; "" for none
  DragState drag;
  ShapeSettings shapes;
  BrushState brushes;  // pixel brushes, zoom and paste tools
  int AnchorX = 0, AnchorY = 0;  // the last right click
  ToolTable table;
  Timer Timer1{60};
  // Ctrl+Alt press: the point goes into the script editor when one is
  // attached.
  std::function<void(int x, int y)> insertCoordinates;
};

}  // namespace kolvi
