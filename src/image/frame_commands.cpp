// Image > Frames: equal vertical strips of the image control serve as the
// frames of an animation strip.  "&Set..." chooses how many, "&Go" shows the
// markers of one, "Clip" makes it the range, "Paste Clip" stretches the
// range onto it, and "Save As BMP's..." writes every frame as a bitmap file.
#include <filesystem>
#include <string>

#include "formats/imagefile.h"
#include "gdi/blit.h"
#include "image/image_state.h"
#include "image/work.h"
#include "shell/prompt.h"
#include "shell/range.h"

namespace kolvi {

void FrameMarker::Paint(gdi::Bitmap& view, const gdi::Rect& area) const {
  const gdi::Rect r = Bounds().Intersect(area);
  if (r.Empty()) return;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) view.SetPixel(x - area.left, y - area.top, kColor);
}

namespace {

using image::Guarded;

// Frame k (from 1): (fw (k - 1), 0, fw k, CH), fw = CW div FrameCount.
int FrameWidth(const Kolvi& k, const ImageState& s) { return s.FrameCount >= 1 ? k.mypaint.width / s.FrameCount : 0; }

gdi::Rect Frame(const Kolvi& k, const ImageState& s, int index) {
  const int fw = FrameWidth(k, s);
  return gdi::Rect{fw * (index - 1), 0, fw * index, k.mypaint.height};
}

void SetFramesClick(Kolvi& k, ImageState& s) {
  // An answer that is no number counts as 1 frame.
  const int n = AskInt(k.host(), "Enter number of Frames (1-50):", s.FrameCount, 1, "Kolvi Frames");
  if (n >= 1 && n <= 50) s.FrameCount = n;
}

void ShowMarkers(Kolvi& k, ImageState& s, bool visible) {
  for (FrameMarker* m : {&s.BOF, &s.EOF_}) {
    k.Invalidate(m->Bounds());
    m->visible = visible;
    k.Invalidate(m->Bounds());
  }
}

void GoFrameClick(Kolvi& k, ImageState& s) {
  const int index = AskInt(k.host(), "Goto Frame Nr:", 1, 1, "Kolvi Frames");
  // Frame 0, one past the last, or (unlike the original, which put the
  // markers left of the picture) one before the first: nothing.
  if (index < 1 || index > s.FrameCount) return;
  ShowMarkers(k, s, false);
  s.FrameIndex = index;
  const gdi::Rect f = Frame(k, s, index);
  const std::string hint = std::to_string(index);
  s.BOF.x = f.left;
  s.EOF_.x = f.right;
  for (FrameMarker* m : {&s.BOF, &s.EOF_}) {
    m->height = k.mypaint.height;
    m->hint = hint;
  }
  ShowMarkers(k, s, true);
}

void HideFramesClick(Kolvi& k, ImageState& s) { ShowMarkers(k, s, false); }

void ClipFrameClick(Kolvi& k, ImageState& s) {
  if (s.FrameIndex >= 1) k.RangeRect = Frame(k, s, s.FrameIndex);
}

void PasteClipClick(Kolvi& k, ImageState& s) {
  if (s.FrameIndex < 1) return;
  // The range as a rectangle (its right column and bottom row left out), so
  // "Clip" and then "Paste Clip" copy one frame exactly onto another.
  const gdi::Rect r = NormalRange(k.RangeRect);
  const gdi::Rect f = Frame(k, s, s.FrameIndex);
  Guarded(k, f.Width(), f.Height(), [&] {
    k.RequireState();
    gdi::StretchDraw(k.dc, f.left, f.top, f.Width(), f.Height(), k.canvas, r.left, r.top, r.Width(), r.Height(),
                     k.copyMode);
  });
  k.Invalidate(f);
}

void SaveFramesClick(Kolvi& k, ImageState& s) {
  const std::optional<std::string> name = k.host().SaveFileName(std::string(formats::kSaveFilter));
  if (!name) return;
  const int fw = FrameWidth(k, s), ch = k.mypaint.height;
  if (fw < 1 || ch < 1) {
    // The original made bitmaps of no width here.
    k.host().ShowMessage("The frames would be " + std::to_string(fw) + " pixels wide: the picture is " +
                         std::to_string(k.mypaint.width) + " pixels wide for " + std::to_string(s.FrameCount) +
                         " frames. Nothing was saved.");
    return;
  }
  std::filesystem::path base(*name);
  base.replace_extension();
  Guarded(k, fw, ch, [&] {
    gdi::Bitmap frame(fw, ch, 24, image::kWhite);
    gdi::DC dc(&frame);
    for (int index = 1; index <= s.FrameCount; ++index) {
      const gdi::Rect f = Frame(k, s, index);
      gdi::StretchDraw(dc, 0, 0, fw, ch, k.canvas, f.left, f.top, f.Width(), f.Height(), gdi::SRCCOPY);
      // Through the program's save, which replaces a file only once the
      // new one is complete; the first failure stops the series (the frames
      // written before it stay).
      const std::string file = base.string() + std::to_string(index) + ".bmp";
      const formats::SaveResult saved = formats::SaveImageFile(file, frame);
      if (!saved.ok) {
        k.host().ShowMessage(saved.error);
        return;
      }
    }
  });
}

}  // namespace

void AddFrameRows(std::vector<ImageRow>& rows) {
  rows.push_back({"&Image > Frames > &Set...", "", "", SetFramesClick});
  rows.push_back({"&Image > Frames > &Go", "Ctrl+G", "", GoFrameClick});
  rows.push_back({"&Image > Frames > &Hide", "", "", HideFramesClick});
  rows.push_back({"&Image > Frames > Clip", "", "", ClipFrameClick});
  rows.push_back({"&Image > Frames > Paste Clip", "", "", PasteClipClick});
  rows.push_back({"&Image > Frames > Save As BMP's...", "", "", SaveFramesClick});
}

}  // namespace kolvi
