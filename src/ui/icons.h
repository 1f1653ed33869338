// The tool-bar and menu images, drawn at start-up.
#pragma once

#include <QIcon>
#include <string>

namespace kolvi::ui {

// The image of a tool command ("line", "snapshot", ...) or of a tool-bar
// command ("clear", "undo"); a plain frame for names without their own.
QIcon CommandIcon(const std::string& name);

}  // namespace kolvi::ui
