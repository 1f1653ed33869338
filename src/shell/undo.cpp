// The undo ring: ten slots written in turn, with no count of valid entries.
#include "shell/kolvi.h"

namespace kolvi {

void Kolvi::PushImage() {
  UndoImages[std::size_t(UndoIndex - 1)] = canvas;  // reuses the slot's buffer
  UndoIndex = UndoIndex == kUndoSlots ? 1 : UndoIndex + 1;
}

void Kolvi::goUndoClick() {
  UndoIndex = UndoIndex == 1 ? kUndoSlots : UndoIndex - 1;
  const gdi::Bitmap& slot = UndoImages[std::size_t(UndoIndex - 1)];
  bool sameShape = slot.Width() == canvas.Width() && slot.Height() == canvas.Height() && slot.Bpp() == canvas.Bpp();
  canvas = slot;
  if (sameShape) {
    InvalidateAll();
    FlushRepaint();
  } else {
    CanvasReplaced();
  }
}

void Kolvi::ResizeUndoImages(int w, int h) {
  for (gdi::Bitmap& b : UndoImages) b.Resize(w, h, gdi::RGB(255, 255, 255));
}

}  // namespace kolvi
