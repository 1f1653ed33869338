#include "gadgets/gadgets_state.h"

#include "gdi/blit.h"
#include "shell/kolvi.h"
#include "shell/range.h"

namespace kolvi {

GadgetsState::GadgetsState(Kolvi& d, OverlayList& o) : doc(d), overlays(o) {
  for (Gadget* g : All()) overlays.Add(g);
}

GadgetsState::~GadgetsState() {
  for (Gadget* g : All()) overlays.Remove(g);
}

std::vector<Gadget*> GadgetsState::All() { return {&Ruler1, &GadLabel1, &GadLabel2, &GadLabel3}; }

Gadget* GadgetsState::Find(std::string_view name) {
  for (Gadget* g : All())
    if (SameGadgetName(g->Name(), name)) return g;
  return nullptr;
}

gdi::Bitmap GadgetsState::Shown(const gdi::Rect& r) const {
  gdi::Bitmap view(r.Width(), r.Height(), 24, kBeyondCanvas);
  gdi::DC dc(&view);
  const gdi::Rect on = r.Intersect(WholeCanvas(doc.canvas));
  if (!on.Empty())
    gdi::BitBlt(dc, on.left - r.left, on.top - r.top, on.Width(), on.Height(), doc.canvas, on.left, on.top,
                gdi::SRCCOPY);
  overlays.Paint(view, r);
  return view;
}

}  // namespace kolvi
