// The colour and pattern sources at the right of the main window: the
// named-colour list `colorlist`, the pattern library "patterns.bmp" with the
// pattern list `PatList` and its pop-up, File > "Open Pattern..." and "Save
// Pattern...", and the picker's swap.  The two picker colours themselves
// live in the document (Kolvi::picker, shell/color_picker.h).  ColoursState
// holds the rest; its member initialisers are the start values.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/bitmap.h"
#include "shell/command.h"
#include "shell/data_paths.h"
#include "shell/host.h"
#include "shell/user_file.h"

namespace kolvi {

class Kolvi;

inline constexpr int kPatternCount = 32;  // tiles in the library
inline constexpr int kTileSize = 8;       // tile i is (8i, 0) .. (8i + 8, 8)
inline constexpr const char* kPatternFile = "patterns.bmp";
inline constexpr int kStartBlockSize = 32;

struct ColoursState {
  // The library: 24 bits, at least 256 x 8; blank (white) until loaded.
  gdi::Bitmap PatternLib{kPatternCount * kTileSize, kTileSize, 24, gdi::RGB(255, 255, 255)};
  // The tile chosen last; the canvas brush paints it once one is chosen.
  gdi::Bitmap PatternTile{kTileSize, kTileSize, 24, gdi::RGB(255, 255, 255)};
  int patternItem = -1;  // the pattern list's selected item, -1 for none
  bool libraryChanged = false;  // by "Update" since it was loaded or saved
  // The library's file: one that exists but cannot be read or decoded is
  // never written over in that session (shell/user_file.h).
  UserFile libraryFile{"pattern library", kPatternFile};
  // The side of "Save Pattern..."'s bitmap: the blocks tool's BlockSize
  // (2 .. 50), kept with the tools' settings; App points this at it.
  const int* BlockSize = &kStartBlockSize;
};

std::vector<CommandRow<ColoursState>> ColourCommands();

// --- The colour list ----------------------------------------------------
// Its 139 items in their order, each "name=RRGGBB" (red first).
std::span<const std::string_view> ColorListItems();
// The text before the first "=".
std::string_view ColorItemName(std::string_view item);
// The digits after the first "=" as $BBGGRR, the platform's colour text:
// "red=FF0000" is pure red.  Black when they are no hexadecimal number.
gdi::Color ColorItemColor(std::string_view item);
// The pointer over item `item` (-1 or past the end: over no item, nothing
// changes): its name into status panel 3.
void colorlistMouseMove(Kolvi& k, int item);
// A button released over the list with item `selected` selected (-1 for
// none): with Shift the picker's first colour and the pen take the item's
// colour, else the second colour and the brush; its name into panel 3.
void colorlistMouseUp(Kolvi& k, int selected, bool shift);

// --- The pattern library ------------------------------------------------
// Reads the library from the user's bitmap file, else the shipped one, 24
// bits, made at least 256 x 8 (white beyond the file's pixels).  When there
// is none, or it cannot be read or decoded, the library is blank and the
// host is told; a file that exists but fails is never written afterwards.
void LoadPatternLib(ColoursState& s, const DataPaths& paths, Host& host);
// Writes the library as a bitmap file into the user's folder, unless the
// file read at start could not be used (then the host is told why not).
// False when nothing was written.
bool SavePatternLib(ColoursState& s, const DataPaths& paths, Host& host);
// Tile i of the library as an 8 x 8 bitmap (what item i of the list shows).
gdi::Bitmap PatternLibTile(const ColoursState& s, int i);

// A click on item `item` of the pattern list: it becomes the selected item
// and its tile the canvas brush.
void PatListClick(Kolvi& k, ColoursState& s, int item);
// The pop-up's "Update": the canvas shrunk to 8 x 8 replaces the selected
// tile, which becomes the brush.
void UpdatePattern1Click(Kolvi& k, ColoursState& s);
// The pop-up's "Edit": the chosen tile enlarged over the whole canvas, once
// a tile is the brush.
void EditPattern1Click(Kolvi& k, ColoursState& s);
// File > "Open Pattern...": a bitmap file stretched over the whole canvas.
void OpenPattern1Click(Kolvi& k, ColoursState& s);
// File > "Save Pattern...": the canvas shrunk into a BlockSize square
// bitmap of 16 colours, written as a bitmap file.
void SavePattern1Click(Kolvi& k, ColoursState& s);

}  // namespace kolvi
