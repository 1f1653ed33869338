#include "app/app.h"

#include <algorithm>
#include <cctype>

#include "effects/quick_filter.h"
#include "shell/pen_brush_settings.h"
#include "tools/pointer_dispatch.h"
#include "tools/tool_commands.h"

namespace kolvi {
namespace {

ShellState StartShell(const DataPaths& paths) {
  ShellState s;
  s.paths = paths;
  return s;
}

}  // namespace

App::App(Host& host, const DataPaths& paths)
    : doc(host), shell(StartShell(paths)), script(doc, tools, paths) {
  preview.SetGifConversion(&shell.gifConversion);
  colours.BlockSize = &tools.shapes.BlockSize;  // Save Pattern's side follows the blocks tool's
  image.BlockSize = &tools.shapes.BlockSize;  // the patterns' count
  overlays.Add(&image.BOF);              // the frame markers
  overlays.Add(&image.EOF_);
  // The script's "background" word applies a Quick Background preset;
  // "filter" runs Trace or Invert, or a Quick Filter, inside the run.
  script.onBackground = [this](const std::string& name) { quickBackground.RequestBackground(name); };
  script.onFilter = [this](const std::string& name) { RequestFilter(name); };
  // The order of registration is the order of the entries in each menu.
  // The Image menu's rows before and after the shell's (Resize > "Crop"
  // comes before the shell's "Canvas...").
  commands_.Add(doc, image, ImageCommandsFirst());
  commands_.Add(doc, shell, ShellCommands(shell));
  commands_.Add(doc, colours, ColourCommands());
  commands_.Add(doc, image, ImageCommands());
  commands_.Add(doc, tools, PasteModeCommands());  // above the copy modes in Copy Selection
  commands_.Add(doc, shell, PenBrushCommands());
  commands_.Add(doc, tools, ToolCommands(tools));
  commands_.Add(doc, script, ScriptCommands());
  commands_.Add(doc, range, RangeCommands(tools));
  commands_.Add(doc, quickBackground, QuickBackgroundCommands());  // Image > Quick (F2), after Image > Mask
  commands_.Add(doc, effectsPanel, EffectsPanelCommands());
  commands_.Add(doc, quickFilter, QuickFilterCommands());  // F4, after Quick Effects (F3)
  commands_.Add(doc, gifOptimizer, GifOptimizerCommands());
  commands_.Add(doc, gadgets, GadgetCommands());
  commands_.Add(doc, shell, ShellLastCommands());  // "E&xit" ends the File menu
}

void App::RequestFilter(const std::string& name) {
  if (name == "trace") {
    commands_.Run("&Image > &Trace > &Trace");
    return;
  }
  if (name == "invert") {
    commands_.Run("&Image > &Invert");
    return;
  }
  // A kernel of the list, as if the user chose it with the red channel's
  // button checked; else a preset of the grid.
  auto same = [&name](std::string_view a) {
    return a.size() == name.size() && std::equal(a.begin(), a.end(), name.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
  };
  for (int i = 0; i < effects::kFilterKernels; ++i) {
    if (!same(effects::FilterKernelName(i))) continue;
    quickFilter.RadioClick(0);
    quickFilter.QFListClick(i);
    return;
  }
  for (int i = 0; i < quickFilter.PresetCount(); ++i) {
    if (!same(quickFilter.PresetName(i))) continue;
    quickFilter.FilterPresetsClick(i);
    return;
  }
}

void App::FormCreate() {
  LoadPatternLib(colours, shell.paths, doc.host());
}

void App::FormClose() {
  if (!colours.libraryChanged) return;  // the file read at start says the same
  SavePatternLib(colours, shell.paths, doc.host());
}

bool App::Run(std::string_view path) {
  const bool ran = commands_.Run(path);
  doc.FlushRepaint();
  return ran;
}

void App::MouseDown(MouseButton b, ShiftState s, int x, int y) {
  if (overlays.Down(PointerEvent{b, s, x, y})) {
    doc.FlushRepaint();
    return;
  }
  mypaintMouseDown(doc, tools, b, s, x, y);
}

void App::MouseMove(ShiftState s, int x, int y) {
  if (overlays.Move(PointerEvent{MouseButton::Left, s, x, y})) {
    doc.FlushRepaint();
    return;
  }
  mypaintMouseMove(doc, tools, s, x, y);
}

void App::MouseUp(MouseButton b, ShiftState s, int x, int y) {
  if (overlays.Up(PointerEvent{b, s, x, y})) {
    doc.FlushRepaint();
    return;
  }
  mypaintMouseUp(doc, tools, b, s, x, y);
}

void App::MouseDoubleClick(MouseButton b, ShiftState s, int x, int y) {
  if (overlays.DoubleClick(PointerEvent{b, s, x, y})) {
    doc.FlushRepaint();
    return;
  }
  mypaintMouseDown(doc, tools, b, s, x, y);
}

void App::ScrollBoxDown(MouseButton b, ShiftState s, int x, int y) {
  if (overlays.Down(PointerEvent{b, s, x, y})) {
    doc.FlushRepaint();
    return;
  }
  ScrollBox1MouseDown(doc, shell, b, s, x, y);
}

void App::ScrollBoxMove(ShiftState s, int x, int y) {
  if (overlays.Move(PointerEvent{MouseButton::Left, s, x, y})) {
    doc.FlushRepaint();
    return;
  }
  ScrollBox1MouseMove(doc, shell, s, x, y);
}

void App::ScrollBoxUp(MouseButton b, ShiftState s, int x, int y) {
  if (overlays.Up(PointerEvent{b, s, x, y})) {
    doc.FlushRepaint();
    return;
  }
  ScrollBox1MouseUp(doc, shell, b, s, x, y);
}

void App::ScrollBoxDoubleClick(MouseButton b, ShiftState s, int x, int y) {
  if (overlays.DoubleClick(PointerEvent{b, s, x, y})) {
    doc.FlushRepaint();
    return;
  }
  ScrollBox1MouseDown(doc, shell, b, s, x, y);
}

}  // namespace kolvi
