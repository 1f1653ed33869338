// The main window's placement in the ini file, section "Window".
#pragma once

#include <string>

#include "gdi/geometry.h"
#include "shell/ini_file.h"

namespace kolvi {

enum class WindowShow { Normal, Maximized, Minimized };

struct WindowPlacement {
  WindowShow show = WindowShow::Normal;
  int left = 94, top = 130, width = 694, height = 492;  // as designed
};

// ReadWindowState: "State" (default "maximized"); "normal" also reads the
// bounds (defaults 0, 0, 500, 400); any other text keeps `designed`.
WindowPlacement ReadWindowState(const IniFile& ini, const WindowPlacement& designed = {});
// The placement brought onto the screen's available area (whatever the
// ini file said): at most the area's size and at least a small window
// (or the whole area when it is smaller), placed so that the whole window
// lies inside it.  A width of 2^31 or a 30000 x 30000 window cannot reach
// the window system.
WindowPlacement FitToScreen(WindowPlacement p, const gdi::Rect& available);
// WriteWindowState: minimized writes nothing; maximized writes "State"
// only; normal writes "State" and the bounds.
void WriteWindowState(IniFile& ini, const WindowPlacement& now);

}  // namespace kolvi
