// Images drawn with our own graphics layer: the shape tools' images show
// the figure each tool draws, the fill tools' their fill.
#pragma once

#include <QIcon>
#include <functional>
#include <string>

#include "gdi/dc.h"

namespace kolvi::ui {

// A 16 x 16 image: draw() paints on a DC with a black pen, a light blue
// Solid brush and a transparent background.
QIcon DrawnIcon(const std::function<void(gdi::DC&)>& draw);

// The image of a shape tool ("rectangle", "bezier", "star", ...) or of a
// tool-bar fill ("floodfill", "paintpick", "floodfillrange", "maskclip");
// a null icon for other names.
QIcon ShapeToolIcon(const std::string& tool);

}  // namespace kolvi::ui
