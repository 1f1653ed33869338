// What every Image command does around its pixel work: the work runs
// guarded, so that a picture too large for the memory left gets a message
// and the canvas stays as it was, and the window is told what changed.
#pragma once

#include <cstdio>
#include <new>
#include <string>

#include "gdi/error.h"
#include "shell/kolvi.h"

namespace kolvi::image {

inline constexpr gdi::Color kWhite = gdi::RGB(255, 255, 255);

// Runs work(); false, with a message, when it ran out of memory (for a
// picture of w x h) or the graphics layer refused a size.
template <class F>
bool Guarded(Kolvi& k, int w, int h, F&& work) {
  try {
    work();
    return true;
  } catch (const std::bad_alloc&) {
    k.ReportNoMemory(w, h);
  } catch (const gdi::Error& e) {
    k.host().ShowMessage(e.what());
  }
  return false;
}

// Shows a canvas changed in place: all of it again when its format changed
// from `oldBpp`, else its pixels.
inline void ShowChanged(Kolvi& k, int oldBpp) {
  if (k.canvas.Bpp() != oldBpp) k.CanvasReplaced();
  else k.InvalidateAll();
}

// Status panel 3 after a stretch.
inline std::string SizeText(int w, int h) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "W=%d  H=%d", w, h);
  return buf;
}

}  // namespace kolvi::image
