// Pen, brush, pen mode and copy mode of the bound canvas.
#include <array>
#include <string_view>

#include "script/variables.h"
#include "script/word_args.h"
#include "script/wrap.h"

namespace kolvi::script {

namespace {

using Int = std::int32_t;

bool PenSize(TqzTurtle& t) {
  Int n = 0;
  if (!ReadIntegers(t, "invalid integer in pensize", n)) return false;
  if (n >= 0) t.Canvas()->Dc().pen.width = n;  // a pen takes no negative width
  return true;
}

bool PenColor(TqzTurtle& t) {
  gdi::Color c = 0;
  if (!ReadColor(t, "invalid color in pencolor", c)) return false;
  t.Canvas()->Dc().pen.color = c;
  return true;
}

// The sum is one 32-bit integer: carries run from one channel into the next.
bool AddPenColor(TqzTurtle& t) {
  gdi::Color c = 0;
  if (!ReadColor(t, "invalid color in addpencolor", c)) return false;
  gdi::Color& pen = t.Canvas()->Dc().pen.color;
  pen = pen + c;
  return true;
}

// The two rules that tie the brush's colour and style together, kept by
// the words themselves whatever canvas they draw on: a colour given to a
// clear brush makes it solid, choosing the clear brush makes its colour
// white.
void SetBrushColor(TqzTurtle& t, gdi::Color c) {
  TurtleCanvas& canvas = *t.Canvas();
  canvas.SetBrushColor(c);
  gdi::Brush& b = canvas.Dc().brush;
  b.color = c;
  if (b.style == gdi::BrushStyle::Clear) b.style = gdi::BrushStyle::Solid;
}

bool BrushColor(TqzTurtle& t) {
  gdi::Color c = 0;
  if (!ReadColor(t, "invalid color in brushcolor", c)) return false;
  SetBrushColor(t, c);
  return true;
}

bool AddBrushColor(TqzTurtle& t) {
  gdi::Color c = 0;
  if (!ReadColor(t, "invalid color in addbrushcolor", c)) return false;
  SetBrushColor(t, t.Canvas()->Dc().brush.color + c);
  return true;
}

bool BsSolid(TqzTurtle& t) {
  t.Canvas()->SetBrushStyle(gdi::BrushStyle::Solid);
  return true;
}

bool BsClear(TqzTurtle& t) {
  TurtleCanvas& canvas = *t.Canvas();
  canvas.SetBrushStyle(gdi::BrushStyle::Clear);
  canvas.Dc().brush.style = gdi::BrushStyle::Clear;
  canvas.Dc().brush.color = gdi::RGB(255, 255, 255);
  return true;
}

// Pen modes in the platform's order: rank + 1 is the raster operation.
constexpr std::array<std::string_view, 16> kPenModes{
    "black", "white", "nop", "not", "copy", "notcopy", "mergepennot", "maskpennot",
    "mergenotpen", "masknotpen", "merge", "notmerge", "mask", "notmask", "xor", "notxor"};

// Rank in the pen-mode order -> the binary raster operation.
constexpr std::array<int, 16> kPenModeRop{
    gdi::R2_BLACK, gdi::R2_WHITE, gdi::R2_NOP, gdi::R2_NOT, gdi::R2_COPYPEN, gdi::R2_NOTCOPYPEN,
    gdi::R2_MERGEPENNOT, gdi::R2_MASKPENNOT, gdi::R2_MERGENOTPEN, gdi::R2_MASKNOTPEN, gdi::R2_MERGEPEN,
    gdi::R2_NOTMERGEPEN, gdi::R2_MASKPEN, gdi::R2_NOTMASKPEN, gdi::R2_XORPEN, gdi::R2_NOTXORPEN};

struct CopyModeName {
  std::string_view name;
  std::uint32_t rop;
};

// "scrpaint" is the name SRCPAINT goes by; "srcpaint" is not one.
constexpr std::array<CopyModeName, 15> kCopyModes{{
    {"blackness", gdi::BLACKNESS}, {"dstinvert", gdi::DSTINVERT}, {"mergecopy", gdi::MERGECOPY},
    {"mergepaint", gdi::MERGEPAINT}, {"notsrccopy", gdi::NOTSRCCOPY}, {"notsrcerase", gdi::NOTSRCERASE},
    {"patcopy", gdi::PATCOPY}, {"patinvert", gdi::PATINVERT}, {"patpaint", gdi::PATPAINT},
    {"srcand", gdi::SRCAND}, {"srccopy", gdi::SRCCOPY}, {"srcerase", gdi::SRCERASE},
    {"srcinvert", gdi::SRCINVERT}, {"scrpaint", gdi::SRCPAINT}, {"whiteness", gdi::WHITENESS},
}};

bool PenMode(TqzTurtle& t) {
  const TqzTurtle::Word* w = t.NextWord();
  if (w) {
    std::string name = FoldCase(w->text);
    for (std::size_t i = 0; i < kPenModes.size(); ++i) {
      if (kPenModes[i] == name) {
        t.Canvas()->Dc().rop2 = kPenModeRop[i];
        return true;
      }
    }
  }
  return t.Fail("invalid pen mode");
}

bool CopyMode(TqzTurtle& t) {
  const TqzTurtle::Word* w = t.NextWord();
  if (w) {
    std::string name = FoldCase(w->text);
    for (const CopyModeName& m : kCopyModes) {
      if (m.name == name) {
        t.Canvas()->SetCopyMode(m.rop);
        return true;
      }
    }
  }
  return t.Fail("invalid copy mode");
}

}  // namespace

void AddPenWords(WordTable& t) {
  t.Add("pensize", PenSize);
  t.Add("pencolor", PenColor);
  t.Add("addpencolor", AddPenColor);
  t.Add("brushcolor", BrushColor);
  t.Add("addbrushcolor", AddBrushColor);
  t.Add("bssolid", BsSolid);
  t.Add("bsclear", BsClear);
  t.Add("penmode", PenMode);
  t.Add("copymode", CopyMode);
}

}  // namespace kolvi::script
