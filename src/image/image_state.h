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

#include <cstdint>
#include <string>
#include <vector>

#include "effects/distort.h"
#include "shell/colours.h"  // kStartBlockSize
#include "shell/command.h"
#include "shell/overlay.h"

namespace kolvi {

// The markers of the current frame (`BOF` and `EOF`): 2 pixels wide, grey,
// as high as the image control, shown above the canvas; the hint is the
// frame's number.
class FrameMarker : public Overlay {
 public:
  static constexpr int kWidth = 2;
  static constexpr gdi::Color kColor = gdi::RGB(128, 128, 128);
  bool Visible() const override { return visible; }
  gdi::Rect Bounds() const override { return gdi::Rect{x, 0, x + kWidth, height}; }
  void Paint(gdi::Bitmap& view, const gdi::Rect& area) const override;

  bool visible = false;
  int x = 0, height = 0;
  std::string hint;
};

struct ImageState {
  // The geometric commands keep no settings of their own: each works on
  // the canvas as it is and asks its sizes afresh.
  // Image > Projection: "&Factor..." (0.1 .. 1, 0.75 at start), "&Retain
  // Borders" (off) and "&Sinus" (on) (distort_commands.cpp).
  effects::Projection projection;

  // Image > &Trace: the grey of the marks ("Color Byte", 0 .. 255) and the
  // passes of one trace ("Intensity", 1 .. 15) (colour_commands.cpp).
  std::uint8_t TraceValue = 0;
  int TraceIntensity = 1;
  // Image > Frames: the frames across the image control (1 .. 50), the
  // current one counted from 1 (0: none yet), and its two markers, which
  // App shows among the overlays (frame_commands.cpp).
  int FrameCount = 1;
  int FrameIndex = 0;
  FrameMarker BOF, EOF_;
  // The patterns' count n (Options > Blocks, 2 .. 50); App points it at
  // the setting.
  const int* BlockSize = &kStartBlockSize;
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
// Invert, Effects, Colors, Shadow, Trace, Blur and Clip (colour_commands.cpp)
void AddColourRows(std::vector<ImageRow>& rows);
void AddFrameRows(std::vector<ImageRow>& rows);     // Frames (frame_commands.cpp)
// The tool bar's Effects drop-down: "Lighter", "Darker", "More Contrast"
void AddEffectsButtonRows(std::vector<ImageRow>& rows);

}  // namespace kolvi
