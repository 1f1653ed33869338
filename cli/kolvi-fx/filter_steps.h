// kolvi-fx's Quick Filter steps: the kernels of the "Filters" window's list
// and its 5 x 5 grid, run on the picture as the window runs them on a copy
// of the canvas.
//
//   Filter/Reduce:16             one kernel on all three channels
//   Filter/Reduce,Or,Reduce:16   a kernel for each radio button in the
//                                window's order: the red, green and blue
//                                buttons, which act on the blue, green and
//                                red bytes of a pixel
//   Filter/UserMatrix            the 5 x 5 convolution of --matrix
//
// T (after the colon) is the value bar, 16 .. 255, 16 by default.  Kernel
// names are compared without regard to case.  "UserMatrix" inside a
// triple is the list's kernel 25, which leaves its channel as it is.
#pragma once

#include <array>
#include <string>

#include "effects/quick_filter.h"
#include "gdi/bitmap.h"

namespace kolvifx {

struct FilterStep {
  std::string text;
  bool convolution = false;  // Filter/UserMatrix
  std::array<int, 3> kernels{};
  int value = 16;
};

// True when the name is a filter step's ("Filter/...").
bool IsFilterStep(const std::string& text);
// Reads the step; an empty string when it is good, else why not.
std::string ParseFilterStep(const std::string& text, FilterStep& step);
// Reads --matrix a,b,...: 25 whole numbers, row by row, each kept to its
// low 16 bits as the grid does; an empty string when it is good.
std::string ParseMatrix(const std::string& text, effects::Matrix5& matrix);
// Runs the step; the trace's grey comes from the Image steps.
void RunFilterStep(const FilterStep& step, gdi::Bitmap& picture, const effects::Matrix5& matrix);
// One line per step kind, for --list.
void ListFilterSteps(std::ostream& out);

}  // namespace kolvifx
