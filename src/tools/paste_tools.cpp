// The tools that copy the range to the pointer: "paste" (also stamped along
// a drag with Shift held), "pastemask" (a two-colour mask of the picker's
// second colour), "pastecolor" and "pastecolorx" (only the brush colour's
// pixels, or all but them), "transcopy" (the transparent colour painted
// with the brush) and the floating range of "rangemove" and "rangesmear",
// drawn inverting at the pointer.
//
// The range is read in order (a range dragged up or to the left is the same
// range); one without width or height pastes nothing.
#include <algorithm>
#include <climits>
#include <cstring>

#include "effects/filters.h"
#include "formats/limits.h"
#include "gdi/blit.h"
#include "gdi/rop.h"
#include "shell/kolvi.h"
#include "shell/range.h"
#include "tools/tool_families.h"

namespace kolvi {
namespace {

constexpr gdi::Color kWhite = gdi::RGB(255, 255, 255);

// The ordered range, or false when it has no width or no height (as the
// original measures it: Right - Left by Bottom - Top).
bool RangeArea(const Kolvi& k, gdi::Rect* r) {
  *r = NormalRange(k.RangeRect);
  return r->right > r->left && r->bottom > r->top;
}

// The rectangle of w x h at (x, y), kept inside the coordinate range.
gdi::Rect At(int x, int y, long long w, long long h) {
  auto cut = [](long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); };
  return gdi::Rect{x, y, cut(x + w), cut(y + h)};
}

// "paste": the canvas area of the range onto the canvas at (x, y), as the
// range measures it (Right - Left by Bottom - Top), with the copy mode.
//
// The canvas is both source and target, and the graphics layer reads such a
// source from a copy of the whole picture.  A copy of the range's part on
// the picture gives the same pixels (a 1:1 copy takes nothing from outside
// the source), so only that part is copied, for the stamps of a drag.
void Paste(Kolvi& k, int x, int y) {
  gdi::Rect r;
  if (!RangeArea(k, &r)) return;
  const int w = r.right - r.left, h = r.bottom - r.top;
  k.RequireState();
  const gdi::Bitmap& canvas = k.canvas;
  const gdi::Rect on = r.Intersect(gdi::Rect{0, 0, canvas.Width(), canvas.Height()});
  if (canvas.Bpp() >= 8 && gdi::Rop3UsesSource(gdi::Rop3Index(k.copyMode))) {
    if (!on.Empty()) {
      gdi::Bitmap part(on.Width(), on.Height(), canvas.Bpp());
      part.GetPalette() = canvas.GetPalette();
      part.monoDevice = canvas.monoDevice;
      const std::size_t bytes = std::size_t(canvas.Bpp() / 8), offset = bytes * std::size_t(on.left);
      for (int row = 0; row < on.Height(); ++row)
        std::memcpy(part.Row(row), canvas.Row(on.top + row) + offset, bytes * std::size_t(on.Width()));
      const long long px = (long long)x + on.left - r.left, py = (long long)y + on.top - r.top;
      if (px <= INT_MAX && py <= INT_MAX)
        gdi::StretchDraw(k.dc, int(px), int(py), on.Width(), on.Height(), part, 0, 0, on.Width(), on.Height(),
                         k.copyMode);
    }
  } else {
    gdi::StretchDraw(k.dc, x, y, w, h, k.canvas, r.left, r.top, w, h, k.copyMode);
  }
  k.Invalidate(At(x, y, w, h));
}

// "pastemask": the range's pixels of the second colour white, the others
// black, drawn as a two-colour bitmap: white in the background colour (the
// brush colour with a Solid brush, else the brush colour inverted), black
// in the font colour.
void PasteMask(Kolvi& k, int x, int y) {
  gdi::Rect r;
  if (!RangeArea(k, &r)) return;
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (!formats::CanvasSizeOk(w, h)) return;
  gdi::Bitmap area(w, h, 24, kWhite);
  gdi::DC dc(&area);
  gdi::StretchDraw(dc, 0, 0, w, h, k.canvas, r.left, r.top, w, h, gdi::SRCCOPY);
  gdi::Bitmap mask(w, h, 1);
  mask.monoDevice = true;
  const gdi::Color key = gdi::ColorToRGB(k.picker.SecondColor());
  const std::uint8_t kb = std::uint8_t(gdi::GetBValue(key)), kg = std::uint8_t(gdi::GetGValue(key)),
                     kr = std::uint8_t(gdi::GetRValue(key));
  for (int yy = 0; yy < h; ++yy) {
    const std::uint8_t* p = area.Row(yy);
    std::uint8_t* m = mask.Row(yy);
    for (int xx = 0; xx < w; ++xx, p += 3)
      if (p[0] == kb && p[1] == kg && p[2] == kr) m[xx >> 3] |= std::uint8_t(0x80 >> (xx & 7));
  }
  const gdi::Color bk = k.dc.bkColor;
  const gdi::Color brush = gdi::ColorToRGB(k.dc.brush.color);
  k.RequireState();
  k.dc.bkColor = k.dc.brush.style == gdi::BrushStyle::Solid ? brush : (~brush & 0xFFFFFFu);
  gdi::StretchDraw(k.dc, x, y, w, h, mask, 0, 0, w, h, k.copyMode);
  k.dc.bkColor = bk;
  k.Invalidate(At(x, y, w, h));
}

// "pastecolor", "pastecolorx": the range clip with the other pixels (or
// the brush colour's) black, drawn with black left out.
void PasteColour(Kolvi& k, int x, int y, bool keep) {
  gdi::Rect r;
  if (!RangeArea(k, &r)) return;
  k.RangeClip();
  gdi::Bitmap& clip = k.ClipImage;
  if (clip.Empty()) return;
  const gdi::Color brush = gdi::ColorToRGB(k.dc.brush.color);
  if (keep) effects::KeepColor(clip, brush);
  else effects::RemoveColor(clip, brush);
  gdi::TransparentDraw(k.dc, x, y, clip.Width(), clip.Height(), clip, 0, 0, clip.Width(), clip.Height(),
                       clip.transparentColor);
  clip.transparent = false;
  k.Invalidate(At(x, y, clip.Width(), clip.Height()));
}

// "transcopy": the range clip, w x h, copied onto (x, y) to (x + w - 1,
// y + h - 1) with its pixels of TransColor painted with the brush.
void TransCopy(Kolvi& k, ToolsState& t, int x, int y) {
  gdi::Rect r;
  if (!RangeArea(k, &r)) return;
  k.RangeClip();
  const gdi::Bitmap& clip = k.ClipImage;
  if (clip.Empty()) return;
  const int w = clip.Width(), h = clip.Height();
  k.RequireState();
  gdi::CopyReplacingColor(k.dc, x, y, w - 1, h - 1, clip, 0, 0, w, h, gdi::ColorToRGB(t.brushes.TransColor));
  k.Invalidate(At(x, y, w, h));
}

// The floating range: drawn inverting (source invert) at (x, y).
void DrawFloating(Kolvi& k, int x, int y) {
  k.copyMode = gdi::SRCINVERT;
  const gdi::Bitmap& clip = k.ClipImage;
  gdi::BitBlt(k.dc, x, y, clip.Width(), clip.Height(), clip, 0, 0, gdi::SRCINVERT);
  k.Invalidate(At(x, y, clip.Width(), clip.Height()));
}

void FloatDown(Kolvi& k, ToolsState& t, const PointerEvent& e) {
  BrushState& s = t.brushes;
  s.floating = false;
  gdi::Rect r;
  if (!RangeArea(k, &r)) return;
  k.ClipCopyMode = gdi::SRCINVERT;
  k.setclip(kWhite);
  k.copyclip();
  if (k.ClipImage.Empty()) return;
  s.floating = true;
  DrawFloating(k, e.x, e.y);
}

void FloatMove(Kolvi& k, ToolsState& t, const PointerEvent& e, bool move) {
  if (!t.brushes.floating || k.ClipImage.Empty()) return;
  if (move) DrawFloating(k, t.drag.LastX, t.drag.LastY);  // puts back what was under it
  DrawFloating(k, e.x, e.y);
}

}  // namespace

