// Pointer input as the canvas and the scroll box receive it: the button,
// the held keys and buttons, and the point in canvas pixels.
#pragma once

namespace kolvi {

// The shift state of a pointer event: held keys and buttons.
enum ShiftKey : unsigned {
  ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32
};
using ShiftState = unsigned;
enum class MouseButton { Left, Right, Middle };

inline bool Held(ShiftState s, unsigned keys) { return (s & keys) == keys; }

struct PointerEvent {
  MouseButton button = MouseButton::Left;
  ShiftState shift = 0;
  int x = 0, y = 0;
};

}  // namespace kolvi
