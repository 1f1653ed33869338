// The pixel filters of the effects engine: operations that change pixel
// values in place or from a small neighbourhood, on 24-bit bitmaps (blue,
// green, red; row 0 on top).  They know nothing of the canvas or the
// window: the caller hands over the bitmaps and decides where the result
// goes.  A bitmap of another depth is first converted to 24 bits; bitmaps
// without pixels are left as they are.
//
// Arithmetic: div truncates toward zero, Round is to nearest with ties to
// even, ClampByte limits to 0..255, Random(n) is the program's one
// generator (gdi::Random), drawn in the order the formulas name.
#pragma once

#include "gdi/bitmap.h"

namespace effects {

// c' = ClampByte(c + Random(amount) - amount div 2), a new number for
// blue, then green, then red of every pixel.
void NoiseColor(gdi::Bitmap& bmp, int amount);
// One number per pixel, added to all three channels.
void NoiseMono(gdi::Bitmap& bmp, int amount);

// d = |127 - c| * amount div 255; c > 127 moves up by d, others down.
void Contrast(gdi::Bitmap& bmp, int amount);
// c' = ClampByte(c + amount * (255 - c) div 255).
void Brightness(gdi::Bitmap& bmp, int amount);
// c' = ClampByte(c - amount * c div 255).
void Darker(gdi::Bitmap& bmp, int amount);
// g = (b + g + r) div 3; c' = ClampByte(g + amount * (c - g) div 255).
void Saturation(gdi::Bitmap& bmp, int amount);

// The colour band filters: the channel becomes 255 when low < k < high,
// else 0; the plain forms clear the other two channels, the X forms keep
// them.
enum class Channel { Blue = 0, Green = 1, Red = 2 };
void ColorBand(gdi::Bitmap& bmp, Channel channel, bool keepOthers, int low, int high);
inline void ColorsRed(gdi::Bitmap& b, int low, int high) { ColorBand(b, Channel::Red, false, low, high); }
inline void ColorsGreen(gdi::Bitmap& b, int low, int high) { ColorBand(b, Channel::Green, false, low, high); }
inline void ColorsBlue(gdi::Bitmap& b, int low, int high) { ColorBand(b, Channel::Blue, false, low, high); }
inline void ColorsXRed(gdi::Bitmap& b, int low, int high) { ColorBand(b, Channel::Red, true, low, high); }
inline void ColorsXGreen(gdi::Bitmap& b, int low, int high) { ColorBand(b, Channel::Green, true, low, high); }
inline void ColorsXBlue(gdi::Bitmap& b, int low, int high) { ColorBand(b, Channel::Blue, true, low, high); }

// Src into Dst (both set to 24 bits).  Pixels whose (b + g + r) div 3 is
// above threshold are inverted, the others copied.  Only the pixels both
// bitmaps have are written.
void Solarize(const gdi::Bitmap& src, gdi::Bitmap& dst, int threshold);
// Each channel of Dst = min(255, step * Round(c / step)); a step below 1
// counts as 1 (a plain copy).  Only the pixels both bitmaps have.
void Posterize(const gdi::Bitmap& src, gdi::Bitmap& dst, int step);
// Out takes A's size; each channel Round((1 - weight) * a + weight * b) in
// extended precision.  Where B has no pixel, Out gets A's.
void Blend(const gdi::Bitmap& a, const gdi::Bitmap& b, gdi::Bitmap& out, long double weight);

// Pixels not equal to the colour (KeepColor), or equal to it
// (RemoveColor), become black; the bitmap is then transparent with black
// as its transparent colour.
void KeepColor(gdi::Bitmap& bmp, gdi::Color color);
void RemoveColor(gdi::Bitmap& bmp, gdi::Color color);

// Each channel of the rectangle (normalised, kept one pixel inside the
// bitmap, inclusive) becomes (above + below + left + right) shr 2, in place
// rows top down and columns left to right, so the pixel above and the one
// to the left were already replaced.
void AntiAliasRect(gdi::Bitmap& bmp, int x1, int y1, int x2, int y2);
// The whole interior.
void AntiAlias(gdi::Bitmap& bmp);
// Each channel becomes the mean (shr 2) of four samples radius rows and
// columns away, in place in reading order (see the .cpp for the edges).
// Radius 0 does nothing; a radius not smaller than a side is taken as the
// smaller side less one.
void SplitBlur(gdi::Bitmap& bmp, int radius);
// SplitBlur with radius 3, passes + 1 times (none for negative passes).
void GaussianBlur(gdi::Bitmap& bmp, int passes);
// Changes nothing (the panel's "Smooth" previews the picture as it is).
void Smooth(gdi::Bitmap& bmp, int amount);
// Each channel (c + 255 - d) shr 1, d from the pixel three columns right
// and one row down; the last row and the last three columns stay.
void Emboss(gdi::Bitmap& bmp);
// size x size blocks from the top-left corner take their top-left pixel's
// colour; a size of 1 or less changes nothing.
void Mosaic(gdi::Bitmap& bmp, int size);
// The triangle pattern of the panel's "Triangles".
void Triangles(gdi::Bitmap& bmp, int size);
// Every pixel from the escape count of the Mandelbrot (mandelbrot) or
// Julia iteration over [xMin, xMax] x [yMin, yMax]; maxIter is at least 16
// and the colour index at most 15.
void Fractal(gdi::Bitmap& bmp, int maxIter, long double xMin, long double yMin, long double xMax,
             long double yMax, bool mandelbrot);

// The Quick Effects panel's "Split Light": `count` times every channel
// byte c becomes SineRamp[c].
void SplitLight(gdi::Bitmap& bmp, int count);

}  // namespace effects
