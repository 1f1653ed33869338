// The ruler `Ruler1`: a bar the user moves over the canvas to measure by;
// the status bar's third panel shows its left and top edge while it is
// dragged.  It has no pop-up and nothing paints it into the picture.
#pragma once

#include "gadgets/gadget.h"
#include "gdi/pixel.h"

namespace kolvi {

class RulerGadget : public Gadget {
 public:
  // 256 x 8 at (16, 352).
  explicit RulerGadget(GadgetsState& owner);

  // The platform's shape control: a rectangle in a black one-pixel pen
  // filled with the bar's colour.
  void Paint(gdi::Bitmap& view, const gdi::Rect& area) const override;

  gdi::Color color = 0xC0DCC0;  // $C0DCC0

 protected:
  void Dragged() override;
};

}  // namespace kolvi
