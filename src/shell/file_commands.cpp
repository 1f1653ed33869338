// File > "&Open...", "&Save" and "Save &As...": the picture by the file
// name's extension, and what the canvas keeps afterwards; the document's
// name, the question before the picture is replaced, the recent files.
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "formats/iconfile.h"
#include "formats/imagefile.h"
#include "formats/limits.h"
#include "shell/ini_file.h"
#include "shell/kolvi.h"
#include "shell/range.h"
#include "shell/shell_commands.h"

namespace kolvi {
namespace {

std::string BaseName(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  // For "/a.bmp" the folder is the root itself; cutting at the slash would leave an empty name.
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The name is the file's now, and the picture as it is was saved there.
void Named(Kolvi& k, ShellState& s, const std::string& path) {
  s.fileName = path;
  s.lastFolder = FolderOf(path);
  AddRecentFile(s, path);
  k.MarkUnmodified();
}

// Writes the canvas to `path` in the format of its extension; true when
// the file was written.
bool WriteFile(Kolvi& k, ShellState& s, const std::string& path) {
  k.SetStatus(0, BaseName(path));
  formats::SaveOptions options;
  options.gifTransparent = s.gifTransparent;
  options.gif = s.gifConversion;
  if (formats::UpperExtension(path) == ".ICO") {
    // The icon is made from the grabbed whole canvas, and the clip image
    // keeps the 32 x 32 picture the icon was made of.
    k.GrabCanvas();
    // A failed save returns before the clip image is reduced, so it still holds the whole grabbed
    // canvas.
    formats::SaveResult r = formats::SaveImageFile(path, k.ClipImage, options);
    if (!r.ok) {
      k.host().ShowMessage(r.error);
      return false;
    }
    k.ClipImage = formats::FitIconPicture(k.ClipImage);
    return true;
  }
  formats::SaveResult r = formats::SaveImageFile(path, k.canvas, options);
  if (!r.ok) k.host().ShowMessage(r.error);
  return r.ok;
}

}  // namespace

std::string DocumentName(const ShellState& s) { return s.fileName.empty() ? "Untitled" : BaseName(s.fileName); }

std::string WindowTitle(Kolvi& k, const ShellState& s) {
  return DocumentName(s) + (k.Modified() ? "*" : "") + " - Kolvi 22h";
}

void DocumentCreated(Kolvi& k, ShellState& s) {
  s.fileName.clear();
  k.MarkUnmodified();
}

// True means the caller may replace the picture. Answering Save passes on SaveDocument's result,
// so a failed write or a cancelled file dialog also stops the caller and the changes stay in
// place.
bool SaveChangesFirst(Kolvi& k, ShellState& s) {
  if (!k.ModifiedExact()) return true;
  switch (k.host().AskSaveChanges("Save changes to " + DocumentName(s) + "?")) {
    case Host::SaveAnswer::Save:
      return SaveDocument(k, s);
    case Host::SaveAnswer::Discard:
      return true;
    case Host::SaveAnswer::Cancel:
      break;
  }
  return false;
}

// Replaces the picture without asking about unsaved changes; OpenDocument and OpenClick ask first.
bool OpenPath(Kolvi& k, ShellState& s, const std::string& path) {
  k.mypaint.autoSize = true;
  k.SetStatus(0, BaseName(path));
  formats::OpenOptions options;
  options.stretchIcons = s.stretchIcons;
  options.maxSide = formats::kMaxSide;
  options.maxPixels = formats::kMaxPixels;
  // The file is decoded into a copy, so the canvas keeps its picture on every failure path below.
  gdi::Bitmap next = k.canvas;
  formats::OpenResult r = formats::OpenImageFile(path, next, options);
  if (!r.ok) {
    k.host().ShowMessage(r.error);
    std::error_code ec;
    // Only a path that is gone leaves the recent files; a file that exists but cannot be decoded
    // stays listed.
    if (!std::filesystem::exists(path, ec)) RemoveRecentFile(s, path);
    k.CanvasReplaced();
    return false;
  }
  if (!k.CheckCanvasSize(next.Width(), next.Height())) {
    k.CanvasReplaced();
    return false;
  }
  try {
    // This can run out of memory, so it comes before the canvas is assigned: on failure the old
    // picture is still there.
    k.ResizeUndoImages(next.Width(), next.Height());
  } catch (const std::bad_alloc&) {
    k.ReportNoMemory(next.Width(), next.Height());
    return false;
  }
  k.canvas = std::move(next);
  // Some files ask for fresh drawing tools. The reset has to come before the picker's colours are
  // applied below, since the new Brush would otherwise overwrite the brush colour.
  if (r.freshDrawingState) {
    k.dc.pen.width = 1;
    k.dc.pen.style = gdi::PenStyle::Solid;
    k.dc.rop2 = gdi::R2_COPYPEN;
    k.dc.brush = gdi::Brush{};  // Solid, no pattern tile
    k.copyMode = gdi::SRCCOPY;
    k.dc.font = gdi::LogFont{};
  }
  // The old range belonged to the previous picture's size, so it is set from the new canvas, after
  // the move.
  k.RangeRect = WholeCanvas(k.canvas);
  k.dc.pen.color = k.picker.FirstColor();
  k.SetBrushColor(k.picker.SecondColor());
  k.CanvasReplaced();
  // Reached only on success, so a failed open keeps the document's old name and folder.
  Named(k, s, path);
  return true;
}

bool OpenDocument(Kolvi& k, ShellState& s, const std::string& path) {
  if (!SaveChangesFirst(k, s)) return false;
  return OpenPath(k, s, path);
}

void OpenClick(Kolvi& k, ShellState& s) {
  // The question comes before the file dialog, so Cancel there means no dialog is shown.
  if (!SaveChangesFirst(k, s)) return;
  std::optional<std::string> name = k.host().OpenFileNameFrom(std::string(formats::kOpenFilter), s.lastFolder);
  if (!name) return;
  OpenPath(k, s, *name);
}

bool SaveDocumentAs(Kolvi& k, ShellState& s) {
  // The dialog starts at the current file, or at the last folder used while the document has no
  // name.
  const std::string start = s.fileName.empty() ? s.lastFolder : s.fileName;
  std::optional<std::string> name = k.host().SaveFileNameFrom(std::string(formats::kSaveFilter), start);
  if (!name) return false;
  if (!WriteFile(k, s, *name)) return false;
  // The name changes only after the write succeeded; a failed save under a new name leaves the
  // document tied to its old file.
  Named(k, s, *name);
  return true;
}

bool SaveDocument(Kolvi& k, ShellState& s) {
  // A picture opened from a format that cannot be written has a name but still needs a new one, so
  // it goes to the dialog too.
  if (s.fileName.empty() || !formats::CanSave(s.fileName)) return SaveDocumentAs(k, s);
  if (!WriteFile(k, s, s.fileName)) return false;
  Named(k, s, s.fileName);
  return true;
}

void SaveClick(Kolvi& k, ShellState& s) { SaveDocument(k, s); }
void SaveAsClick(Kolvi& k, ShellState& s) { SaveDocumentAs(k, s); }

// ---- recent files ----------------------------------------------------------

void AddRecentFile(ShellState& s, const std::string& path) {
  // A line break in the path would split its entry in the ini file, so such a path is not
  // remembered.
  if (path.empty() || path.find_first_of("\r\n") != std::string::npos) return;
  // Removing before inserting keeps each path once and moves a known one to the front: b added to
  // a, b, c gives b, a, c. The path must not refer to an element of the list itself, as the
  // removal shifts the elements.
  RemoveRecentFile(s, path);
  s.recentFiles.insert(s.recentFiles.begin(), path);
  // The entry at the end, the one used longest ago, drops out.
  if (s.recentFiles.size() > kRecentFiles) s.recentFiles.resize(kRecentFiles);
}

void RemoveRecentFile(ShellState& s, const std::string& path) {
  s.recentFiles.erase(std::remove(s.recentFiles.begin(), s.recentFiles.end(), path), s.recentFiles.end());
}

void RecentFileClick(Kolvi& k, ShellState& s, std::size_t i) {
  if (i >= s.recentFiles.size()) return;
  const std::string path = s.recentFiles[i];  // the list changes as it opens
  OpenDocument(k, s, path);
}

std::string RecentFileLabel(const ShellState& s, std::size_t i) {
  if (i >= s.recentFiles.size()) return "";
  // The number counts from 1 and follows "&", so its first digit is the access key: the first file
  // gives "&1 " and its path.
  std::string text = "&" + std::to_string(i + 1) + " ";
  for (char c : s.recentFiles[i]) {
    if (c == '&') text += '&';  // shown as one "&", not an access key
    text += c;
  }
  return text;
}

namespace {
constexpr const char* kRecentSection = "Recent Files";
}  // namespace

void ReadRecentFiles(const IniFile& ini, ShellState& s) {
  s.recentFiles.clear();
  for (std::size_t i = 1; i <= kRecentFiles; ++i) {
    const std::string f = ini.ReadString(kRecentSection, "File" + std::to_string(i), "");
    // Gaps and repeats are skipped, so the list closes up. Entries are appended here because
    // AddRecentFile puts each at the front and would reverse the order.
    if (!f.empty() && std::find(s.recentFiles.begin(), s.recentFiles.end(), f) == s.recentFiles.end())
      s.recentFiles.push_back(f);
  }
  // The folder already held serves as the default, so a missing key leaves it as it is.
  s.lastFolder = ini.ReadString(kRecentSection, "Folder", s.lastFolder);
}

void WriteRecentFiles(IniFile& ini, const ShellState& s) {
  // Every slot is written, the unused ones as empty text; otherwise paths from a longer list saved
  // earlier would come back at the next start.
  for (std::size_t i = 1; i <= kRecentFiles; ++i)
    ini.WriteString(kRecentSection, "File" + std::to_string(i), i <= s.recentFiles.size() ? s.recentFiles[i - 1] : "");
  if (s.lastFolder.find_first_of("\r\n") == std::string::npos) ini.WriteString(kRecentSection, "Folder", s.lastFolder);
}

}  // namespace kolvi
