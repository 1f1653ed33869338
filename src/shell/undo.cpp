// The undo ring: ten slots written in turn, with no count of valid entries.
#include <algorithm>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "shell/kolvi.h"
#include "shell/undo_ring.h"

namespace kolvi {

// ---- the tiles -------------------------------------------------------------

TileGrid::TileGrid(std::size_t stride_, int height_) : stride(stride_), height(height_) {
  // Both counts round up, so the last column and row may be partial: a stride of 600 gives 3
  // columns, the last 88 bytes wide, and a height of 100 gives 2 rows, the last 36 high.
  cols = int((stride + kTileBytes - 1) / kTileBytes);
  rows = (height + kTileRows - 1) / kTileRows;
  // An empty picture has neither columns nor rows. Top and Left divide by cols, so they may only
  // be called with t below Count().
  if (cols == 0 || rows == 0) cols = rows = 0;
}

int TileGrid::RowsOf(std::size_t t) const { return std::min(kTileRows, height - Top(t)); }

std::size_t TileGrid::BytesOf(std::size_t t) const { return std::min(kTileBytes, stride - Left(t)); }

TileGrid::Span TileGrid::Covering(int bpp, int x0, int y0, int x1, int y1) const {
  Span s;
  if (Count() == 0 || x1 <= x0 || y1 <= y0) return s;
  // The first byte rounds down and the end rounds up, so a byte shared by several pixels at low
  // depths is included. Pixels 100 to 200 at 24 bits are bytes 300 to 600, which gives columns 1
  // and 2 (c0 = 1, c1 = 3).
  const std::size_t b0 = std::size_t(std::max(0, x0)) * std::size_t(bpp) / 8;
  const std::size_t b1 = (std::size_t(std::max(0, x1)) * std::size_t(bpp) + 7) / 8;
  s.c0 = int(std::min(b0 / kTileBytes, std::size_t(cols)));
  s.c1 = int(std::min((b1 + kTileBytes - 1) / kTileBytes, std::size_t(cols)));
  s.r0 = std::clamp(std::max(0, y0) / kTileRows, 0, rows);
  s.r1 = std::clamp((std::max(0, y1) + kTileRows - 1) / kTileRows, 0, rows);
  if (s.c1 <= s.c0 || s.r1 <= s.r0) s = Span{};
  return s;
}

namespace {

// A tile is packed, its rows following each other at BytesOf(t) bytes, while the bitmap's rows are
// found through Row. The tile must come from a picture with the same layout as b, or the sizes
// would not match.
bool TileEquals(const std::uint8_t* tile, const gdi::Bitmap& b, const TileGrid& g, std::size_t t) {
  const int top = g.Top(t), rows = g.RowsOf(t);
  const std::size_t left = g.Left(t), bytes = g.BytesOf(t);
  for (int r = 0; r < rows; ++r)
    if (std::memcmp(tile + std::size_t(r) * bytes, b.Row(top + r) + left, bytes) != 0) return false;
  return true;
}

// Runs body(t0, t1) over [0, n) in chunks, on several threads for a big
// picture; each tile is handled alone, so the split does not matter.
template <class F>
void ForTiles(std::size_t n, std::size_t bytesPerTile, F&& body) {
  const std::size_t bytes = n * bytesPerTile;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // One thread, plus one more for each full 2 MB, limited by the cores, by 8 and by the number of
  // tiles: 5 MB gives at most 3. With n = 0 this is 0 and body runs once on an empty range.
  const std::size_t threads = std::min<std::size_t>({cores, 8, bytes / (std::size_t(2) << 20) + 1, n});
  if (threads <= 1) {
    body(std::size_t(0), n);
    return;
  }
  std::vector<std::thread> pool;
  std::exception_ptr failed;
  std::mutex m;
  for (std::size_t i = 0; i < threads; ++i) {
    const std::size_t t0 = n * i / threads, t1 = n * (i + 1) / threads;
    auto run = [&, t0, t1] {
      try {
        // An exception leaving a std::thread would end the program. The first one is kept instead
        // and thrown again on the calling thread after all have been joined, so a bad_alloc in a
        // tile copy reaches the caller of ForTiles.
        body(t0, t1);
      } catch (...) {
        std::lock_guard<std::mutex> lock(m);
        if (!failed) failed = std::current_exception();
      }
    };
    // The calling thread does the last chunk itself.
    if (i + 1 == threads) run();
    else pool.emplace_back(run);
  }
  for (std::thread& t : pool) t.join();
  if (failed) std::rethrow_exception(failed);
}

}  // namespace

bool TiledImage::SameLayout(const gdi::Bitmap& b) const {
  return width_ == b.Width() && height_ == b.Height() && bpp_ == b.Bpp() && stride_ == b.Stride();
}

bool TiledImage::SameLayout(const TiledImage& o) const {
  return width_ == o.width_ && height_ == o.height_ && bpp_ == o.bpp_ && stride_ == o.stride_;
}

// Compares the tile pointers, not the bytes: two pictures with equal pixels in separately stored
// tiles count as different.
bool TiledImage::SameTiles(const TiledImage& o) const {
  return SameLayout(o) && palette_ == o.palette_ && transparent_ == o.transparent_ &&
         transparentColor_ == o.transparentColor_ && monoDevice_ == o.monoDevice_ && tiles_ == o.tiles_;
}

TiledImage TiledImage::Of(const gdi::Bitmap& b, const TiledImage* like1, const TiledImage* like2) {
  TiledImage out;
  out.width_ = b.Width();
  out.height_ = b.Height();
  out.bpp_ = b.Bpp();
  out.stride_ = b.Stride();
  out.palette_ = b.GetPalette();
  out.transparent_ = b.transparent;
  out.transparentColor_ = b.transparentColor;
  out.monoDevice_ = b.monoDevice;
  out.grid_ = b.Empty() ? TileGrid() : TileGrid(b.Stride(), b.Height());
  const TileGrid& g = out.grid_;
  // A candidate of another layout is dropped, because tile t would cover other bytes there and its
  // tiles_ could be shorter.
  if (like1 && !like1->SameLayout(b)) like1 = nullptr;
  if (like2 && (!like2->SameLayout(b) || like2 == like1)) like2 = nullptr;
  out.tiles_.resize(g.Count());
  ForTiles(g.Count(), TileGrid::kTileBytes * TileGrid::kTileRows, [&](std::size_t t0, std::size_t t1) {
    for (std::size_t t = t0; t < t1; ++t) {
      if (like1 && TileEquals(like1->tiles_[t].get(), b, g, t)) {
        out.tiles_[t] = like1->tiles_[t];
        continue;
      }
      // When both candidates share this tile, it has just been found different from b and need not
      // be compared again.
      if (like2 && like2->tiles_[t] != (like1 ? like1->tiles_[t] : nullptr) &&
          TileEquals(like2->tiles_[t].get(), b, g, t)) {
        out.tiles_[t] = like2->tiles_[t];
        continue;
      }
      const int top = g.Top(t), rows = g.RowsOf(t);
      const std::size_t left = g.Left(t), bytes = g.BytesOf(t);
      // Left uninitialised, since the row copies below fill all of it. Once in tiles_ it is const,
      // which is what lets several slots hold the same tile.
      std::shared_ptr<std::uint8_t[]> tile = std::make_shared_for_overwrite<std::uint8_t[]>(bytes * std::size_t(rows));
      for (int r = 0; r < rows; ++r) std::memcpy(tile.get() + std::size_t(r) * bytes, b.Row(top + r) + left, bytes);
      out.tiles_[t] = std::move(tile);
    }
  });
  return out;
}

void TiledImage::CopyTo(gdi::Bitmap& out) const {
  if (width_ <= 0 || height_ <= 0) {
    out = gdi::Bitmap();
    return;
  }
  // A bitmap of the same layout keeps its buffer, as every byte of its rows is overwritten below.
  if (!SameLayout(out)) out = gdi::Bitmap(width_, height_, bpp_);
  if (bpp_ <= 8) out.SetPalette(palette_);
  else out.GetPalette() = palette_;
  out.transparent = transparent_;
  out.transparentColor = transparentColor_;
  out.monoDevice = monoDevice_;
  const TileGrid& g = grid_;
  ForTiles(g.Count(), TileGrid::kTileBytes * TileGrid::kTileRows, [&](std::size_t t0, std::size_t t1) {
    for (std::size_t t = t0; t < t1; ++t) {
      const int top = g.Top(t), rows = g.RowsOf(t);
      const std::size_t left = g.Left(t), bytes = g.BytesOf(t);
      const std::uint8_t* tile = tiles_[t].get();
      // Tiles do not overlap, so the threads write to separate bytes of out.
      for (int r = 0; r < rows; ++r) std::memcpy(out.Row(top + r) + left, tile + std::size_t(r) * bytes, bytes);
    }
  });
}

gdi::Bitmap TiledImage::Image() const {
  gdi::Bitmap b;
  CopyTo(b);
  return b;
}

std::size_t TiledImage::TileBytes() const { return stride_ * std::size_t(height_); }

// ---- the ring --------------------------------------------------------------

void UndoRing::Fill(const gdi::Bitmap& b) {
  TiledImage one = TiledImage::Of(b, nullptr, nullptr);
  for (TiledImage& s : slots_) s = one;
}

// The new picture is complete before slot i is replaced: Of still reads the old tiles of slot i,
// and if it throws, the slot keeps its picture.
void UndoRing::Store(std::size_t i, const gdi::Bitmap& b, std::size_t neighbour) {
  TiledImage next = TiledImage::Of(b, &slots_[neighbour], &slots_[i]);
  slots_[i] = std::move(next);
}

void UndoRing::Resize(int w, int h, gdi::Color fill) {
  std::array<TiledImage, kSlots> next;
  for (std::size_t i = 0; i < kSlots; ++i) {
    // Slots that share all their tiles (the blank start images) share the
    // resized picture too.
    if (i > 0 && slots_[i].SameTiles(slots_[i - 1])) {
      next[i] = next[i - 1];
      continue;
    }
    gdi::Bitmap b = slots_[i].Image();
    if (b.Width() != w || b.Height() != h || b.Empty()) b.Resize(w, h, fill);
    // The old tiles no longer fit the new layout, so sharing is built up again against the slot
    // resized just before.
    next[i] = TiledImage::Of(b, i > 0 ? &next[i - 1] : nullptr, nullptr);
  }
  slots_ = std::move(next);
}

// Tiles are told apart by address, so one held by several slots is counted at its first appearance
// only.
std::size_t UndoRing::Bytes() const {
  std::unordered_set<const std::uint8_t*> seen;
  std::size_t bytes = 0;
  for (const TiledImage& s : slots_)
    for (std::size_t t = 0; t < s.tiles_.size(); ++t)
      if (seen.insert(s.tiles_[t].get()).second) bytes += s.grid_.BytesOf(t) * std::size_t(s.grid_.RowsOf(t));
  return bytes;
}

// ---- the document's calls --------------------------------------------------

void Kolvi::PushImage() {
  // UndoIndex is the slot to write next, counted from 1. With UndoIndex = 1 this writes slots_[0]
  // and compares with the last slot, slots_[9]. The index moves on only after Store has returned.
  const std::size_t slot = std::size_t(UndoIndex - 1);
  const std::size_t before = slot == 0 ? UndoRing::kSlots - 1 : slot - 1;
  UndoImages.Store(slot, canvas, before);
  UndoIndex = UndoIndex == kUndoSlots ? 1 : UndoIndex + 1;
}

// Steps back one slot and shows it; the canvas as it was is not stored here. With UndoIndex = 4 it
// becomes 3 and slots_[2] is shown. Nothing marks the oldest entry, so ten undos in a row come
// round to the same index.
void Kolvi::goUndoClick() {
  UndoIndex = UndoIndex == 1 ? kUndoSlots : UndoIndex - 1;
  const TiledImage& slot = UndoImages[std::size_t(UndoIndex - 1)];
  // Compared before CopyTo, which gives the canvas the slot's shape. Only a changed shape needs
  // CanvasReplaced; otherwise a repaint is enough.
  bool sameShape = slot.Width() == canvas.Width() && slot.Height() == canvas.Height() && slot.Bpp() == canvas.Bpp();
  slot.CopyTo(canvas);
  if (sameShape) {
    InvalidateAll();
    FlushRepaint();
  } else {
    CanvasReplaced();
  }
}

void Kolvi::ResizeUndoImages(int w, int h) { UndoImages.Resize(w, h, gdi::RGB(255, 255, 255)); }

}  // namespace kolvi
