/*
 * Takes a 24-bit copy of the canvas, turns it into a GIF under the palette, bit count and dither
 * set by the menus, and either shows the result with its size or saves it. QuickGIF1Click has to
 * run first, since both buttons work on the copy in bitmap_ and refuse an empty one. Both go
 * through Convert, which also stores the settings in shell_. The menu handlers record a choice and
 * notify the window; nothing is converted until a button is clicked.
 */
#include "quick/gif_optimizer.h"

#include <new>

#include "formats/fileio.h"
#include "formats/giffile.h"
#include "gdi/error.h"
#include "shell/kolvi.h"
#include "shell/shell_commands.h"

namespace kolvi {
namespace {

// A dot counts only after the last slash and with text behind it: "a.b/pic" (dot at 1, slash at 3)
// and "pic." both give false.
bool HasExtension(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash) && dot + 1 < path.size();
}

}  // namespace

void GifOptimizer::QuickGIF1Click() {
  if (doc_.canvas.Bpp() != 24) {
    try {
      // This changes the canvas itself, not just the copy, so CanvasReplaced follows; when memory
      // runs out here, bitmap_ keeps its earlier picture.
      doc_.canvas.Convert(24);
      doc_.CanvasReplaced();
    } catch (const std::bad_alloc&) {
      doc_.ReportNoMemory(doc_.canvas.Width(), doc_.canvas.Height());
      return;
    }
  }
  bitmap_ = doc_.canvas;
  Changed();
  if (window_) window_->ShowOptimizer();
}

formats::IndexedPicture GifOptimizer::Convert(bool report) {
  shell_.gifConversion = Conversion();  // the program's settings from now on
  formats::GifProgress progress;
  if (report && window_)
    progress = [this](formats::GifStage stage, int percent) {
      window_->Progress(stage == formats::GifStage::Done ? 0 : percent);
    };
  return formats::ConvertForGif(bitmap_, shell_.gifConversion, progress);
}

void GifOptimizer::ButtonConvertClick() {
  if (bitmap_.Empty()) {
    doc_.host().ShowMessage("No bitmap to convert!");
    return;
  }
  convertEnabled_ = false;
  // Emptied before the work starts, so a failed conversion leaves no stale result beside the new
  // source.
  gif_ = gdi::Bitmap();
  Changed();
  try {
    const formats::IndexedPicture pic = Convert(true);
    const formats::Bytes file = formats::WriteGif(pic);
    sizecap_ = "Size= " + std::to_string(file.size()) + " bytes";
    // The picture shown is decoded from the encoded bytes, so it shows what the file holds rather
    // than what the converter meant.
    gif_ = formats::ReadGif(formats::ByteView(file.data(), file.size()));
  } catch (const std::bad_alloc&) {
    doc_.ReportNoMemory(bitmap_.Width(), bitmap_.Height());
  } catch (const gdi::Error& e) {
    doc_.host().ShowMessage(e.what());
  }
  // Needed after a caught failure too, when the progress callback may have stopped partway.
  if (window_) window_->Progress(0);
  convertEnabled_ = true;
  Changed();
}

void GifOptimizer::btnsaveClick() {
  std::optional<std::string> name = doc_.host().SaveFileNameAt(kGifOptimizerFilter, 0);
  if (!name) return;
  std::string path = *name;
  if (!HasExtension(path)) path += ".gif";
  if (bitmap_.Empty()) {
    doc_.host().ShowMessage("No bitmap to convert!");
    return;
  }
  try {
    const formats::IndexedPicture pic = Convert(true);
    const int index = transparent ? pic.At(0, pic.height - 1) : -1;  // the bottom-left pixel
    const formats::Bytes file = formats::WriteGif(pic, index);
    // Reached only once the whole GIF is in memory, so a failed conversion leaves an existing file
    // untouched.
    formats::ReplaceFile(path, formats::ByteView(file.data(), file.size()));
  } catch (const std::bad_alloc&) {
    doc_.ReportNoMemory(bitmap_.Width(), bitmap_.Height());
  } catch (const std::exception& e) {
    doc_.host().ShowMessage("Cannot create file \"" + path + "\". " + e.what());
  }
  if (window_) window_->Progress(0);
  Changed();
}

void GifOptimizer::MenuPaletteClick(int code) {
  palette = code;
  Changed();
}

void GifOptimizer::MenuPaletteHalftoneClick(int screenBits) {
  const std::string note = HalftoneNote(screenBits);
  if (!note.empty()) doc_.host().ShowInfo(note);
  MenuPaletteClick(formats::kReduceHalftone);
}

void GifOptimizer::MenuPaletteOptimizedBitsClick(int bitCount) {
  // Opening the submenu clicks its item "&Optimized (256 colors)" first.
  palette = formats::kReduceQuantize;
  bits = bitCount;
  Changed();
}

void GifOptimizer::MenuDitheringClick(int code) {
  dither = code;
  Changed();
}

std::string GifOptimizer::HalftoneNote(int screenBits) {
  if (screenBits <= 8) return "";
  // 16 bits give 1 << 16 = 65536 colours; shifting a 64-bit value by 64 or more is undefined,
  // hence the 0.
  const unsigned long long colors = screenBits >= 64 ? 0 : 1ULL << screenBits;
  return "Please note that the Windows Halftone color reduction method\n"
         "only works properly in 256 color display mode.\n\n"
         "Since your display adapter is currently in " +
         std::to_string(colors) +
         " color mode,\n"
         "the Windows Halftone Palette method will produce the same\n"
         "result as the Windows System Palette method.";
}

std::vector<CommandRow<GifOptimizer>> GifOptimizerCommands() {
  std::vector<CommandRow<GifOptimizer>> rows;
  rows.push_back({"&Image > Quick > Quick GIF...", "F6", "Quick GIF",
                  [](Kolvi&, GifOptimizer& g) { g.QuickGIF1Click(); }});
  rows.back().scope = ShortcutScope::Application;
  return rows;
}

}  // namespace kolvi
