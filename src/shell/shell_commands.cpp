// The shell's command table.
#include "shell/shell_commands.h"

#include "shell/kolvi.h"

namespace kolvi {
namespace {

using Row = CommandRow<ShellState>;

void HelpContentsClick(Kolvi& k, ShellState& s) { k.host().ShowHelp(s.paths.Shipped(s.helpPage)); }
void AboutClick(Kolvi& k, ShellState& s) { k.host().ShowMessage(s.aboutText); }
void WebSiteClick(Kolvi& k, ShellState& s) { k.host().OpenUrl(s.webSite); }
void ExitClick(Kolvi& k, ShellState&) { k.observer().CloseWindow(); }
void UndoClick(Kolvi& k, ShellState&) { k.goUndoClick(); }

Row PixelFormat(int bpp) {
  Row r{"&Image > Pixel Format > " + std::to_string(bpp) + " bit"};
  r.run = [bpp](Kolvi& k, ShellState& s) { PixelFormatClick(k, s, bpp); };
  // The mark stays on the format last converted to: a conversion that
  // failed leaves it where it was.
  r.checked = [bpp](const Kolvi&, const ShellState& s) { return s.pixelFormat == bpp; };
  return r;
}

}  // namespace

std::vector<CommandRow<ShellState>> ShellCommands() {
  std::vector<Row> rows = {
      {"&File > &New", "", "", NewClick},
      {"&File > New &Banner", "", "", NewBannerClick},
      {"&File > &Open...", "Ctrl+O", "", OpenClick},
      {"&File > Save &As...", "Ctrl+S", "", SaveAsClick},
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
      {"&Help > &WebSite", "", "", WebSiteClick},
      // Tool-bar buttons.
      {"Size Spin > Up", "", "Enlarge", SizeSpinUpClick},
      {"Size Spin > Down", "", "Shrink", SizeSpinDownClick},
      {"Clear Image", "", "Clear Image", ClearImageClick, {}, {}, "clear"},
      {"Undo", "", "Undo", UndoClick, {}, {}, "undo"},
  };
  return rows;
}

std::vector<CommandRow<ShellState>> ShellLastCommands() {
  return {
      {"&File > -"},
      {"&File > E&xit", "", "", ExitClick},
  };
}

}  // namespace kolvi
