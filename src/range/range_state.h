// The Range menu: transitions, erase and invert, logic with a colour, the
// masks, tiles and borders, and the commands that whirl, magnify, mirror,
// stretch, reduce or split the range or change the range itself; also the
// Image > Mask commands that make the user mask.  RangeState holds their
// settings; its member initialisers are the start values.
//
// Every command reads RangeRect through shell/range.h, so a range dragged
// up or to the left works as the same range dragged down and to the right.
// Commands that work on the range's pixels work on its part on the canvas
// (a range partly outside is cut to the canvas; one wholly outside says
// "no selection" and changes nothing).  Like every menu command they act
// at once and store no undo image.
#pragma once

#include <vector>

#include "gdi/bitmap.h"
#include "gdi/dc.h"
#include "gdi/pixel.h"
#include "shell/command.h"

namespace kolvi {

class Kolvi;

// Range > "&Transition": the five settings, kept until the program ends.
struct TransitionSettings {
  gdi::Color TransStartColor = gdi::RGB(0, 0, 0);  // the first band
  gdi::Color TransEndColor = gdi::RGB(0, 0, 128);  // navy: where the bands head for
  int TransBands = 20;                             // 8..40; lowered for good by small ranges
  int TransXStep = 0;                              // inset per band of the nested styles, 0: automatic
  int TransYStep = 0;
};

struct RangeState {
  TransitionSettings trans;
  int SplitOffset = 20;  // Range > Split: 1..50
  // The user mask of Range > Mask > "&User Mask", made by Image > Mask
  // ("from Image", "from File..."); empty at start.
  gdi::Bitmap MaskImage;
  // The clip image's pen, which the oval, diamond and octagon masks draw
  // their outline with: black and one pixel wide until an elliptical or
  // rounded transition clears it, for good.
  gdi::Pen clipPen;
  // The colour the colour dialog showed last for Logic > "&User".
  gdi::Color logicColor = gdi::RGB(0, 0, 0);
};

struct ToolsState;
// The rows of the Range menu; "Move", "Smear" and "Copy Transparent" choose
// tools and set their colour in `tools`, which must outlive the rows.
std::vector<CommandRow<RangeState>> RangeCommands(ToolsState& tools);

// Transitions (transitions.cpp).
enum class TransitionStyle { Horizontal, Vertical, Conical, Elliptical, Rounded };
void TransitionClick(Kolvi& k, RangeState& s, TransitionStyle style);
void TransStartColorClick(Kolvi& k, RangeState& s);
void TransEndColorClick(Kolvi& k, RangeState& s);
void TransBandsClick(Kolvi& k, RangeState& s);
void TransXStepClick(Kolvi& k, RangeState& s);
void TransYStepClick(Kolvi& k, RangeState& s);

// Erase, invert, logic and the whole canvas (logic.cpp).
enum class LogicOp { And, Or, Xor };
void EraseClick(Kolvi& k, RangeState& s);
void InvertClick(Kolvi& k, RangeState& s);
void LogicClick(Kolvi& k, RangeState& s, LogicOp op, gdi::Color c);
void LogicUserClick(Kolvi& k, RangeState& s, LogicOp op);
void SelectAllClick(Kolvi& k, RangeState& s);

// Masks (masks.cpp).
enum class MaskShape { Squares, Oval, Diamond, Octagon, User };
void MaskClick(Kolvi& k, RangeState& s, MaskShape shape);
void MaskFromImageClick(Kolvi& k, RangeState& s);
void MaskFromFileClick(Kolvi& k, RangeState& s);
void MaskBrushClick(Kolvi& k, RangeState& s);

// Tiles and borders (tiles_borders.cpp).
void TileAllClick(Kolvi& k, RangeState& s);
void TileDiagonalClick(Kolvi& k, RangeState& s);
void BorderHorizontalClick(Kolvi& k, RangeState& s);
void BorderVerticalClick(Kolvi& k, RangeState& s);
void BorderAllClick(Kolvi& k, RangeState& s);

// Transforms of the range and of its rectangle (transforms.cpp).
void SquareToHeightClick(Kolvi& k, RangeState& s);
void SquareToWidthClick(Kolvi& k, RangeState& s);
void RangeWhirlClick(Kolvi& k, RangeState& s, int kind);  // kinds 0..3
void MagnifyClick(Kolvi& k, RangeState& s);
void MirrorClick(Kolvi& k, RangeState& s);
void StretchClick(Kolvi& k, RangeState& s);
void ReduceClick(Kolvi& k, RangeState& s);
void SplitOffsetClick(Kolvi& k, RangeState& s);
void SplitHorizontalClick(Kolvi& k, RangeState& s);
void SplitVerticalClick(Kolvi& k, RangeState& s);

}  // namespace kolvi
