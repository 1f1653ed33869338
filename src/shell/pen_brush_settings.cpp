#include "shell/pen_brush_settings.h"

#include <string>

#include "shell/ini_file.h"
#include "shell/kolvi.h"

namespace kolvi {
namespace {

// An input box titled "Kolvi" read as an integer; a cancelled box answers
// its default text, text that is no integer gives the fallback.
int AskInt(Kolvi& k, const char* prompt, int def) {
  int v = 0;
  const std::string text = std::to_string(def);
  return ParseInt(k.host().InputBox("Kolvi", prompt, text), &v) ? v : def;
}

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

constexpr BrushStyleEntry kBrushStyles[] = {
    {"Solid", gdi::BrushStyle::Solid},         {"Clear", gdi::BrushStyle::Clear},
    {"Horizontal", gdi::BrushStyle::Horizontal}, {"Vertical", gdi::BrushStyle::Vertical},
    {"FDiagonal", gdi::BrushStyle::FDiagonal}, {"BDiagonal", gdi::BrushStyle::BDiagonal},
    {"Cross", gdi::BrushStyle::Cross},         {"DiagCross", gdi::BrushStyle::DiagCross},
};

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

void SetLineWidth(Kolvi& k, int width) { k.dc.pen.width = width < 1 ? 1 : width; }

void OtherSizeClick(Kolvi& k) {
  int w = AskInt(k, "Enter new line width:", 1);
  if (w < 1 || w > k.canvas.Height()) w = 1;
  SetLineWidth(k, w);
}

void SetPenStyle(Kolvi& k, gdi::PenStyle style) { k.dc.pen.style = style; }

void brushset(Kolvi& k, gdi::BrushStyle style) {
  if (k.dc.brush.style == gdi::BrushStyle::Pattern && k.dc.brush.pattern) {
    // The chosen tile keeps painting; only the colour follows the rule.
    if (style == gdi::BrushStyle::Clear) k.dc.brush.color = gdi::RGB(255, 255, 255);
    return;
  }
  k.SetBrushStyle(style);
}

void SetPenMode(Kolvi& k, const PenModeEntry& mode) {
  k.dc.rop2 = mode.rop2;
  k.SetStatus(1, mode.status);
}

void SetCopyMode(Kolvi& k, std::uint32_t rop3) { k.copyMode = rop3; }

void LineToleranceClick(Kolvi& k) {
  int t = AskInt(k, "Enter Straight Line Tolerance (5..50)", 5);
  if (t < 5 || t > 50) t = 5;
  k.st.LineTolerance = t;
}

void RoundingClick(Kolvi& k) { k.st.Rounding = AskInt(k, "Enter Rounding", 10); }

}  // namespace kolvi
