// Windows metafiles: 16-bit records of the platform's drawing calls.
#include <string>

#include "formats/metafile.h"
#include "formats/metaplayer.h"
#include "gdi/codepage.h"
#include "gdi/draw.h"

namespace formats {

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;

// Record functions.
enum : unsigned {
  EOF_ = 0x0000, SAVEDC = 0x001E, CREATEPALETTE = 0x00F7, SETBKMODE = 0x0102, SETMAPMODE = 0x0103,
  SETROP2 = 0x0104, SETPOLYFILLMODE = 0x0106, SETSTRETCHBLTMODE = 0x0107, RESTOREDC = 0x0127,
  SELECTOBJECT = 0x012D, SETTEXTALIGN = 0x012E, DIBCREATEPATTERNBRUSH = 0x0142, DELETEOBJECT = 0x01F0,
  CREATEPATTERNBRUSH = 0x01F9, SETBKCOLOR = 0x0201, SETTEXTCOLOR = 0x0209, SETWINDOWORG = 0x020B,
  SETWINDOWEXT = 0x020C, CREATEPENINDIRECT = 0x02FA, CREATEFONTINDIRECT = 0x02FB, CREATEBRUSHINDIRECT = 0x02FC,
  LINETO = 0x0213, MOVETO = 0x0214, POLYGON = 0x0324, POLYLINE = 0x0325, ELLIPSE = 0x0418, RECTANGLE = 0x041B,
  SETPIXEL = 0x041F, EXCLUDECLIPRECT = 0x0415, INTERSECTCLIPRECT = 0x0416, TEXTOUT = 0x0521, POLYPOLYGON = 0x0538, PATBLT = 0x061D, ROUNDRECT = 0x061C,
  CREATEREGION = 0x06FF, ARC = 0x0817, PIE = 0x081A, CHORD = 0x0830, DIBBITBLT = 0x0940, EXTTEXTOUT = 0x0A32,
  DIBSTRETCHBLT = 0x0B41, STRETCHDIB = 0x0F43
};

struct Header {
  std::size_t records = 0;  // position of the first record
  bool placeable = false;
  int left = 0, top = 0, right = 0, bottom = 0, inch = 1440;
  unsigned objects = 0;
};

Header ReadHeader(ByteView data) {
  ByteReader r(data);
  Header h;
  if (data.size() >= 22 && r.U32() == kPlaceableKey) {
    h.placeable = true;
    r.Skip(2);
    h.left = r.S16();
    h.top = r.S16();
    h.right = r.S16();
    h.bottom = r.S16();
    h.inch = r.U16();
    if (h.inch == 0) h.inch = 1440;
    r.Seek(22);
  } else {
    r.Seek(0);
  }
  const std::size_t start = r.Pos();
  unsigned type = r.U16(), headerWords = r.U16(), version = r.U16();
  if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x100 && version != 0x300))
    throw FormatError("not a metafile");
  r.Skip(4);
  h.objects = r.U16();
  h.records = start + 18;
  return h;
}

// One record's parameters: 16-bit words after the size and function.
struct Params {
  ByteView rec;  // the whole record
  std::size_t count() const { return (rec.size() - 6) / 2; }
  bool has(std::size_t n) const { return count() >= n; }
  int S(std::size_t i) const {
    std::size_t p = 6 + 2 * i;
    return p + 1 < rec.size() ? std::int16_t(rec[p] | rec[p + 1] << 8) : 0;
  }
  unsigned U(std::size_t i) const { return unsigned(std::uint16_t(S(i))); }
  std::uint32_t U32(std::size_t i) const { return U(i) | std::uint32_t(U(i + 1)) << 16; }
  std::size_t Byte(std::size_t i) const { return 6 + i; }  // offset of parameter byte i
};

// Calls f(function, params) for each record; throws for a record cut short.
template <class F>
void ForEachRecord(ByteView data, std::size_t pos, F&& f) {
  while (pos + 6 <= data.size()) {
    ByteReader r(data, pos);
    std::uint64_t words = r.U32();
    unsigned fn = r.U16();
    if (fn == EOF_) return;
    if (words < 3 || words * 2 > data.size() - pos) throw FormatError("damaged metafile record");
    f(fn, Params{data.subspan(pos, std::size_t(words * 2))});
    pos += std::size_t(words * 2);
  }
}

std::vector<gdi::Point> Points(const Params& p, std::size_t first, std::size_t n) {
  std::vector<gdi::Point> pts;
  if (!p.has(first + 2 * n)) return pts;
  pts.reserve(n);
  for (std::size_t i = 0; i < n; ++i) pts.push_back(gdi::Point{p.S(first + 2 * i), p.S(first + 2 * i + 1)});
  return pts;
}

std::u32string Ansi(const Params& p, std::size_t byteOffset, std::size_t n) {
  if (byteOffset + n > p.rec.size()) return {};
  return gdi::BytesToUnicode(std::string_view(reinterpret_cast<const char*>(p.rec.data() + byteOffset), n));
}

