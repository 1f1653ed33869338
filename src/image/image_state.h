// The Image menu's whole-picture commands: their state, the type of their
// command rows and the two tables App registers.
//
// The Image menu keeps the original's order: Move, Flip, Mirror and
// Pixelize come before Resize, and within Resize "Crop" comes before the
// shell's "Canvas...".  So the Image rows come in two tables, one
// registered before the shell's rows and one after them.  Each family of
// commands adds its rows from its own file through an Add...Rows function
// named in the lists of image_commands.cpp.
#pragma once

#include <vector>

#include "effects/distort.h"
#include "shell/command.h"

namespace kolvi {

struct ImageState {
  // The geometric commands keep no settings of their own: each works on
  // the canvas as it is and asks its sizes afresh.
  // Image > Projection: "&Factor..." (0.1 .. 1, 0.75 at start), "&Retain
  // Borders" (off) and "&Sinus" (on) (distort_commands.cpp).
  effects::Projection projection;
};

using ImageRow = CommandRow<ImageState>;

// The rows that come before the shell's Image rows: Move, Flip, Mirror,
// Pixelize and Resize > "Crop".
std::vector<ImageRow> ImageCommandsFirst();
// The rows after them: the rest of Resize, and the tool bar's Turn.
std::vector<ImageRow> ImageCommands();

// The families (one file each).
void AddMoveFlipRows(std::vector<ImageRow>& rows);  // Move, Flip, Mirror, Pixelize (move_flip.cpp)
void AddCropRow(std::vector<ImageRow>& rows);       // Resize > "Crop" (resize_commands.cpp)
void AddResizeRows(std::vector<ImageRow>& rows);    // Resize > Default, Magnify, Reduce, Smart, "Stretch..."
void AddTurnRow(std::vector<ImageRow>& rows);       // the tool bar's Turn (move_flip.cpp)
void AddDistortRows(std::vector<ImageRow>& rows);   // Whirl, Projection (distort_commands.cpp)

}  // namespace kolvi
