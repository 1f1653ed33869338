// Text at the turtle's place: turned by the heading ("text") or level
// with the canvas font ("textout").
#include <cstdlib>

#include "gdi/text.h"
#include "script/turtle_draw.h"
#include "script/word_args.h"
#include "script/wrap.h"

namespace kolvi::script {

namespace {

using Int = std::int32_t;

// Draws on the device context directly, past the canvas's change
// notification: the host is asked to repaint instead.
bool Text(TqzTurtle& t) {
  std::string s;
  if (!t.NextText(s)) return t.Fail("invalid text in text");
  Int degrees = 0;
  if (!RoundReal(t, t.FAngle, degrees)) return false;
  if (degrees > INT32_MAX / 10 || degrees < INT32_MIN / 10)
    return t.Fail("floating point error in " + std::string(t.Current().text));
  TurtleCanvas& c = ReadyCanvas(t);
  gdi::DC& dc = c.Dc();
  const gdi::LogFont canvasFont = dc.font;
  gdi::LogFont f;
  f.face = canvasFont.face.substr(0, 31);
  f.height = canvasFont.height < 0 ? -canvasFont.height : canvasFont.height;
  f.weight = canvasFont.weight >= 700 ? 700 : 400;
  f.italic = canvasFont.italic;
  f.underline = canvasFont.underline;
  f.strikeout = false;
  f.escapement = f.orientation = degrees * 10;
  f.charset = 0;
  f.quality = 0;
  dc.bkMode = gdi::BkMode::Transparent;
  dc.textColor = c.FontColor();
  dc.font = f;
  gdi::TextOut(dc, t.FPosition.x, t.FPosition.y, s);
  dc.font = canvasFont;
  t.DoRepaintRequest();
  return true;
}

// The background box is filled with the brush colour when the brush is
// solid and left alone when it is clear.
bool TextOutWord(TqzTurtle& t) {
  std::string s;
  if (!t.NextText(s)) return t.Fail("invalid text in text");
  TurtleCanvas& c = ReadyCanvas(t);
  gdi::DC& dc = c.Dc();
  dc.bkColor = dc.brush.color;
  dc.textColor = c.FontColor();
  gdi::TextSize size = gdi::TextExtent(dc, s);
  gdi::TextOut(dc, t.FPosition.x, t.FPosition.y, s);
  c.Changed(BoxAround(t.FPosition, {WrapAdd(t.FPosition.x, size.cx), WrapAdd(t.FPosition.y, size.cy)}, 0));
  return true;
}

}  // namespace

void AddTextWords(WordTable& t) {
  t.Add("text", Text);
  t.Add("textout", TextOutWord);
}

}  // namespace kolvi::script
