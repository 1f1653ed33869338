// The storage of the undo ring.  Each slot keeps its picture as fixed
// tiles (kTileRows rows of kTileBytes bytes of the pixel rows), and a tile
// that is the same in a neighbouring slot is shared with it, not copied: a
// push compares the canvas tile by tile with the slot pushed before it (and
// with the slot it overwrites) and copies only the tiles that differ.  Ten
// slots after ten small strokes cost about one picture and the strokes.
// A slot gives back exactly what was stored: size, pixel format, palette,
// transparency and every byte of the rows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "gdi/bitmap.h"
#include "shell/defaults.h"

namespace kolvi {

// The tiles of a pixel buffer of `height` rows of `stride` bytes, row-major.
struct TileGrid {
  static constexpr int kTileRows = 64;
  static constexpr std::size_t kTileBytes = 256;

  TileGrid() = default;
  TileGrid(std::size_t stride, int height);
  std::size_t stride = 0;
  int height = 0;
  int cols = 0, rows = 0;

  std::size_t Count() const { return std::size_t(cols) * std::size_t(rows); }
  // Tile t covers rows [Top(t), Top(t) + RowsOf(t)) and bytes [Left(t),
  // Left(t) + BytesOf(t)) of each row.
  int Top(std::size_t t) const { return int(t / std::size_t(cols)) * kTileRows; }
  std::size_t Left(std::size_t t) const { return (t % std::size_t(cols)) * kTileBytes; }
  int RowsOf(std::size_t t) const;
  std::size_t BytesOf(std::size_t t) const;
  // The tiles that hold any of the bytes of pixels [x0, x1) of rows [y0, y1)
  // at `bpp` bits: [c0, c1) x [r0, r1) of the grid, empty when outside.
  struct Span {
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  };
  Span Covering(int bpp, int x0, int y0, int x1, int y1) const;
};

// One stored picture.
class TiledImage {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Bpp() const { return bpp_; }
  const gdi::Palette& GetPalette() const { return palette_; }
  // The picture as a bitmap.
  gdi::Bitmap Image() const;
  // Writes the picture into `out`, reusing its buffer when it has the same
  // size and format.
  void CopyTo(gdi::Bitmap& out) const;
  // The bytes of its tiles (shared ones counted in full).
  std::size_t TileBytes() const;

 private:
  friend class UndoRing;
  using Tile = std::shared_ptr<const std::uint8_t[]>;
  bool SameLayout(const gdi::Bitmap& b) const;
  bool SameLayout(const TiledImage& o) const;
  bool SameTiles(const TiledImage& o) const;
  // The picture of b, sharing every tile equal to one of `like` (either may
  // be null or of another layout).
  static TiledImage Of(const gdi::Bitmap& b, const TiledImage* like1, const TiledImage* like2);

  int width_ = 0, height_ = 0, bpp_ = 24;
  std::size_t stride_ = 0;
  gdi::Palette palette_;
  bool transparent_ = false;
  gdi::Color transparentColor_ = 0;
  bool monoDevice_ = false;
  TileGrid grid_;
  std::vector<Tile> tiles_;
};

// The ten slots; slot n of the document is ring[n - 1].
class UndoRing {
 public:
  static constexpr std::size_t kSlots = std::size_t(kUndoSlots);

  const TiledImage& operator[](std::size_t i) const { return slots_[i]; }
  std::size_t size() const { return kSlots; }
  auto begin() const { return slots_.begin(); }
  auto end() const { return slots_.end(); }

  // Every slot holds `b` (one shared copy).
  void Fill(const gdi::Bitmap& b);
  // Slot i := b, sharing the tiles it has in common with slot `neighbour`
  // and with what slot i held before.
  void Store(std::size_t i, const gdi::Bitmap& b, std::size_t neighbour);
  // Every slot takes w x h, its pixels kept at the top-left and `fill`
  // beyond (Bitmap::Resize).  All or nothing: on bad_alloc the ring is as
  // it was.
  void Resize(int w, int h, gdi::Color fill);
  // The bytes the ring holds: each distinct tile once.
  std::size_t Bytes() const;

 private:
  std::array<TiledImage, kSlots> slots_;
};

}  // namespace kolvi
