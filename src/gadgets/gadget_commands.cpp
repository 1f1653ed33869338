// The command table of the gadgets: the Gadgets menu's items and the label
// pop-up `Labelpop`, which acts on the label it was opened on.  Like every
// menu command none stores an undo image.
#include <array>
#include <string>

#include "gadgets/gadgets_state.h"
#include "shell/kolvi.h"
#include "shell/prompt.h"

namespace kolvi {

void GadgetMenuClick(GadgetsState& s, std::string_view caption) {
  if (Gadget* g = s.Find(caption)) g->SetVisible(!g->Visible());
}

namespace {

using Row = CommandRow<GadgetsState>;

// "&Font...": the font dialog with the label's font and colour.
void LabelFont1Click(Kolvi& k, GadgetsState& s) {
  LabelGadget& g = *s.labelPopup;
  if (std::optional<Host::FontAndColor> f = k.host().PickFontAndColor(g.Font(), g.FontColor()))
    g.SetFont(f->font, f->color);
}

// "&Text...": the text with its line breaks as "|"; an empty answer or
// Cancel keeps it.
void LabelText1Click(Kolvi& k, GadgetsState& s) {
  LabelGadget& g = *s.labelPopup;
  const std::optional<std::string> a = k.host().InputQuery("Kolvi Gadgets", "Enter Text", LabelTextShown(g.Text()));
  if (a && !a->empty()) g.SetText(LabelTextTaken(*a));
}

void LabelHighlight1Click(Kolvi& k, GadgetsState& s) {
  if (std::optional<gdi::Color> c = k.host().PickColor(s.labelStyle.LabelHighlight)) s.labelStyle.LabelHighlight = *c;
}

void LabelShadow1Click(Kolvi& k, GadgetsState& s) {
  if (std::optional<gdi::Color> c = k.host().PickColor(s.labelStyle.LabelShadow)) s.labelStyle.LabelShadow = *c;
}

// "Shadow Offset...": an answer that is no integer gives 1; Cancel keeps
// the offset.
void LabelShadowOffset1Click(Kolvi& k, GadgetsState& s) {
  int& d = s.labelStyle.LabelShadowOffset;
  d = AskInt(k.host(), "Enter Offset:", d, 1, "Label Gadget Shadow");
}

void LabelPaint1Click(Kolvi& k, GadgetsState& s) { PaintLabel(k, s.labelStyle, *s.labelPopup); }
void LabelExtrude1Click(Kolvi& k, GadgetsState& s) { PaintLabelExtruded(k, *s.labelPopup); }
void LabelPatternBrush1Click(Kolvi& k, GadgetsState& s) { PaintLabelPattern(k, s, *s.labelPopup); }

Row GadgetItem(std::string path, std::string name) {
  return Row{path, "", "", [name](Kolvi&, GadgetsState& s) { GadgetMenuClick(s, name); },
             [name](const Kolvi&, const GadgetsState& s) {
               const Gadget* g = s.Find(name);
               return g && g->Visible();
             }};
}

Row LabelStyleItem(const char* caption, int style) {
  return Row{std::string("Labelpop > Text Style > ") + caption, "", "",
             [style](Kolvi&, GadgetsState& s) { s.labelStyle.LabelStyle = style; },
             [style](const Kolvi&, const GadgetsState& s) { return s.labelStyle.LabelStyle == style; }};
}

}  // namespace

std::vector<CommandRow<GadgetsState>> GadgetCommands() {
  std::vector<Row> rows = {
      GadgetItem("&Gadgets > Labels > GadLabel1", "GadLabel1"),
      GadgetItem("&Gadgets > Labels > GadLabel2", "GadLabel2"),
      GadgetItem("&Gadgets > Labels > GadLabel3", "GadLabel3"),
      GadgetItem("&Gadgets > Ruler", "Ruler1"),
      Row{"Labelpop > &Font...", "", "", LabelFont1Click},
      Row{"Labelpop > &Text...", "", "", LabelText1Click},
  };
  static constexpr std::array<const char*, kLabelStyles> kStyles = {
      "Normal", "Raised Light", "Raised Heavy", "Inset Light", "Inset Heavy", "Drop Shadow", "Heavy", "Backdrop"};
  for (int i = 0; i < kLabelStyles; ++i) rows.push_back(LabelStyleItem(kStyles[std::size_t(i)], i + 1));
  const std::vector<Row> rest = {
      Row{"Labelpop > Text Style > -"},
      Row{"Labelpop > Text Style > Highligh Color...", "", "", LabelHighlight1Click},
      Row{"Labelpop > Text Style > Shadow Color...", "", "", LabelShadow1Click},
      Row{"Labelpop > Text Style > Shadow Offset...", "", "", LabelShadowOffset1Click},
      Row{"Labelpop > Paint Style > Select", "", "", [](Kolvi&, GadgetsState& s) { s.labelStyle.Select = !s.labelStyle.Select; },
          [](const Kolvi&, const GadgetsState& s) { return s.labelStyle.Select; }},
      Row{"Labelpop > -"},
      Row{"Labelpop > &Paint", "", "", LabelPaint1Click},
      Row{"Labelpop > Paint &Extrude", "", "", LabelExtrude1Click},
      Row{"Labelpop > Paint Pattern Brush", "", "", LabelPatternBrush1Click},
  };
  rows.insert(rows.end(), rest.begin(), rest.end());
  return rows;
}

}  // namespace kolvi
