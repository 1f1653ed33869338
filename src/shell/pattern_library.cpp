// The pattern library "patterns.bmp", the pattern list's click and pop-up
// ("Update", "Edit"), and File > "Open Pattern..." and "Save Pattern...".
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>

#include "formats/bmpfile.h"
#include "formats/fileio.h"
#include "formats/imagefile.h"
#include "formats/limits.h"
#include "gdi/blit.h"
#include "shell/colours.h"
#include "shell/kolvi.h"

namespace kolvi {
namespace {

constexpr gdi::Color kWhite = gdi::RGB(255, 255, 255);
constexpr int kOpenBitmapsFilter = 4;  // "Bitmaps (*.bmp)" of the open dialog
constexpr int kSaveBmpFilter = 1;      // "BMP Files" of the save dialog

// The library is a single row of tiles, so tile i starts at x = kTileSize * i.
gdi::Bitmap BlankLibrary() { return gdi::Bitmap(kPatternCount * kTileSize, kTileSize, 24, kWhite); }

std::string BaseName(const std::string& path) {
  // "/a/b.bmp" gives "b.bmp"; a name without a slash comes back whole.
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A bitmap file's bytes, whatever its name says; pictures past the canvas
// limits are refused before their pixels are made.  Throws gdi::Error.
gdi::Bitmap DecodeBitmapFile(formats::ByteView data) {
  if (data.size() < 2 || data[0] != 'B' || data[1] != 'M') throw formats::FormatError("not a bitmap file");
  // The DIB header follows the 14-byte file header.
  const formats::DibHeader h = formats::ParseDibHeader(data, 14);
  if (!formats::CanvasSizeOk(h.width, h.height)) throw formats::FormatError(formats::CanvasSizeError(h.width, h.height));
  return formats::ReadBmp(data);
}

gdi::Bitmap ReadBitmapFile(const std::string& path) { return DecodeBitmapFile(formats::ReadWholeFile(path)); }

bool IsItem(int item) { return item >= 0 && item < kPatternCount; }

}  // namespace

void LoadPatternLib(ColoursState& s, const DataPaths& paths, Host& host) {
  // Starting from a blank library leaves usable tiles behind on each early return below.
  s.PatternLib = BlankLibrary();
  s.libraryChanged = false;
  const std::optional<std::string> bytes = s.libraryFile.Read(paths, host);
  if (!bytes) return;  // there but unreadable: said, and never written
  // Empty bytes can mean a missing file or an empty one. Only the missing file is handled here; an
  // empty one goes on to DecodeBitmapFile, which rejects it as too short, and is reported as
  // damaged.
  if (bytes->empty() && !std::filesystem::exists(paths.ReadPath(kPatternFile))) {
    host.ShowMessage("Cannot read the pattern library \"" + paths.ReadPath(kPatternFile) +
                     "\": there is no such file. The patterns start blank.");
    return;
  }
  std::string reason;
  try {
    gdi::Bitmap lib = DecodeBitmapFile(
        formats::ByteView(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    // The tile functions copy rows at 3 bytes a pixel, so the library has to be 24-bit whatever
    // depth the file had.
    lib.Convert(24);
    lib.transparent = false;
    // Tiles past the file's pixels are blank, and "Update" can fill them.
    if (lib.Width() < kPatternCount * kTileSize || lib.Height() < kTileSize)
      lib.Resize(std::max(lib.Width(), kPatternCount * kTileSize), std::max(lib.Height(), kTileSize), kWhite);
    // Replaces the blank library only after decoding, converting and resizing have all succeeded.
    // The resize above only ever enlarges, so extra pixels in a larger file are kept.
    s.PatternLib = std::move(lib);
    return;
  } catch (const gdi::Error& e) {
    reason = e.what();
  } catch (const std::bad_alloc&) {
    reason = "not enough memory";
  }
  s.PatternLib = BlankLibrary();
  s.libraryFile.Damaged(host, reason + "; the patterns start blank");
}

// libraryChanged is cleared only after a successful write, so after a failure the library still
// counts as changed.
bool SavePatternLib(ColoursState& s, const DataPaths& paths, Host& host) {
  if (!s.libraryFile.MayWrite(host)) return false;
  formats::Bytes bytes;
  try {
    bytes = formats::WriteBmp(s.PatternLib);
  } catch (const std::bad_alloc&) {
    host.ShowMessage("Cannot save the pattern library: not enough memory");
    return false;
  }
  if (!s.libraryFile.Write(paths, host,
                           std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
    return false;
  s.libraryChanged = false;
  return true;
}

// Returns a fresh tile rather than a view into the library. A bad index or a library that is not
// 24-bit gives a white tile.
gdi::Bitmap PatternLibTile(const ColoursState& s, int i) {
  gdi::Bitmap tile(kTileSize, kTileSize, 24, kWhite);
  if (!IsItem(i) || s.PatternLib.Bpp() != 24) return tile;
  const int x0 = kTileSize * i;
  // Limits the copy to pixels the library has. If tiles were 8 wide, tile 2 would start at 16, and
  // a library 20 wide would supply 4 columns, the rest staying white. A tile wholly past the edge
  // gets a width of 0.
  const int w = std::clamp(s.PatternLib.Width() - x0, 0, kTileSize);
  const int h = std::min(s.PatternLib.Height(), kTileSize);
  for (int y = 0; y < h; ++y) std::memcpy(tile.Row(y), s.PatternLib.Row(y) + 3 * x0, 3 * std::size_t(w));
  return tile;
}

void PatListClick(Kolvi& k, ColoursState& s, int item) {
  if (!IsItem(item)) return;
  s.patternItem = item;
  s.PatternTile = PatternLibTile(s, item);
  // The brush's bitmap is cleared, then set to (a copy of) the tile.
  k.dc.brush.pattern = nullptr;
  // The brush owns its own copy, so later changes to PatternTile do not reach it. A pattern
  // together with the Pattern style is what SetBrushStyle looks for when it keeps the tile.
  k.dc.brush.pattern = std::make_shared<const gdi::Bitmap>(s.PatternTile);
  k.dc.brush.style = gdi::BrushStyle::Pattern;
}

// Shrinks the whole canvas into the selected tile. Only the library in memory changes here;
// libraryChanged records that it differs from the file until SavePatternLib succeeds.
void UpdatePattern1Click(Kolvi& k, ColoursState& s) {
  const int i = s.patternItem;
  if (!IsItem(i)) return;
  gdi::Bitmap small(kTileSize, kTileSize, 24, kWhite);
  gdi::DC dc(&small);
  gdi::StretchDraw(dc, 0, 0, kTileSize, kTileSize, k.canvas, 0, 0, k.canvas.Width(), k.canvas.Height(), gdi::SRCCOPY);
  // Writes straight into the library's rows, which needs a 24-bit library at least kPatternCount
  // tiles wide and one tile high. LoadPatternLib provides that for both the blank and the loaded
  // library.
  for (int y = 0; y < kTileSize; ++y)
    std::memcpy(s.PatternLib.Row(y) + 3 * std::size_t(kTileSize * i), small.Row(y), 3 * kTileSize);
  s.libraryChanged = true;
  // Selecting the tile again refreshes PatternTile and the brush, which would otherwise keep
  // painting the old pixels.
  PatListClick(k, s, i);
}

// The reverse of "Update": stretches the selected tile over the whole canvas, combined with the
// picture by the current copy mode. Does nothing until a tile has been given to the brush.
void EditPattern1Click(Kolvi& k, ColoursState& s) {
  if (!k.dc.brush.pattern) return;
  k.RequireState();
  gdi::StretchDraw(k.dc, 0, 0, k.canvas.Width(), k.canvas.Height(), s.PatternTile, 0, 0, kTileSize, kTileSize,
                   k.copyMode);
  k.InvalidateAll();
}

void OpenPattern1Click(Kolvi& k, ColoursState&) {
  const std::optional<std::string> name =
      k.host().OpenFileNameAt(std::string(formats::kOpenFilter), kOpenBitmapsFilter);
  if (!name) return;
  gdi::Bitmap picture;
  // The file is fully decoded before any drawing, so one that cannot be read leaves the canvas as
  // it was.
  try {
    picture = ReadBitmapFile(*name);
  } catch (const gdi::Error& e) {
    k.host().ShowMessage("Cannot open \"" + BaseName(*name) + "\": " + e.what());
    return;
  } catch (const std::bad_alloc&) {
    k.host().ShowMessage("Cannot open \"" + BaseName(*name) + "\": not enough memory");
    return;
  }
  k.RequireState();
  // The picture is stretched to fit the canvas, which keeps its size. Neither the library nor the
  // brush changes.
  gdi::StretchDraw(k.dc, 0, 0, k.canvas.Width(), k.canvas.Height(), picture, 0, 0, picture.Width(),
                   picture.Height(), k.copyMode);
  k.InvalidateAll();
}

void SavePattern1Click(Kolvi& k, ColoursState& s) {
  const std::optional<std::string> name =
      k.host().SaveFileNameAt(std::string(formats::kSaveFilter), kSaveBmpFilter);
  if (!name) return;
  // The side of the saved picture comes from BlockSize, not from kTileSize as for library tiles.
  const int side = *s.BlockSize;
  try {
    gdi::Bitmap small(side, side, 4);  // the standard 16-colour palette
    gdi::DC dc(&small);
    gdi::StretchDraw(dc, 0, 0, side, side, k.canvas, 0, 0, k.canvas.Width(), k.canvas.Height(), gdi::SRCCOPY);
    // The bytes are built before ReplaceFile is entered, so a failure while encoding leaves an
    // existing file of that name alone.
    formats::ReplaceFile(*name, formats::WriteBmp(small));
  } catch (const gdi::Error& e) {
    k.host().ShowMessage("Cannot save \"" + BaseName(*name) + "\": " + e.what());
  } catch (const std::bad_alloc&) {
    k.host().ShowMessage("Cannot save \"" + BaseName(*name) + "\": not enough memory");
  }
}

}  // namespace kolvi
