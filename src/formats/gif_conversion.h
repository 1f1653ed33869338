// Converting a picture for a GIF file: the colour reduction methods and the
// dithering methods the GIF optimizer offers, and the settings every GIF
// conversion of the program uses (File > Save As, the preview's frames,
// the optimizer), which stay as the optimizer last set them.
#pragma once

#include <functional>

#include "formats/colorreduce.h"
#include "gdi/bitmap.h"

namespace formats {

// The colour reduction, by its code (the &Palette menu).
enum GifReduction {
  kReduceNone = 0,               // the picture's own colours
  kReduceWindows20 = 1,          // the 20 static system colours
  kReduceHalftone = 2,           // the platform's 256-colour halftone palette
  kReduceWindowsGray = 3,        // black, grey, silver, white
  kReduceMonochrome = 4,         // black and white
  kReduceGrayScale = 5,          // 256 grey levels
  kReduceNetscape = 6,           // the 6 x 6 x 6 web colour cube
  kReduceQuantize = 7,           // an optimised palette of 2^bits colours
  kReduceQuantizeWindows = 8,    // an optimised palette with the system colours
};

// The dithering, by its code (the &Dithering menu).
enum GifDither {
  kDitherNearest = 0,
  kDitherFloydSteinberg = 1,
  kDitherStucki = 2,
  kDitherSierra = 3,
  kDitherJaJuNi = 4,      // Jarvis, Judice and Ninke
  kDitherSteveArche = 5,  // Stevenson and Arce
  kDitherBurkes = 6,
};

struct GifConversion {
  int reduction = kReduceQuantizeWindows;
  int bits = 8;  // of kReduceQuantize: 3 .. 8
  int dither = kDitherFloydSteinberg;
};

// The stages a conversion reports, with the percentage of each.
enum class GifStage { Reducing, Dithering, Done };
using GifProgress = std::function<void(GifStage stage, int percent)>;

// The palette a reduction gives a picture.  A picture with few enough
// colours keeps them exactly under "None" and both optimised methods
// (at most 256, or 2^bits).  The optimised 2^bits palette is
// libimagequant's where the build has it, else our median cut's; the one
// with the system colours is the writer's own.  "None" on a picture with more colours takes
// the optimised palette with the system colours, since a GIF holds at
// most 256.  The grey methods' palettes are grey levels.
gdi::Palette GifPalette(const gdi::Bitmap& bmp, const GifConversion& c);
// The same, reporting the optimised palettes' progress (GifStage::Reducing).
gdi::Palette GifPalette(const gdi::Bitmap& bmp, const GifConversion& c, const GifProgress& progress);

// The picture under a conversion: the palette of the reduction and every
// pixel mapped onto it, by the nearest colour or by error diffusion with
// the dithering kernel.  The grey methods map the pixels' luminance.  The
// default settings give exactly ReduceColors.
IndexedPicture ConvertForGif(const gdi::Bitmap& bmp, const GifConversion& c, const GifProgress& progress = {});

// Maps a picture onto a palette with a dithering method; its colours are
// matched in RGB, or by luminance when `grey` (the palette then grey levels).
IndexedPicture DitherOnto(const gdi::Bitmap& bmp, const gdi::Palette& palette, int dither, bool grey = false,
                          const GifProgress& progress = {});

// The luminance the grey methods use.
inline int Luminance(int r, int g, int b) { return (r * 77 + g * 150 + b * 29 + 128) >> 8; }

}  // namespace formats
