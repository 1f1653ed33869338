// The document: the canvas bitmap with its drawing state, the undo ring,
// the clip image and the range, and what the window shows of them (the
// image control, the status panels, the pixels that changed).  The tools,
// the commands and the tool windows of the subsystems work on it; their own
// settings live in their own state, next to their commands.  Nothing here
// knows about Qt.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "gdi/bitmap.h"
#include "gdi/dc.h"
#include "gdi/geometry.h"
#include "shell/changes.h"
#include "shell/color_picker.h"
#include "shell/defaults.h"
#include "shell/host.h"
#include "shell/undo_ring.h"

namespace kolvi {

// What the window shows of the document.  Every call has a no-op default.
class CanvasObserver {
 public:
  virtual ~CanvasObserver() = default;
  // Canvas pixels inside `dirty` changed.
  virtual void Repaint(const gdi::Rect& dirty) { (void)dirty; }
  // The canvas got a new size, format or bitmap, or the image control a new
  // size: show it all again.
  virtual void CanvasReplaced() {}
  virtual void StatusChanged(int panel) { (void)panel; }
  // Put the screen pointer onto this canvas point.
  virtual void MovePointerTo(int x, int y) { (void)x; (void)y; }
  // File > "E&xit": close the main window, which ends the program.
  virtual void CloseWindow() {}
};

// The image control that shows the canvas (`mypaint`).
struct ImageControl {
  bool autoSize = true;  // the control takes the bitmap's size
  bool stretch = false;  // the bitmap is shown stretched to the control
  int width = 256, height = 256;
};

class Kolvi {
 public:
  explicit Kolvi(Host& host);
  Kolvi(const Kolvi&) = delete;
  Kolvi& operator=(const Kolvi&) = delete;

  void SetObserver(CanvasObserver* o) { observer_ = o ? o : &silent_; }
  Host& host() { return host_; }
  CanvasObserver& observer() { return *observer_; }

  // The document as the program starts: the start canvas and drawing
  // state, ten start undo images, no clip image, no range.
  void Reset();

  // Undo ring: ten slots written in turn, with no count of valid entries.
  void PushImage();
  void goUndoClick();
  void ResizeUndoImages(int w, int h);

  // Clip helpers: ClipImage from the canvas inside the range and back.
  void GrabCanvas();  // the whole canvas into ClipImage (RangeRect := WholeCanvasInclusive)
  void setclip(gdi::Color c);
  void copyclip();
  void pasteclip();
  void clipmirror();
  void RangeClip();  // source copy, setclip(white), copyclip

  // Drawing-state helpers shared by tools and commands.
  // Before the canvas draws: with a Solid brush dashed pens draw an opaque
  // background; with any other the gaps of hatches and dashes stay as
  // they were.
  void RequireState();
  void SetBrushColor(gdi::Color c);       // a Clear brush becomes Solid
  // Clear makes the colour white.  A tile chosen from the pattern list
  // stays the brush, whatever the style.
  void SetBrushStyle(gdi::BrushStyle s);

  // The four panels of the status bar.
  void SetStatus(int panel, const std::string& text);
  const std::string& Status(int panel) const { return status_[std::size_t(panel)]; }

  // The pixels of r changed; they are shown when the handler returns.  Up
  // to kDirtyRects rectangles are kept apart, more are merged into one.
  void Invalidate(const gdi::Rect& r);
  static constexpr std::size_t kDirtyRects = 256;
  void InvalidateAll();
  // The canvas bitmap or the image control changed as a whole.
  void CanvasReplaced();
  // Sends what Invalidate collected.
  void FlushRepaint();

  // Whether the pixels, size or format differ from the picture last opened,
  // made or saved (MarkUnmodified).  Learnt from Invalidate and
  // CanvasReplaced, so it costs what changed; ModifiedExact looks at the
  // whole picture, also at changes nobody reported.
  bool Modified() { return changes_.Modified(canvas); }
  bool ModifiedExact() { return changes_.ModifiedExact(canvas); }
  void MarkUnmodified() { changes_.MarkSaved(canvas); }

  // False, with the message of New, when w x h is no canvas size we make.
  bool CheckCanvasSize(int w, int h);
  void ReportNoMemory(int w, int h);
  // The canvas takes w x h, keeping its pixels at the top-left and white
  // beyond; the undo images take the size too.  False, with a message,
  // when the size is refused or there is no memory for it.
  bool SetCanvasSize(int w, int h);
  // The image control follows the bitmap's size when it sizes itself.
  void SyncControl();

  // The picture and its drawing state (pen, brush, font, pen mode on the
  // DC; the copy mode beside it).
  gdi::Bitmap canvas;
  gdi::DC dc{&canvas};
  std::uint32_t copyMode = gdi::SRCCOPY;
  // The colour picker's two working colours (pen and brush).
  ColorPicker picker{*this};

  // The clip image and the range.
  gdi::Bitmap ClipImage;
  std::uint32_t ClipCopyMode = gdi::SRCCOPY;
  gdi::Color clipBrushColor = gdi::RGB(255, 255, 255);
  gdi::Rect RangeRect{0, 0, 0, 0};  // Left, Top, Right, Bottom as set; see shell/range.h

  // The undo ring: slot n is UndoImages[n - 1] (its Width(), Height(),
  // Bpp() and Image()); UndoIndex is the slot the next PushImage writes.
  UndoRing UndoImages;
  int UndoIndex = 1;

  ImageControl mypaint;

 private:
  Host& host_;
  CanvasObserver silent_;
  CanvasObserver* observer_ = &silent_;
  std::array<std::string, 4> status_{"", "Pen=Copy", "", ""};
  std::vector<gdi::Rect> dirty_;
  ChangeTracker changes_;
};

}  // namespace kolvi
