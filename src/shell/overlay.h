// Things shown above the picture that are not part of it: the gadgets and
// the markers some commands leave on the canvas.  The canvas view paints
// the list over the canvas pixels, in order (and over the scroll box around
// the canvas, where an overlay lies beyond it), and offers each pointer
// event to the topmost overlay under the pointer before the tools see it.
// All in canvas pixels, so an overlay stays aligned with the picture at any
// scroll position and zoom and paints exactly what it would paint into the
// picture.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gdi/bitmap.h"
#include "gdi/geometry.h"
#include "shell/pointer.h"

namespace kolvi {

class Overlay {
 public:
  virtual ~Overlay() = default;
  virtual bool Visible() const = 0;
  // The canvas pixels it covers (half-open).
  virtual gdi::Rect Bounds() const = 0;
  // Draws itself into `view`, which holds the canvas pixels of `area`:
  // view pixel (0, 0) is canvas point (area.left, area.top).
  virtual void Paint(gdi::Bitmap& view, const gdi::Rect& area) const = 0;
  // Pointer events that start over its bounds, in canvas pixels; a press it
  // takes brings the move and release that follow too.
  virtual void PointerDown(const PointerEvent&) {}
  virtual void PointerMove(const PointerEvent&) {}
  virtual void PointerUp(const PointerEvent&) {}
  // A double click over it: comes in place of the second press, which
  // follows as PointerDown (with its moves and release).
  virtual void DoubleClick(const PointerEvent&) {}
  // The pop-up menu a right click over it opens: the root of the pop-up's
  // commands ("" for none).  Asked when the right button is released after
  // a press over it; the commands of the pop-up then act on this overlay.
  virtual std::string PopupMenu() { return {}; }
};

class OverlayList {
 public:
  void Add(Overlay* o) {
    if (std::find(items_.begin(), items_.end(), o) == items_.end()) items_.push_back(o);
  }
  void Remove(Overlay* o) {
    items_.erase(std::remove(items_.begin(), items_.end(), o), items_.end());
    if (captured_ == o) captured_ = nullptr;
  }
  const std::vector<Overlay*>& Items() const { return items_; }

  // Paints every visible overlay that meets `area` into `view`.
  void Paint(gdi::Bitmap& view, const gdi::Rect& area) const {
    for (const Overlay* o : items_)
      if (o->Visible() && !o->Bounds().Intersect(area).Empty()) o->Paint(view, area);
  }
  // The topmost visible overlay at a canvas point, or null.
  Overlay* At(int x, int y) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
      if ((*it)->Visible() && (*it)->Bounds().Contains(x, y)) return *it;
    return nullptr;
  }

  // Pointer routing: true when an overlay took the event.  A press over an
  // overlay captures the pointer for it until the release.
  bool Down(const PointerEvent& e) {
    captured_ = At(e.x, e.y);
    if (captured_) captured_->PointerDown(e);
    return captured_ != nullptr;
  }
  bool Move(const PointerEvent& e) {
    if (!captured_) return false;
    captured_->PointerMove(e);
    return true;
  }
  bool Up(const PointerEvent& e) {
    if (!captured_) return false;
    Overlay* o = captured_;
    captured_ = nullptr;
    o->PointerUp(e);
    if (e.button == MouseButton::Right) popup_ = o->PopupMenu();
    return true;
  }
  // A double click: the overlay under the pointer takes it and the press
  // that comes with it; false when there is none.
  bool DoubleClick(const PointerEvent& e) {
    Overlay* o = At(e.x, e.y);
    if (!o) return false;
    o->DoubleClick(e);
    captured_ = o;
    o->PointerDown(e);
    return true;
  }
  // The pop-up a right click over an overlay asked for since the last
  // call ("" for none); the window opens it.
  std::string TakePopup() { return std::exchange(popup_, std::string()); }

  // An overlay's pixels changed (it moved, or looks different): the canvas
  // pixels of r, which may lie beyond the canvas.  The view repaints them.
  void Changed(const gdi::Rect& r) const {
    if (changed && !r.Empty()) changed(r);
  }
  std::function<void(const gdi::Rect&)> changed;

 private:
  std::vector<Overlay*> items_;
  Overlay* captured_ = nullptr;
  std::string popup_;
};

}  // namespace kolvi
