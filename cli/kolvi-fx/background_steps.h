// kolvi-fx's Quick Background steps: a backdrop of the picture's size in
// place of the picture, as the Quick Background window makes it.
//
//   Background/Waves                   a preset of KolviQB.txt by name
//                                      (without regard to case): the
//                                      user's copy, else the shipped one
//   Background:0,2,38,0,128,64,255     the formulas of the three slots
//                                      (0 .. 40), their levels (0 .. 255)
//                                      and the factor (16 .. 255)
//
// The slots are the window's red, green and blue ones, which fill the
// blue, green and red bytes of a pixel.
#pragma once

#include <ostream>
#include <string>

#include "effects/backdrop.h"
#include "gdi/bitmap.h"

namespace kolvifx {

struct BackgroundStep {
  std::string text;
  effects::BackdropSettings settings;
};

// True when the name is a background step's ("Background/..." or
// "Background:...").
bool IsBackgroundStep(const std::string& text);
// Reads the step (a preset is looked up now); an empty string when it is
// good, else why not.
std::string ParseBackgroundStep(const std::string& text, BackgroundStep& step);
// The picture becomes the backdrop of its size.
void RunBackgroundStep(const BackgroundStep& step, gdi::Bitmap& picture);
// The lines for --list, with the presets' names.
void ListBackgroundSteps(std::ostream& out);

}  // namespace kolvifx
