// The Shape drop-down menu of the tool bar: every pointer tool by its
// submenu and caption.  The window shows the entries whose tool has a
// branch in the tool table, so a family appears once it registers.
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
