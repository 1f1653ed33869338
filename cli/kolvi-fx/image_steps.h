// kolvi-fx's Image menu steps: the whole-picture commands of the Image menu
// and the tool bar's Turn, run on the picture exactly as the program runs
// them on its canvas.
//
//   Image/Move/Left  Image/Flip/Right  Image/Mirror/Quad Top Left
//   Image/Pixelize/10  Image/Turn  Image/Resize/Magnify/x2
//   Image/Resize/Smart/Square:64  Image/Resize/Stretch:800x600
//   Image/Resize/Crop:LEFT,TOP,RIGHT,BOTTOM
//   Image/Whirl/Whirl In  Image/Projection/Globe
//
// Names are the menu path with "/" between the levels, compared without
// regard to case, blanks, "&" and a closing "...".  What a command asks
// for comes after a colon.  The projection's factor and switches are
// options of kolvi-fx (SetProjection), not steps.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "gdi/bitmap.h"

namespace kolvifx {

struct ImageStep {
  std::string text;
  std::string path;                  // the command's path in the program
  std::vector<std::string> answers;  // what its prompts are told, in order
  bool crop = false;
  int range[4] = {0, 0, 0, 0};       // Crop's range: left, top, right, bottom
};

// True when the name is an Image step's ("Image/...").
bool IsImageStep(const std::string& text);
// Reads NAME[:VALUES]; an empty string when it is good, else why not.
std::string ParseImageStep(const std::string& text, ImageStep& step);
// Runs the step on the picture; an empty string when it ran, else the
// program's message (the picture is then as it was).
std::string RunImageStep(const ImageStep& step, gdi::Bitmap& picture);
// The Projection menu's "&Factor..." (0.1 .. 1), "&Retain Borders" and
// "&Sinus" for the steps that follow.
void SetProjection(double factor, bool retainBorders, bool sinus);
// One line per command, for --list.
void ListImageSteps(std::ostream& out);

}  // namespace kolvifx
