// Text output by the platform's rules: TextOut at a reference point with
// the DC's font, text colour, background mode and colour, text alignment
// and current position; text extents from integer advances.
#pragma once

#include <string_view>

#include "gdi/dc.h"
#include "gdi/logfont.h"

namespace gdi {

struct TextSize {
  int cx = 0, cy = 0;
  friend constexpr bool operator==(TextSize a, TextSize b) { return a.cx == b.cx && a.cy == b.cy; }
};

// Width (sum of the advances, no kerning) and cell height of a string.
TextSize TextExtent(const LogFont& font, std::u32string_view text);
TextSize TextExtent(const LogFont& font, std::string_view utf8);
TextSize TextExtent(const DC& dc, std::u32string_view text);
TextSize TextExtent(const DC& dc, std::string_view utf8);
int TextWidth(const DC& dc, std::string_view utf8);
int TextHeight(const DC& dc, std::string_view utf8);

// Draws a string with dc.font.  The reference point (x, y) is where
// dc.textAlign puts it (top-left of the cell by default), or the current
// position with TA_UPDATECP, which then moves past the text.  In Opaque
// background mode the cell box is filled with dc.bkColor first.  Glyphs,
// underline and strikeout are drawn in dc.textColor, two colours only.  A
// font with an escapement turns the whole line about the reference point.
// Everything is clipped like any other drawing.
void TextOut(DC& dc, int x, int y, std::u32string_view text);
void TextOut(DC& dc, int x, int y, std::string_view utf8);

// The rectangle the cell box of a string covers when drawn at (x, y) with
// the DC's font and alignment (its bounding box when the font is turned).
Rect TextBox(const DC& dc, int x, int y, std::u32string_view text);

}  // namespace gdi
