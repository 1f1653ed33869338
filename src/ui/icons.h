// The images of the commands, drawn at start-up, by the name a command row
// gives: a tool ("line", "snapshot", ...), a brush style ("brush:Solid"), a
// line width ("width:3"), or a tool-bar command ("clear", "undo",
// "penmode", "copyselection"); a plain frame for names without their own.
#pragma once

#include <QIcon>
#include <string>

namespace kolvi::ui {

QIcon CommandIcon(const std::string& name);

}  // namespace kolvi::ui
