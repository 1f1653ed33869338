// What the three pointer handlers keep between events.
#pragma once

#include <array>
#include <string>

#include "gdi/dc.h"
#include "gdi/geometry.h"

namespace kolvi {

// The shift state of a pointer event: held keys and buttons.
enum ShiftKey : unsigned {
  ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32
};
using ShiftState = unsigned;
enum class MouseButton { Left, Right, Middle };

inline bool Held(ShiftState s, unsigned keys) { return (s & keys) == keys; }

struct ToolState {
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
};

}  // namespace kolvi
