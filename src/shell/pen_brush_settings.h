// The drawing-state commands: the line-width, brush-style and pen-mode
// drop-downs of the tool bar and the copy modes of the Copy Selection
// drop-down.  Each table lists the menu entries in menu order;
// PenBrushCommands makes the command rows of the drop-downs from them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gdi/dc.h"
#include "shell/command.h"
#include "shell/shell_commands.h"

namespace kolvi {

class Kolvi;

// Line-width drop-down, upper group: fixed widths.
struct LineWidthEntry {
  const char* caption;
  int width;
};
std::span<const LineWidthEntry> LineWidthMenu();
void SetLineWidth(Kolvi& k, int width);
// "Other Size...": asks for a width from 1 to the canvas height; anything
// else gives 1.
void OtherSizeClick(Kolvi& k);

// Line-width drop-down, lower group: pen styles.
struct PenStyleEntry {
  const char* caption;
  gdi::PenStyle style;
};
std::span<const PenStyleEntry> PenStyleMenu();
void SetPenStyle(Kolvi& k, gdi::PenStyle style);

// Brush-style drop-down.
struct BrushStyleEntry {
  const char* caption;
  gdi::BrushStyle style;
};
std::span<const BrushStyleEntry> BrushStyleMenu();
// Sets the brush style; Clear makes the brush colour white.  A pattern
// tile chosen from the pattern list stays the brush.
void brushset(Kolvi& k, gdi::BrushStyle style);

// Pen-mode drop-down: the mode and the text of status panel 1.
struct PenModeEntry {
  const char* caption;
  int rop2;
  const char* status;
};
std::span<const PenModeEntry> PenModeMenu();
void SetPenMode(Kolvi& k, const PenModeEntry& mode);

// Copy Selection drop-down, lower group: the canvas copy modes.
struct CopyModeEntry {
  const char* caption;
  std::uint32_t rop3;
};
std::span<const CopyModeEntry> CopyModeMenu();
void SetCopyMode(Kolvi& k, std::uint32_t rop3);

// The rows of the drop-downs "Solid/Clear", "Line Width", "Set Pen Mode"
// and the copy modes of "Copy Selection"; each entry is checked while it
// is the current setting.
std::vector<CommandRow<ShellState>> PenBrushCommands();

}  // namespace kolvi
