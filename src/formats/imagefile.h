// Opening and saving the canvas as an image file, chosen by the file name's
// extension compared in upper case.
//
// What the caller (File > Open) does with the result:
//   * !ok: show `error` in a message box and stop.  The canvas, the undo
//     ring, the range and the colours are as they were.  This is also the
//     result for an extension we do not read ("Unsupported file type: .xyz").
//   * ok: the canvas already holds the picture.  Then:
//       1. if `freshDrawingState` (GIF, JPEG, BMP, PNG replaced the canvas
//          bitmap): pen width 1, pen style Solid, pen mode Copy, brush style
//          Solid, copy mode SRCCOPY, the default font.  The pen-mode status
//          panel is not updated.  Metafiles and icons were drawn into the old
//          bitmap and keep the drawing state.
//       2. every undo bitmap is resized to the canvas size;
//       3. RangeRect := 0, 0, canvas width, canvas height;
//       4. pen colour := the colour picker's first colour, brush colour := its
//          second colour.
//     No undo image is stored.  Status panel 0 shows the file name without
//     its folder (set before the load, whatever its outcome).
//   The canvas bitmap's `transparent` / `transparentColor` are set from a
//   GIF's transparent colour (and cleared by every other format).
//
// What the caller (File > Save As) does: for ".ICO", GrabCanvas first (it
// sets RangeRect to the whole canvas); then SaveImageFile; show `error` when
// !ok.  Status panel 0 shows the file name either way.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/gif_conversion.h"
#include "formats/limits.h"
#include "gdi/bitmap.h"

namespace formats {

// The dialog filters: pairs of a description and a ';'-separated pattern
// list, '|' between all of them.
inline constexpr std::string_view kOpenFilter =
    "All (*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf|"
    "CompuServe GIF Image (*.gif)|*.gif|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|"
    "Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf|"
    "PNG Image (*.png)|*.png";  // PNG has its own entry last, so the classic entries stay as they were
inline constexpr std::string_view kSaveFilter =
    "Graphic Files (bmp,gif,ico,tif or jpg)|*.bmp;*.gif;*.ico;*tif;*.jpg|BMP Files|*.bmp|PNG Files|*.png";

struct FilterEntry {
  std::string description;
  std::vector<std::string> patterns;
};
// Splits a filter string into its entries.
std::vector<FilterEntry> ParseFilter(std::string_view filter);

struct OpenOptions {
  bool stretchIcons = true;  // Options > Icons > "&Stretch"
  // The largest picture the canvas may take: the canvas limits unless a
  // caller asks for less.  A larger one is refused with the message of
  // File > New before it is allocated (every reader checks the size in
  // the file's header against the canvas limits; a metafile is refused
  // before its picture is made), so a small file that claims a huge size
  // costs neither memory nor time.
  int maxSide = kMaxSide;
  long long maxPixels = kMaxPixels;
};
struct SaveOptions {
  bool gifTransparent = false;  // Options > GIF Image > "Transparent"
  GifConversion gif{};          // as the GIF optimizer last converted
};

struct OpenResult {
  bool ok = false;
  std::string error;               // fit to show when !ok
  bool freshDrawingState = false;  // see above
};
struct SaveResult {
  bool ok = false;
  std::string error;
};

// ".JPEG" for "a/b/picture.Jpeg"; "" when the name has no extension.
std::string UpperExtension(std::string_view path);
bool CanOpen(std::string_view path);
bool CanSave(std::string_view path);

// Reads ".GIF", ".JPG", ".JPEG", ".BMP", ".PNG" (the canvas is replaced),
// ".ICO" (drawn over the canvas at the icon's size, its transparent pixels
// keep the old canvas; with stretchIcons the canvas is then stretched to
// 256 x 256, 24 bits), ".WMF" and ".EMF" (the canvas takes the metafile's
// size, old pixels kept where they fit, new area white, and the metafile is
// played onto it).  The canvas changes only when ok.
OpenResult OpenImageFile(const std::string& path, gdi::Bitmap& canvas, const OpenOptions& options = {});

// Writes ".BMP" (the canvas's pixel format), ".JPG"/".JPEG" (quality 25),
// ".GIF" (reduced to 256 colours unless it has at most 256), ".TIF"
// (baseline, uncompressed), ".PNG", and ".ICO" (the picture fitted into
// 32 x 32, written as a 256-colour icon).  The file is written beside the
// target under a temporary name and renamed over it, so a failed save leaves
// the old file as it was.
SaveResult SaveImageFile(const std::string& path, const gdi::Bitmap& canvas, const SaveOptions& options = {});

}  // namespace formats
