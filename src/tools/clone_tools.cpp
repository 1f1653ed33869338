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
#include <new>

#include "gdi/blit.h"
#include "gdi/error.h"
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

// The square copied one to one: only its pixels whose source and target
// both lie on the picture, through a piece of the source's size (a draw
// from the canvas onto itself would copy the whole picture first).
void CloneAllMove(Kolvi& k, ToolsState& t, const PointerEvent& e) {
  const Square s = Of(k, t, e);
  k.copyMode = gdi::SRCCOPY;
  const long long W = k.canvas.Width(), H = k.canvas.Height();
  const long long i0 = std::max({0ll, -(long long)s.sx, -(long long)s.x});
  const long long i1 = std::min({(long long)s.w, W - s.sx, W - s.x});
  const long long j0 = std::max({0ll, -(long long)s.sy, -(long long)s.y});
  const long long j1 = std::min({(long long)s.w, H - s.sy, H - s.y});
  if (i0 >= i1 || j0 >= j1) return;
  const int pw = int(i1 - i0), ph = int(j1 - j0);
  gdi::Bitmap piece(pw, ph, k.canvas.Bpp());
  if (piece.Bpp() <= 8) piece.SetPalette(k.canvas.GetPalette());
  gdi::DC pieceDC(&piece);
  gdi::BitBlt(pieceDC, 0, 0, pw, ph, k.canvas, int(s.sx + i0), int(s.sy + j0), gdi::SRCCOPY);
  k.RequireState();
  gdi::BitBlt(k.dc, int(s.x + i0), int(s.y + j0), pw, ph, piece, 0, 0, k.copyMode);
  k.Invalidate(gdi::Rect{int(s.x + i0), int(s.y + j0), int(s.x + i1), int(s.y + j1)});
}

// The largest clip image the tool makes; a wider pen draws from the
// canvas itself.
constexpr int kMaxClipSide = 4096;

void CloneNotTargetMove(Kolvi& k, ToolsState& t, const PointerEvent& e) {
  const Square s = Of(k, t, e);
  if (s.w <= 0) return;
  const int side = s.w + 1;
  const bool keyed = k.canvas.Contains(t.AnchorX, t.AnchorY);
  const gdi::Color key = keyed ? k.canvas.GetPixel(t.AnchorX, t.AnchorY) : 0;
  const bool sourceOnPicture = s.sx >= 0 && s.sy >= 0 && (long long)s.sx + s.w <= k.canvas.Width() &&
                               (long long)s.sy + s.w <= k.canvas.Height();
  k.RequireState();
  if (side <= kMaxClipSide) {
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
    else if (sourceOnPicture) gdi::StretchDraw(k.dc, s.x, s.y, side, side, clip, 0, 0, side, side, gdi::SRCCOPY);
    // An anchor off the picture has no colour: the whole square is copied,
    // straight from the canvas so that what lies off the picture copies
    // nothing.
    else gdi::StretchDraw(k.dc, s.x, s.y, side, side, k.canvas, s.sx, s.sy, s.w, s.w, gdi::SRCCOPY);
  } else if (keyed) {
    gdi::TransparentDraw(k.dc, s.x, s.y, side, side, k.canvas, s.sx, s.sy, s.w, s.w, key);
  } else {
    gdi::StretchDraw(k.dc, s.x, s.y, side, side, k.canvas, s.sx, s.sy, s.w, s.w, gdi::SRCCOPY);
  }
  Touched(k, s.x, s.y, side);
}

// A move the memory does not suffice for copies nothing.
template <void (*Move)(Kolvi&, ToolsState&, const PointerEvent&)>
void Guarded(Kolvi& k, ToolsState& t, const PointerEvent& e) {
  try {
    Move(k, t, e);
  } catch (const std::bad_alloc&) {
  } catch (const gdi::Error&) {
  }
}

}  // namespace

void RegisterCloneTools(ToolTable& table) {
  table.OnMove({"cloneall"}, Guarded<CloneAllMove>);
  table.OnMove({"clonenottarget"}, Guarded<CloneNotTargetMove>);
}

}  // namespace kolvi
