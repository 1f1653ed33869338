// The core of the main window: the canvas document with its drawing state,
// the undo ring, the clip image and range, the tool state and the commands
// of the shell.  The Qt window maps its events onto these calls and shows
// what they leave; nothing here knows about Qt.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gdi/bitmap.h"
#include "gdi/dc.h"
#include "gdi/geometry.h"
#include "shell/defaults.h"
#include "shell/host.h"
#include "shell/tables.h"
#include "shell/timer.h"
#include "tools/tool_state.h"
#include "tools/tool_table.h"

namespace kolvi {

// What the window shows of the core.  Every call has a no-op default.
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
  // DrawMode or the tool-bar images changed.
  virtual void ToolChanged() {}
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

  // Start-up and close.
  void FormCreate();  // the defaults, the tables, the canvas, the undo ring
  void FormShow();    // first showing: the first undo image

  // Undo ring.
  void PushImage();
  void goUndoClick();

  // Canvas commands.
  void NewClick();              // File > "&New"
  void NewBannerClick();        // File > "New &Banner"
  void btnresizecanvasClick();  // Image > Resize > "Canvas..."
  void ClearImageClick();       // tool bar "Clear Image"
  void PixelFormatClick(int bpp);
  void SizeSpinUpClick() { SizeSpin(1.25); }
  void SizeSpinDownClick() { SizeSpin(0.7); }

  // Clip helpers.
  void GrabCanvas();
  void setclip(gdi::Color c);
  void copyclip();
  void pasteclip();
  void clipmirror();
  void RangeClip();  // source copy, setclip(white), copyclip

  // The interactive stretch in the scroll box, in scroll-box coordinates.
  void ScrollBox1MouseDown(MouseButton b, ShiftState s, int x, int y);
  void ScrollBox1MouseMove(ShiftState s, int x, int y);
  void ScrollBox1MouseUp(MouseButton b, ShiftState s, int x, int y);

  // The pointer handlers of the canvas, in canvas coordinates.
  void mypaintMouseDown(MouseButton b, ShiftState s, int x, int y);
  void mypaintMouseMove(ShiftState s, int x, int y);
  void mypaintMouseUp(MouseButton b, ShiftState s, int x, int y);
  void RightButtonDown(int x, int y, ShiftState s);

  // Help menu.
  void HelpContentsClick();  // F1: our help page from ExePath
  void AboutClick();
  void WebSiteClick();

  // File > "&Open..." and "Save &As..."; GIF Image > "Transparent" and
  // Icons > "&Stretch" of the Options menu.
  void OpenClick();
  void SaveAsClick();
  bool gifTransparent = false;
  bool stretchIcons = true;

  // Chooses a tool (the tool commands of the Shape menu and the tool bar).
  void SetDrawMode(const std::string& tool);

  // Drawing-state helpers shared by tools and commands.
  // Before the canvas draws: with a Solid brush dashed pens draw an opaque
  // background; with any other the gaps of hatches and dashes stay as
  // they were.
  void RequireState();
  void SetBrushColor(gdi::Color c);  // a Clear brush becomes Solid
  void SetBrushStyle(gdi::BrushStyle s);  // Clear makes the colour white
  void SetStatus(int panel, const std::string& text);
  const std::string& Status(int panel) const { return status_[std::size_t(panel)]; }
  // The pixels of r changed; they are shown when the handler returns.  Up
  // to kDirtyRects rectangles are kept apart, more are merged into one.
  void Invalidate(const gdi::Rect& r);
  static constexpr std::size_t kDirtyRects = 256;
  void InvalidateAll();
  void CanvasReplaced();
  // Sends what Invalidate collected.
  void FlushRepaint();
  // False, with a message, when w x h is no canvas size we make.
  bool CheckCanvasSize(int w, int h);

  // State.
  std::string ExePath;  // the folder with the shipped data, ending in '/'
  AppState st;
  ToolState tool;
  gdi::Bitmap canvas;
  gdi::DC dc{&canvas};
  std::uint32_t copyMode = gdi::SRCCOPY;  // the canvas copy mode
  gdi::Bitmap ClipImage;
  std::uint32_t ClipCopyMode = gdi::SRCCOPY;
  gdi::Color clipBrushColor = gdi::RGB(255, 255, 255);
  std::array<gdi::Bitmap, kUndoSlots> UndoImages;  // slot n is UndoImages[n - 1]
  ImageControl mypaint;
  int scrollBoxTag = 0;
  int pixelFormat = 24;  // the checked Pixel Format item
  Timer Timer1;
  SinCosTable sinCosTable{};
  SineRamp sineRamp{};
  ToolTable tools;
  // Ctrl+Alt press: the point goes into the script editor when one is
  // attached.
  std::function<void(int x, int y)> insertCoordinates;

 private:
  void SizeSpin(double factor);
  // The canvas := a w x h SmoothStretch of ClipImage, shown stretched.
  bool StretchClipToCanvas(int w, int h);
  void ReportNoMemory(int w, int h);
  void ResizeUndoImages(int w, int h);
  void SyncControl();
  bool SetCanvasSize(int w, int h);  // keeps old pixels; new area white

  Host& host_;
  CanvasObserver silent_;
  CanvasObserver* observer_ = &silent_;
  std::array<std::string, 4> status_{"", "Pen=Copy", "", ""};
  std::vector<gdi::Rect> dirty_;
};

}  // namespace kolvi
