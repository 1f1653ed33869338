// Lines, figures, pixels and flood fills.
#include <cstdio>
#include <string>
#include <vector>

#include "gdi/draw.h"
#include "gdiscript.h"

namespace gdiscript {
namespace {

// Checks for exactly four arguments itself, so its callers need no count check of their own.
gdi::Rect RectArgs(Script& s) {
  s.WantArgs(4, 4);
  return gdi::Rect{s.Int(1), s.Int(2), s.Int(3), s.Int(4)};
}

void MoveTo(Script& s) { s.WantArgs(2, 2); gdi::MoveTo(s.dc, s.Int(1), s.Int(2)); }
void LineTo(Script& s) { s.WantArgs(2, 2); gdi::LineTo(s.dc, s.Int(1), s.Int(2)); }
// The platform refuses (and reports) a polyline or polygon of one point,
// a lone Bezier start point and an empty frame; the figures draw nothing then.
void Polyline(Script& s) {
  auto p = s.Points(1);
  s.Check("Polyline", p.size() >= 2);
  gdi::Polyline(s.dc, p.data(), int(p.size()));
}
void Polygon(Script& s) {
  auto p = s.Points(1);
  s.Check("Polygon", p.size() >= 2);
  gdi::Polygon(s.dc, p.data(), int(p.size()));
}
void PolyBezier(Script& s) {
  auto p = s.Points(1);
  // A chain of k curves has one start point and three more per curve, so 7 points make two curves
  // and 6 are an error. An empty list fails here too, but a single point passes, since 1 % 3 is 1,
  // and is left to the check below.
  if (p.size() % 3 != 1) s.Fail("polybezier: point count must be 3k+1, got " + std::to_string(p.size()));
  s.Check("PolyBezier", p.size() >= 4);
  gdi::PolyBezier(s.dc, p.data(), int(p.size()));
}
// The arguments are the number of polygons, then one point count for each, then all the points in
// a row. With 2 polygons of 3 and 4 points, the points start at argument 4 and there must be 7.
void PolyPolygon(Script& s) {
  s.WantArgs(1, -1);
  const int k = s.Int(1);
  if (k < 1 || k > 10000) s.Fail("polypolygon: bad polygon count");
  // Makes sure that all k counts are present before the loop reads them.
  s.WantArgs(1 + k, -1);
  std::vector<int> counts;
  long total = 0;
  for (int i = 0; i < k; ++i) {
    counts.push_back(s.Int(2 + i));
    if (counts.back() < 2) s.Fail("polypolygon: each polygon needs at least 2 points");
    total += counts.back();
  }
  auto p = s.Points(2 + k);
  // The drawing call gets the counts but not the length of the point list, so counts that add up
  // to more than the list holds would make it read past the end.
  if (long(p.size()) != total)
    s.Fail("polypolygon: counts add up to " + std::to_string(total) + " but " + std::to_string(p.size()) + " points given");
  gdi::PolyPolygon(s.dc, p.data(), counts.data(), k);
}
void Ellipse(Script& s) {
  gdi::Rect r = RectArgs(s);
  gdi::Ellipse(s.dc, r.left, r.top, r.right, r.bottom);
}
void RoundRect(Script& s) {
  s.WantArgs(6, 6);
  gdi::RoundRect(s.dc, s.Int(1), s.Int(2), s.Int(3), s.Int(4), s.Int(5), s.Int(6));
}
// Arc, chord and pie take the same eight numbers, so the drawing function is a template argument,
// and each instance is a plain function that fits the command table.
template <void (*F)(gdi::DC&, int, int, int, int, int, int, int, int)>
void ArcLike(Script& s) {
  s.WantArgs(8, 8);
  F(s.dc, s.Int(1), s.Int(2), s.Int(3), s.Int(4), s.Int(5), s.Int(6), s.Int(7), s.Int(8));
}
void Rect(Script& s) {
  gdi::Rect r = RectArgs(s);
  gdi::Rectangle(s.dc, r.left, r.top, r.right, r.bottom);
}
void FillRect(Script& s) { gdi::FillRect(s.dc, RectArgs(s)); }
void FrameRect(Script& s) {
  const gdi::Rect r = RectArgs(s);
  s.Check("FrameRect", !r.Empty());
  gdi::FrameRect(s.dc, r);
}
void InvertRect(Script& s) { gdi::InvertRect(s.dc, RectArgs(s)); }
void SetPixel(Script& s) { s.WantArgs(3, 3); gdi::SetPixel(s.dc, s.Int(1), s.Int(2), s.Col(3)); }
void GetPixel(Script& s) {
  s.WantArgs(2, 2);
  int x = s.Int(1), y = s.Int(2);
  gdi::Color c = gdi::GetPixel(s.dc, x, y);
  // The invalid colour is printed as a result and is not treated as a script error. Valid colours
  // are printed as RRGGBB, the order in which scripts write them.
  if (c == gdi::kInvalidColor)
    std::printf("%s:%d: getpixel %d %d = invalid\n", s.scriptName.c_str(), s.line, x, y);
  else
    std::printf("%s:%d: getpixel %d %d = %02X%02X%02X\n", s.scriptName.c_str(), s.line, x, y,
                gdi::GetRValue(c), gdi::GetGValue(c), gdi::GetBValue(c));
}
void FloodFill(Script& s) {
  s.WantArgs(3, 3);
  s.Check("FloodFill", gdi::FloodFill(s.dc, s.Int(1), s.Int(2), s.Col(3)));
}
void ExtFloodFill(Script& s) {
  s.WantArgs(4, 4);
  static const Keyword kTypes[] = {{"border", 0}, {"surface", 1}, {nullptr, 0}};
  // With Border the fill spreads until it meets the given colour; with Surface it spreads only
  // over pixels that have that colour.
  auto type = s.Lookup("flood type", s.Arg(4), kTypes) ? gdi::FloodFillType::Surface : gdi::FloodFillType::Border;
  s.Check("ExtFloodFill", gdi::ExtFloodFill(s.dc, s.Int(1), s.Int(2), s.Col(3), type));
}

// As in the other command table, an entry is what ties a script word to its function; the three
// ArcLike instances are made here.
const Registrar kCommands[] = {
    {"moveto", MoveTo},       {"lineto", LineTo},         {"polyline", Polyline},
    {"polygon", Polygon},     {"polybezier", PolyBezier}, {"polypolygon", PolyPolygon},
    {"ellipse", Ellipse},     {"roundrect", RoundRect},   {"arc", ArcLike<gdi::Arc>},
    {"chord", ArcLike<gdi::Chord>}, {"pie", ArcLike<gdi::Pie>},
    {"rect", Rect},           {"fillrect", FillRect},     {"framerect", FrameRect},
    {"invertrect", InvertRect}, {"setpixel", SetPixel},   {"getpixel", GetPixel},
    {"floodfill", FloodFill}, {"extfloodfill", ExtFloodFill},
};

}  // namespace
}  // namespace gdiscript
