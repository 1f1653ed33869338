// The commands of the program shell: the File menu, the canvas size and
// pixel format commands of the Image menu, the Help menu, the tool bar's
// size spin, Clear Image and Undo, and the interactive stretch in the
// scroll box.  ShellState holds their settings; its member initialisers are
// the start values.
#pragma once

#include <string>
#include <vector>

#include "formats/gif_conversion.h"
#include "shell/command.h"
#include "shell/data_paths.h"
#include "shell/pointer.h"
#include "shell/view_zoom.h"

namespace kolvi {

class Kolvi;
class IniFile;

inline constexpr std::size_t kRecentFiles = 8;

struct ShellState {
  DataPaths paths;
  bool gifTransparent = false;  // Options > GIF Image > "Transparent"
  // How every GIF is converted: the GIF optimizer's last choices.
  formats::GifConversion gifConversion;
  bool stretchIcons = true;     // Options > Icons > "&Stretch"
  int pixelFormat = 24;         // the checked Pixel Format item
  int scrollBoxTag = 0;         // 1 while a drag in the scroll box stretches the canvas
  // The document's file: the name it was opened from or last saved as (""
  // until it is saved), the files opened or saved last (newest first, at
  // most kRecentFiles; kept in the ini file) and the folder Open starts in.
  std::string fileName;
  std::vector<std::string> recentFiles;
  std::string lastFolder;
  // Help > "&About" names the contact address and Help > "&WebSite" opens
  // the web page; with none configured About names none and "&WebSite" is
  // not in the menu.
  std::string contactAddress;
  std::string webSite;
  std::string helpPage = "Kolvi.html";  // shipped
  // The View menu's zoom of the window (not the zoom brushes).
  ViewZoom zoom;
};

// The program's version (the build's project version).
const char* KolviVersion();

// The rows; Help > "&WebSite" only when s has a web address.
std::vector<CommandRow<ShellState>> ShellCommands(const ShellState& s = {});
// The File menu's end (a separator and "E&xit"), registered after every
// other subsystem's File entries.
std::vector<CommandRow<ShellState>> ShellLastCommands();

// Canvas commands (canvas_commands.cpp).
void NewClick(Kolvi& k, ShellState& s);              // File > "&New"
void NewBannerClick(Kolvi& k, ShellState& s);        // File > "New &Banner"
void btnresizecanvasClick(Kolvi& k, ShellState& s);  // Image > Resize > "Canvas..."
void ClearImageClick(Kolvi& k, ShellState& s);       // tool bar "Clear Image"
void PixelFormatClick(Kolvi& k, ShellState& s, int bpp);

// File > "&Open...", "&Save" and "Save &As..." (file_commands.cpp).
void OpenClick(Kolvi& k, ShellState& s);
void SaveClick(Kolvi& k, ShellState& s);
void SaveAsClick(Kolvi& k, ShellState& s);

// The document's name and state (file_commands.cpp).
// "Untitled" or the file name without its folder.
std::string DocumentName(const ShellState& s);
// The main window's title: the name, "*" when modified, "Kolvi 22h".
std::string WindowTitle(Kolvi& k, const ShellState& s);
// New and New Banner made a picture: untitled and unmodified.
void DocumentCreated(Kolvi& k, ShellState& s);
// Before the picture is replaced or the window closes: when it is modified,
// "Save changes to NAME?".  True to go on (saved, discarded or nothing to
// save); false when the user cancelled or the save failed or was cancelled.
bool SaveChangesFirst(Kolvi& k, ShellState& s);
// Save: to the file's own name and format; without a name, or in a format
// that cannot be written (WMF, EMF), as Save As.  True when written.
bool SaveDocument(Kolvi& k, ShellState& s);
bool SaveDocumentAs(Kolvi& k, ShellState& s);
// Loads a file as File > Open does once it has the name (no question);
// true when the canvas holds it.
bool OpenPath(Kolvi& k, ShellState& s, const std::string& path);
// SaveChangesFirst, then OpenPath: a file named on the command line,
// dropped on the window or chosen from the recent files.
bool OpenDocument(Kolvi& k, ShellState& s, const std::string& path);

// File > "Recent Files".
void AddRecentFile(ShellState& s, const std::string& path);
void RemoveRecentFile(ShellState& s, const std::string& path);
void RecentFileClick(Kolvi& k, ShellState& s, std::size_t i);
std::string RecentFileLabel(const ShellState& s, std::size_t i);  // "&1 /path/name.png"
// Section "Recent Files" of the ini file: "File1".."File8" and "Folder".
void ReadRecentFiles(const IniFile& ini, ShellState& s);
void WriteRecentFiles(IniFile& ini, const ShellState& s);

// The size spin and the stretch in the scroll box (stretch.cpp); scroll
// box coordinates.
void SizeSpinUpClick(Kolvi& k, ShellState& s);
void SizeSpinDownClick(Kolvi& k, ShellState& s);
void ScrollBox1MouseDown(Kolvi& k, ShellState& s, MouseButton b, ShiftState shift, int x, int y);
void ScrollBox1MouseMove(Kolvi& k, ShellState& s, ShiftState shift, int x, int y);
void ScrollBox1MouseUp(Kolvi& k, ShellState& s, MouseButton b, ShiftState shift, int x, int y);

}  // namespace kolvi
