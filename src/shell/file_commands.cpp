// File > "&Open..." and "Save &As...": the picture by the file name's
// extension, and what the canvas keeps afterwards.
#include <string>

#include "formats/iconfile.h"
#include "formats/imagefile.h"
#include "formats/limits.h"
#include "shell/kolvi.h"

namespace kolvi {
namespace {
std::string BaseName(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

void Kolvi::OpenClick() {
  std::optional<std::string> name = host_.OpenFileName(std::string(formats::kOpenFilter));
  if (!name) return;
  mypaint.autoSize = true;
  SetStatus(0, BaseName(*name));
  formats::OpenOptions options;
  options.stretchIcons = stretchIcons;
  options.maxSide = formats::kMaxSide;
  options.maxPixels = formats::kMaxPixels;
  gdi::Bitmap next = canvas;
  formats::OpenResult r = formats::OpenImageFile(*name, next, options);
  if (!r.ok) {
    host_.ShowMessage(r.error);
    CanvasReplaced();
    return;
  }
  if (!CheckCanvasSize(next.Width(), next.Height())) {
    CanvasReplaced();
    return;
  }
  try {
    ResizeUndoImages(next.Width(), next.Height());
  } catch (const std::bad_alloc&) {
    ReportNoMemory(next.Width(), next.Height());
    return;
  }
  canvas = std::move(next);
  if (r.freshDrawingState) {
    dc.pen.width = 1;
    dc.pen.style = gdi::PenStyle::Solid;
    dc.rop2 = gdi::R2_COPYPEN;
    dc.brush = gdi::Brush{};  // Solid, no pattern tile
    copyMode = gdi::SRCCOPY;
    dc.font = gdi::LogFont{};
  }
  st.RangeRect = gdi::Rect{0, 0, canvas.Width(), canvas.Height()};
  dc.pen.color = st.pickerColor1;
  SetBrushColor(st.pickerColor2);
  CanvasReplaced();
}

void Kolvi::SaveAsClick() {
  std::optional<std::string> name = host_.SaveFileName(std::string(formats::kSaveFilter));
  if (!name) return;
  SetStatus(0, BaseName(*name));
  formats::SaveOptions options;
  options.gifTransparent = gifTransparent;
  if (formats::UpperExtension(*name) == ".ICO") {
    // The icon is made from the grabbed whole canvas, and the clip image
    // keeps the 32 x 32 picture the icon was made of.
    GrabCanvas();
    formats::SaveResult r = formats::SaveImageFile(*name, ClipImage, options);
    if (!r.ok) {
      host_.ShowMessage(r.error);
      return;
    }
    ClipImage = formats::FitIconPicture(ClipImage);
    return;
  }
  formats::SaveResult r = formats::SaveImageFile(*name, canvas, options);
  if (!r.ok) host_.ShowMessage(r.error);
}

}  // namespace kolvi
