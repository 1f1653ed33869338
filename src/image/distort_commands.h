// Image > "Whirl" and Image > "Projection": the whole picture whirled
// about its centre, or projected onto a globe or a cylinder, with the
// projection switches of ImageState.  The commands replace the canvas at
// once (it becomes 24-bit) and store no undo image.
#pragma once

#include <string>

#include "image/image_state.h"

namespace kolvi {

class Kolvi;

void WhirlClick(Kolvi& k, ImageState& s, int kind);
void GlobeClick(Kolvi& k, ImageState& s);
void CylinderHorizontalClick(Kolvi& k, ImageState& s);
void CylinderVerticalClick(Kolvi& k, ImageState& s);
void ProjectionFactorClick(Kolvi& k, ImageState& s);

// The factor as the input box shows it ("0.75"), and an answer read as a
// real in the C locale (blanks around it allowed); false if it is none.
std::string FactorText(double factor);
bool ParseFactor(const std::string& text, double* value);

}  // namespace kolvi
