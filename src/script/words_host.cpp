// Requests to the host: named backgrounds and filters, and the queries
// that push turtle and canvas values.
#include "script/word_args.h"

namespace kolvi::script {

// The definition is in words_font.cpp. This declaration has to stay outside the unnamed namespace
// below: inside it, the name would mean a separate function private to this file, with no body.
std::int32_t FontSizePoints(const gdi::LogFont& f);

namespace {

using Int = std::int32_t;

bool Background(TqzTurtle& t) {
  std::string name;
  if (!t.NextText(name)) return t.Fail("invalid text in background");
  // The request takes no argument, so the name must be in the turtle's field before the call.
  t.BackgroundName = name;
  t.DoRequestBackGround();
  return true;
}

bool Filter(TqzTurtle& t) {
  std::string name;
  if (!t.NextText(name)) return t.Fail("invalid text in filter");
  t.FilterName = name;
  t.DoRequestFilter();
  return true;
}

// Turns a plain reader into a word with the signature the table takes, one instance per reader.
// The word succeeds or fails as its Push does.
template <Int (*Value)(TqzTurtle&)>
bool Query(TqzTurtle& t) {
  return t.Push(Value(t));
}

Int PosX(TqzTurtle& t) { return t.FPosition.x; }
Int PosY(TqzTurtle& t) { return t.FPosition.y; }
Int MarkX(TqzTurtle& t) { return t.FMark.x; }
Int MarkY(TqzTurtle& t) { return t.FMark.y; }
Int PenColor(TqzTurtle& t) { return Int(t.Canvas()->Dc().pen.color); }
Int PenSize(TqzTurtle& t) { return t.Canvas()->Dc().pen.width; }
Int BrushColor(TqzTurtle& t) { return Int(t.Canvas()->Dc().brush.color); }
Int TextColor(TqzTurtle& t) { return Int(t.Canvas()->FontColor()); }
// Converts back from the stored height: "textsize" 12 stores -16, and -16 reads as 12 again.
Int TextSize(TqzTurtle& t) { return FontSizePoints(t.Canvas()->Dc().font); }

// The heading is a real number, so it is rounded for the integer stack. When rounding fails,
// nothing is pushed.
bool AngleQuery(TqzTurtle& t) {
  Int a = 0;
  return RoundReal(t, t.FAngle, a) && t.Push(a);
}

// The canvas rectangle from the host; the message names the word.
template <int gdi::Rect::*Edge>
bool EdgeQuery(TqzTurtle& t) {
  // ImageRect is read only after the host has answered.
  if (!t.DoRequestImageSize()) return t.Fail("error in " + std::string(t.Current().text));
  return t.Push(t.ImageRect.*Edge);
}

}  // namespace

void AddHostWords(WordTable& t) {
  t.Add("background", Background);
  t.Add("filter", Filter);
  // The "=" keeps a query apart from the word that sets the same value: "pencolor" sets,
  // "=pencolor" pushes.
  t.Add("=posx", Query<PosX>);
  t.Add("=posy", Query<PosY>);
  t.Add("=angle", AngleQuery);
  t.Add("=markx", Query<MarkX>);
  t.Add("=marky", Query<MarkY>);
  t.Add("=pencolor", Query<PenColor>);
  t.Add("=pensize", Query<PenSize>);
  t.Add("=brushcolor", Query<BrushColor>);
  t.Add("=textcolor", Query<TextColor>);
  t.Add("=textsize", Query<TextSize>);
  t.Add("=left", EdgeQuery<&gdi::Rect::left>);
  t.Add("=top", EdgeQuery<&gdi::Rect::top>);
  t.Add("=right", EdgeQuery<&gdi::Rect::right>);
  t.Add("=bottom", EdgeQuery<&gdi::Rect::bottom>);
}

}  // namespace kolvi::script
