/*
 * Keeps one result picture and passes it on to the canvas or to numbered GIF files. Show replaces
 * the picture and raises the version before it notifies the observer, so the observer already sees
 * the new number. A series is the base name plus the next number: SaveClick starts it, NextClick
 * continues it and Close ends it but keeps the picture.
 */
#include "shell/preview.h"

#include "formats/fileio.h"
#include "formats/giffile.h"
#include "gdi/blit.h"
#include "shell/kolvi.h"

namespace kolvi {
namespace {

// The name without its extension; a dot in a folder name is no extension.
std::string WithoutExtension(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

}  // namespace

void Preview::Show(const gdi::Bitmap& picture) {
  picture_ = picture;
  ++version_;
  shown_ = true;
  Changed();
}

void Preview::Show(gdi::Bitmap&& picture) {
  picture_ = std::move(picture);
  ++version_;
  shown_ = true;
  Changed();
}

void Preview::Use(Kolvi& doc) {
  // May call Show and replace picture_, so it runs before the empty check and the copy.
  if (settle) settle();
  if (!picture_.Empty()) {
    gdi::BitBlt(doc.dc, 0, 0, picture_.Width(), picture_.Height(), picture_, 0, 0, gdi::SRCCOPY);
    doc.Invalidate(gdi::Rect{0, 0, picture_.Width(), picture_.Height()});
  }
  Close();
}

void Preview::Close() {
  shown_ = false;
  frameBase_.clear();
  frameNumber_ = 0;
  Changed();
}

void Preview::SaveClick(Kolvi& doc) {
  std::optional<std::string> name = doc.host().SaveFileName(kFrameFilter);
  // Cancel leaves a running series as it was.
  if (!name) return;
  frameBase_ = WithoutExtension(*name);
  frameNumber_ = 1;
  SaveFrame(doc);
}

void Preview::NextClick(Kolvi& doc) {
  if (frameBase_.empty()) {
    SaveClick(doc);
    return;
  }
  SaveFrame(doc);
}

void Preview::SaveFrame(Kolvi& doc) {
  if (settle) settle();
  const std::string path = frameBase_ + std::to_string(frameNumber_) + ".gif";
  try {
    if (picture_.Empty()) throw formats::FormatError("there is no picture to save");
    const formats::Bytes gif = formats::SaveGif(picture_, transparent, conversion_ ? *conversion_ : formats::GifConversion{});
    formats::ReplaceFile(path, formats::ByteView(gif.data(), gif.size()));
  } catch (const std::exception& e) {
    doc.host().ShowMessage("Cannot create file \"" + path + "\". " + e.what());
    return;
  }
  // Reached only after a successful write, so a failed frame is retried under the same number.
  ++frameNumber_;
  Changed();
}

}  // namespace kolvi
