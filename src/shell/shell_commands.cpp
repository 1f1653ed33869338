// The shell's command table.
#include "shell/shell_commands.h"

#include "shell/kolvi.h"

namespace kolvi {
namespace {

using Row = CommandRow<ShellState>;

void HelpContentsClick(Kolvi& k, ShellState& s) { k.host().ShowHelp(s.paths.Shipped(s.helpPage)); }
// The contact part, " by " included, is left out when no address is set, so the first line is then
// just the program name.
void AboutClick(Kolvi& k, ShellState& s) {
  std::string text = "Kolvi 22h";
  if (!s.contactAddress.empty()) text += " by " + s.contactAddress;
  k.host().ShowInfo(text + "\nVersion " + KolviVersion());
}
void WebSiteClick(Kolvi& k, ShellState& s) { k.host().OpenUrl(s.webSite); }
void ExitClick(Kolvi& k, ShellState&) { k.observer().CloseWindow(); }
void UndoClick(Kolvi& k, ShellState&) { k.goUndoClick(); }

// Makes the row for one colour depth; 8 gives the entry "8 bit". The depth is captured by value,
// so the row does not depend on the argument after the return.
Row PixelFormat(int bpp) {
  Row r{"&Image > Pixel Format > " + std::to_string(bpp) + " bit"};
  r.run = [bpp](Kolvi& k, ShellState& s) { PixelFormatClick(k, s, bpp); };
  // The mark stays on the format last converted to: a conversion that
  // failed leaves it where it was.
  r.checked = [bpp](const Kolvi&, const ShellState& s) { return s.pixelFormat == bpp; };
  return r;
}

// Makes the row for one slot of the recent list. The slot counts from 0 but its command name from
// 1, so slot 0 ends in "> 1". The name stays fixed while label and visible read the state at each
// call, so the list can grow or be cleared without a new table: with three files, slots 0 to 2 are
// visible.
Row RecentFile(std::size_t i) {
  Row r{"&File > Recent &Files > " + std::to_string(i + 1)};
  r.run = [i](Kolvi& k, ShellState& s) { RecentFileClick(k, s, i); };
  r.label = [i](const Kolvi&, const ShellState& s) { return RecentFileLabel(s, i); };
  r.visible = [i](const Kolvi&, const ShellState& s) { return i < s.recentFiles.size(); };
  return r;
}

}  // namespace

const char* KolviVersion() {
#ifdef KOLVI_VERSION
  // The build must define this as a string literal, since it is returned as a const char* and
  // added to the About text.
  return KOLVI_VERSION;
#else
  return "0";
#endif
}

// The state passed in decides only whether the web site row exists; the callbacks use the state
// they are given when called.
std::vector<CommandRow<ShellState>> ShellCommands(const ShellState& state) {
  std::vector<Row> rows = {
      {"&File > &New", "", "", NewClick},
      {"&File > New &Banner", "", "", NewBannerClick},
      {"&File > &Open...", "Ctrl+O", "", OpenClick},
  };
  // Makes a row for every slot, filled or not, and places them between Open and the separator
  // before Clear List.
  for (std::size_t i = 0; i < kRecentFiles; ++i) rows.push_back(RecentFile(i));
  std::vector<Row> more = {
      {"&File > Recent &Files > -"},
      {"&File > Recent &Files > &Clear List", "", "", [](Kolvi&, ShellState& s) { s.recentFiles.clear(); }, {},
       [](const Kolvi&, const ShellState& s) { return !s.recentFiles.empty(); }},
      // Ctrl+S saves in place, as desktop programs do; Save As moved to
      // Ctrl+Shift+S.
      {"&File > &Save", "Ctrl+S", "", SaveClick},
      {"&File > Save &As...", "Ctrl+Shift+S", "", SaveAsClick},
      // The view zoom; Ctrl with the wheel zooms about the pointer.
      {"&View > Zoom &In", "Ctrl++", "", [](Kolvi&, ShellState& s) { s.zoom = s.zoom.In(); }},
      {"&View > Zoom &Out", "Ctrl+-", "", [](Kolvi&, ShellState& s) { s.zoom = s.zoom.Out(); }},
      {"&View > &Actual Size", "Ctrl+0", "", [](Kolvi&, ShellState& s) { s.zoom = ViewZoom{}; }},
      {"&Options > GIF Image > Transparent", "", "", [](Kolvi&, ShellState& s) { s.gifTransparent = !s.gifTransparent; },
       [](const Kolvi&, const ShellState& s) { return s.gifTransparent; }},
      {"&Options > Icons > &Stretch", "", "", [](Kolvi&, ShellState& s) { s.stretchIcons = !s.stretchIcons; },
       [](const Kolvi&, const ShellState& s) { return s.stretchIcons; }},
      {"&Image > Resize > Canvas...", "", "", btnresizecanvasClick},
      PixelFormat(4),
      PixelFormat(8),
      PixelFormat(24),
      {"&Help > &Contents", "F1", "", HelpContentsClick},
      {"&Help > &About", "", "", AboutClick},
  };
  // Tested once, while the table is built: an address set later adds no row to a table already
  // made.
  if (!state.webSite.empty()) more.push_back({"&Help > &WebSite", "", "", WebSiteClick});
  std::vector<Row> buttons = {
      // Tool-bar buttons.
      {"Size Spin > Up", "", "Enlarge", SizeSpinUpClick},
      {"Size Spin > Down", "", "Shrink", SizeSpinDownClick},
      {"Clear Image", "", "Clear Image", ClearImageClick, {}, {}, "clear"},
      // Ctrl+Z: Undo, as on every desktop.
      {"Undo", "Ctrl+Z", "Undo", UndoClick, {}, {}, "undo"},
  };
  // The order of the two inserts is the row order: the menu rows come first and the tool-bar
  // buttons last.
  rows.insert(rows.end(), more.begin(), more.end());
  rows.insert(rows.end(), buttons.begin(), buttons.end());
  return rows;
}

// Returned apart from ShellCommands, so that a caller can put the separator and Exit after other
// rows it adds to the File menu.
std::vector<CommandRow<ShellState>> ShellLastCommands() {
  return {
      {"&File > -"},
      {"&File > E&xit", "", "", ExitClick},
  };
}

}  // namespace kolvi
