// Canvas, DC state, brushes, pens, blits, sources and clipping.
#include <memory>

#include "gdi/blit.h"
#include "gdi/rop.h"
#include "gdiscript.h"

namespace gdiscript {

namespace {

using gdi::Brush;
using gdi::BrushStyle;
using gdi::Pen;
using gdi::PenStyle;
using gdi::Region;

// Each table pairs a script word with the number that the commands below cast back to an enum. The
// entry with the null word closes the table and must stay last; its 0 cannot be the end mark,
// since kPenTypes has a real entry with the value 0.
const Keyword kPenStyles[] = {{"solid", int(PenStyle::Solid)},       {"dash", int(PenStyle::Dash)},
                              {"dot", int(PenStyle::Dot)},           {"dashdot", int(PenStyle::DashDot)},
                              {"dashdotdot", int(PenStyle::DashDotDot)}, {"null", int(PenStyle::Clear)},
                              {"insideframe", int(PenStyle::InsideFrame)}, {"alternate", int(PenStyle::Alternate)},
                              {nullptr, 0}};
const Keyword kHatches[] = {{"horizontal", int(BrushStyle::Horizontal)}, {"vertical", int(BrushStyle::Vertical)},
                            {"fdiagonal", int(BrushStyle::FDiagonal)},   {"bdiagonal", int(BrushStyle::BDiagonal)},
                            {"cross", int(BrushStyle::Cross)},           {"diagcross", int(BrushStyle::DiagCross)},
                            {nullptr, 0}};
// These are the platform's own R2 codes, 1 to 16 without gaps. Rop2 also takes the bare number, so
// "xorpen" and 7 select the same operation, and renumbering an entry would make the two disagree.
const Keyword kRop2[] = {{"black", 1},     {"notmergepen", 2}, {"masknotpen", 3}, {"notcopypen", 4},
                         {"maskpennot", 5}, {"not", 6},        {"xorpen", 7},     {"notmaskpen", 8},
                         {"maskpen", 9},   {"notxorpen", 10},  {"nop", 11},       {"mergenotpen", 12},
                         {"copypen", 13},  {"mergepennot", 14}, {"mergepen", 15}, {"white", 16},
                         {nullptr, 0}};
const Keyword kBkModes[] = {{"opaque", int(gdi::BkMode::Opaque)}, {"transparent", int(gdi::BkMode::Transparent)},
                            {nullptr, 0}};
const Keyword kFillModes[] = {{"alternate", int(gdi::PolyFillMode::Alternate)},
                              {"winding", int(gdi::PolyFillMode::Winding)},
                              {nullptr, 0}};
const Keyword kArcDirs[] = {{"ccw", int(gdi::ArcDirection::CounterClockwise)},
                            {"cw", int(gdi::ArcDirection::Clockwise)},
                            {nullptr, 0}};
const Keyword kStretch[] = {{"blackonwhite", gdi::BLACKONWHITE}, {"whiteonblack", gdi::WHITEONBLACK},
                            {"coloroncolor", gdi::COLORONCOLOR}, {"halftone", gdi::HALFTONE},
                            {nullptr, 0}};
const Keyword kClipOps[] = {{"and", int(gdi::RegionOp::And)},   {"or", int(gdi::RegionOp::Or)},
                            {"xor", int(gdi::RegionOp::Xor)},   {"diff", int(gdi::RegionOp::Diff)},
                            {"copy", int(gdi::RegionOp::Copy)}, {nullptr, 0}};
// ExtPen compares the result with 1 to set its geometric flag, so "geometric" has to keep that
// value.
const Keyword kPenTypes[] = {{"geometric", 1}, {"cosmetic", 0}, {nullptr, 0}};
const Keyword kCaps[] = {{"round", int(gdi::PenCap::Round)}, {"square", int(gdi::PenCap::Square)},
                         {"flat", int(gdi::PenCap::Flat)}, {nullptr, 0}};
const Keyword kJoins[] = {{"round", int(gdi::PenJoin::Round)}, {"bevel", int(gdi::PenJoin::Bevel)},
                          {"miter", int(gdi::PenJoin::Miter)}, {nullptr, 0}};

// All three arguments are read and the size is checked before anything is replaced, so a bad line
// leaves the former canvas whole. The source bitmap and its kind are not touched: a source chosen
// before this command is still chosen after it.
void Canvas(Script& s) {
  s.WantArgs(3, 3);
  int w = s.Int(1), h = s.Int(2);
  gdi::Color c = s.Col(3);
  if (w < 1 || h < 1 || w > kMaxDim || h > kMaxDim)
    s.Fail("canvas: bad size " + std::to_string(w) + "x" + std::to_string(h));
  // A fresh DC: every state back to its default.
  s.canvas = gdi::Bitmap(w, h, 24, c);
  // The DC is given the address of the member s.canvas, so drawing goes to whatever bitmap that
  // member holds.
  s.dc = gdi::DC(&s.canvas);
  s.hasCanvas = true;
  // The pending clip operation lives in the Script and not in the DC, so the new DC does not clear
  // it. Without this line a "clipop" left over from the former canvas would apply to the first
  // clip shape on the new one.
  s.clipOp = gdi::RegionOp::Copy;
}

void Save(Script& s) {
  s.WantArgs(1, 1);
  s.SaveCanvas(s.Arg(1));
}

// The pen is built in a local and selected only at the end, so a bad argument leaves the former
// pen in place. Whatever is not set here, such as cap and join, keeps the defaults of Pen.
void PenCmd(Script& s) {
  s.WantArgs(3, 3);
  int style = s.Lookup("pen style", s.Arg(1), kPenStyles);
  // Both pen commands share kPenStyles, so the lookup accepts this word here too and it has to be
  // turned away by hand.
  if (style == int(PenStyle::Alternate)) s.Fail("pen: 'alternate' needs extpen cosmetic");
  Pen p;
  p.style = PenStyle(style);
  p.width = s.Int(2);
  p.color = s.Col(3);
  s.dc.pen = p;
}

// Cap and join are optional and positional: with four arguments both keep the defaults of Pen, and
// a join can be given only after a cap.
void ExtPen(Script& s) {
  s.WantArgs(4, 6);
  Pen p;
  p.extended = true;
  p.geometric = s.Lookup("pen type", s.Arg(1), kPenTypes) == 1;
  p.style = PenStyle(s.Lookup("pen style", s.Arg(2), kPenStyles));
  p.width = s.Int(3);
  p.color = s.Col(4);
  if (s.NArgs() >= 5) p.cap = gdi::PenCap(s.Lookup("end cap", s.Arg(5), kCaps));
  if (s.NArgs() >= 6) p.join = gdi::PenJoin(s.Lookup("join", s.Arg(6), kJoins));
  // What the platform refuses to create.
  bool bad = (!p.geometric && p.width != 1) || (p.geometric && p.style == PenStyle::Alternate) ||
             (!p.geometric && p.style == PenStyle::InsideFrame);
  // Cosmetic pens must be exactly 1 wide, so "cosmetic solid 3" fails, as do "geometric alternate
  // 1" and "cosmetic insideframe 1", while "cosmetic alternate 1" passes. The former pen stays
  // selected on failure.
  if (bad) s.Fail("extpen: pen creation failed");
  s.dc.pen = p;
}

// The first count check only makes sure that there is a kind to read; each branch then checks the
// exact count for its own form. The brush is put together in b and selected in one place at the
// end.
void BrushCmd(Script& s) {
  s.WantArgs(1, -1);
  const std::string& kind = s.Arg(1);
  auto is = [&](const char* k) { return Script::SameWord(kind, k); };
  Brush b;
  if (is("solid")) {
    s.WantArgs(2, 2);
    b = Brush{BrushStyle::Solid, s.Col(2), nullptr};
  } else if (is("null")) {
    s.WantArgs(1, 1);
    b = Brush{BrushStyle::Clear, 0, nullptr};
  } else if (is("hatch")) {
    s.WantArgs(3, 3);
    int style = s.Lookup("hatch style", s.Arg(2), kHatches);
    b = Brush{BrushStyle(style), s.Col(3), nullptr};
  } else if (is("mono")) {
    s.WantArgs(9, 9);
    auto bm = std::make_shared<gdi::Bitmap>(8, 8, 1);
    // Arguments 2 to 9 are the rows from y = 0 to y = 7, each a two-digit hex byte, which fills
    // the eight 1-bit pixels of its row.
    for (int y = 0; y < 8; ++y) bm->Row(y)[0] = std::uint8_t(s.Hex(s.Arg(2 + y), 2));
    bm->monoDevice = true;
    b = Brush{BrushStyle::MonoPattern, 0, bm};
  } else if (is("pattern")) {
    std::shared_ptr<gdi::Bitmap> bm;
    // The number of arguments tells the two forms apart: 2 is the kind and a file name, 65 is the
    // kind and 64 colours for an 8 by 8 tile.
    if (s.NArgs() == 2) {
      bm = std::make_shared<gdi::Bitmap>(s.LoadBmp(s.Arg(2)));
    } else if (s.NArgs() == 65) {
      bm = std::make_shared<gdi::Bitmap>(8, 8, 24);
      // Colours run along each row, then down: i = 10 sets x = 2, y = 1 from argument 12.
      for (int i = 0; i < 64; ++i) bm->SetPixel(i % 8, i / 8, s.Col(2 + i));
    } else {
      s.Fail("brush pattern: expected FILE.bmp or 64 RRGGBB colours");
    }
    // The brush holds the bitmap through a shared pointer, so the pixels live on after this
    // function's own pointer is gone.
    b = Brush{BrushStyle::Pattern, 0, bm};
  } else {
    s.Fail("brush: unknown kind '" + kind + "' (solid null hatch mono pattern)");
  }
  s.dc.brush = b;
}

void BrushOrg(Script& s) {
  s.WantArgs(2, 2);
  s.dc.brushOrg = gdi::Point{s.Int(1), s.Int(2)};
}

void Rop2(Script& s) {
  s.WantArgs(1, 1);
  int r = s.LookupOrInt("rop2", s.Arg(1), kRop2);
  // A bare number is not limited by the table, so 0 or 17 could get this far. Such a value is a
  // script error here, unlike in StretchModeCmd, which notes the refusal and carries on.
  if (r < 1 || r > 16) s.Fail("rop2: must be 1..16");
  s.dc.rop2 = r;
}

void BkModeCmd(Script& s) {
  s.WantArgs(1, 1);
  s.dc.bkMode = gdi::BkMode(s.Lookup("bk mode", s.Arg(1), kBkModes));
}
void BkColor(Script& s) {
  s.WantArgs(1, 1);
  s.dc.bkColor = s.Col(1);
}
void TextColor(Script& s) {
  s.WantArgs(1, 1);
  s.dc.textColor = s.Col(1);
}
void PolyFill(Script& s) {
  s.WantArgs(1, 1);
  s.dc.polyFill = gdi::PolyFillMode(s.Lookup("fill mode", s.Arg(1), kFillModes));
}
void ArcDir(Script& s) {
  s.WantArgs(1, 1);
  s.dc.arcDirection = gdi::ArcDirection(s.Lookup("arc direction", s.Arg(1), kArcDirs));
}
void StretchModeCmd(Script& s) {
  s.WantArgs(1, 1);
  int m = s.LookupOrInt("stretch mode", s.Arg(1), kStretch);
  if (m < gdi::BLACKONWHITE || m > gdi::HALFTONE) {
    // An out-of-range number is noted under the platform call's name and the command returns, so
    // the mode set earlier stays in force.
    s.Note("SetStretchBltMode", 87);
    return;
  }
  s.dc.stretchMode = m;
}

void PatBltCmd(Script& s) {
  s.WantArgs(5, 5);
  int x = s.Int(1), y = s.Int(2), w = s.Int(3), h = s.Int(4);
  s.Check("PatBlt", gdi::PatBlt(s.dc, x, y, w, h, s.Rop3(5)));
}

void BitBltCmd(Script& s) {
  s.WantArgs(7, 7);
  int x = s.Int(1), y = s.Int(2), w = s.Int(3), h = s.Int(4), sx = s.Int(5), sy = s.Int(6);
  std::uint32_t rop = s.Rop3(7);
  const gdi::Bitmap* src = s.SourceBitmap();
  if (!src) {
    // Without a source only the operations that do not read one work.
    s.Check("BitBlt", gdi::PatBlt(s.dc, x, y, w, h, rop));
    return;
  }
  s.Check("BitBlt", gdi::BitBlt(s.dc, x, y, w, h, *src, sx, sy, rop));
}

void StretchBltCmd(Script& s) {
  s.WantArgs(9, 9);
  int a[8];
  // a[0] to a[3] are the target's x, y, width and height; a[4] to a[7] are the same for the
  // source.
  for (int i = 0; i < 8; ++i) a[i] = s.Int(1 + i);
  std::uint32_t rop = s.Rop3(9);
  const gdi::Bitmap* src = s.SourceBitmap();
  if (!src) {
    // The test comes first, so an operation that reads a source is reported as failed without
    // PatBlt being called. Any other operation fills the target rectangle, and the source
    // rectangle in a[4] to a[7] is ignored.
    bool ok = !gdi::Rop3UsesSource(gdi::Rop3Index(rop)) && gdi::PatBlt(s.dc, a[0], a[1], a[2], a[3], rop);
    s.Check("StretchBlt", ok);
    return;
  }
  s.Check("StretchBlt", gdi::StretchBlt(s.dc, a[0], a[1], a[2], a[3], *src, a[4], a[5], a[6], a[7], rop));
}

// Both generated sources check their size here before a bitmap is made. The parameter first is the
// argument number of the width: 2 after the word "mono", 1 when the size stands alone.
void SizeArgs(Script& s, int first, int& w, int& h) {
  w = s.Int(first);
  h = s.Int(first + 1);
  if (w < 1 || h < 1 || w > kMaxDim || h > kMaxDim) s.Fail("source: bad size");
}

// The words self, copy and mono are tried first, then the argument count decides: two arguments
// are a size for the generated colour picture, one is a file to load. A file with one of those
// three names therefore cannot be given by its bare name.
void Source(Script& s) {
  s.WantArgs(1, 3);
  const std::string& a = s.Arg(1);
  if (Script::SameWord(a, "self")) {
    s.WantArgs(1, 1);
    // Only the kind changes; s.source keeps whatever it held before.
    s.sourceKind = SourceKind::Self;
    return;
  }
  if (Script::SameWord(a, "copy")) {
    s.WantArgs(1, 1);
    // This form reads s.canvas, so it asks for a canvas itself.
    s.NeedCanvas();
    s.source = s.canvas;
    s.sourceKind = SourceKind::Dib;
    return;
  }
  int w, h;
  if (Script::SameWord(a, "mono")) {
    s.WantArgs(3, 3);
    SizeArgs(s, 2, w, h);
    gdi::Bitmap b(w, h, 1);
    // The pattern is a checkerboard of cells 2 pixels wide and 4 high: (0,0) gives 0, (2,0) gives
    // 1, and (2,4) gives 1 ^ 1 = 0. The uneven cells make swapped axes or a shifted copy easy to
    // see.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) b.SetIndex(x, y, ((x >> 1) ^ (y >> 2)) & 1);
    b.monoDevice = true;
    s.source = std::move(b);
    s.sourceKind = SourceKind::Mono;
    return;
  }
  if (s.NArgs() == 2) {
    SizeArgs(s, 1, w, h);
    gdi::Bitmap b(w, h, 24);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Three bytes per pixel, blue first. Red grows by 8 per column and green by 8 per row,
        // both wrapping after 32 steps, and blue is a checkerboard of 4 by 4 cells. Pixel (5,3)
        // gets red 40, green 24 and blue 255.
        std::uint8_t* p = b.Row(y) + 3 * x;
        p[2] = std::uint8_t((x * 8) & 255);
        p[1] = std::uint8_t((y * 8) & 255);
        p[0] = (((x >> 2) ^ (y >> 2)) & 1) ? 255 : 0;
      }
    s.source = std::move(b);
    s.sourceKind = SourceKind::Dib;
    return;
  }
  // Three arguments that do not begin with "mono" also reach this point, and this check turns them
  // away.
  s.WantArgs(1, 1);
  s.source = s.LoadBmp(a);
  s.sourceKind = SourceKind::Dib;
}

// A "clipop" holds for one shape only: the operation is taken and set back to Copy before the
// shape is combined. After "clipop or", a first "clip rect" is added to the clip, and a second one
// replaces it.
void ApplyClip(Script& s, const Region& r) {
  gdi::RegionOp op = s.clipOp;
  s.clipOp = gdi::RegionOp::Copy;
  s.dc.CombineClip(r, op);
}

// The four shape kinds go through ApplyClip and use up the pending operation. "none" drops both
// the clip and the pending operation.
void Clip(Script& s) {
  s.WantArgs(1, -1);
  const std::string& kind = s.Arg(1);
  auto is = [&](const char* k) { return Script::SameWord(kind, k); };
  if (is("none")) {
    s.WantArgs(1, 1);
    s.dc.SelectClip(nullptr);
    s.clipOp = gdi::RegionOp::Copy;
  } else if (is("rect")) {
    s.WantArgs(5, 5);
    ApplyClip(s, Region::FromRect(gdi::Rect{s.Int(2), s.Int(3), s.Int(4), s.Int(5)}));
  } else if (is("ellipse")) {
    s.WantArgs(5, 5);
    ApplyClip(s, Region::Ellipse(gdi::Rect{s.Int(2), s.Int(3), s.Int(4), s.Int(5)}));
  } else if (is("roundrect")) {
    s.WantArgs(7, 7);
    int l = s.Int(2), t = s.Int(3), r = s.Int(4), b = s.Int(5), w = s.Int(6), h = s.Int(7);
    ApplyClip(s, Region::RoundRect(gdi::Rect{l, t, r, b}, w, h));
  } else if (is("polygon")) {
    s.WantArgs(6, -1);
    auto mode = gdi::PolyFillMode(s.Lookup("fill mode", s.Arg(2), kFillModes));
    std::vector<gdi::Point> pts = s.Points(3);
    ApplyClip(s, Region::Polygon(pts.data(), int(pts.size()), mode));
  } else if (is("intersect") || is("exclude")) {
    s.WantArgs(5, 5);
    Region r = Region::FromRect(gdi::Rect{s.Int(2), s.Int(3), s.Int(4), s.Int(5)});
    // These two kinds carry their own operation and bypass ApplyClip, so a pending "clipop" is
    // left waiting for the next shape.
    s.dc.CombineClip(r, is("intersect") ? gdi::RegionOp::And : gdi::RegionOp::Diff);
  } else {
    s.Fail("clip: unknown kind '" + kind + "' (rect ellipse roundrect polygon intersect exclude none)");
  }
}

// Nothing happens to the clip yet; the operation is stored for the next shape, and a second
// "clipop" before that shape overrides the first.
void ClipOp(Script& s) {
  s.WantArgs(1, 1);
  s.clipOp = gdi::RegionOp(s.Lookup("clip op", s.Arg(1), kClipOps));
}

// Nothing here reads this array; it does its work as its elements are constructed. A new command
// needs an entry here to be reachable by its word.
const Registrar kCommands[] = {
    {"canvas", Canvas, false},       {"source", Source, false},     {"clipop", ClipOp, false},
    {"save", Save},                  {"pen", PenCmd},               {"extpen", ExtPen},
    {"brush", BrushCmd},             {"brushorg", BrushOrg},        {"rop2", Rop2},
    {"bkmode", BkModeCmd},           {"bkcolor", BkColor},          {"textcolor", TextColor},
    {"polyfill", PolyFill},          {"arcdir", ArcDir},            {"stretchmode", StretchModeCmd},
    {"patblt", PatBltCmd},           {"bitblt", BitBltCmd},         {"stretchblt", StretchBltCmd},
    {"clip", Clip},
};

}  // namespace

}  // namespace gdiscript
