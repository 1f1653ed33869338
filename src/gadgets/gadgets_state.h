// The gadgets: the fixed set of overlay objects over the canvas, made with
// the main window and all hidden at start, their shared drag offsets and
// the style set of each kind, the gadget each pop-up was opened on, and the
// commands of the Gadgets menu and the pop-ups.  The member initialisers
// are the start values; the gadgets are overlays in the document's overlay
// list from construction to destruction.
//
// Built so far: the three labels and the ruler.  The other kinds (images,
// buttons, gradient texts, shapes, smart shapes) join the set, the menu and
// the pop-ups when they work.
#pragma once

#include <string_view>
#include <vector>

#include "gadgets/label_gadget.h"
#include "gadgets/ruler_gadget.h"
#include "gdi/bitmap.h"
#include "shell/command.h"
#include "shell/overlay.h"

namespace kolvi {

class Kolvi;

// What the view shows beyond the canvas, where a gadget may lie too.
inline constexpr gdi::Color kBeyondCanvas = gdi::RGB(192, 192, 192);

class GadgetsState {
 public:
  GadgetsState(Kolvi& doc, OverlayList& overlays);
  ~GadgetsState();
  GadgetsState(const GadgetsState&) = delete;
  GadgetsState& operator=(const GadgetsState&) = delete;

  Kolvi& doc;
  OverlayList& overlays;

  // Shared by all gadgets: the pointer's offset inside the gadget at the
  // press.
  int GrabX = 0, GrabY = 0;

  LabelGadget GadLabel1{*this, "GadLabel1", "Text A", 313, 73};
  LabelGadget GadLabel2{*this, "GadLabel2", "Text B", 312, 105};
  LabelGadget GadLabel3{*this, "GadLabel3", "Text C", 312, 136};
  RulerGadget Ruler1{*this};

  LabelStyleSet labelStyle;
  // The label `Labelpop` was opened on.
  LabelGadget* labelPopup = &GadLabel1;

  // Every gadget, in the order they lie over each other (the last on top).
  std::vector<Gadget*> All();
  // The gadget of that name, without regard to case; null for none.
  Gadget* Find(std::string_view name);
  const Gadget* Find(std::string_view name) const { return const_cast<GadgetsState*>(this)->Find(name); }

  // What the view shows of the canvas pixels of r: the canvas (kBeyondCanvas
  // beyond it) with the overlays over it.
  gdi::Bitmap Shown(const gdi::Rect& r) const;
};

// The Gadgets menu and the label pop-up.
std::vector<CommandRow<GadgetsState>> GadgetCommands();

// A Gadgets menu item: toggles its check mark and shows the gadget named
// as its caption when checked, hides it when not.
void GadgetMenuClick(GadgetsState& s, std::string_view caption);

}  // namespace kolvi
