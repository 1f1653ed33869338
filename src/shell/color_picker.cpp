/*
 * Both setters and the swap go through SetColors, which stores the pair before gammaChange copies
 * it to pen and brush and onChange is told; Reset touches only the stored pair.
 */
#include "shell/color_picker.h"

#include "shell/kolvi.h"

namespace kolvi {

void ColorPicker::SetFirstColor(gdi::Color c) { SetColors(c, second_); }

void ColorPicker::SetSecondColor(gdi::Color c) { SetColors(first_, c); }

void ColorPicker::SetColors(gdi::Color first, gdi::Color second) {
  first_ = first;
  second_ = second;
  gammaChange();
  if (onChange) onChange();
}

void ColorPicker::Reset() {
  first_ = kDefaults.penColor;
  second_ = kDefaults.brushColor;
}

void ColorPicker::gammaChange() {
  k_.dc.pen.color = first_;
  k_.SetBrushColor(second_);
}

}  // namespace kolvi
