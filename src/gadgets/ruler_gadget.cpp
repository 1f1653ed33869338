/*
 * Draws a fixed-size bar and reports its position in status panel 2 while it is dragged.
 */
#include "gadgets/ruler_gadget.h"

#include <string>

#include "gadgets/gadgets_state.h"
#include "gdi/draw.h"
#include "shell/kolvi.h"

namespace kolvi {

RulerGadget::RulerGadget(GadgetsState& owner) : Gadget(owner, "Ruler1", 16, 352, 256, 8) {}

void RulerGadget::Paint(gdi::Bitmap& view, const gdi::Rect& area) const {
  gdi::DC dc(&view);
  dc.pen = gdi::Pen{gdi::PenStyle::Solid, 1, gdi::RGB(0, 0, 0)};
  dc.brush = gdi::Brush{gdi::BrushStyle::Solid, color, nullptr};
  // The view's pixel (0, 0) is area's top-left: with area.left 10, a bar at 16 lands at x 6.
  const int x = Left() - area.left, y = Top() - area.top;
  gdi::Rectangle(dc, x, y, x + Width(), y + Height());
}

void RulerGadget::Dragged() {
  owner_.doc.SetStatus(2, "x=" + std::to_string(Left()) + " y=" + std::to_string(Top()));
}

}  // namespace kolvi
