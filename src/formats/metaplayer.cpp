/*
 * Turns metafile records into drawing on a bitmap through one device context, dc. Coordinates pass
 * through Map, which applies the world transform, the page mapping and the output scale in that
 * order, so what reaches dc, the current position included, is in target pixels. While a path is
 * open the figure methods add to it instead of drawing; otherwise most of them first skip shapes
 * that lie off the picture. Pens, brushes and fonts wait in a slot table in logical units and are
 * scaled when they are selected, so the mapping must be set before the selection. Saved states
 * hold copies of the drawing settings, the page mapping and the clip, but not of the table.
 * Bitmaps inside records are decoded in full or just for the pixels that show, whichever the size
 * of the record allows.
 */
#include "formats/metaplayer.h"

#include <algorithm>
#include <cmath>

#include "formats/bmpfile.h"
#include "formats/metafile.h"
#include "gdi/blit.h"
#include "gdi/codepage.h"
#include "gdi/draw.h"
#include "gdi/rop.h"
#include "gdi/stretch.h"
#include "gdi/text.h"

namespace formats {

namespace {

// Coordinates far off the picture are pulled in to a margin around it: what
// lands on the picture stays the same for all but figures many times its
// size, and no primitive is asked to walk millions of rows.
int Clamp(double v, int size, double margin) {
  // This is true for NaN alone, which the clamp would let through to a conversion to int that has
  // no defined result.
  if (!(v == v)) return 0;
  v = std::nearbyint(v);
  // On an 800 x 600 target Map passes a margin of 1824, so x ends up between -1824 and 2624.
  // Infinities land on those bounds too.
  return int(std::clamp(v, -margin, double(size) + margin));
}

}  // namespace

bool DecodeRecordDib(ByteView record, std::size_t headerPos, std::size_t bitsPos, gdi::Bitmap& out) {
  try {
    DibHeader h = ParseDibHeader(record, headerPos);
    // A header that claims far more pixels than the record's bytes could describe is refused
    // before the picture is allocated. The product is taken in 64 bits, since two large sides
    // overflow an int.
    if ((long long)h.width * h.height > kDibPixelsPerByte * (long long)record.size()) return false;
    // A bitsPos of 0 means that the pixels follow the header and its colours directly. If decoding
    // throws, the assignment has not happened and the caller's bitmap is unchanged.
    out = DecodeDib(record, h, bitsPos ? bitsPos : h.end);
    return true;
  } catch (const FormatError&) {
    return false;
  }
}

gdi::Bitmap OpenMetafileOver(ByteView data, const gdi::Bitmap& canvas, MetafileSize (*size)(ByteView),
                             void (*play)(ByteView, gdi::Bitmap&)) {
  const MetafileSize s = size(data);
  // The length of a metafile says nothing about the size of its picture, so generous fixed figures
  // stand where other readers pass the byte count and the ratio. The check must come before the
  // narrowing to int below.
  CheckPictureSize(s.width, s.height, canvas.Empty() ? 24 : canvas.Bpp(), std::size_t(1) << 30, 1 << 30);
  const int w = int(s.width), h = int(s.height);  // within the canvas limits now
  // The work is done on a copy, so the caller's canvas is untouched when the player throws
  // halfway. Resizing before playing matters, because the player scales to the target it is given.
  gdi::Bitmap out = canvas.Empty() ? gdi::Bitmap(w, h, 24, gdi::RGB(255, 255, 255)) : canvas;
  out.Resize(w, h, gdi::RGB(255, 255, 255));
  play(data, out);
  return out;
}

MetaObject MetaPen(unsigned style, int width, gdi::Color color) {
  MetaObject o;
  o.kind = MetaObject::Kind::Pen;
  static const gdi::PenStyle styles[] = {gdi::PenStyle::Solid,   gdi::PenStyle::Dash,       gdi::PenStyle::Dot,
                                         gdi::PenStyle::DashDot, gdi::PenStyle::DashDotDot, gdi::PenStyle::Clear,
                                         gdi::PenStyle::InsideFrame};
  // The low four bits select the line style; higher bits, which carry end caps and joins, are
  // ignored. A style of 0x0102 gives 2, a dotted line, and values of 7 or more fall back to a
  // solid one.
  o.pen.style = (style & 15) < 7 ? styles[style & 15] : gdi::PenStyle::Solid;
  o.pen.color = color;
  // The width stays in logical units here, because the mapping may still change before the pen is
  // selected; Apply converts it.
  o.penWidth = width < 0 ? -width : width;
  return o;
}

MetaObject MetaBrush(unsigned style, gdi::Color color, unsigned hatch) {
  MetaObject o;
  o.kind = MetaObject::Kind::Brush;
  o.brush.color = color;
  // Hatches 0 to 5 map onto consecutive enum values from Horizontal on, so the order of
  // gdi::BrushStyle must match the hatch numbers of the file format. A larger hatch number gives a
  // solid brush in the same colour.
  if (style == 1) o.brush.style = gdi::BrushStyle::Clear;
  else if (style == 2 && hatch <= 5) o.brush.style = gdi::BrushStyle(int(gdi::BrushStyle::Horizontal) + int(hatch));
  else o.brush.style = gdi::BrushStyle::Solid;
  return o;
}

MetaObject MetaPatternBrush(gdi::Bitmap pattern, bool decoded, bool mono) {
  MetaObject o;
  o.kind = MetaObject::Kind::Brush;
  // When decoding failed the object is still a brush, with the default look. It therefore fills
  // its slot, and the numbering of later objects does not shift.
  if (decoded && !pattern.Empty()) {
    o.brush.style = mono && pattern.Bpp() == 1 ? gdi::BrushStyle::MonoPattern : gdi::BrushStyle::Pattern;
    // The pattern is shared and constant, so copying the brush into dc or a saved state does not
    // copy its pixels.
    o.brush.pattern = std::make_shared<const gdi::Bitmap>(std::move(pattern));
  }
  return o;
}

MetaObject MetaFont(int height, int width, int escapement, int orientation, int weight, const std::uint8_t flags[4],
                    const std::u32string& face) {
  MetaObject o;
  o.kind = MetaObject::Kind::Font;
  o.fontHeight = height;
  o.fontWidth = width;
  o.font.escapement = escapement;
  o.font.orientation = orientation;
  o.font.weight = weight;
  // The four flag bytes come in the order italic, underline, strikeout, character set, as in a
  // LOGFONT.
  o.font.italic = flags[0] != 0;
  o.font.underline = flags[1] != 0;
  o.font.strikeout = flags[2] != 0;
  o.font.charset = flags[3];
  // Without a face name the default face of the font stays.
  if (!face.empty()) o.font.face = gdi::UnicodeToUtf8(face);
  return o;
}

MetaPlayer::MetaPlayer(gdi::Bitmap& target) : dc(&target), target_(target) {}

void MetaPlayer::SetMapMode(int mode) {
  if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return;
  page.mapMode = mode;
  // Fixed modes: logical units in millimetres (or inches), y upwards.
  double mm = 0;
  switch (mode) {
    // One logical unit is one pixel with y downwards; returning here skips the metric setup below.
    case MM_TEXT: page.winExtX = page.winExtY = page.vpExtX = page.vpExtY = 1; return;
    case MM_LOMETRIC: mm = 0.1; break;
    case MM_HIMETRIC: mm = 0.01; break;
    case MM_LOENGLISH: mm = 0.254; break;
    case MM_HIENGLISH: mm = 0.0254; break;
    case MM_TWIPS: mm = 25.4 / 1440; break;
    default: return;  // isotropic and anisotropic keep their extents
  }
  // With a window extent of 1 the viewport extent is the scale itself. 254 units of MM_LOMETRIC
  // are 25.4 mm, one inch. The minus sign on the y extent makes y grow upwards.
  page.winExtX = page.winExtY = 1;
  page.vpExtX = mm * devicePxPerMmX;
  page.vpExtY = -mm * devicePxPerMmY;
}

// Combines two transforms into one that applies this one first and b second. Order matters: a
// shift by 10 followed by a doubling has dx = 10 * 2 + 0 = 20, while the doubling followed by the
// shift has dx = 10.
MetaPlayer::Xform MetaPlayer::Xform::Then(const Xform& b) const {
  return Xform{m11 * b.m11 + m12 * b.m21, m11 * b.m12 + m12 * b.m22, m21 * b.m11 + m22 * b.m21,
               m21 * b.m12 + m22 * b.m22, dx * b.m11 + dy * b.m21 + b.dx, dx * b.m12 + dy * b.m22 + b.dy};
}

void MetaPlayer::ModifyWorld(const Xform& x, int mode) {
  switch (mode) {
    case 1: page.world = Xform{}; break;
    // Mode 2 applies the new transform to the coordinates before the current one, mode 3 after it.
    // Mode 1 resets to identity, mode 4 replaces, and other modes change nothing.
    case 2: page.world = x.Then(page.world); break;
    case 3: page.world = page.world.Then(x); break;
    case 4: page.world = x; break;
    default: break;
  }
}

gdi::Point MetaPlayer::Map(double lx, double ly) const {
  const Xform& w = page.world;
  const double x = w.m11 * lx + w.m21 * ly + w.dx, y = w.m12 * lx + w.m22 * ly + w.dy;
  // A zero window extent gives scale 0 instead of a division by zero, so points collapse onto the
  // viewport origin.
  double sx = page.winExtX != 0 ? page.vpExtX / page.winExtX : 0;
  double sy = page.winExtY != 0 ? page.vpExtY / page.winExtY : 0;
  if (page.mapMode == MM_ISOTROPIC) {
    // The smaller of the two scales serves both axes, each keeping its own direction: 2 and -0.5
    // become 0.5 and -0.5. Circles stay round and the window still fits the viewport.
    double m = std::min(std::fabs(sx), std::fabs(sy));
    sx = std::copysign(m, sx);
    sy = std::copysign(m, sy);
  }
  double dx = (x - page.winOrgX) * sx + page.vpOrgX;
  double dy = (y - page.winOrgY) * sy + page.vpOrgY;
  const double margin = std::max(target_.Width(), target_.Height()) + 1024.0;
  return gdi::Point{Clamp(dx * outScaleX + outOffsetX, target_.Width(), margin),
                    Clamp(dy * outScaleY + outOffsetY, target_.Height(), margin)};
}

// Lengths along the logical axes, which a world transform may turn.
int MetaPlayer::MapLengthX(double v) const {
  // Subtracting the mapped origin cancels all offsets, and hypot measures the length whichever way
  // the world transform turns it. The result has no sign, so callers that need one must carry it
  // themselves, as Apply does for the font height.
  gdi::Point a = Map(0, 0), b = Map(v, 0);
  return int(std::lround(std::hypot(double(b.x) - a.x, double(b.y) - a.y)));
}
int MetaPlayer::MapLengthY(double v) const {
  gdi::Point a = Map(0, 0), b = Map(0, v);
  return int(std::lround(std::hypot(double(b.x) - a.x, double(b.y) - a.y)));
}

void MetaPlayer::SetTableSize(std::size_t n) {
  // Slots are made as objects fill them; the header's count only says
  // how many the file means to use.
  objects_.clear();
  objects_.reserve(std::min<std::size_t>(n, 1024));
  free_.clear();
}

void MetaPlayer::AddObject(const MetaObject& o) {
  // The lowest free slot: a freed one, else the next never used.
  std::size_t i = objects_.size();
  if (!free_.empty()) {
    i = *free_.begin();
    free_.erase(free_.begin());
  }
  PutObject(i, o);
}

void MetaPlayer::PutObject(std::size_t index, const MetaObject& o) {
  // The cap must come before the resize, because an index from a damaged file would otherwise
  // decide how much memory is taken.
  if (index >= kMaxObjects) return;
  if (index >= objects_.size()) {
    // Slots jumped over are noted as free, so AddObject can still find them. Putting an object at
    // 5 into a table of 2 frees slots 2, 3 and 4 and makes the table 6 long.
    for (std::size_t i = objects_.size(); i < index; ++i) free_.insert(i);
    objects_.resize(index + 1);
  }
  objects_[index] = o;
  // Storing an empty object counts as freeing its slot, which keeps free_ in step with the table.
  if (o.kind == MetaObject::Kind::Empty) free_.insert(index);
  else free_.erase(index);
}

void MetaPlayer::Apply(const MetaObject& o) {
  switch (o.kind) {
    case MetaObject::Kind::Pen:
      // Widths 0 and 1 are passed on unscaled, so a thin pen stays thin when the picture is
      // enlarged. Wider ones are scaled with the mapping of this moment and come out at least 1
      // pixel wide. For an 800 x 600 target the cap is 2 * 1400 + 16 = 2816.
      dc.pen = o.pen;
      // A pen far wider than the picture paints it whole; the cap keeps a
      // damaged width from asking for billions of pixels.
      dc.pen.width = o.penWidth <= 1 ? o.penWidth
                                     : std::clamp(MapLengthX(o.penWidth), 1,
                                                  std::min(16384, 2 * (target_.Width() + target_.Height()) + 16));
      break;
    case MetaObject::Kind::Brush:
      dc.brush = o.brush;
      break;
    case MetaObject::Kind::Font: {
      dc.font = o.font;
      const int cap = std::min(4096, 2 * (target_.Width() + target_.Height()) + 16);
      int h = std::min(MapLengthY(o.fontHeight), cap);
      // The sign of a font height tells character height from cell height, and MapLengthY drops
      // it, so it is put back: -20 at scale 2 becomes -40.
      dc.font.height = o.fontHeight < 0 ? -h : h;
      dc.font.width = std::min(MapLengthX(o.fontWidth), cap);
      break;
    }
    default:
      break;
  }
}

void MetaPlayer::SelectObject(std::size_t index) {
  // The object's values are copied into dc, so deleting a selected object later does not change
  // what is drawn. An index past the table, like an empty slot, leaves dc alone.
  if (index < objects_.size()) Apply(objects_[index]);
}

void MetaPlayer::SelectStockObject(unsigned stock) {
  static const gdi::Color greys[] = {gdi::RGB(255, 255, 255), gdi::RGB(192, 192, 192), gdi::RGB(128, 128, 128),
                                     gdi::RGB(64, 64, 64), gdi::RGB(0, 0, 0)};
  // Stock numbers 0 to 4 are brushes from white to black, 5 is the hollow brush, 6 to 8 are the
  // white, black and empty pens, and 10 to 17 are fonts, which here share the default one. Other
  // numbers are ignored.
  if (stock <= 4) Apply(MetaBrush(0, greys[stock], 0));
  else if (stock == 5) Apply(MetaBrush(1, 0, 0));
  else if (stock == 6) Apply(MetaPen(0, 0, gdi::RGB(255, 255, 255)));
  else if (stock == 7) Apply(MetaPen(0, 0, 0));
  else if (stock == 8) Apply(MetaPen(5, 0, 0));
  else if (stock >= 10 && stock <= 17) dc.font = gdi::LogFont{};
}

void MetaPlayer::DeleteObject(std::size_t index) {
  if (index >= objects_.size()) return;
  // The slot is emptied but stays in the table, so the indexes of the objects behind it do not
  // move.
  objects_[index] = MetaObject{};
  free_.insert(index);
}

gdi::Rect MetaPlayer::MapRect(double l, double t, double r, double b) const {
  const gdi::Point a = Map(l, t), c = Map(r, b);
  // An upward y axis or a mirrored mapping swaps the corners, and normalizing puts them back in
  // order. Two opposite corners are mapped, so the result is an upright box even when the world
  // transform turns.
  return gdi::Rect{a.x, a.y, c.x, c.y}.Normalized();
}

void MetaPlayer::CombineClip(const gdi::Region& r, gdi::RegionOp op) {
  // Each change costs the size of the clip region; a damaged file with
  // thousands of small exclusions would make it huge and every later
  // change slow.  Past the cap the clip can only be replaced.
  constexpr std::size_t kMaxClipRects = 1000;
  if (op != gdi::RegionOp::Copy && dc.Clip() && dc.Clip()->Rects().size() > kMaxClipRects) return;
  dc.CombineClip(r, op);
}

void MetaPlayer::IntersectClipRect(double l, double t, double r, double b) {
  CombineClip(gdi::Region::FromRect(MapRect(l, t, r, b)), gdi::RegionOp::And);
}

void MetaPlayer::ExcludeClipRect(double l, double t, double r, double b) {
  CombineClip(gdi::Region::FromRect(MapRect(l, t, r, b)), gdi::RegionOp::Diff);
}

void MetaPlayer::CombineDeviceClip(const std::vector<gdi::Rect>& rects, int mode) {
  if (mode < 1 || mode > 5) return;
  const auto op = gdi::RegionOp(mode);
  const double margin = std::max(target_.Width(), target_.Height()) + 1024.0;
  std::vector<gdi::Region> parts;
  for (const gdi::Rect& d : rects) {
    // These rectangles are already in device units, so the world transform and page mapping are
    // skipped; the output scale, offset and clamp are the same as at the end of Map.
    auto px = [&](double v, double scale, double offset, int size) { return Clamp(v * scale + offset, size, margin); };
    const gdi::Rect r{px(d.left, outScaleX, outOffsetX, target_.Width()), px(d.top, outScaleY, outOffsetY, target_.Height()),
                      px(d.right, outScaleX, outOffsetX, target_.Width()),
                      px(d.bottom, outScaleY, outOffsetY, target_.Height())};
    parts.push_back(gdi::Region::FromRect(r.Normalized()));
  }
  // United in pairs, so that many rectangles do not cost the square of
  // their number.
  while (parts.size() > 1) {
    std::vector<gdi::Region> next;
    // Five parts become three, then two, then one. The odd part of a round moves on unchanged.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
      next.push_back(gdi::Region::Combine(parts[i], parts[i + 1], gdi::RegionOp::Or));
    if (parts.size() % 2) next.push_back(std::move(parts.back()));
    parts = std::move(next);
  }
  // Without rectangles the region is empty, which is still combined: intersecting with it clips
  // everything away.
  CombineClip(parts.empty() ? gdi::Region() : parts[0], op);
}

void MetaPlayer::SaveState() {
  // Real files nest a few states; each saved one holds a copy of the clip.
  if (saved_.size() >= 256) return;
  std::optional<gdi::Region> clip;
  // An empty optional records that there was no clip at all, which differs from a clip region with
  // nothing in it.
  if (dc.Clip()) clip = *dc.Clip();
  saved_.push_back(State{dc.pen, dc.brush, dc.font, dc.rop2, int(dc.polyFill), int(dc.bkMode), dc.stretchMode,
                         int(dc.arcDirection), dc.bkColor, dc.textColor, dc.textAlign, dc.pos, page, std::move(clip)});
}

void MetaPlayer::RestoreState(int n) {
  if (saved_.empty() || n == 0) return;
  std::size_t keep;
  // A negative n counts back from the newest state, a positive one names a level from 1. With
  // three states saved, -1 restores the third and keeps two, while 1 restores the first and keeps
  // none. A level that was not saved is ignored. Widening before the negation keeps the smallest
  // int from overflowing.
  if (n < 0) {
    if (std::size_t(-(long long)n) > saved_.size()) return;
    keep = saved_.size() - std::size_t(-(long long)n);
  } else {
    if (std::size_t(n) > saved_.size()) return;
    keep = std::size_t(n) - 1;
  }
  // Copied out first, because the resize destroys this state together with the newer ones.
  const State s = saved_[keep];
  saved_.resize(keep);
  dc.pen = s.pen;
  dc.brush = s.brush;
  dc.font = s.font;
  dc.rop2 = s.rop2;
  dc.polyFill = gdi::PolyFillMode(s.polyFill);
  dc.bkMode = gdi::BkMode(s.bkMode);
  dc.stretchMode = s.stretchMode;
  dc.arcDirection = gdi::ArcDirection(s.arcDirection);
  dc.bkColor = s.bkColor;
  dc.textColor = s.textColor;
  dc.textAlign = s.textAlign;
  dc.pos = s.pos;
  page = s.page;
  dc.SelectClip(s.clip ? &*s.clip : nullptr);
}

bool MetaPlayer::OffPicture(gdi::Rect r) const {
  // The outline reaches beyond the shape's own box. With a pen of 10 the reserve is 12 pixels, so
  // a box whose right edge is at -12 is drawn and one at -13 is skipped.
  const int m = dc.pen.width + 2;
  r = r.Normalized();
  return r.right + m < 0 || r.bottom + m < 0 || r.left - m > target_.Width() || r.top - m > target_.Height();
}

bool MetaPlayer::OffPicture(const std::vector<gdi::Point>& pts) const {
  // Counting an empty list as off the picture lets callers skip it and protects the read of the
  // first point below.
  if (pts.empty()) return true;
  gdi::Rect r{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (gdi::Point p : pts) {
    r.left = std::min(r.left, p.x); r.right = std::max(r.right, p.x);
    r.top = std::min(r.top, p.y); r.bottom = std::max(r.bottom, p.y);
  }
  return OffPicture(r);
}

std::vector<gdi::Point> MetaPlayer::MapAll(const std::vector<gdi::Point>& pts) const {
  std::vector<gdi::Point> out;
  out.reserve(pts.size());
  for (gdi::Point p : pts) out.push_back(Map(p.x, p.y));
  return out;
}

void MetaPlayer::MoveTo(double x, double y) {
  gdi::Point p = Map(x, y);
  // The figure starts at the mapped point, and the current position moves as well, so that lines
  // after the path is closed or ended have a defined start.
  if (inPath_) StartFigure(p);
  gdi::MoveTo(dc, p.x, p.y);
}

void MetaPlayer::LineTo(double x, double y) {
  gdi::Point p = Map(x, y);
  if (inPath_) {
    // This must come before the position changes: AddToFigure may have to start a new figure at
    // the old position.
    AddToFigure(p);
    dc.pos = p;
    return;
  }
  gdi::LineTo(dc, p.x, p.y);
}

void MetaPlayer::Box(Figure f, double l, double t, double r, double b) {
  gdi::Rect m = MapRect(l, t, r, b);
  if (inPath_) return PathBox(f, m);
  if (OffPicture(m)) return;
  if (f == Figure::Rectangle) gdi::Rectangle(dc, m.left, m.top, m.right, m.bottom);
  else gdi::Ellipse(dc, m.left, m.top, m.right, m.bottom);
}

void MetaPlayer::RoundRect(double l, double t, double r, double b, double w, double h) {
  gdi::Rect m = MapRect(l, t, r, b);
  if (inPath_) return PathRoundRect(m, MapLengthX(w), MapLengthY(h));
  if (OffPicture(m)) return;
  gdi::RoundRect(dc, m.left, m.top, m.right, m.bottom, MapLengthX(w), MapLengthY(h));
}

void MetaPlayer::ArcFigure(ArcKind k, double l, double t, double r, double b, double x3, double y3, double x4,
                           double y4) {
  gdi::Rect m = MapRect(l, t, r, b);
  gdi::Point p3 = Map(x3, y3), p4 = Map(x4, y4);
  if (inPath_) return PathArc(k, m, p3, p4);
  if (OffPicture(m)) return;
  switch (k) {
    case ArcKind::Arc: gdi::Arc(dc, m.left, m.top, m.right, m.bottom, p3.x, p3.y, p4.x, p4.y); break;
    case ArcKind::Chord: gdi::Chord(dc, m.left, m.top, m.right, m.bottom, p3.x, p3.y, p4.x, p4.y); break;
    case ArcKind::Pie: gdi::Pie(dc, m.left, m.top, m.right, m.bottom, p3.x, p3.y, p4.x, p4.y); break;
  }
}

void MetaPlayer::Polygon(const std::vector<gdi::Point>& pts) {
  if (pts.size() < 2) return;
  std::vector<gdi::Point> m = MapAll(pts);
  if (inPath_) return AddFigure(std::move(m), true);
  if (OffPicture(m)) return;
  gdi::Polygon(dc, m.data(), int(m.size()));
}

void MetaPlayer::Polyline(const std::vector<gdi::Point>& pts) {
  if (pts.size() < 2) return;
  std::vector<gdi::Point> m = MapAll(pts);
  if (inPath_) return AddFigure(std::move(m), false);
  if (OffPicture(m)) return;
  gdi::Polyline(dc, m.data(), int(m.size()));
}

void MetaPlayer::PolylineTo(const std::vector<gdi::Point>& pts) {
  // Going through LineTo makes this work inside and outside a path, and leaves the current
  // position at the last point.
  for (gdi::Point p : pts) LineTo(p.x, p.y);
}

void MetaPlayer::PolyBezier(const std::vector<gdi::Point>& pts) {
  if (pts.size() < 4) return;
  std::vector<gdi::Point> m = MapAll(pts);
  // A curve list is a start point plus groups of three, and an incomplete last group is cut off: 9
  // points keep 1 + 8 / 3 * 3 = 7.
  m.resize(1 + (m.size() - 1) / 3 * 3);
  if (inPath_) {
    // PolyBezier neither uses nor moves the current position.
    const gdi::Point keep = dc.pos;
    StartFigure(m[0]);
    AddBezier(m[0], m.data() + 1, m.size() - 1);
    dc.pos = keep;
    return;
  }
  gdi::PolyBezier(dc, m.data(), int(m.size()));
}

void MetaPlayer::PolyBezierTo(const std::vector<gdi::Point>& pts) {
  if (pts.size() < 3) return;
  std::vector<gdi::Point> m = MapAll(pts);
  m.resize(m.size() / 3 * 3);
  // The current position is already in target pixels, so it goes in after the mapping. It is the
  // start point of the first curve: 8 given points are cut to 6 and become 7.
  m.insert(m.begin(), dc.pos);
  if (inPath_) AddBezier(m[0], m.data() + 1, m.size() - 1);
  else gdi::PolyBezier(dc, m.data(), int(m.size()));
  dc.pos = m.back();
}

void MetaPlayer::PolyPolygon(const std::vector<gdi::Point>& pts, const std::vector<int>& counts) {
  std::vector<int> good;
  std::size_t total = 0;
  for (int c : counts) {
    // One bad count drops the whole record, because the polygons after it would begin at wrong
    // points. Counts of 3 and 4 with 6 points draw nothing.
    if (c < 0 || total + std::size_t(c) > pts.size()) return;
    total += std::size_t(c);
    good.push_back(c);
  }
  if (good.empty()) return;
  // Points beyond the sum of the counts belong to no polygon and are left out, so they do not
  // affect the off-picture test either.
  std::vector<gdi::Point> m = MapAll(std::vector<gdi::Point>(pts.begin(), pts.begin() + std::ptrdiff_t(total)));
  if (inPath_) {
    std::size_t at = 0;
    for (int c : good) {
      // Each polygon becomes a figure of its own, and DrawPath later fills them together, so the
      // fill mode still decides about overlaps.
      AddFigure(std::vector<gdi::Point>(m.begin() + std::ptrdiff_t(at), m.begin() + std::ptrdiff_t(at + std::size_t(c))), true);
      at += std::size_t(c);
    }
    return;
  }
  if (OffPicture(m)) return;
  gdi::PolyPolygon(dc, m.data(), good.data(), int(good.size()));
}

void MetaPlayer::SetPixel(double x, double y, gdi::Color c) {
  gdi::Point p = Map(x, y);
  gdi::SetPixel(dc, p.x, p.y, c);
}

void MetaPlayer::Text(double x, double y, const std::u32string& text) {
  if (text.empty()) return;
  gdi::Point p = Map(x, y);
  // With this flag the text starts at the current position, which needs no mapping, and x and y
  // are ignored.
  if (dc.textAlign & gdi::TA_UPDATECP) p = dc.pos;
  gdi::TextOut(dc, p.x, p.y, text);
}

void MetaPlayer::ExtText(double x, double y, const std::u32string& text, unsigned options, double l, double t, double r,
                         double b) {
  // Option 2 fills the rectangle with the background colour, option 4 clips the text to it. The
  // fill comes first so that the text lands on top of it, and the brush is borrowed just for the
  // fill.
  if (options & 2) {
    const gdi::Brush keep = dc.brush;
    dc.brush = gdi::Brush{gdi::BrushStyle::Solid, dc.bkColor, nullptr};
    PatBlt(l, t, r - l, b - t, gdi::PATCOPY);
    dc.brush = keep;
  }
  if (!(options & 4)) return Text(x, y, text);
  std::optional<gdi::Region> keep;
  // The clip in force is kept and selected again after the text, so the rectangle affects this one
  // record alone.
  if (dc.Clip()) keep = *dc.Clip();
  IntersectClipRect(l, t, r, b);
  Text(x, y, text);
  dc.SelectClip(keep ? &*keep : nullptr);
}

void MetaPlayer::Blit(double x, double y, double w, double h, const gdi::Bitmap& src, int sx, int sy, int sw, int sh,
                      std::uint32_t rop) {
  // Mapping both corners, not a corner and a size, keeps neighbouring strips free of gaps: at
  // scale 1.5, strips 0 to 1 and 1 to 2 cover pixels 0 to 2 and 2 to 3. A mirrored mapping gives
  // negative extents, which the stretch draws mirrored.
  gdi::Point a = Map(x, y), b = Map(x + w, y + h);
  gdi::StretchBlt(dc, a.x, a.y, b.x - a.x, b.y - a.y, src, sx, sy, sw, sh, rop);
}

namespace {

// One axis of a stretch as the graphics layer walks it (gdi/blit.cpp): the
// destination pixels [DLo, DHi) and, for each, the source pixel kept.
struct StretchAxis {
  // Each extent is split into a length and a direction. The lengths are 64 bits wide, so that
  // negating the smallest int does not overflow.
  std::int64_t dStart, dn, sStart, sn;
  int dStep, sStep;
  StretchAxis(int d, int dExt, int s, int sExt)
      : dStart(d), dn(dExt < 0 ? -(std::int64_t)dExt : dExt), sStart(s), sn(sExt < 0 ? -(std::int64_t)sExt : sExt),
        dStep(dExt < 0 ? -1 : 1), sStep(sExt < 0 ? -1 : 1) {}
  // A mirrored axis begins at its start pixel and walks down from it: start 10 with extent -4
  // covers pixels 7 to 10, so DLo is 7 and DHi is 11.
  std::int64_t DLo() const { return dStep > 0 ? dStart : dStart - dn + 1; }
  std::int64_t DHi() const { return dStep > 0 ? dStart + dn : dStart + 1; }
  bool Forward() const { return dStep > 0 && sStep > 0; }
  std::int64_t Src(std::int64_t k) const { return sStart + sStep * k; }
  // The source pixel kept for destination c inside [0, n), or -1 when the
  // run of source pixels falling on c lies outside the source.
  std::int64_t Pick(std::int64_t c, std::int64_t n, bool horizontal) const {
    // j counts steps from the start of the stretch whatever the direction; on a mirrored axis
    // starting at 10, pixel 8 is step 2.
    const std::int64_t j = (c - dStart) * dStep;
    const gdi::SourceRange r = gdi::StretchCombined(sn, dn, j, Forward());
    const std::int64_t a = Src(r.lo), b = Src(r.hi);
    // The run of source pixels is cut to the source. When part of it remains, the clamp below
    // moves the pick into that part, so an edge pixel still gets a colour that exists.
    const std::int64_t lo = std::max<std::int64_t>(std::min(a, b), 0), hi = std::min(std::max(a, b), n - 1);
    if (lo > hi) return -1;
    return std::clamp(Src(gdi::StretchPick(sn, dn, j, horizontal, Forward())), lo, hi);
  }
};

// The destination pixels [lo, hi) whose source pixels lie inside the
// source (they form one run: the source runs move one way along the
// destination), and those source pixels.
bool PickedRun(const StretchAxis& a, std::int64_t lo, std::int64_t hi, std::int64_t n, bool horizontal,
               std::int64_t& first, std::vector<int>& picks) {
  picks.clear();
  first = hi;
  for (std::int64_t c = lo; c < hi; ++c) {
    const std::int64_t p = a.Pick(c, n, horizontal);
    if (p < 0) {
      // Once the run has begun, the first miss ends it; misses before it are passed over. This
      // leaves `first` and `picks` describing one unbroken stretch of pixels.
      if (!picks.empty()) break;
      continue;
    }
    if (picks.empty()) first = c;
    picks.push_back(int(p));
  }
  return !picks.empty();
}

}  // namespace

void MetaPlayer::BlitDib(double x, double y, double w, double h, const RecordDib& dib, int sx, int sy, int sw, int sh,
                         std::uint32_t rop, bool syFromBottom) {
  DibHeader head;
  try {
    head = ParseDibHeader(dib.record, dib.headerPos);
  } catch (const FormatError&) {
    return;
  }
  const std::size_t bitsPos = dib.bitsPos ? dib.bitsPos : head.end;
  // Some records count the source row from the bottom. With a height of 100, sy 10 and sh 20 the
  // top row is 100 - 10 - 20 = 70. The sum is taken in 64 bits and saturated.
  if (syFromBottom) sy = gdi::SaturateToInt((long long)head.height - sy - sh);
  const gdi::Point a = Map(x, y), b = Map(x + w, y + h);
  const int dw = b.x - a.x, dh = b.y - a.y;
  // An operation that ignores the source needs no pixels, so it is painted as a pattern fill
  // before the source extents are looked at.
  if (!gdi::Rop3UsesSource(gdi::Rop3Index(rop))) {
    gdi::PatBlt(dc, a.x, a.y, dw, dh, rop);
    return;
  }
  if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return;
  const StretchAxis ax(a.x, dw, sx, sw), ay(a.y, dh, sy, sh);
  const gdi::Rect box = dc.ClipBox();
  // Just the part of the destination inside the clip box counts from here on, so the work follows
  // what can be seen, not the extents the record claims.
  const std::int64_t x0 = std::max<std::int64_t>(ax.DLo(), box.left), x1 = std::min<std::int64_t>(ax.DHi(), box.right);
  const std::int64_t y0 = std::max<std::int64_t>(ay.DLo(), box.top), y1 = std::min<std::int64_t>(ay.DHi(), box.bottom);
  if (x0 >= x1 || y0 >= y1) return;

  const long long srcPixels = (long long)head.width * head.height;
  // The same limit as in DecodeRecordDib, but a picture above it is not refused: it is sampled
  // below at the cost of its visible pixels.
  const bool wholeIsCheap = srcPixels <= kDibPixelsPerByte * (long long)dib.record.size();
  const bool combines = dc.stretchMode == gdi::BLACKONWHITE || dc.stretchMode == gdi::WHITEONBLACK;
  const bool shrinks = ax.sn > ax.dn || ay.sn > ay.dn;
  // Picking the kept pixels is the stretch itself unless a shrink combines.
  const bool picksAreExact = !combines || !shrinks;
  // The whole picture is decoded when it is affordable and either the combining of a shrink needs
  // it or it is no larger than the visible area. A 100 x 100 source showing on 50 x 50 pixels is
  // sampled; showing on 200 x 200 it is decoded whole.
  const bool whole = wholeIsCheap && (!picksAreExact || (x1 - x0) * (y1 - y0) >= srcPixels);
  try {
    if (whole) {
      const gdi::Bitmap src = DecodeDib(dib.record, head, bitsPos);
      gdi::StretchBlt(dc, a.x, a.y, dw, dh, src, sx, sy, sw, sh, rop);
      return;
    }
    std::int64_t cx, cy;
    std::vector<int> cols, rows;
    // If the source misses the visible part on either axis there is nothing to draw.
    if (!PickedRun(ax, x0, x1, head.width, true, cx, cols) || !PickedRun(ay, y0, y1, head.height, false, cy, rows))
      return;
    const gdi::Bitmap src = DecodeDibSampled(dib.record, head, bitsPos, cols, rows);
    // The sampled bitmap holds one pixel for each destination pixel, with stretching and mirroring
    // already in the order of cols and rows, so a plain copy is enough.
    gdi::BitBlt(dc, int(cx), int(cy), src.Width(), src.Height(), src, 0, 0, rop);
  } catch (const FormatError&) {
  }
}

void MetaPlayer::PatBlt(double x, double y, double w, double h, std::uint32_t rop) {
  // The extents come from two mapped corners as in Blit, so fills that touch in logical units also
  // touch on the target.
  gdi::Point a = Map(x, y), b = Map(x + w, y + h);
  gdi::PatBlt(dc, a.x, a.y, b.x - a.x, b.y - a.y, rop);
}

}  // namespace formats
