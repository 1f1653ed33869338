// File > "&Open..." and "Save &As...": the picture by the file name's
// extension, and what the canvas keeps afterwards.
#include <string>

#include "formats/iconfile.h"
#include "formats/imagefile.h"
#include "formats/limits.h"
#include "shell/kolvi.h"
#include "shell/range.h"
#include "shell/shell_commands.h"

namespace kolvi {
namespace {
std::string BaseName(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

void OpenClick(Kolvi& k, ShellState& s) {
  std::optional<std::string> name = k.host().OpenFileName(std::string(formats::kOpenFilter));
  if (!name) return;
  k.mypaint.autoSize = true;
  k.SetStatus(0, BaseName(*name));
  formats::OpenOptions options;
  options.stretchIcons = s.stretchIcons;
  options.maxSide = formats::kMaxSide;
  options.maxPixels = formats::kMaxPixels;
  gdi::Bitmap next = k.canvas;
  formats::OpenResult r = formats::OpenImageFile(*name, next, options);
  if (!r.ok) {
    k.host().ShowMessage(r.error);
    k.CanvasReplaced();
    return;
  }
  if (!k.CheckCanvasSize(next.Width(), next.Height())) {
    k.CanvasReplaced();
    return;
  }
  try {
    k.ResizeUndoImages(next.Width(), next.Height());
  } catch (const std::bad_alloc&) {
    k.ReportNoMemory(next.Width(), next.Height());
    return;
  }
  k.canvas = std::move(next);
  if (r.freshDrawingState) {
    k.dc.pen.width = 1;
    k.dc.pen.style = gdi::PenStyle::Solid;
    k.dc.rop2 = gdi::R2_COPYPEN;
    k.dc.brush = gdi::Brush{};  // Solid, no pattern tile
    k.copyMode = gdi::SRCCOPY;
    k.dc.font = gdi::LogFont{};
  }
  k.RangeRect = WholeCanvas(k.canvas);
  k.dc.pen.color = k.picker.FirstColor();
  k.SetBrushColor(k.picker.SecondColor());
  k.CanvasReplaced();
}

void SaveAsClick(Kolvi& k, ShellState& s) {
  std::optional<std::string> name = k.host().SaveFileName(std::string(formats::kSaveFilter));
  if (!name) return;
  k.SetStatus(0, BaseName(*name));
  formats::SaveOptions options;
  options.gifTransparent = s.gifTransparent;
  if (formats::UpperExtension(*name) == ".ICO") {
    // The icon is made from the grabbed whole canvas, and the clip image
    // keeps the 32 x 32 picture the icon was made of.
    k.GrabCanvas();
    formats::SaveResult r = formats::SaveImageFile(*name, k.ClipImage, options);
    if (!r.ok) {
      k.host().ShowMessage(r.error);
      return;
    }
    k.ClipImage = formats::FitIconPicture(k.ClipImage);
    return;
  }
  formats::SaveResult r = formats::SaveImageFile(*name, k.canvas, options);
  if (!r.ok) k.host().ShowMessage(r.error);
}

}  // namespace kolvi
