// Internal to the elliptic figures: the outline of an ellipse as the
// platform steps it.  One quarter is walked with an error term from the
// middle of the right side down to the bottom (each step moves one pixel
// across, down or both); the other quarters are its mirror images, and
// the whole outline runs round them counter-clockwise from the right
// (clockwise when mirrored top to bottom).  Arcs, chords and pies take
// their ends on this outline.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/geometry.h"

namespace gdi::figure {

class EllipseWalk {
 public:
  // Boxes up to this many pixels a side are walked; the walk costs a step
  // per pixel of the quarter.
  static constexpr std::int64_t kLimit = 1 << 17;
  static bool Fits(std::int64_t w, std::int64_t h) { return w >= 1 && h >= 1 && w <= kLimit && h <= kLimit; }

  EllipseWalk(int w, int h) : EllipseWalk(w, h, -1, 0) {}  // Fits(w, h)
  // With 0 <= k0: the runs of the quarter rows [k0, k1) only (clamped to
  // the rows), no outline positions (Count() 0), for the figures that need
  // none (a filled ellipse with a solid one-pixel pen, a wide pen's ring).
  // Rows below the window are not walked and the long runs straight down
  // a tall box's sides are stepped over at once, so a box a hundred
  // thousand pixels high seen in a few hundred rows costs about what those
  // rows do.
  EllipseWalk(int w, int h, int k0, int k1);
  EllipseWalk(const EllipseWalk&) = delete;
  EllipseWalk& operator=(const EllipseWalk&) = delete;

  int Width() const { return w_; }
  int Height() const { return h_; }
  // Points of the quarter, relative to the box: x from w - 1 down to w / 2,
  // y from h / 2 down to (at most) h - 1; Count() of them.
  const Point* Quarter() const { return q_; }
  // The run [lo, hi] of quarter points on row h / 2 + k, or lo > hi when
  // the walk stopped above it (very tall, narrow boxes).
  int Rows() const { return rows_; }
  int RunLo(int k) const { return lo_[k - k0_]; }
  int RunHi(int k) const { return hi_[k - k0_]; }
  // For a row of the box, its row k of the quarter (the top half mirrors
  // the bottom half).
  int QuarterRow(int y) const { return QuarterRowOf(h_, y); }
  static int QuarterRowOf(int h, int y) { return (y >= h / 2 ? y : h - 1 - y) - h / 2; }

  // The whole outline has 4 * Count() positions; position p (any p >= 0,
  // taken modulo the turn) relative to the box.
  std::int64_t Count() const { return count_; }
  Point At(std::int64_t p, bool clockwise) const;
  // The first position whose point the radial through (rx, ry) (relative
  // to the box's corner, y down) has reached, walking the outline in the
  // direction given.
  std::int64_t Find(std::int64_t rx, std::int64_t ry, bool clockwise) const;

 private:
  // Boxes up to kInline pixels a side keep their walk in the object (the
  // textures draw millions of tiny ellipses); larger ones on the heap.
  static constexpr int kInline = 64;
  int w_, h_;
  std::int64_t count_ = 0;
  int rows_ = 0;
  int k0_ = 0;  // the first row kept
  Point* q_ = nullptr;
  int *lo_, *hi_;
  // (Left unset until the walk writes it.)
  union {
    Point qInline_[kInline + 4];
  };
  int loInline_[kInline / 2], hiInline_[kInline / 2];
  std::vector<Point> qHeap_;
  std::vector<int> loHeap_, hiHeap_;

  void WalkRows(int k0, int k1);
};

}  // namespace gdi::figure
