// What every gadget shares: a named overlay object over the canvas with a
// position and a size in canvas pixels, shown or hidden from the Gadgets
// menu, dragged with the left button (its tag holds the drag mode, the
// shared GrabX and GrabY the point where it was grabbed), and, for most
// kinds, a pop-up menu of its own whose commands act on the gadget it was
// opened on.
//
// The original kept a gadget's left and top edge in the scroll box's
// client coordinates, which are canvas coordinates only while the view is
// not scrolled.  Here they are always canvas coordinates: a gadget stays
// on the pixels it was put on at any scroll position and zoom, and paints
// there.
#pragma once

#include <string>
#include <string_view>

#include "gdi/geometry.h"
#include "shell/overlay.h"

namespace kolvi {

class Kolvi;
class GadgetsState;

class Gadget : public Overlay {
 public:
  Gadget(GadgetsState& owner, std::string name, int left, int top, int width, int height);
  Gadget(const Gadget&) = delete;
  Gadget& operator=(const Gadget&) = delete;

  // The component name, which is also the caption of its Gadgets menu item.
  const std::string& Name() const { return name_; }
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  bool Visible() const override { return visible_; }
  gdi::Rect Bounds() const override { return gdi::Rect{left_, top_, left_ + width_, top_ + height_}; }
  // A hidden gadget keeps its position, size and properties.
  void SetVisible(bool v);
  void MoveTo(int left, int top);

  // Dragging: a left press grabs it (tag 1, GrabX and GrabY the pointer's
  // offset inside it), a move with tag 1 puts its top-left corner at the
  // pointer less that offset, a release lets it go (tag 0).
  void PointerDown(const PointerEvent& e) override;
  void PointerMove(const PointerEvent& e) override;
  void PointerUp(const PointerEvent& e) override;

  // The drag mode: 0 idle, 1 moving (other kinds add their own).
  int tag = 0;

 protected:
  // After the gadget moved while it was dragged.
  virtual void Dragged() {}
  // The gadget's size follows its contents.
  void SetSize(int width, int height);
  // Its pixels changed where it is now.
  void Repaint() const;
  GadgetsState& owner_;

 private:
  std::string name_;
  int left_, top_, width_, height_;
  bool visible_ = false;  // all hidden at start
};

// Names compared as the menu compares them: without regard to case.
bool SameGadgetName(std::string_view a, std::string_view b);

}  // namespace kolvi
