// The pixel work of the Image menu's colour and tone commands: invert,
// grayscale, the channel moves, the shadows, the spray and the trace.  They
// know nothing of the canvas: the caller hands over the bitmaps and puts
// the result where the command says.  All but InvertBits and TraceImage's
// source work on 24-bit bitmaps (blue, green, red; row 0 on top) and
// convert another depth to 24 bits first.
#pragma once

#include <cstdint>

#include "gdi/bitmap.h"

namespace effects {

// Every bit of the bytes that hold each row's pixels is inverted, in the
// bitmap's own depth: for 24 and 32 bits each channel c becomes 255 - c,
// for 1, 4 and 8 bits each palette index is complemented and the palette
// stays.  Applying it twice gives the bitmap back.
void InvertBits(gdi::Bitmap& bmp);

// dst := src in grey: g = Round(0.3 * red + 0.59 * green + 0.11 * blue),
// computed in double with the terms added in that order and rounded with
// ties to even (pure red gives 76); blue, green and red all become g.  dst
// takes src's size at 24 bits; it may be src itself.  `also`, when given,
// takes the same grey picture in the same pass.
void Grayscale(const gdi::Bitmap& src, gdi::Bitmap& dst, gdi::Bitmap* also = nullptr);
inline void Grayscale(gdi::Bitmap& bmp) { Grayscale(bmp, bmp); }
// The grey of one pixel, the formula above.
int GrayOf(int red, int green, int blue);

// Image > Colors: each pixel's new blue, green and red from its old ones.
enum class ChannelMove {
  RollRGB,  // blue := green, green := red, red := blue
  SwapRG,   // blue and green exchange (red stays)
  SwapGB,   // green and red exchange (blue stays)
  SwapRB,   // blue and red exchange (green stays)
};
void MoveChannels(gdi::Bitmap& bmp, ChannelMove move);

// Image > Shadow with offset 4: each channel c of a pixel becomes min(c, s
// + 1), s the same channel of the pixel 4 columns and 4 rows away in the
// direction away from the shadow (for UpLeft the pixel at (x + 4, y + 4)),
// read before it changed.  A picture narrower or lower than 5 pixels stays.
enum class ShadowDirection { UpLeft, UpRight, DownLeft, DownRight };
void Shadow(gdi::Bitmap& bmp, ShadowDirection direction);

// SprayImage: column by column, and in each column row by row, three
// numbers are drawn from the program's generator, b = Random(amount), c =
// Random(2b), d = Random(2b); when (x + b - c, y + b - d) lies inside, the
// pixel (x + b - c, y) takes its colour, so pixels move up and down within
// their column and later reads may see pixels already moved.
void Spray(gdi::Bitmap& bmp, int amount);

// TraceImage: outlines between the palette indices of `source` (8 bits,
// only read) marked on `dest` (24 bits, the same size) with the grey
// `value`.  `intensity` passes (at least one) of the forward scan, the
// second and later followed by the backward scan; a reference index kept
// for the whole call decides which side of an edge is marked.  Pictures 1
// pixel wide or high are left as they are.
void TraceImage(const gdi::Bitmap& source, gdi::Bitmap& dest, std::uint8_t value, int intensity);

}  // namespace effects
