// The colour picker beside the canvas (`gamma`): the two working colours,
// FirstColor for the pen and SecondColor for the brush.  Setting either one
// stores it and, before returning, runs the change handler `gammaChange`:
// pen colour := FirstColor, brush colour := SecondColor (a Clear brush
// becomes Solid).  So a pen or brush colour set elsewhere (a pick, a
// script) is replaced by the pair at the next change.  The window's picker
// shows the two colours and hears of every change through onChange.
#pragma once

#include <functional>

#include "gdi/pixel.h"
#include "shell/defaults.h"

namespace kolvi {

class Kolvi;

class ColorPicker {
 public:
  explicit ColorPicker(Kolvi& k) : k_(k) {}
  ColorPicker(const ColorPicker&) = delete;
  ColorPicker& operator=(const ColorPicker&) = delete;

  gdi::Color FirstColor() const { return first_; }
  gdi::Color SecondColor() const { return second_; }
  // Each raises the change notification, also when the colour is the one
  // already held.
  void SetFirstColor(gdi::Color c);
  void SetSecondColor(gdi::Color c);
  // Both at once, with one notification.
  void SetColors(gdi::Color first, gdi::Color second);
  // The two colours change places.
  void Swap() { SetColors(second_, first_); }

  // Black and white, as the picker is created; no notification (the
  // document sets its own start pen and brush).
  void Reset();

  // Told after every change, once gammaChange has run.
  std::function<void()> onChange;

 private:
  void gammaChange();

  Kolvi& k_;
  gdi::Color first_ = kDefaults.penColor;
  gdi::Color second_ = kDefaults.brushColor;
};

}  // namespace kolvi
