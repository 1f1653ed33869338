// The tool vocabulary: every pointer tool of the Shape drop-down menu by
// its submenu and caption.  The menu lists the tools that have a branch in
// the tool table, so a family appears once it registers.
#pragma once

#include <vector>

namespace kolvi {

struct ShapeMenuEntry {
  const char* submenu;  // "" for the top level; "Morph Brushes/Stretch" nests
  const char* caption;
  const char* tool;
};

const std::vector<ShapeMenuEntry>& ShapeMenu();

}  // namespace kolvi