MetaObject Font(const Params& p) {
  const std::size_t b = p.Byte(10);
  auto byteAt = [&](std::size_t i) { return b + i < p.rec.size() ? p.rec[b + i] : std::uint8_t(0); };
  const std::uint8_t flags[4] = {byteAt(0), byteAt(1), byteAt(2), byteAt(3)};
  std::string face;
  for (std::size_t i = 8; i < 40 && byteAt(i); ++i) face += char(byteAt(i));
  return MetaFont(p.S(0), p.S(1), p.S(2), p.S(3), p.S(4), flags, gdi::BytesToUnicode(face));
}

void Play(ByteView data, const Header& h, MetaPlayer& m) {
  m.SetTableSize(h.objects);
  ForEachRecord(data, h.records, [&](unsigned fn, const Params& p) {
    switch (fn) {
      case SETWINDOWORG: if (p.has(2)) { m.page.winOrgY = p.S(0); m.page.winOrgX = p.S(1); } break;
      case SETWINDOWEXT: if (p.has(2)) { m.page.winExtY = p.S(0); m.page.winExtX = p.S(1); } break;
      case SETBKMODE: if (p.has(1)) m.dc.bkMode = p.U(0) == 1 ? gdi::BkMode::Transparent : gdi::BkMode::Opaque; break;
      case SETROP2: if (p.has(1) && p.U(0) >= 1 && p.U(0) <= 16) m.dc.rop2 = int(p.U(0)); break;
      case SETPOLYFILLMODE: if (p.has(1)) m.dc.polyFill = p.U(0) == 2 ? gdi::PolyFillMode::Winding : gdi::PolyFillMode::Alternate; break;
      case SETSTRETCHBLTMODE: if (p.has(1) && p.U(0) >= 1 && p.U(0) <= 4) m.dc.stretchMode = int(p.U(0)); break;
      case SETTEXTALIGN: if (p.has(1)) m.dc.textAlign = p.U(0); break;
      case SETBKCOLOR: if (p.has(2)) m.dc.bkColor = MetaColor(p.U32(0)); break;
      case SETTEXTCOLOR: if (p.has(2)) m.dc.textColor = MetaColor(p.U32(0)); break;
      case SAVEDC: m.SaveState(); break;
      case RESTOREDC: if (p.has(1)) m.RestoreState(p.S(0)); break;
      case CREATEPENINDIRECT: if (p.has(5)) m.AddObject(MetaPen(p.U(0), p.S(1), MetaColor(p.U32(3)))); break;
      case CREATEBRUSHINDIRECT: if (p.has(4)) m.AddObject(MetaBrush(p.U(0), MetaColor(p.U32(1)), p.U(3))); break;
      case CREATEFONTINDIRECT: if (p.has(9)) m.AddObject(Font(p)); break;
      case DIBCREATEPATTERNBRUSH: {
        gdi::Bitmap pattern;
        const bool decoded = p.has(2) && DecodeRecordDib(p.rec, p.Byte(4), 0, pattern);
        m.AddObject(MetaPatternBrush(std::move(pattern), decoded, false));
        break;
      }
      case CREATEPATTERNBRUSH: case CREATEPALETTE: case CREATEREGION: {
        MetaObject o;
        o.kind = MetaObject::Kind::Other;
        m.AddObject(o);
        break;
      }
      case SELECTOBJECT: if (p.has(1)) m.SelectObject(p.U(0)); break;
      case DELETEOBJECT: if (p.has(1)) m.DeleteObject(p.U(0)); break;
      case MOVETO: if (p.has(2)) m.MoveTo(p.S(1), p.S(0)); break;
      case LINETO: if (p.has(2)) m.LineTo(p.S(1), p.S(0)); break;
      case RECTANGLE: case ELLIPSE:
        if (p.has(4))
          m.Box(fn == RECTANGLE ? MetaPlayer::Figure::Rectangle : MetaPlayer::Figure::Ellipse, p.S(3), p.S(2), p.S(1), p.S(0));
        break;
      case ROUNDRECT: if (p.has(6)) m.RoundRect(p.S(5), p.S(4), p.S(3), p.S(2), p.S(1), p.S(0)); break;
      case ARC: case CHORD: case PIE:
        if (p.has(8))
          m.ArcFigure(fn == ARC ? MetaPlayer::ArcKind::Arc : fn == CHORD ? MetaPlayer::ArcKind::Chord : MetaPlayer::ArcKind::Pie,
                      p.S(7), p.S(6), p.S(5), p.S(4), p.S(3), p.S(2), p.S(1), p.S(0));
        break;
      case POLYGON: case POLYLINE:
        if (p.has(1)) {
          std::vector<gdi::Point> pts = Points(p, 1, std::size_t(std::max(0, p.S(0))));
          if (fn == POLYGON) m.Polygon(pts);
          else m.Polyline(pts);
        }
        break;
      case POLYPOLYGON: {
        if (!p.has(1)) break;
        const std::size_t n = std::size_t(std::max(0, p.S(0)));
        if (!p.has(1 + n)) break;
        std::vector<int> counts;
        std::size_t total = 0;
        for (std::size_t i = 0; i < n; ++i) {
          counts.push_back(std::max(0, p.S(1 + i)));
          total += std::size_t(counts.back());
        }
        m.PolyPolygon(Points(p, 1 + n, total), counts);
        break;
      }
      case SETPIXEL: if (p.has(4)) m.SetPixel(p.S(3), p.S(2), MetaColor(p.U32(0))); break;
      case TEXTOUT: {
        if (!p.has(1)) break;
        const std::size_t n = std::size_t(std::max(0, p.S(0))), words = (n + 1) / 2;
        if (!p.has(3 + words)) break;
        m.Text(p.S(2 + words), p.S(1 + words), Ansi(p, p.Byte(2), n));
        break;
      }
      case EXTTEXTOUT: {
        if (!p.has(4)) break;
        const int y = p.S(0), x = p.S(1);
        const std::size_t n = std::size_t(std::max(0, p.S(2)));
        const unsigned options = p.U(3);
        if (!(options & 6)) {
          m.Text(x, y, Ansi(p, p.Byte(8), n));
          break;
        }
        // Opaque or clipped: a rectangle comes before the text.
        if (!p.has(8)) break;
        m.ExtText(x, y, Ansi(p, p.Byte(16), n), options, p.S(4), p.S(5), p.S(6), p.S(7));
        break;
      }
      case INTERSECTCLIPRECT: case EXCLUDECLIPRECT:
        if (p.has(4)) {
          if (fn == INTERSECTCLIPRECT) m.IntersectClipRect(p.S(3), p.S(2), p.S(1), p.S(0));
          else m.ExcludeClipRect(p.S(3), p.S(2), p.S(1), p.S(0));
        }
        break;
      case PATBLT: if (p.has(6)) m.PatBlt(p.S(5), p.S(4), p.S(3), p.S(2), p.U32(0)); break;
      case STRETCHDIB:
        // The source rectangle's y counts from the bottom of the DIB.
        if (p.has(11))
          m.BlitDib(p.S(10), p.S(9), p.S(8), p.S(7), RecordDib{p.rec, p.Byte(22), 0}, p.S(6), p.S(5), p.S(4), p.S(3),
                    p.U32(0), true);
        break;
      case DIBSTRETCHBLT:
        if (p.has(10))
          m.BlitDib(p.S(9), p.S(8), p.S(7), p.S(6), RecordDib{p.rec, p.Byte(20), 0}, p.S(5), p.S(4), p.S(3), p.S(2),
                    p.U32(0), false);
        break;
      case DIBBITBLT:
        if (p.has(8))
          m.BlitDib(p.S(7), p.S(6), p.S(5), p.S(4), RecordDib{p.rec, p.Byte(16), 0}, p.S(3), p.S(2), p.S(5), p.S(4),
                    p.U32(0), false);
        break;
      default: break;  // SETMAPMODE, viewport records and the rest change nothing here
    }
  });
}

