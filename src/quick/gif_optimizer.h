// The GIF optimizer `TKolviReduceF` ("GIF Optimizer", Image > Quick >
// "Quick GIF..." F6) without its window: the canvas copy on the left, its
// GIF conversion on the right under the palette and dithering chosen in
// the window's menus, the size the GIF file would have, and "GIFSave".
// Each conversion makes its choices the program's GIF settings, which
// every later GIF conversion (File > Save As, the preview's frames) uses.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/gif_conversion.h"
#include "gdi/bitmap.h"
#include "shell/command.h"

namespace kolvi {

class Kolvi;
struct ShellState;

// The &Palette menu's items with their reduction codes, in menu order.
struct GifMenuItem {
  std::string_view caption;
  int code;
};
inline constexpr GifMenuItem kGifPaletteItems[] = {
    {"&None", formats::kReduceNone},
    {"&Windows system (20 colors)", formats::kReduceWindows20},
    {"W&indows halftone (256 colors)", formats::kReduceHalftone},
    {"W&in&dows grayscale (4 colors)", formats::kReduceWindowsGray},
    {"&Monochrome (black/white)", formats::kReduceMonochrome},
    {"&Grayscale (256 shades)", formats::kReduceGrayScale},
    {"N&etscape (216 colors)", formats::kReduceNetscape},
    {"&Optimized (256 colors)", formats::kReduceQuantize},
    {"&Optimized Windows (256 colors)", formats::kReduceQuantizeWindows},
};
// The submenu of "&Optimized (256 colors)": the palette's size, by its bit
// count.
inline constexpr GifMenuItem kGifBitsItems[] = {
    {"8 colors", 3}, {"16 colors", 4}, {"32 colors", 5}, {"64 colors", 6}, {"128 colors", 7}, {"256 colors", 8},
};
// The &Dithering menu's items with their dither codes, in menu order.
inline constexpr GifMenuItem kGifDitherItems[] = {
    {"&Floyd Steinberg", formats::kDitherFloydSteinberg},
    {"&Nearest color", formats::kDitherNearest},
    {"Stucki", formats::kDitherStucki},
    {"Sierra", formats::kDitherSierra},
    {"JaJuNi", formats::kDitherJaJuNi},
    {"SteveArche", formats::kDitherSteveArche},
    {"Burkes", formats::kDitherBurkes},
};

inline constexpr const char* kGifOptimizerFilter = "GIF Files|*.gif|BMP Files|*.bmp";

class GifOptimizer {
 public:
  class Window {
   public:
    virtual ~Window() = default;
    // "Quick GIF...": show the window in front.
    virtual void ShowOptimizer() = 0;
    // The pictures, the size label, the menus' marks or "Convert" changed.
    virtual void OptimizerChanged() = 0;
    // The conversion's progress bar, 0 .. 100, shown at once.
    virtual void Progress(int percent) = 0;
  };

  GifOptimizer(Kolvi& doc, ShellState& shell) : doc_(doc), shell_(shell) {}
  void SetWindow(Window* w) { window_ = w; }

  // The checked items of the menus (the codes of the tables above).
  int palette = formats::kReduceQuantizeWindows;
  int bits = 8;
  int dither = formats::kDitherFloydSteinberg;
  // The check box "Transparent".
  bool transparent = false;

  // The left picture (ImageBitmap) and the right one (ImageGIF: the GIF
  // as a file reader gives it back, empty until "Convert").
  const gdi::Bitmap& Bitmap() const { return bitmap_; }
  const gdi::Bitmap& Gif() const { return gif_; }
  // The label `sizecap`: "size=" at first, then "Size= N bytes".
  const std::string& SizeCaption() const { return sizecap_; }
  bool ConvertEnabled() const { return convertEnabled_; }
  // The settings the menus stand for.
  formats::GifConversion Conversion() const { return {palette, bits, dither}; }

  // "Quick GIF..." (QuickGIF1Click): the canvas to 24 bits, copied into
  // ImageBitmap; the window shows.  Nothing is converted yet.
  void QuickGIF1Click();
  // "Convert".
  void ButtonConvertClick();
  // "GIFSave".
  void btnsaveClick();
  // The menus.
  void MenuPaletteClick(int code);
  // The halftone item, with the screen's bits per pixel (times planes):
  // above 8 a note comes first.
  void MenuPaletteHalftoneClick(int screenBits);
  void MenuPaletteOptimizedBitsClick(int bitCount);
  void MenuDitheringClick(int code);

  // The halftone item's note for a screen of that many bits per pixel, ""
  // for 8 and fewer.
  static std::string HalftoneNote(int screenBits);

 private:
  void Changed() {
    if (window_) window_->OptimizerChanged();
  }
  // The bitmap as a GIF under the current settings, which become the
  // program's.
  formats::IndexedPicture Convert(bool report);

  Kolvi& doc_;
  ShellState& shell_;
  Window* window_ = nullptr;
  gdi::Bitmap bitmap_, gif_;
  std::string sizecap_ = "size=";
  bool convertEnabled_ = true;
};

// Image > Quick > "Quick GIF..." (F6).
std::vector<CommandRow<GifOptimizer>> GifOptimizerCommands();

}  // namespace kolvi
