// The label gadgets `GadLabel1` to `GadLabel3`: a text in a font and a
// colour, transparent over the canvas and sized to its text, with the
// pop-up `Labelpop`.  The three share one style set, which says how
// painting draws the text into the picture: eight text styles with a
// highlight colour, a shadow colour and a shadow offset.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gadgets/gadget.h"
#include "gdi/dc.h"
#include "gdi/logfont.h"
#include "gdi/pixel.h"

namespace kolvi {

// The text styles of the label text-style renderer, in the pop-up's order.
enum LabelTextStyle : int {
  tsNormal = 1, tsRaisedLight, tsRaisedHeavy, tsInsetLight, tsInsetHeavy, tsDropShadow, tsHeavy, tsBackdrop
};
inline constexpr int kLabelStyles = 8;

// The one style set of the three labels.
struct LabelStyleSet {
  int LabelStyle = tsNormal;
  gdi::Color LabelHighlight = gdi::RGB(255, 255, 255);
  gdi::Color LabelShadow = gdi::RGB(128, 128, 128);
  int LabelShadowOffset = 1;
  bool Select = false;  // "Paint Style" > "Select": painting also sets the range
};

class LabelGadget : public Gadget {
 public:
  // Times New Roman, 23 pixels high, black.
  LabelGadget(GadgetsState& owner, std::string name, std::string text, int left, int top);

  // The text, its lines apart at CR LF (or a lone CR or LF).
  const std::string& Text() const { return text_; }
  const gdi::LogFont& Font() const { return font_; }
  gdi::Color FontColor() const { return color_; }
  void SetText(std::string text);
  void SetFont(const gdi::LogFont& font, gdi::Color color);

  // The lines as painting splits them: at each line break, a break at the
  // end making no empty last line; none for an empty text.
  std::vector<std::string> Lines() const;

  // Shown as the platform's transparent label: the lines in its font and
  // colour, one line height apart, over what lies beneath, cut to its
  // bounds.  The same pixels as the Normal style paints.
  void Paint(gdi::Bitmap& view, const gdi::Rect& area) const override;
  // A double click with the left button paints it ("&Paint").
  void DoubleClick(const PointerEvent& e) override;
  std::string PopupMenu() override;

 private:
  void Resize();

  std::string text_;
  gdi::LogFont font_;
  gdi::Color color_ = gdi::RGB(0, 0, 0);
};

// "&Text..." shows a line break (CR LF) as "|" and takes "|" back as one.
std::string LabelTextShown(std::string_view text);
std::string LabelTextTaken(std::string_view answer);

// The label text-style renderer: draws s at (x, y) with the DC's font, its
// text colour being the font's own colour C, the background transparent.
// Every step draws s in full; afterwards the text colour is C again.  With
// the Backdrop style the font is left at the size in points it had (which
// may round a pixel height that is no whole point size).
void DrawStyledText(gdi::DC& dc, const LabelStyleSet& style, int x, int y, std::string_view s);
// The canvas pixels DrawStyledText may touch.
gdi::Rect StyledTextBox(const gdi::DC& dc, const LabelStyleSet& style, int x, int y, std::string_view s);

// The font size Backdrop draws its copy in: p x 1.3 rounded, halves to
// even.
int BackdropPoints(int points);

// The label paint commands, on the canvas; none stores an undo image.
// "&Paint" and a double click: with Select the range becomes the label's
// bounds widened by one pixel right and down; each line is drawn by the
// renderer one line height (of "Xj") apart.  The canvas font becomes the
// label's, the brush clear.
void PaintLabel(Kolvi& k, const LabelStyleSet& style, const LabelGadget& g);
// "Paint &Extrude": the whole text as one string in silver 5, 4, 3, 2 and
// 1 pixels up and left, then in the font's colour.
void PaintLabelExtruded(Kolvi& k, const LabelGadget& g);
// "Paint Pattern Brush": the text filled with the canvas brush's pattern;
// "no pattern selected" when the brush has none.  What lies beneath the
// label is what the view shows there (GadgetsState::Shown).
void PaintLabelPattern(Kolvi& k, const GadgetsState& s, const LabelGadget& g);

}  // namespace kolvi
