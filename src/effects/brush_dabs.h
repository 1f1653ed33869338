// The pixel work of the pixel brushes: the round dab every brush is
// masked to, the per-pixel rules of the colour brushes, the ripple of the
// "Rimple" brush, and the plain draws of a dab back onto a picture.  All on
// 24-bit bitmaps (blue, green, red; row 0 on top); nothing here knows the
// canvas or the pointer.
//
// The dab of size n is the circle the program draws as a filled black
// ellipse from (0, 0) to (n - 1, n - 1) with a one-pixel black pen on a
// white n x n mask: every brush keeps what lies inside it and leaves the
// rest of its square alone.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/bitmap.h"
#include "gdi/geometry.h"

namespace effects {

// The rows of a round dab, or of the part of it inside a window of the
// square: row y holds the pixels [Left(y), Right(y)) (equal for a row
// without any), cut to the window.
class DabMask {
 public:
  DabMask() = default;
  // The circle of an n x n square, drawn as the program draws its mask, a
  // strip of rows at a time and only inside `window` (square coordinates),
  // so a huge dab needs little memory.  n is at most 2^17.
  DabMask(int n, const gdi::Rect& window);
  explicit DabMask(int n) : DabMask(n, gdi::Rect{0, 0, n, n}) {}
  int Size() const { return n_; }
  const gdi::Rect& Window() const { return window_; }
  bool HasRow(int y) const { return y >= window_.top && y < window_.bottom; }
  int Left(int y) const { return x0_[std::size_t(y - window_.top)]; }
  int Right(int y) const { return x1_[std::size_t(y - window_.top)]; }

 private:
  int n_ = 0;
  gdi::Rect window_{};
  std::vector<int> x0_, x1_;
};

// A mask of size n that holds at least `window`: the whole square, kept
// from the last call of the same thread, for the usual sizes; just the
// window for huge ones.
const DabMask& DabMaskFor(int n, const gdi::Rect& window);

// Every pixel of the square outside the dab becomes white (the mask drawn
// over it with black transparent).  The square is bmp's own size; the
// mask must hold all of it.
void WhiteOutsideDab(gdi::Bitmap& bmp, const DabMask& mask);

// Draws src at (x, y) onto dst one to one, leaving out src's white pixels
// (a transparent draw with white as its colour); the part off dst is cut.
// Returns the rectangle of dst it covered (empty when none).
gdi::Rect DrawLeavingWhite(gdi::Bitmap& dst, int x, int y, const gdi::Bitmap& src);

// Both 24-bit and of the same size.
inline bool SameLayout24(const gdi::Bitmap& a, const gdi::Bitmap& b) {
  return a.Bpp() == 24 && b.Bpp() == 24 && a.Width() == b.Width() && a.Height() == b.Height();
}

// Copies the pixels of r (cut to both) from src into dst at the same place;
// both 24-bit.
void CopyRect(gdi::Bitmap& dst, const gdi::Bitmap& src, const gdi::Rect& r);
// dst becomes a copy of src: in place, over the engine's threads, when both
// have the same size and 24 bits, else by assignment.
void CopyPicture(gdi::Bitmap& dst, const gdi::Bitmap& src);

// dst, all of it, becomes src stretched over it as the plain stretch draws
// it (COLORONCOLOR, source copy): each destination pixel takes the source
// pixel the platform's walk picks, down the columns as across the rows.
// Rows are filled on every core, each distinct one once.  Both are taken as
// 24 bits.
void StretchOver(const gdi::Bitmap& src, gdi::Bitmap& dst);

// The colour brushes' rules, per pixel (B, G, R):
enum class ColorRule {
  Blue,          // G := 0, R := 0
  Green,         // B := 0, R := 0
  Red,           // B := 0, G := 0
  NotBlue,       // B := 0
  NotGreen,      // G := 0
  NotRed,        // R := 0
  HalfBlue,      // B := B * 9 div 10
  HalfGreen,     // G := G * 9 div 10
  HalfRed,       // R := R * 9 div 10
  Darker,        // each channel Round(c * 10 / 11)
  Lighter,       // each channel Round(c * 11 / 10) mod 256 (264 wraps to 8)
  Gray,          // each channel Round((B + G + R) / 3)
  RollMix,       // (B, G, R) := (G, R, B)
  Smooth,        // Round of the mean of the four neighbours, in place, row by row
};

// One pixel's new value under a rule other than Smooth.
void ApplyColorRule(ColorRule rule, std::uint8_t px[3]);
// Round(sum / 4), ties to even.
inline int RoundQuarter(int sum) {
  const int q = sum >> 2, rem = sum & 3;
  return q + (rem > 2 || (rem == 2 && (q & 1)));
}

// The colour brush's dab on img: the 2a x 2a square with its top-left at
// (x - a, y - a) is copied into a white work bitmap (white where the square
// leaves the picture), the rule is applied to it (Smooth only off the
// square's outermost rows and columns), and the pixels inside the dab
// whose result is not pure white are written back.  Only what lies on img
// is worked out (the smoothing of the square beyond the picture cannot
// reach it), so a dab far larger than the picture costs the picture.
// Returns the rectangle of img that may have changed.
gdi::Rect ColorDab(gdi::Bitmap& img, int x, int y, int a, ColorRule rule);

// The ripple of the "Rimple" brush, from src into dst (squares of the same
// size, dst white where nothing lands): with r = width div 2, m = height
// div 2, every src pixel (col, row) at dx = col - r, dy = r - row, f =
// sqrt(dx^2 + dy^2) moves out to f' = f + (r / x) sin(2 pi x f / r) along
// its direction phi = atan2(dy, dx) and lands, when 0 < f' < r, at column
// r + Round(f' cos phi), row m + Round(f' sin phi): rings, mirrored top to
// bottom.  The amount x is at least 1.
void RippleDab(const gdi::Bitmap& src, gdi::Bitmap& dst, double amount);

}  // namespace effects