// Without the placeable header: the window the records set.
bool WindowOf(ByteView data, const Header& h, int& x, int& y, int& w, int& hgt) {
  bool found = false;
  ForEachRecord(data, h.records, [&](unsigned fn, const Params& p) {
    if (fn == SETWINDOWORG && p.has(2) && !found) { y = p.S(0); x = p.S(1); }
    if (fn == SETWINDOWEXT && p.has(2) && !found) { hgt = p.S(0); w = p.S(1); found = true; }
  });
  return found && w != 0 && hgt != 0;
}

}  // namespace

MetafileSize WmfSize(ByteView data) {
  Header h = ReadHeader(data);
  if (h.placeable) {
    int w = gdi::MulDiv(std::abs(h.right - h.left), 96, h.inch), hh = gdi::MulDiv(std::abs(h.bottom - h.top), 96, h.inch);
    if (w <= 0 || hh <= 0) throw FormatError("the metafile's picture is empty");
    return {w, hh};
  }
  int x = 0, y = 0, w = 0, hh = 0;
  if (!WindowOf(data, h, x, y, w, hh)) throw FormatError("the metafile has no size");
  return {std::abs(w), std::abs(hh)};
}

void PlayWmf(ByteView data, gdi::Bitmap& target) {
  Header h = ReadHeader(data);
  MetaPlayer m(target);
  m.page.mapMode = MM_ANISOTROPIC;
  if (h.placeable) {
    m.page.winOrgX = h.left;
    m.page.winOrgY = h.top;
    m.page.winExtX = h.right - h.left;
    m.page.winExtY = h.bottom - h.top;
  } else {
    int x = 0, y = 0, w = 0, hh = 0;
    if (!WindowOf(data, h, x, y, w, hh)) throw FormatError("the metafile has no size");
    m.page.winOrgX = x;
    m.page.winOrgY = y;
    m.page.winExtX = w;
    m.page.winExtY = hh;
  }
  m.page.vpExtX = target.Width();
  m.page.vpExtY = target.Height();
  Play(data, h, m);
}

gdi::Bitmap OpenWmfOver(ByteView data, const gdi::Bitmap& canvas) {
  return OpenMetafileOver(data, canvas, WmfSize, PlayWmf);
}

}  // namespace formats
