#include "gadgets/gadget.h"

#include <algorithm>
#include <cctype>

#include "gadgets/gadgets_state.h"

namespace kolvi {

namespace {

gdi::Rect Union(const gdi::Rect& a, const gdi::Rect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return gdi::Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                   std::max(a.bottom, b.bottom)};
}

}  // namespace

Gadget::Gadget(GadgetsState& owner, std::string name, int left, int top, int width, int height)
    : owner_(owner), name_(std::move(name)), left_(left), top_(top), width_(width), height_(height) {}

void Gadget::SetVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  Repaint();
}

void Gadget::MoveTo(int left, int top) {
  if (left == left_ && top == top_) return;
  const gdi::Rect before = Bounds();
  left_ = left;
  top_ = top;
  if (visible_) owner_.overlays.Changed(Union(before, Bounds()));
}

void Gadget::SetSize(int width, int height) {
  if (width == width_ && height == height_) return;
  const gdi::Rect before = Bounds();
  width_ = width;
  height_ = height;
  if (visible_) owner_.overlays.Changed(Union(before, Bounds()));
}

void Gadget::Repaint() const { owner_.overlays.Changed(Bounds()); }

void Gadget::PointerDown(const PointerEvent& e) {
  if (e.button != MouseButton::Left) return;
  tag = 1;
  owner_.GrabX = e.x - left_;
  owner_.GrabY = e.y - top_;
}

void Gadget::PointerMove(const PointerEvent& e) {
  if (tag != 1) return;
  MoveTo(e.x - owner_.GrabX, e.y - owner_.GrabY);
  Dragged();
}

void Gadget::PointerUp(const PointerEvent&) { tag = 0; }

bool SameGadgetName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
         });
}

}  // namespace kolvi
