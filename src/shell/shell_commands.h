// The commands of the program shell: the File menu, the canvas size and
// pixel format commands of the Image menu, the Help menu, the tool bar's
// size spin, Clear Image and Undo, and the interactive stretch in the
// scroll box.  ShellState holds their settings; its member initialisers are
// the start values.
#pragma once

#include <string>
#include <vector>

#include "shell/command.h"
#include "shell/data_paths.h"
#include "shell/pointer.h"

namespace kolvi {

class Kolvi;

struct ShellState {
  DataPaths paths;
  bool gifTransparent = false;  // Options > GIF Image > "Transparent"
  bool stretchIcons = true;     // Options > Icons > "&Stretch"
  int pixelFormat = 24;         // the checked Pixel Format item
  int scrollBoxTag = 0;         // 1 while a drag in the scroll box stretches the canvas
  // Help > "&About" and "&WebSite".
  std::string aboutText = "Kolvi 22h by kolvi@example.org";
  std::string webSite = "https://example.org/kolvi/";
  std::string helpPage = "Kolvi.html";  // shipped
};

std::vector<CommandRow<ShellState>> ShellCommands();
// The File menu's end (a separator and "E&xit"), registered after every
// other subsystem's File entries.
std::vector<CommandRow<ShellState>> ShellLastCommands();

// Canvas commands (canvas_commands.cpp).
void NewClick(Kolvi& k, ShellState& s);              // File > "&New"
void NewBannerClick(Kolvi& k, ShellState& s);        // File > "New &Banner"
void btnresizecanvasClick(Kolvi& k, ShellState& s);  // Image > Resize > "Canvas..."
void ClearImageClick(Kolvi& k, ShellState& s);       // tool bar "Clear Image"
void PixelFormatClick(Kolvi& k, ShellState& s, int bpp);

// File > "&Open..." and "Save &As..." (file_commands.cpp).
void OpenClick(Kolvi& k, ShellState& s);
void SaveAsClick(Kolvi& k, ShellState& s);

// The size spin and the stretch in the scroll box (stretch.cpp); scroll
// box coordinates.
void SizeSpinUpClick(Kolvi& k, ShellState& s);
void SizeSpinDownClick(Kolvi& k, ShellState& s);
void ScrollBox1MouseDown(Kolvi& k, ShellState& s, MouseButton b, ShiftState shift, int x, int y);
void ScrollBox1MouseMove(Kolvi& k, ShellState& s, ShiftState shift, int x, int y);
void ScrollBox1MouseUp(Kolvi& k, ShellState& s, MouseButton b, ShiftState shift, int x, int y);

}  // namespace kolvi
