// Commands that make a new canvas or change its size or pixel format.
#include <new>

#include "shell/kolvi.h"
#include "shell/prompt.h"
#include "shell/range.h"
#include "shell/shell_commands.h"

namespace kolvi {
namespace {
constexpr gdi::Color kWhite = gdi::RGB(255, 255, 255);
}  // namespace

void NewClick(Kolvi& k, ShellState& s) {
  if (!SaveChangesFirst(k, s)) return;
  int h = AskInt(k.host(), "Image height:", 100);
  int w = AskInt(k.host(), "Image width:", 100);
  // Checked before anything is changed, so a refused size leaves canvas, pen and brush as they
  // were.
  if (!k.CheckCanvasSize(w, h)) return;
  k.mypaint.autoSize = true;
  k.dc.pen.style = gdi::PenStyle::Solid;
  if (!k.SetCanvasSize(w, h)) return;
  k.SetBrushColor(kWhite);
  // Painted after the resize, so the whole new area is white whatever the resize left in it.
  k.canvas.Fill(kWhite);
  k.SetStatus(0, "");
  k.CanvasReplaced();
  DocumentCreated(k, s);
}

// The size is fixed, so nothing is asked beyond the question about unsaved changes.
void NewBannerClick(Kolvi& k, ShellState& s) {
  if (!SaveChangesFirst(k, s)) return;
  k.mypaint.autoSize = true;
  k.SetBrushColor(kWhite);
  k.picker.SetSecondColor(kWhite);
  if (!k.SetCanvasSize(468, 60)) return;
  k.RangeRect = WholeCanvas(k.canvas);
  k.CanvasReplaced();
  DocumentCreated(k, s);
}

// The open document stays the same one: there is no save question and no DocumentCreated. The
// current size is offered as the default.
void btnresizecanvasClick(Kolvi& k, ShellState&) {
  int h = AskInt(k.host(), "Enter height:", k.canvas.Height());
  int w = AskInt(k.host(), "Enter width:", k.canvas.Width());
  if (!k.CheckCanvasSize(w, h)) return;
  k.mypaint.autoSize = true;
  k.SetBrushColor(kWhite);
  k.picker.SetSecondColor(kWhite);
  if (k.SetCanvasSize(w, h)) k.RangeRect = WholeCanvas(k.canvas);
  k.CanvasReplaced();
}

void ClearImageClick(Kolvi& k, ShellState&) {
  k.SetBrushColor(kWhite);
  k.dc.pen.style = gdi::PenStyle::Solid;
  k.picker.SetSecondColor(kWhite);
  k.canvas.Fill(kWhite);
  // Clear is chosen after the colour and the fill, so the brush ends clear whatever setting a
  // colour does to its style.
  k.SetBrushStyle(gdi::BrushStyle::Clear);
  k.RangeRect = WholeCanvas(k.canvas);
  k.InvalidateAll();
  k.FlushRepaint();
}

// Other depths are ignored without a message.
void PixelFormatClick(Kolvi& k, ShellState& s, int bpp) {
  if (bpp != 4 && bpp != 8 && bpp != 24) return;
  try {
    k.canvas.Convert(bpp);
  } catch (const std::bad_alloc&) {
    k.host().ShowMessage("Not enough memory to convert the image");
    return;
  }
  // Recorded only once the conversion has succeeded, so running out of memory leaves the old
  // value.
  s.pixelFormat = bpp;
  k.CanvasReplaced();
}

}  // namespace kolvi
