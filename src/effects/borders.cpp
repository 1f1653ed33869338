/*
 * Places copies of a picture along the edges, over the whole or down the diagonal of the DC's
 * bitmap. Usable is checked before any loop, because the loops step by the picture's size and
 * would not end with a size of 0. Across, Down and Draw then place the copies. Positions are
 * 64-bit, so stepping past the last copy cannot overflow, and they are narrowed only in Draw.
 */
#include "effects/borders.h"

#include <cstdint>

#include "gdi/blit.h"

namespace effects {
namespace {

bool Usable(const gdi::DC& dc, const gdi::Bitmap& b) { return dc.Target() && !dc.Target()->Empty() && !b.Empty(); }

void Draw(gdi::DC& dc, const gdi::Bitmap& b, std::int64_t x, std::int64_t y, std::uint32_t rop) {
  gdi::BitBlt(dc, int(x), int(y), b.Width(), b.Height(), b, 0, 0, rop);
}

// Copies at x = 0, bw, 2bw, ... while x < the width, the first one always.
void Across(gdi::DC& dc, const gdi::Bitmap& b, std::int64_t y, std::uint32_t rop) {
  const int cw = dc.Target()->Width();
  std::int64_t x = 0;
  do {
    Draw(dc, b, x, y, rop);
    x += b.Width();
  } while (x < cw);
}

void Down(gdi::DC& dc, const gdi::Bitmap& b, std::int64_t x, std::uint32_t rop) {
  const int ch = dc.Target()->Height();
  std::int64_t y = 0;
  do {
    Draw(dc, b, x, y, rop);
    y += b.Height();
  } while (y < ch);
}

}  // namespace

void BorderHorizontal(gdi::DC& dc, const gdi::Bitmap& b, std::uint32_t rop) {
  if (!Usable(dc, b)) return;
  Across(dc, b, 0, rop);
  // A picture taller than the bitmap gets a negative y: height 10 and picture height 16 give -6,
  // so the picture's bottom still meets the edge.
  Across(dc, b, std::int64_t(dc.Target()->Height()) - b.Height(), rop);
}

void BorderVertical(gdi::DC& dc, const gdi::Bitmap& b, std::uint32_t rop) {
  if (!Usable(dc, b)) return;
  Down(dc, b, 0, rop);
  Down(dc, b, std::int64_t(dc.Target()->Width()) - b.Width(), rop);
}

void BorderAll(gdi::DC& dc, const gdi::Bitmap& b, std::uint32_t rop) {
  BorderHorizontal(dc, b, rop);
  BorderVertical(dc, b, rop);
}

void TileAll(gdi::DC& dc, const gdi::Bitmap& b, std::uint32_t rop) {
  if (!Usable(dc, b)) return;
  const int ch = dc.Target()->Height();
  for (std::int64_t y = 0; y < ch; y += b.Height()) Across(dc, b, y, rop);
}

void TileDiagonal(gdi::DC& dc, const gdi::Bitmap& b, std::uint32_t rop) {
  if (!Usable(dc, b)) return;
  const int cw = dc.Target()->Width(), ch = dc.Target()->Height();
  std::int64_t x = 0, y = 0;
  while (y < ch) {
    Draw(dc, b, x, y, rop);
    x += b.Width();
    y += b.Height();
    // A 4 x 4 picture on a bitmap 10 wide goes to (0, 0), (4, 4), (8, 8), then (0, 12).
    if (x >= cw) x = 0;
  }
}

}  // namespace effects
