// The geometric warps of the effects engine: operations that move pixels
// instead of changing their values, on 24-bit bitmaps (a bitmap of another
// depth is read or converted as 24 bits).  Operations into a second bitmap
// (Dst) leave every Dst pixel they do not write as it was; Src and Dst may
// even be the same object (the source is then read from a copy).  Nothing
// is ever read or written outside a bitmap.
#pragma once

#include "gdi/bitmap.h"

namespace effects {

// Bilinear sampling at (sx, sy) with wrap-around, as Fisheye and Twist
// read their source: the channels of the sample go to out[0..2].
void WrapSample(const gdi::Bitmap& src, float sx, float sy, std::uint8_t out[3]);

// Turns the picture by `angle` degrees clockwise about (centerX, centerY),
// bilinearly; Dst pixels with no source keep their colour.
void Rotate(const gdi::Bitmap& src, gdi::Bitmap& dst, int centerX, int centerY, double angle);
// Dst becomes H wide and W high with Dst (H - 1 - y, x) = Src (x, y).
void TurnClockwise(const gdi::Bitmap& src, gdi::Bitmap& dst);
// The lens of radius amount * Dst's width about the centre.
void Fisheye(const gdi::Bitmap& src, gdi::Bitmap& dst, double amount);
// A spiral about the centre, tighter for smaller amounts; amount 0 copies.
void Twist(const gdi::Bitmap& src, gdi::Bitmap& dst, int amount);

// Rows shifted down along a sine (kind 0), sine times cosine (1) or two
// sines (2, frequency the second's); amplitude 0 or less changes nothing.
void Wave(gdi::Bitmap& bmp, int amplitude, int frequency, int kind);
// Blends the top rows and the right columns into a tile that repeats
// without seams; a divisor below 1 changes nothing.
void Seamless(gdi::Bitmap& bmp, int divisor);

// Squeeze kinds, as the morph brushes number them, and the Split kinds.
enum SqueezeKind : int {
  kSqueezeHorizontal = 7, kSqueezeTop = 8, kSqueezeBottom = 9, kSqueezeDiamond = 10,
  kSqueezeWaste = 11, kSqueezeRound = 12, kSqueezeDoubleRound = 13,
  kSplitRound = 14, kSplitWaste = 15
};
// Each row stretched (COLORONCOLOR) into a strip of the same Dst row.
void Squeeze(const gdi::Bitmap& src, gdi::Bitmap& dst, int amount, int kind);
// Each row's halves stretched to the two ends of the Dst row; amount 0
// copies Src.
void Split(const gdi::Bitmap& src, gdi::Bitmap& dst, int amount, int kind);

// The Wings family: Dst is a copy of Src; every Src pixel is copied to a
// place moved by sine, cosine or tangent terms of its position.
void WingsDeep(const gdi::Bitmap& src, gdi::Bitmap& dst, double turb, int period);
void WingsDown(const gdi::Bitmap& src, gdi::Bitmap& dst, double turb, int period);
void WingsUp(const gdi::Bitmap& src, gdi::Bitmap& dst, double turb, int period);
void WingsFold(const gdi::Bitmap& src, gdi::Bitmap& dst, double turb, int period);
void WingsTouche(const gdi::Bitmap& src, gdi::Bitmap& dst, double turb, int period);
void WingsFlyer(const gdi::Bitmap& src, gdi::Bitmap& dst, double turb, int period);
void WingsFlipover(const gdi::Bitmap& src, gdi::Bitmap& dst, double turb, int period);
void WingsWavy(const gdi::Bitmap& src, gdi::Bitmap& dst, double turb, int period);

// Columns copied down by a sawtooth (Tooth) or random (Random) offset of
// at most amount rows; amount 0 or less changes nothing.  RippleRandom
// first reseeds the generator from ClockSeed().
void RippleTooth(gdi::Bitmap& bmp, int amount);
void RippleRandom(gdi::Bitmap& bmp, int amount);
// The picture shrunk into a tile of at most `size` pixels, repeated over
// it side by side (Tile) or overlapping by a third (Overlap).
void TexturizeTile(gdi::Bitmap& bmp, int size);
void TexturizeOverlap(gdi::Bitmap& bmp, int size);
// Brighter pixels moved further up, by up to `amount` rows.
void Map(gdi::Bitmap& bmp, int amount);
// Out (x, y) = Src moved by sine and cosine tables of Data's blue byte.
void Plasma(const gdi::Bitmap& src, const gdi::Bitmap& data, gdi::Bitmap& out, double amplitude, double turb);

// The Quick Effects panel's "Shear": each row shifted right by a/100 of its
// row number, the whole squeezed to stay inside the width.
void Shear(gdi::Bitmap& bmp, int a);

}  // namespace effects
