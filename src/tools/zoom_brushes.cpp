// The zoom brushes ("zoombrush", "zoomkeepbrush"): the press keeps a
// 24-bit copy of the canvas (ZoomSave); every move shows the area of pen
// width (50 below 5) round the pointer stretched over the whole canvas.
// "zoombrush" puts the picture back at the release; "zoomkeepbrush" leaves
// the magnified view to be retouched with a two-pixel freehand pen, and
// "Zoom Out" shrinks the retouched view back into its place.
#include <algorithm>

#include "effects/brush_dabs.h"
#include "gdi/blit.h"
#include "shell/kolvi.h"
#include "shell/pen_brush_settings.h"
#include "tools/tool_commands.h"
#include "tools/tool_families.h"

namespace kolvi {
namespace {

void ZoomStart(Kolvi& k, ToolsState& t, const PointerEvent&) {
  t.brushes.ZoomSave = k.canvas;
  t.brushes.ZoomSave.Convert(24);
}

void ZoomMove(Kolvi& k, ToolsState& t, const PointerEvent& e) {
  BrushState& s = t.brushes;
  const gdi::Bitmap& save = s.ZoomSave;
  if (save.Empty()) return;
  const long long r = k.dc.pen.width < 5 ? 50 : k.dc.pen.width;
  const long long left = std::max<long long>(e.x - r, 0), top = std::max<long long>(e.y - r, 0);
  const long long right = std::min<long long>(e.x + r, save.Width() - 1);
  const long long bottom = std::min<long long>(e.y + r, save.Height() - 1);
  // A pointer so far off the picture that no area is left shows nothing
  // new.
  if (right < left || bottom < top) return;
  s.ZoomRect = gdi::Rect{int(left), int(top), int(right), int(bottom)};
  const int w = int(right - left + 1), h = int(bottom - top + 1);
  gdi::Bitmap area(w, h, 24, gdi::RGB(255, 255, 255));
  gdi::DC dc(&area);
  gdi::StretchDraw(dc, 0, 0, w, h, save, int(left), int(top), w - 1, h - 1, gdi::SRCCOPY);
  if (k.copyMode == gdi::SRCCOPY && effects::SameLayout24(k.canvas, save)) {
    effects::StretchOver(area, k.canvas);  // the same pixels, on every core
  } else {
    k.RequireState();
    gdi::StretchDraw(k.dc, 0, 0, save.Width(), save.Height(), area, 0, 0, w, h, k.copyMode);
  }
  k.InvalidateAll();
}

void PutBack(Kolvi& k, const gdi::Bitmap& save) {
  if (save.Empty()) return;
  k.RequireState();
  gdi::BitBlt(k.dc, 0, 0, save.Width(), save.Height(), save, 0, 0, k.copyMode);
  k.InvalidateAll();
}

}  // namespace

void ZoomOutClick(Kolvi& k, ToolsState& t) {
  BrushState& s = t.brushes;
  if (s.ZoomSave.Empty()) return;
  const gdi::Rect& z = s.ZoomRect;
  gdi::DC dc(&s.ZoomSave);
  gdi::StretchDraw(dc, z.left, z.top, z.right - z.left, z.bottom - z.top, k.canvas, 0, 0, k.canvas.Width(),
                   k.canvas.Height(), gdi::SRCCOPY);
  PutBack(k, s.ZoomSave);
}

void ZoomInClick(Kolvi& k, ToolsState& t) {
  SetLineWidth(k, 50);
  t.DrawMode = "zoomkeepbrush";
}

void RegisterZoomBrushes(ToolTable& table) {
  table.OnDown(DownStep::ZoomStart, {"zoombrush", "zoomkeepbrush"}, ZoomStart);
  table.OnMove({"zoombrush", "zoomkeepbrush"}, ZoomMove);
  table.OnUp(UpStep::TimerStop, {"zoombrush"},
             [](Kolvi& k, ToolsState& t, const PointerEvent&) { PutBack(k, t.brushes.ZoomSave); });
}

void RegisterZoomKeep(ToolTable& table) {
  // The commands "Freehand" and "2 pixels".
  table.OnUp(UpStep::ClickTools, {"zoomkeepbrush"}, [](Kolvi& k, ToolsState& t, const PointerEvent&) {
    t.DrawMode = "freehand";
    SetLineWidth(k, 2);
  });
}

}  // namespace kolvi
