// The canvas font: face, size in points, colour and style.
#include "script/word_args.h"

namespace kolvi::script {

namespace {

using Int = std::int32_t;

// Screen resolution the font sizes are measured at.
constexpr int kPixelsPerInch = 96;

bool TextFont(TqzTurtle& t) {
  std::string name;
  if (!t.NextText(name)) return t.Fail("missing fontname");
  t.Canvas()->Dc().font.face = name;
  return true;
}

bool TextSize(TqzTurtle& t) {
  Int n = 0;
  if (!ReadIntegers(t, "invalid integer in fontsize", n)) return false;
  t.Canvas()->Dc().font.height = -gdi::MulDiv(n, kPixelsPerInch, 72);
  return true;
}

bool TextColor(TqzTurtle& t) {
  gdi::Color c = 0;
  if (!ReadColor(t, "invalid color in textcolor", c)) return false;
  t.Canvas()->SetFontColor(c);
  return true;
}

bool Bold(TqzTurtle& t) {
  t.Canvas()->Dc().font.weight = 700;
  return true;
}

bool Italic(TqzTurtle& t) {
  t.Canvas()->Dc().font.italic = true;
  return true;
}

bool Underline(TqzTurtle& t) {
  t.Canvas()->Dc().font.underline = true;
  return true;
}

bool Normal(TqzTurtle& t) {
  gdi::LogFont& f = t.Canvas()->Dc().font;
  f.weight = 400;
  f.italic = f.underline = f.strikeout = false;
  return true;
}

}  // namespace

// The font size in points, as the canvas font reports it.
std::int32_t FontSizePoints(const gdi::LogFont& f) { return -gdi::MulDiv(f.height, 72, kPixelsPerInch); }

void AddFontWords(WordTable& t) {
  t.Add("textfont", TextFont);
  t.Add("textsize", TextSize);
  t.Add("textcolor", TextColor);
  t.Add("bold", Bold);
  t.Add("italic", Italic);
  t.Add("underline", Underline);
  t.Add("normal", Normal);
}

}  // namespace kolvi::script
