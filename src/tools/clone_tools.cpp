// The clone tools ("cloneall", "clonenottarget", continuous): a square of
// pen-width pixels hanging down and right from the pointer is copied from
// the source point, which keeps the offset from the pointer that the
// anchor (the last right click) had from the press point.
//
// "cloneall" copies every pixel and leaves the canvas copy mode at source
// copy.  "clonenottarget" copies the square, stretched by one pixel each
// way, through the clip image and leaves out the pixels of the colour the
// anchor pixel has at that moment.  Source pixels off the picture copy
// nothing: the canvas under them stays as it was.
#include <algorithm>

#include "gdi/blit.h"
#include "shell/kolvi.h"
#include "tools/tool_families.h"

namespace kolvi {
namespace {

int Clamp(long long v) { return int(std::clamp<long long>(v, -(1ll << 30), 1ll << 30)); }

struct Square {
  int x, y, sx, sy, w;
};

Square Of(const Kolvi& k, const ToolsState& t, const PointerEvent& e) {
  const long long ox = (long long)t.drag.StartX - t.AnchorX, oy = (long long)t.drag.StartY - t.AnchorY;
  return Square{e.x, e.y, Clamp(e.x - ox), Clamp(e.y - oy), std::clamp(k.dc.pen.width, 0, 1 << 20)};
}

void Touched(Kolvi& k, int x, int y, int w) {
  k.Invalidate(gdi::Rect{x, y, Clamp((long long)x + w), Clamp((long long)y + w)});
}

void CloneAllMove(Kolvi& k, ToolsState& t, const PointerEvent& e) {
  const Square s = Of(k, t, e);
  k.copyMode = gdi::SRCCOPY;
  k.RequireState();
  gdi::StretchDraw(k.dc, s.x, s.y, s.w, s.w, k.canvas, s.sx, s.sy, s.w, s.w, k.copyMode);
  Touched(k, s.x, s.y, s.w);
}

void CloneNotTargetMove(Kolvi& k, ToolsState& t, const PointerEvent& e) {
  const Square s = Of(k, t, e);
  if (s.w <= 0) return;
  const int side = s.w + 1;
  const bool keyed = k.canvas.Contains(t.AnchorX, t.AnchorY);
  const gdi::Color key = keyed ? k.canvas.GetPixel(t.AnchorX, t.AnchorY) : 0;
  gdi::Bitmap& clip = k.ClipImage;
  if (clip.Width() != side || clip.Height() != side || clip.Bpp() != k.canvas.Bpp())
    clip = gdi::Bitmap(side, side, k.canvas.Bpp());
  if (clip.Bpp() <= 8) clip.SetPalette(k.canvas.GetPalette());
  // What the source leaves uncovered (off the picture) is of the key
  // colour, so it copies nothing.
  clip.Fill(key);
  gdi::DC clipDC(&clip);
  gdi::StretchDraw(clipDC, 0, 0, side, side, k.canvas, s.sx, s.sy, s.w, s.w, gdi::SRCCOPY);
  if (keyed) gdi::TransparentDraw(k.dc, s.x, s.y, side, side, clip, 0, 0, side, side, key);
  // An anchor off the picture has no colour: the whole square is copied
  // (straight from the canvas, so what lies off the picture copies nothing).
  else gdi::StretchDraw(k.dc, s.x, s.y, side, side, k.canvas, s.sx, s.sy, s.w, s.w, gdi::SRCCOPY);
  Touched(k, s.x, s.y, side);
}

}  // namespace

void RegisterCloneTools(ToolTable& table) {
  table.OnMove({"cloneall"}, CloneAllMove);
  table.OnMove({"clonenottarget"}, CloneNotTargetMove);
}

}  // namespace kolvi
