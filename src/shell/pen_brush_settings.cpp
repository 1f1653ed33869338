/*
 * Holds the fixed choices for pen width, pen style, brush style, pen mode and copy mode, and turns
 * them into command rows. The row of a table entry runs a setter on the Kolvi it is given, and its
 * check compares that same setting with the entry's value. No row remembers a selection, so a mark
 * follows the setting even when something else changed it, as KolviCanvas::SetCopyMode does. The
 * tables have static storage, which the returned spans and the pen-mode rows rely on.
 */
#include "shell/pen_brush_settings.h"

#include <string>

#include "shell/kolvi.h"
#include "shell/prompt.h"

namespace kolvi {
namespace {

// Keep the widths at 1 or more: for a 0, SetLineWidth would store 1 and the check of that row
// would then not match.
constexpr LineWidthEntry kWidths[] = {
    {"1 pixel", 1}, {"2 pixels", 2}, {"3 pixels", 3}, {"4 pixels", 4},
    {"5 pixels", 5}, {"10 pixels", 10}, {"30 pixels", 30},
};

constexpr PenStyleEntry kPenStyles[] = {
    {"Solid", gdi::PenStyle::Solid},           {"Dash", gdi::PenStyle::Dash},
    {"Dot", gdi::PenStyle::Dot},               {"Dash Dot", gdi::PenStyle::DashDot},
    {"Dash Dot Dot", gdi::PenStyle::DashDotDot}, {"Clear", gdi::PenStyle::Clear},
    {"Inside Frame", gdi::PenStyle::InsideFrame},
};

// The caption also builds the icon key, so FDiagonal asks for brush:FDiagonal, and renaming a
// caption changes the key with it.
constexpr BrushStyleEntry kBrushStyles[] = {
    {"Solid", gdi::BrushStyle::Solid},         {"Clear", gdi::BrushStyle::Clear},
    {"Horizontal", gdi::BrushStyle::Horizontal}, {"Vertical", gdi::BrushStyle::Vertical},
    {"FDiagonal", gdi::BrushStyle::FDiagonal}, {"BDiagonal", gdi::BrushStyle::BDiagonal},
    {"Cross", gdi::BrushStyle::Cross},         {"DiagCross", gdi::BrushStyle::DiagCross},
};

// The status text repeats the caption after "Pen=" and is written out by hand, so change the two
// together.
constexpr PenModeEntry kPenModes[] = {
    {"Copy", gdi::R2_COPYPEN, "Pen=Copy"},
    {"Xor", gdi::R2_XORPEN, "Pen=Xor"},
    {"Not Xor", gdi::R2_NOTXORPEN, "Pen=Not Xor"},
    {"Black", gdi::R2_BLACK, "Pen=Black"},
    {"White", gdi::R2_WHITE, "Pen=White"},
    {"Not", gdi::R2_NOT, "Pen=Not"},
    {"Not Copy", gdi::R2_NOTCOPYPEN, "Pen=Not Copy"},
    {"Merge Pen Not", gdi::R2_MERGEPENNOT, "Pen=Merge Pen Not"},
    {"Mask Pen Not", gdi::R2_MASKPENNOT, "Pen=Mask Pen Not"},
    {"Merge Not Pen", gdi::R2_MERGENOTPEN, "Pen=Merge Not Pen"},
    {"Mask Not Pen", gdi::R2_MASKNOTPEN, "Pen=Mask Not Pen"},
    {"Merge", gdi::R2_MERGEPEN, "Pen=Merge"},
    {"Not Merge", gdi::R2_NOTMERGEPEN, "Pen=Not Merge"},
    {"Mask", gdi::R2_MASKPEN, "Pen=Mask"},
    {"Not Mask", gdi::R2_NOTMASKPEN, "Pen=Not Mask"},
};

constexpr CopyModeEntry kCopyModes[] = {
    {"Copy", gdi::SRCCOPY},
    {"Black", gdi::BLACKNESS},
    {"Destination Invert", gdi::DSTINVERT},
    {"Merge Copy", gdi::MERGECOPY},
    {"Merge Paint", gdi::MERGEPAINT},
    {"Not Source Copy", gdi::NOTSRCCOPY},
    {"Not Source Erase", gdi::NOTSRCERASE},
    {"Source And", gdi::SRCAND},
    {"Source Erase", gdi::SRCERASE},
    {"Source Invert", gdi::SRCINVERT},
    {"Source Paint", gdi::SRCPAINT},
    {"White", gdi::WHITENESS},
};

}  // namespace

std::span<const LineWidthEntry> LineWidthMenu() { return kWidths; }
std::span<const PenStyleEntry> PenStyleMenu() { return kPenStyles; }
std::span<const BrushStyleEntry> BrushStyleMenu() { return kBrushStyles; }
std::span<const PenModeEntry> PenModeMenu() { return kPenModes; }
std::span<const CopyModeEntry> CopyModeMenu() { return kCopyModes; }

// Raises 0 or a negative width to 1 but sets no upper limit; OtherSizeClick checks that before it
// calls.
void SetLineWidth(Kolvi& k, int width) { k.dc.pen.width = width < 1 ? 1 : width; }

void OtherSizeClick(Kolvi& k) {
  int w = AskInt(k.host(), "Enter new line width:", 1);
  // On a canvas 200 pixels high, 200 is kept but 201 becomes 1, not 200.
  if (w < 1 || w > k.canvas.Height()) w = 1;
  SetLineWidth(k, w);
}

void SetPenStyle(Kolvi& k, gdi::PenStyle style) { k.dc.pen.style = style; }

void brushset(Kolvi& k, gdi::BrushStyle style) { k.SetBrushStyle(style); }

// Mode and panel text change together; writing rop2 alone would leave the panel naming the
// previous mode.
void SetPenMode(Kolvi& k, const PenModeEntry& mode) {
  k.dc.rop2 = mode.rop2;
  k.SetStatus(1, mode.status);
}

void SetCopyMode(Kolvi& k, std::uint32_t rop3) { k.copyMode = rop3; }

std::vector<CommandRow<ShellState>> PenBrushCommands() {
  using Row = CommandRow<ShellState>;
  std::vector<Row> rows;
  for (const BrushStyleEntry& e : kBrushStyles) {
    const gdi::BrushStyle s = e.style;
    Row r{std::string("Solid/Clear > ") + e.caption};
    r.icon = std::string("brush:") + e.caption;
    r.run = [s](Kolvi& k, ShellState&) { brushset(k, s); };
    r.checked = [s](const Kolvi& k, const ShellState&) { return k.dc.brush.style == s; };
    rows.push_back(r);
  }
  for (const LineWidthEntry& e : kWidths) {
    const int w = e.width;
    Row r{std::string("Line Width > ") + e.caption};
    r.icon = "width:" + std::to_string(w);
    r.run = [w](Kolvi& k, ShellState&) { SetLineWidth(k, w); };
    // A width of 7 from Other Size marks none of these rows, while a typed 5 marks "5 pixels".
    r.checked = [w](const Kolvi& k, const ShellState&) { return k.dc.pen.width == w; };
    rows.push_back(r);
  }
  rows.push_back({"Line Width > Other Size...", "", "", [](Kolvi& k, ShellState&) { OtherSizeClick(k); }});
  rows.push_back({"Line Width > -"});
  for (const PenStyleEntry& e : kPenStyles) {
    const gdi::PenStyle s = e.style;
    Row r{std::string("Line Width > ") + e.caption};
    r.run = [s](Kolvi& k, ShellState&) { SetPenStyle(k, s); };
    r.checked = [s](const Kolvi& k, const ShellState&) { return k.dc.pen.style == s; };
    rows.push_back(r);
  }
  for (const PenModeEntry& e : kPenModes) {
    // Points into the static table, so it stays valid after the loop and gives SetPenMode both the
    // mode and its status text.
    const PenModeEntry* mode = &e;
    Row r{std::string("Set Pen Mode > ") + e.caption};
    r.run = [mode](Kolvi& k, ShellState&) { SetPenMode(k, *mode); };
    r.checked = [mode](const Kolvi& k, const ShellState&) { return k.dc.rop2 == mode->rop2; };
    rows.push_back(r);
  }
  // Below the paste modes of the drop-down.
  rows.push_back({"Copy Selection > -"});
  for (const CopyModeEntry& e : kCopyModes) {
    const std::uint32_t rop3 = e.rop3;
    Row r{std::string("Copy Selection > ") + e.caption};
    r.run = [rop3](Kolvi& k, ShellState&) { SetCopyMode(k, rop3); };
    r.checked = [rop3](const Kolvi& k, const ShellState&) { return k.copyMode == rop3; };
    rows.push_back(r);
  }
  return rows;
}

}  // namespace kolvi
