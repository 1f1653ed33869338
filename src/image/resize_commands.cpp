// Image > Resize: "Crop", Default ("Clear", "Smooth Resize", "Stretch"),
// Magnify, Reduce, Smart and "Stretch..." (the shell's "Canvas..." sits
// between "Crop" and Default).  Commands that give the canvas a new size
// resize the undo images where the original did; a size outside the
// canvas limits gets New's message and changes nothing.
#include <string>

#include "effects/fit_bitmap.h"
#include "formats/limits.h"
#include "gdi/blit.h"
#include "gdi/smooth_stretch.h"
#include "image/image_state.h"
#include "image/work.h"
#include "shell/prompt.h"
#include "shell/range.h"

namespace kolvi {
namespace {

using image::Guarded;
using image::kWhite;

bool SizeOk(Kolvi& k, long long w, long long h) {
  if (formats::CanvasSizeOk(w, h)) return true;
  k.host().ShowMessage(formats::CanvasSizeError(w, h));
  return false;
}

// "Crop": the range (put in order and cut to the canvas) becomes the whole
// picture.  The undo images keep their size.
void CropClick(Kolvi& k, ImageState&) {
  const gdi::Rect visible = VisibleRange(k.RangeRect, k.canvas);
  if (visible.Empty()) {
    k.host().ShowMessage("no selection");
    return;
  }
  const gdi::Rect range = k.RangeRect;
  k.RangeRect = gdi::Rect{visible.left, visible.top, visible.right - 1, visible.bottom - 1};
  const int w = visible.Width(), h = visible.Height();
  bool ok = Guarded(k, w, h, [&] { k.RangeClip(); });
  ok = ok && k.ClipImage.Width() == w && k.ClipImage.Height() == h;
  if (!ok) {
    k.RangeRect = range;
    return;
  }
  gdi::Bitmap next = k.canvas;
  if (!Guarded(k, w, h, [&] { next.Resize(w, h, kWhite); })) {
    k.RangeRect = range;
    return;
  }
  k.SetBrushColor(kWhite);
  k.picker.SetSecondColor(kWhite);
  k.canvas = std::move(next);
  k.RequireState();
  gdi::BitBlt(k.dc, 0, 0, w, h, k.ClipImage, 0, 0, k.copyMode);
  k.RangeRect = gdi::Rect{0, 0, w, h};
  k.CanvasReplaced();
}

// Default > "Clear": the canvas becomes 256 x 256, its picture kept at the
// top-left, the rest white.
void DefaultClearClick(Kolvi& k, ImageState&) {
  k.mypaint.autoSize = true;
  k.SetBrushColor(kWhite);
  k.picker.SetSecondColor(kWhite);
  if (k.SetCanvasSize(256, 256)) k.RangeRect = gdi::Rect{0, 0, 256, 256};
  k.CanvasReplaced();
}

// The canvas := a w x h SmoothStretch of a 24-bit copy of it (also left in
// ClipImage), shown stretched in a control of that size; status panel 3
// tells the size.
void SmoothStretchCanvas(Kolvi& k, int w, int h) {
  gdi::Bitmap copy, next;
  if (!Guarded(k, w, h, [&] {
        copy = k.canvas;
        copy.Convert(24);
        next = gdi::Bitmap(w, h, 24);
        gdi::SmoothStretch(copy, next);
      }))
    return;
  k.ClipImage = std::move(copy);
  k.canvas = std::move(next);
  k.mypaint.autoSize = false;
  k.mypaint.stretch = true;
  k.mypaint.width = w;
  k.mypaint.height = h;
  k.CanvasReplaced();
  k.SetStatus(3, image::SizeText(w, h));
}

void DefaultSmoothResizeClick(Kolvi& k, ImageState&) { SmoothStretchCanvas(k, 256, 256); }

// "Stretch...": the control's new height, then its width.
void StretchAskClick(Kolvi& k, ImageState&) {
  const int h = AskInt(k.host(), "Enter height:", k.mypaint.height);
  const int w = AskInt(k.host(), "Enter width:", k.mypaint.width);
  if (!SizeOk(k, w, h)) return;
  SmoothStretchCanvas(k, w, h);
}

// Default > "Stretch": the plain stretch onto a new 256 x 256 picture.
void DefaultStretchClick(Kolvi& k, ImageState&) {
  gdi::Bitmap next;
  if (!Guarded(k, 256, 256, [&] {
        next = gdi::Bitmap(256, 256, 24);
        gdi::DC dc(&next);
        gdi::StretchDraw(dc, 0, 0, 256, 256, k.canvas, 0, 0, k.canvas.Width(), k.canvas.Height(), gdi::SRCCOPY);
      }))
    return;
  k.canvas = std::move(next);
  k.CanvasReplaced();
}

// The canvas takes w x h (and the undo images too) and a copy of the old
// picture is stretch-drawn over all of it.
void StretchOver(Kolvi& k, int w, int h) {
  gdi::Bitmap copy;
  if (!Guarded(k, w, h, [&] { copy = k.canvas; })) return;
  if (!k.SetCanvasSize(w, h)) return;
  k.RequireState();
  gdi::StretchDraw(k.dc, 0, 0, w, h, copy, 0, 0, copy.Width(), copy.Height(), k.copyMode);
  k.CanvasReplaced();
}

// `imgMagnify`: only pictures up to 256 / n pixels wide.
void imgMagnify(Kolvi& k, int n) {
  const long long w = (long long)n * k.canvas.Width(), h = (long long)n * k.canvas.Height();
  if (w > 256) return;
  if (!SizeOk(k, w, h)) return;
  StretchOver(k, int(w), int(h));
}

// `imgReduce`: only while W / n is at least 16.
void imgReduce(Kolvi& k, int n) {
  if (double(k.canvas.Width()) / n < 16) return;
  const int w = k.canvas.Width() / n, h = k.canvas.Height() / n;
  if (!SizeOk(k, w, h)) return;
  StretchOver(k, w, h);
}

// Smart resize: the whole canvas fitted by FitBitmap; the undo images take
// the new size and the range covers the picture.
void SmartResize(Kolvi& k, int size, int mode) {
  const effects::FitSizes f = effects::FitSize(k.canvas.Width(), k.canvas.Height(), mode, size);
  if (!SizeOk(k, f.finalWidth, f.finalHeight)) return;
  const int w = int(f.finalWidth), h = int(f.finalHeight);
  const gdi::Rect range = k.RangeRect;
  gdi::Bitmap fitted;
  if (!Guarded(k, w, h, [&] {
        k.GrabCanvas();
        effects::FitBitmap(k.ClipImage, fitted, mode, size);
        k.ResizeUndoImages(w, h);
      }) ||
      fitted.Width() != w || fitted.Height() != h) {
    k.RangeRect = range;
    return;
  }
  k.canvas = std::move(fitted);
  k.RangeRect = gdi::Rect{0, 0, w, h};
  k.CanvasReplaced();
}

}  // namespace

void AddCropRow(std::vector<ImageRow>& rows) { rows.push_back({"&Image > Resize > Crop", "", "", CropClick}); }

void AddResizeRows(std::vector<ImageRow>& rows) {
  rows.push_back({"&Image > Resize > Default > Clear", "", "", DefaultClearClick});
  rows.push_back({"&Image > Resize > Default > Smooth Resize", "", "", DefaultSmoothResizeClick});
  rows.push_back({"&Image > Resize > Default > Stretch", "", "", DefaultStretchClick});
  for (int n : {2, 4, 8}) {
    ImageRow r{"&Image > Resize > &Magnify > x" + std::to_string(n)};
    r.run = [n](Kolvi& k, ImageState&) { imgMagnify(k, n); };
    rows.push_back(std::move(r));
  }
  for (int n : {2, 4, 8}) {
    ImageRow r{"&Image > Resize > &Reduce > x" + std::to_string(n)};
    r.run = [n](Kolvi& k, ImageState&) { imgReduce(k, n); };
    rows.push_back(std::move(r));
  }
  rows.push_back({"&Image > Resize > Smart > Smart 32x32", "", "",
                  [](Kolvi& k, ImageState&) { SmartResize(k, 32, effects::kFitSquare); }});
  rows.push_back({"&Image > Resize > Smart > Height...", "", "", [](Kolvi& k, ImageState&) {
                    SmartResize(k, AskInt(k.host(), "Enter height:", k.canvas.Height()), effects::kFitHeight);
                  }});
  rows.push_back({"&Image > Resize > Smart > Width...", "", "", [](Kolvi& k, ImageState&) {
                    SmartResize(k, AskInt(k.host(), "Enter width:", k.canvas.Width()), effects::kFitWidth);
                  }});
  rows.push_back({"&Image > Resize > Smart > Square...", "", "", [](Kolvi& k, ImageState&) {
                    SmartResize(k, AskInt(k.host(), "Enter Square Size:", k.canvas.Width()), effects::kFitSquare);
                  }});
  rows.push_back({"&Image > Resize > Stretch...", "", "", StretchAskClick});
}

}  // namespace kolvi
