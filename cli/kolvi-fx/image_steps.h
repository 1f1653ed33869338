// kolvi-fx's Image menu steps: the whole-picture commands of the Image menu
// and the tool bar's Turn, run on the picture exactly as the program runs
// them on its canvas.
//
//   Image/Move/Left  Image/Flip/Right  Image/Mirror/Quad Top Left
//   Image/Pixelize/10  Image/Turn  Image/Resize/Magnify/x2
//   Image/Resize/Smart/Square:64  Image/Resize/Stretch:800x600
//   Image/Resize/Crop:LEFT,TOP,RIGHT,BOTTOM
//   Image/Whirl/Whirl In  Image/Projection/Globe
//   Image/Invert  Image/Effects/Grayscale  Image/Colors/Swap RG
//   Image/Shadow/Down Right  Image/Trace/Trace  Image/Blur/Normal Blur
//   Image/Trace/Color Byte:200  Image/Trace/Trace Range:10,10,60,40
//   Image/Frames/Set:4  Image/Frames/Go:2  Image/Frames/Save As BMP's:anim.bmp
//
// Names are the menu path with "/" between the levels, compared without
// regard to case, blanks, "&" and a closing "...".  What a command asks
// for comes after a colon.  The projection's factor and switches are
// options of kolvi-fx (SetProjection), not steps.
#pragma once

#include <cstdint>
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
  std::string file;                  // what the save dialog answers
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
// The picker's two colours and the block size (2 .. 50) the patterns of
// Image > Effects draw with (black, white and 32 unless set).
void SetPatterns(gdi::Color first, gdi::Color second, int blockSize);
// The trace's grey ("Image/Trace/Color Byte"), which the Quick Filter's
// "Trace" kernel marks with too.
std::uint8_t TraceValue();
// One line per command, for --list.
void ListImageSteps(std::ostream& out);

}  // namespace kolvifx
