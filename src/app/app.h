// The program's core put together: the document, the state of every
// subsystem, the shared preview and the overlays above the canvas, and one
// registry with every command.  The window builds its menus and tool bar
// from Commands() and ToolBar() and passes the pointer events here; tests
// and the command-line programs use it the same way, without Qt.
//
// Adding a command: one row in its subsystem's table (its path, shortcut,
// hint, queries) and one function taking the document and the subsystem's
// state; the subsystem's table is registered below once.
#pragma once

#include <string_view>
#include <vector>

#include "gadgets/gadgets_state.h"
#include "image/effects_panel.h"
#include "image/image_state.h"
#include "image/quick_filter.h"
#include "quick/gif_optimizer.h"
#include "quick/quick_background.h"
#include "range/range_state.h"
#include "script/script_host.h"
#include "shell/colours.h"
#include "shell/command.h"
#include "shell/data_paths.h"
#include "shell/host.h"
#include "shell/kolvi.h"
#include "shell/overlay.h"
#include "shell/preview.h"
#include "shell/shell_commands.h"
#include "tools/tools_state.h"

namespace kolvi {

class App {
 public:
  // paths: where the shipped data is and where the user's files go.
  App(Host& host, const DataPaths& paths);
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The main window's creation, once the window exists: the pattern
  // library is loaded (a missing or damaged one is said once, and the
  // patterns start blank).
  void FormCreate();
  // The main window's first showing: the first undo image.
  void FormShow() { doc.PushImage(); }
  // The main window closes: a changed pattern library is written to the
  // user's data folder (a failure is said, and the program still ends).
  void FormClose();

  // The script's "filter" word (OnRequestFilter): "trace" and "invert"
  // (exactly so) run Image > Trace > Trace and Image > Invert on the
  // canvas; any other name is looked up, without regard to case, among the
  // Quick Filter's kernels (chosen for the red channel and applied, as a
  // click in its list does), then among its presets (picked, as in its
  // combo box); the result waits in the preview.  An unknown name does
  // nothing.
  void RequestFilter(const std::string& name);

  const CommandRegistry& Commands() const { return commands_; }
  // Runs a command by its path and shows what it changed; false when there
  // is no such command (or it is disabled).
  bool Run(std::string_view path);
  // The tool bar, left to right, with only the items whose commands exist.
  std::vector<ToolBarItem> ToolBar() const;

  // The canvas's pointer events, in canvas pixels: an overlay under the
  // pointer takes them first, else the tools.
  void MouseDown(MouseButton b, ShiftState s, int x, int y);
  void MouseMove(ShiftState s, int x, int y);
  void MouseUp(MouseButton b, ShiftState s, int x, int y);
  // A double click in place of the second press: an overlay under the
  // pointer takes it, else the tools see a press.
  void MouseDoubleClick(MouseButton b, ShiftState s, int x, int y);
  // The scroll box around the canvas, in the same coordinates: the
  // overlays that lie beyond the canvas take the pointer first, else the
  // interactive stretch.
  void ScrollBoxDown(MouseButton b, ShiftState s, int x, int y);
  void ScrollBoxMove(ShiftState s, int x, int y);
  void ScrollBoxUp(MouseButton b, ShiftState s, int x, int y);
  void ScrollBoxDoubleClick(MouseButton b, ShiftState s, int x, int y);

  Kolvi doc;
  ShellState shell;
  ColoursState colours;
  ImageState image;
  ToolsState tools;
  ScriptHost script;
  RangeState range;
  Preview preview;
  OverlayList overlays;
  QuickBackground quickBackground{doc, preview, shell.paths};  // Image > Quick > "&Quick Background..."
  EffectsPanel effectsPanel{doc, preview};  // Image > Quick > "Quick Effects..."
  QuickFilter quickFilter{doc, preview, image, shell.paths};  // Image > Quick > "Quick &Filter..."
  GifOptimizer gifOptimizer{doc, shell};   // Image > Quick > "Quick GIF..."
  GadgetsState gadgets{doc, overlays};

 private:
  CommandRegistry commands_;
};

}  // namespace kolvi