void RegisterPasteTools(ToolTable& table) {
  table.OnDown(DownStep::RangeMove, {"rangemove", "rangesmear"}, FloatDown);
  table.OnMove({"rangemove"}, [](Kolvi& k, ToolsState& t, const PointerEvent& e) { FloatMove(k, t, e, true); });
  table.OnMove({"rangesmear"}, [](Kolvi& k, ToolsState& t, const PointerEvent& e) { FloatMove(k, t, e, false); });
  table.OnMove({"paste"}, [](Kolvi& k, ToolsState&, const PointerEvent& e) {
    if (e.shift & ssShift) Paste(k, e.x, e.y);
  });
  table.OnUp(UpStep::TimerStop, {"transcopy"},
             [](Kolvi& k, ToolsState& t, const PointerEvent& e) { TransCopy(k, t, e.x, e.y); });
  table.OnUp(UpStep::ClickTools, {"pastemask"},
             [](Kolvi& k, ToolsState&, const PointerEvent& e) { PasteMask(k, e.x, e.y); });
  table.OnUp(UpStep::ClickTools, {"paste"}, [](Kolvi& k, ToolsState&, const PointerEvent& e) { Paste(k, e.x, e.y); });
  table.OnUp(UpStep::ClickTools, {"pastecolor"},
             [](Kolvi& k, ToolsState&, const PointerEvent& e) { PasteColour(k, e.x, e.y, true); });
  table.OnUp(UpStep::ClickTools, {"pastecolorx"},
             [](Kolvi& k, ToolsState&, const PointerEvent& e) { PasteColour(k, e.x, e.y, false); });
}

}  // namespace kolvi
