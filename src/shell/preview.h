// The shared preview: the one place where the effect windows, the filters
// and the backdrop generator show a result before it touches the canvas.
// "Use" draws it onto the canvas at (0, 0); successive results can be saved
// as a numbered series of GIF frames (walk1.gif, walk2.gif, ...).  The
// window that shows it observes this model; everything else is here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "formats/gif_conversion.h"
#include "gdi/bitmap.h"

namespace kolvi {

class Kolvi;

class Preview {
 public:
  class Observer {
   public:
    virtual ~Observer() = default;
    // The picture, the shown state or the counter changed.
    virtual void PreviewChanged() = 0;
  };
  void SetObserver(Observer* o) { observer_ = o; }

  // ShowPreview: shows the window with a copy of the picture.
  void Show(const gdi::Bitmap& picture);
  void Show(gdi::Bitmap&& picture);
  const gdi::Bitmap& Picture() const { return picture_; }
  bool Shown() const { return shown_; }
  // Counts the pictures shown: a window redraws when it changed.
  std::uint64_t PictureVersion() const { return version_; }

  // "Use": the picture onto the canvas at (0, 0) with a plain copy; the
  // window closes.  Like every command it stores no undo image.
  void Use(Kolvi& doc);
  // The window closes: the frame series ends.
  void Close();

  // The "transparent" check box: saved frames make the colour of their
  // bottom-left pixel transparent.
  bool transparent = false;
  // "Save...": asks for a file name ("GIF Images|*.gif"), starts the series
  // there (FrameNumber 1) and saves the first frame.
  void SaveClick(Kolvi& doc);
  // The counter button: the next frame of the series, or "Save..." when no
  // series is going.
  void NextClick(Kolvi& doc);
  // The counter button's caption.
  int FrameNumber() const { return frameNumber_; }
  const std::string& FrameBaseName() const { return frameBase_; }

  // How frames are converted (the program's GIF settings); the writer's
  // defaults when none is set.
  void SetGifConversion(const formats::GifConversion* c) { conversion_ = c; }
  // Called before "Use" and before a frame is saved: a window whose newest
  // picture is still being computed shows it first, so both take the
  // picture of the user's last change.
  std::function<void()> settle;

 private:
  void SaveFrame(Kolvi& doc);
  void Changed() {
    if (observer_) observer_->PreviewChanged();
  }

  gdi::Bitmap picture_;
  bool shown_ = false;
  std::uint64_t version_ = 0;
  std::string frameBase_;  // path and name without the extension
  int frameNumber_ = 0;
  Observer* observer_ = nullptr;
  const formats::GifConversion* conversion_ = nullptr;
};

inline constexpr const char* kFrameFilter = "GIF Images|*.gif";

}  // namespace kolvi
