// Enhanced metafiles: 32-bit records of the platform's drawing calls.
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "formats/metafile.h"
#include "formats/metaplayer.h"
#include "gdi/codepage.h"
#include "gdi/draw.h"

namespace formats {

namespace {

// The numbers are the record types found in the first four bytes of a record. Play switches on
// them and steps over a type it has no case for, so a type listed here without a case is harmless.
// The underscore in EOF_ avoids the standard library's EOF macro.
enum : std::uint32_t {
  HEADER = 1, POLYBEZIER = 2, POLYGON = 3, POLYLINE = 4, POLYBEZIERTO = 5, POLYLINETO = 6, POLYPOLYLINE = 7,
  POLYPOLYGON = 8, SETWINDOWEXTEX = 9, SETWINDOWORGEX = 10, SETVIEWPORTEXTEX = 11, SETVIEWPORTORGEX = 12,
  EOF_ = 14, SETPIXELV = 15, SETMAPMODE = 17, SETBKMODE = 18, SETPOLYFILLMODE = 19, SETROP2 = 20,
  SETSTRETCHBLTMODE = 21, SETTEXTALIGN = 22, SETTEXTCOLOR = 24, SETBKCOLOR = 25, MOVETOEX = 27, SAVEDC = 33,
  RESTOREDC = 34, SELECTOBJECT = 37, CREATEPEN = 38, CREATEBRUSHINDIRECT = 39, DELETEOBJECT = 40, ELLIPSE = 42,
  RECTANGLE = 43, ROUNDRECT = 44, ARC = 45, CHORD = 46, PIE = 47, LINETO = 54, SETARCDIRECTION = 57, BITBLT = 76,
  STRETCHBLT = 77, STRETCHDIBITS = 81, EXTCREATEFONTINDIRECTW = 82, EXTTEXTOUTA = 83, EXTTEXTOUTW = 84, POLYBEZIER16 = 85,
  POLYGON16 = 86, POLYLINE16 = 87, POLYBEZIERTO16 = 88, POLYLINETO16 = 89, POLYPOLYLINE16 = 90,
  POLYPOLYGON16 = 91, EXTCREATEPEN = 95, EXCLUDECLIPRECT = 29, INTERSECTCLIPRECT = 30, EXTSELECTCLIPRGN = 75,
  CREATEMONOBRUSH = 93, CREATEDIBPATTERNBRUSHPT = 94, BEGINPATH = 59, ENDPATH = 60, CLOSEFIGURE = 61,
  FILLPATH = 62, STROKEANDFILLPATH = 63, STROKEPATH = 64, SELECTCLIPPATH = 67, ABORTPATH = 68,
  SETWORLDTRANSFORM = 35, MODIFYWORLDTRANSFORM = 36
};

constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"

// The bounds are whole reference-device pixels with both edges included, so a width is right -
// left + 1. The frame is a physical measure with no such extra one. EmfSize and PlayEmf prefer the
// frame and fall back on the bounds when it gives no positive size.
struct Header {
  int boundsL, boundsT, boundsR, boundsB;
  int frameL, frameT, frameR, frameB;  // 0.01 mm
  std::uint32_t handles;
  // About 3.78 pixels per mm, that is 96 per inch. ReadHeader replaces both values together, or
  // keeps both when the file gives no usable device size.
  double pxPerMmX = 96 / 25.4, pxPerMmY = 96 / 25.4;
};

// Reads the fixed fields strictly in file order, so each read or skip fixes where the next one
// lands. The last field ends at byte 88, which is why fewer bytes than that are refused before the
// first read.
Header ReadHeader(ByteView data) {
  ByteReader r(data);
  if (data.size() < 88 || r.U32() != HEADER) throw FormatError("not an enhanced metafile");
  std::uint32_t size = r.U32();
  Header h;
  h.boundsL = r.S32(); h.boundsT = r.S32(); h.boundsR = r.S32(); h.boundsB = r.S32();
  h.frameL = r.S32(); h.frameT = r.S32(); h.frameR = r.S32(); h.frameB = r.S32();
  if (r.U32() != kSignature || size < 88 || size > data.size()) throw FormatError("not an enhanced metafile");
  // Passes over bytes 44 to 55; the 16-bit handle count follows at 56. The later skip of 14 goes
  // from 58 to the device size at 72.
  r.Skip(12);
  h.handles = r.U16();
  r.Skip(14);
  int devW = r.S32(), devH = r.S32(), mmW = r.S32(), mmH = r.S32();
  // All four must be positive, as they serve as dividends and divisors of the resolution. A device
  // 1920 pixels and 508 mm wide gives about 3.78 pixels per mm.
  if (devW > 0 && devH > 0 && mmW > 0 && mmH > 0) {
    h.pxPerMmX = double(devW) / mmW;
    h.pxPerMmY = double(devH) / mmH;
  }
  return h;
}

// Reads little-endian fields by their offset from the record's start, so the first parameter after
// type and size is at 8. A field that doesn't fit wholly inside the record reads as 0, which lets
// Play take the fields of a short record without a length check for each.
struct Record {
  ByteView rec;  // the whole record, type and size included
  bool has(std::size_t bytes) const { return rec.size() >= bytes; }
  std::int32_t S(std::size_t at) const {
    if (at + 4 > rec.size()) return 0;
    // The bytes are widened to unsigned before the shift, since a top byte of 0x80 or more shifted
    // by 24 would not fit a signed int.
    return std::int32_t(std::uint32_t(rec[at]) | std::uint32_t(rec[at + 1]) << 8 | std::uint32_t(rec[at + 2]) << 16 |
                        std::uint32_t(rec[at + 3]) << 24);
  }
  std::uint32_t U(std::size_t at) const { return std::uint32_t(S(at)); }
  // The four bytes are taken as the bit pattern of a float, not converted from an integer value.
  double F(std::size_t at) const { return double(std::bit_cast<float>(U(at))); }
  // The six numbers of a transform.
  MetaPlayer::Xform X(std::size_t at) const {
    return MetaPlayer::Xform{F(at), F(at + 4), F(at + 8), F(at + 12), F(at + 16), F(at + 20)};
  }
  // The cast to 16 bits restores the sign: the bytes FE FF give 65534 as an int and -2 as the
  // result.
  int S16(std::size_t at) const { return at + 2 <= rec.size() ? std::int16_t(rec[at] | rec[at + 1] << 8) : 0; }
};

// Points after a 16-byte bounds rectangle and a count, 32- or 16-bit.
std::vector<gdi::Point> Points(const Record& r, std::size_t at, std::size_t n, bool small) {
  // A count that the rest of the record can't hold gives an empty list, not a shortened one. The
  // room is divided by the point size instead of multiplying the count, so a huge count can't
  // overflow. With 12 bytes left, three 16-bit points fit and a count of 4 gives none.
  std::vector<gdi::Point> pts;
  const std::size_t each = small ? 4 : 8;
  if (at > r.rec.size() || (r.rec.size() - at) / each < n) return pts;
  pts.reserve(n);
  for (std::size_t i = 0; i < n; ++i, at += each)
    pts.push_back(small ? gdi::Point{r.S16(at), r.S16(at + 2)} : gdi::Point{r.S(at), r.S(at + 4)});
  return pts;
}

// The font description starts at 12, after the handle at 8: five 32-bit numbers, then single bytes
// from 32 on, of which four are used, then the face name at 40. Flag bytes beyond the record's end
// stay 0.
MetaObject Font(const Record& r) {
  std::uint8_t flags[4] = {};
  for (std::size_t i = 0; i < 4 && 32 + i < r.rec.size(); ++i) flags[i] = r.rec[32 + i];
  std::u32string face;
  // The name field has room for 32 UTF-16 units, 40 + 64 = 104. It ends at the first zero unit, at
  // the end of the field or at the end of the record, whichever comes first.
  for (std::size_t at = 40; at + 2 <= r.rec.size() && at < 104; at += 2) {
    char32_t c = char32_t(r.rec[at] | r.rec[at + 1] << 8);
    if (!c) break;
    face += c;
  }
  return MetaFont(r.S(12), r.S(16), r.S(20), r.S(24), r.S(28), flags, face);
}

// `n` counts UTF-16 units, so the result is shorter than `n` when there are surrogate pairs. Text
// that would run past the record gives an empty string.
std::u32string Utf16(const Record& r, std::size_t at, std::size_t n) {
  std::u32string s;
  if (at > r.rec.size() || (r.rec.size() - at) / 2 < n) return s;
  for (std::size_t i = 0; i < n; ++i, at += 2) {
    char32_t c = char32_t(r.rec[at] | r.rec[at + 1] << 8);
    // A high surrogate is joined only with a low one that follows inside the text; the test of i +
    // 1 keeps the look ahead within the checked length. D83D DE00 becomes 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600. An unpaired surrogate is kept as it is.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < n) {
      char32_t d = char32_t(r.rec[at + 2] | r.rec[at + 3] << 8);
      if (d >= 0xDC00 && d < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00);
        ++i;
        at += 2;
      }
    }
    s += c;
  }
  return s;
}

// Here `n` counts bytes, not 16-bit units as in Utf16, and text that would run past the record
// gives an empty string as well.
std::u32string Ansi(const Record& r, std::size_t at, std::size_t n) {
  if (at > r.rec.size() || r.rec.size() - at < n) return {};
  return gdi::BytesToUnicode(std::string_view(reinterpret_cast<const char*>(r.rec.data() + at), n));
}

// Whether the offsets of a bitmap lie inside the record.
bool HasRecordDib(const Record& r, std::size_t offBmi, std::size_t offBits) {
  return offBmi < r.rec.size() && offBits < r.rec.size();
}

// A bitmap named by offsets inside the record.
bool RecordBitmap(const Record& r, std::size_t offBmi, std::size_t cbBmi, std::size_t offBits, gdi::Bitmap& out) {
  // A header size of zero means that the record carries no bitmap. In this case, and for offsets
  // outside the record, `out` is left untouched.
  if (cbBmi == 0 || !HasRecordDib(r, offBmi, offBits)) return false;
  return DecodeRecordDib(r.rec, offBmi, offBits, out);
}

// Walks the records from the file's start, including the header record, which has no case and is
// passed over. The header must have been read first, as its handle count sizes the object table
// before a record can fill it. Playing ends at an EOF_ record or when fewer than 8 bytes are left.
void Play(ByteView data, const Header& h, MetaPlayer& m) {
  m.SetTableSize(h.handles);
  std::size_t pos = 0;
  while (pos + 8 <= data.size()) {
    ByteReader br(data, pos);
    std::uint32_t type = br.U32(), size = br.U32();
    // A record must at least hold its own type and size: a size of 0 would keep the loop on the
    // same record for ever. The upper limit keeps `pos` within the data, so the subtraction can't
    // wrap in the next round.
    if (size < 8 || size % 4 || size > data.size() - pos) throw FormatError("damaged metafile record");
    const Record r{data.subspan(pos, size)};
    // Moved on before the switch, so a case may break early and the next record is still found.
    pos += size;
    // The single-figure records share one layout: bounds at 8, count at 24, points from 28. Only
    // the size of a point differs, so the case passes that and the call to make.
    auto poly = [&](bool small, auto draw) {
      std::uint32_t n = r.U(24);
      draw(Points(r, 28, n, small));
    };
    // The number of figures is at 24, the total of points at 28 and the figures' own counts from
    // 32, with the points after them. Two figures have their counts at 32 and 36 and their points
    // from 40.
    auto polyPoly = [&](bool small, bool closed) {
      std::uint32_t polys = r.U(24), total = r.U(28);
      // The size is tested first because size - 32 is unsigned and would wrap for a shorter
      // record. The second test also limits how far the list of counts can grow.
      if (size < 32 || polys > (size - 32) / 4) return;
      std::vector<int> counts;
      // Capped so that the conversion to int can't turn a huge count negative.
      for (std::uint32_t i = 0; i < polys; ++i) counts.push_back(int(std::min<std::uint32_t>(r.U(32 + 4 * i), 1u << 24)));
      std::vector<gdi::Point> pts = Points(r, 32 + 4 * std::size_t(polys), total, small);
      // Polygons go over in one call because they are filled as one shape, in which an inner
      // polygon can be a hole. Polylines have no filling and are drawn one after the other.
      if (closed) {
        m.PolyPolygon(pts, counts);
        return;
      }
      std::size_t at = 0;
      for (int c : counts) {
        // Stops at the first line that would need more points than there are. Counts of 3 and 5
        // with 6 points draw the first line only.
        if (at + std::size_t(c) > pts.size()) break;
        m.Polyline(std::vector<gdi::Point>(pts.begin() + std::ptrdiff_t(at), pts.begin() + std::ptrdiff_t(at + std::size_t(c))));
        at += std::size_t(c);
      }
    };
    switch (type) {
      case EOF_: return;
      case POLYBEZIER: poly(false, [&](auto p) { m.PolyBezier(p); }); break;
      case POLYBEZIER16: poly(true, [&](auto p) { m.PolyBezier(p); }); break;
      case POLYGON: poly(false, [&](auto p) { m.Polygon(p); }); break;
      case POLYGON16: poly(true, [&](auto p) { m.Polygon(p); }); break;
      case POLYLINE: poly(false, [&](auto p) { m.Polyline(p); }); break;
      case POLYLINE16: poly(true, [&](auto p) { m.Polyline(p); }); break;
      case POLYBEZIERTO: poly(false, [&](auto p) { m.PolyBezierTo(p); }); break;
      case POLYBEZIERTO16: poly(true, [&](auto p) { m.PolyBezierTo(p); }); break;
      case POLYLINETO: poly(false, [&](auto p) { m.PolylineTo(p); }); break;
      case POLYLINETO16: poly(true, [&](auto p) { m.PolylineTo(p); }); break;
      case POLYPOLYLINE: polyPoly(false, false); break;
      case POLYPOLYLINE16: polyPoly(true, false); break;
      case POLYPOLYGON: polyPoly(false, true); break;
      case POLYPOLYGON16: polyPoly(true, true); break;
      case SETWINDOWEXTEX: m.page.winExtX = r.S(8); m.page.winExtY = r.S(12); break;
      case SETWINDOWORGEX: m.page.winOrgX = r.S(8); m.page.winOrgY = r.S(12); break;
      case SETVIEWPORTEXTEX: m.page.vpExtX = r.S(8); m.page.vpExtY = r.S(12); break;
      case SETVIEWPORTORGEX: m.page.vpOrgX = r.S(8); m.page.vpOrgY = r.S(12); break;
      case SETMAPMODE: m.SetMapMode(r.S(8)); break;
      case SETBKMODE: m.dc.bkMode = r.U(8) == 1 ? gdi::BkMode::Transparent : gdi::BkMode::Opaque; break;
      case SETPOLYFILLMODE: m.dc.polyFill = r.U(8) == 2 ? gdi::PolyFillMode::Winding : gdi::PolyFillMode::Alternate; break;
      // Only the 16 defined raster operations are taken. Another number, or the 0 of a short
      // record, leaves the current one in force; the stretch mode below is treated alike.
      case SETROP2: if (r.U(8) >= 1 && r.U(8) <= 16) m.dc.rop2 = int(r.U(8)); break;
      case SETSTRETCHBLTMODE: if (r.U(8) >= 1 && r.U(8) <= 4) m.dc.stretchMode = int(r.U(8)); break;
      case SETTEXTALIGN: m.dc.textAlign = r.U(8); break;
      case SETTEXTCOLOR: m.dc.textColor = MetaColor(r.U(8)); break;
      case SETBKCOLOR: m.dc.bkColor = MetaColor(r.U(8)); break;
      case SETARCDIRECTION:
        m.dc.arcDirection = r.U(8) == 2 ? gdi::ArcDirection::Clockwise : gdi::ArcDirection::CounterClockwise;
        break;
      case MOVETOEX: m.MoveTo(r.S(8), r.S(12)); break;
      case LINETO: m.LineTo(r.S(8), r.S(12)); break;
      case SETPIXELV: m.SetPixel(r.S(8), r.S(12), MetaColor(r.U(16))); break;
      case SAVEDC: m.SaveState(); break;
      // The number stays signed: a negative one counts back from the current state, -1 being the
      // state saved last.
      case RESTOREDC: m.RestoreState(r.S(8)); break;
      case SELECTOBJECT:
        // The top bit marks one of the system's stock objects, which has no slot in the file's
        // handle table: 0x80000005 selects stock object 5, while 5 selects the file's own object
        // 5.
        if (r.U(8) & 0x80000000u) m.SelectStockObject(r.U(8) & 0x7FFFFFFFu);
        else m.SelectObject(r.U(8));
        break;
      case DELETEOBJECT: m.DeleteObject(r.U(8)); break;
      case CREATEPEN: m.PutObject(r.U(8), MetaPen(r.U(12), r.S(16), MetaColor(r.U(24)))); break;
      // The offsets and sizes of a pen bitmap fill bytes 12 to 27, so the style is at 28 here and
      // not at 12 as in CREATEPEN.
      case EXTCREATEPEN: m.PutObject(r.U(8), MetaPen(r.U(28), r.S(32), MetaColor(r.U(40)))); break;
      case CREATEBRUSHINDIRECT: m.PutObject(r.U(8), MetaBrush(r.U(12), MetaColor(r.U(16)), r.U(20))); break;
      case CREATEMONOBRUSH: case CREATEDIBPATTERNBRUSHPT: {
        gdi::Bitmap pattern;
        const bool decoded = RecordBitmap(r, r.U(16), r.U(20), r.U(24), pattern);
        // The brush is stored even when its bitmap could not be decoded, with `decoded` passing
        // that on, so the handle still gets an object for later records to select.
        m.PutObject(r.U(8), MetaPatternBrush(std::move(pattern), decoded, type == CREATEMONOBRUSH));
        break;
      }
      // Mode 4 replaces the world transform. MODIFYWORLDTRANSFORM carries its own mode at 32,
      // straight after the six floats.
      case SETWORLDTRANSFORM: m.ModifyWorld(r.X(8), 4); break;
      case MODIFYWORLDTRANSFORM: m.ModifyWorld(r.X(8), int(r.U(32))); break;
      case BEGINPATH: m.BeginPath(); break;
      case ENDPATH: m.EndPath(); break;
      case ABORTPATH: m.AbortPath(); break;
      case CLOSEFIGURE: m.CloseFigure(); break;
      case FILLPATH: m.DrawPath(MetaPlayer::PathUse::Fill); break;
      case STROKEPATH: m.DrawPath(MetaPlayer::PathUse::Stroke); break;
      case STROKEANDFILLPATH: m.DrawPath(MetaPlayer::PathUse::StrokeAndFill); break;
      case SELECTCLIPPATH: m.SelectClipPath(int(r.U(8))); break;
      case INTERSECTCLIPRECT: m.IntersectClipRect(r.S(8), r.S(12), r.S(16), r.S(20)); break;
      case EXCLUDECLIPRECT: m.ExcludeClipRect(r.S(8), r.S(12), r.S(16), r.S(20)); break;
      // `bytes` is the size of the region data that begins at 16: its header and 16 bytes for each
      // rectangle. With 64 bytes there is room for (64 - 32) / 16 = 2 rectangles.
      case EXTSELECTCLIPRGN: {
        // The region's rectangles, in reference device pixels, follow its
        // 32-byte header.
        const std::uint32_t bytes = r.U(8), mode = r.U(12), count = r.U(24);
        if (bytes == 0) {
          if (mode == 5) m.ResetClip();  // a copy of no region: no clip
          break;
        }
        // A damaged count is refused, and so is a region too large to clip with.
        if (bytes < 32 || std::uint64_t(bytes) + 16 > size || count > (bytes - 32) / 16 || count > 10000) break;
        std::vector<gdi::Rect> rects;
        for (std::uint32_t i = 0; i < count; ++i) {
          // 48 is the 16 bytes before the region data plus its 32-byte header.
          const std::size_t at = 48 + 16 * std::size_t(i);
          rects.push_back(gdi::Rect{r.S(at), r.S(at + 4), r.S(at + 8), r.S(at + 12)});
        }
        m.CombineDeviceClip(rects, int(mode));
        break;
      }
      case EXTCREATEFONTINDIRECTW: m.PutObject(r.U(8), Font(r)); break;
      case ELLIPSE: m.Box(MetaPlayer::Figure::Ellipse, r.S(8), r.S(12), r.S(16), r.S(20)); break;
      case RECTANGLE: m.Box(MetaPlayer::Figure::Rectangle, r.S(8), r.S(12), r.S(16), r.S(20)); break;
      case ROUNDRECT: m.RoundRect(r.S(8), r.S(12), r.S(16), r.S(20), r.S(24), r.S(28)); break;
      case ARC: case CHORD: case PIE:
        m.ArcFigure(type == ARC ? MetaPlayer::ArcKind::Arc : type == CHORD ? MetaPlayer::ArcKind::Chord : MetaPlayer::ArcKind::Pie,
                    r.S(8), r.S(12), r.S(16), r.S(20), r.S(24), r.S(28), r.S(32), r.S(36));
        break;
      // The string's offset counts from the record's start. Its length counts characters, so the
      // wide form takes two bytes for each unit.
      case EXTTEXTOUTA: case EXTTEXTOUTW: {
        // bounds, graphics mode, two scales, then the text record.
        const int x = r.S(36), y = r.S(40);
        const std::uint32_t n = r.U(44), off = r.U(48), options = r.U(52);
        m.ExtText(x, y, type == EXTTEXTOUTW ? Utf16(r, off, n) : Ansi(r, off, n), options, r.S(56), r.S(60), r.S(64),
                  r.S(68));
        break;
      }
      case BITBLT: case STRETCHBLT: {
        const int x = r.S(24), y = r.S(28), w = r.S(32), hh = r.S(36);
        const std::uint32_t rop = r.U(40);
        const int sx = r.S(44), sy = r.S(48);
        const std::uint32_t offBmi = r.U(84), cbBmi = r.U(88), offBits = r.U(92);
        // BITBLT has no source size, so the source is as large as the destination. In a STRETCHBLT
        // the size is at 100, where a BITBLT may already hold its bitmap.
        int sw = w, sh = hh;
        if (type == STRETCHBLT) { sw = r.S(100); sh = r.S(104); }
        // Without a bitmap the operation needs only the brush and the target. A bitmap with
        // offsets outside the record draws nothing, instead of being taken for a plain pattern
        // fill.
        if (cbBmi == 0) m.PatBlt(x, y, w, hh, rop);
        else if (HasRecordDib(r, offBmi, offBits)) m.BlitDib(x, y, w, hh, RecordDib{r.rec, offBmi, offBits}, sx, sy, sw, sh, rop, false);
        break;
      }
      case STRETCHDIBITS: {
        // The source rectangle comes before the bitmap's offsets, while the destination's size
        // stands at the end, after the raster operation.
        const int x = r.S(24), y = r.S(28), sx = r.S(32), sy = r.S(36), sw = r.S(40), sh = r.S(44);
        const std::uint32_t offBmi = r.U(48), cbBmi = r.U(52), offBits = r.U(56), rop = r.U(68);
        const int w = r.S(72), hh = r.S(76);
        // The source rectangle's y counts from the bottom of the DIB.
        if (cbBmi != 0 && HasRecordDib(r, offBmi, offBits))
          m.BlitDib(x, y, w, hh, RecordDib{r.rec, offBmi, offBits}, sx, sy, sw, sh, rop, true);
        break;
      }
      default: break;
    }
  }
}

// Converting one edge to double makes the subtraction a floating one, so far-apart edges can't
// overflow an int. A reversed frame gives a negative width, which PlayEmf tests for.
double FrameWidthMm(const Header& h) { return (h.frameR - double(h.frameL)) / 100; }
double FrameHeightMm(const Header& h) { return (h.frameB - double(h.frameT)) / 100; }

}  // namespace

// The natural size at 96 pixels per inch, whatever the reference device's resolution: an inch is
// 2540 frame units, so a frame 10160 units wide gives 384 pixels.
MetafileSize EmfSize(ByteView data) {
  Header h = ReadHeader(data);
  long long w = std::llround(((long long)h.frameR - h.frameL) * 96 / 2540.0);
  long long hh = std::llround(((long long)h.frameB - h.frameT) * 96 / 2540.0);
  // If one side rounds to nothing, both are taken from the bounds, so that the two sides come from
  // the same rectangle. A frame 10 units wide is 0.38 pixels and ends up here.
  if (w <= 0 || hh <= 0) {
    w = (long long)h.boundsR - h.boundsL + 1;
    hh = (long long)h.boundsB - h.boundsT + 1;
  }
  if (w <= 0 || hh <= 0) throw FormatError("the metafile's picture is empty");
  return {w, hh};
}

// Maps the picture onto the whole target, whatever its size, with width and height scaled
// separately. An empty picture throws before a record is played, but a damaged record throws after
// those before it have been played.
void PlayEmf(ByteView data, gdi::Bitmap& target) {
  Header h = ReadHeader(data);
  MetaPlayer m(target);
  m.devicePxPerMmX = h.pxPerMmX;
  m.devicePxPerMmY = h.pxPerMmY;
  // The frame, in reference device pixels, fills the target.
  double fx = h.frameL / 100.0 * h.pxPerMmX, fy = h.frameT / 100.0 * h.pxPerMmY;
  double fw = FrameWidthMm(h) * h.pxPerMmX, fh = FrameHeightMm(h) * h.pxPerMmY;
  if (fw <= 0 || fh <= 0) {
    fx = h.boundsL;
    fy = h.boundsT;
    fw = double(h.boundsR) - h.boundsL + 1;
    fh = double(h.boundsB) - h.boundsT + 1;
  }
  // Also keeps the divisions below from a zero or negative size.
  if (!(fw > 0 && fh > 0)) throw FormatError("the metafile's picture is empty");
  m.outScaleX = target.Width() / fw;
  m.outScaleY = target.Height() / fh;
  // Chosen so that the picture's left edge lands on 0: with fx = 50 and a scale of 2 the offset is
  // -100, and 50 * 2 - 100 = 0.
  m.outOffsetX = -fx * m.outScaleX;
  m.outOffsetY = -fy * m.outScaleY;
  Play(data, h, m);
}

gdi::Bitmap OpenEmfOver(ByteView data, const gdi::Bitmap& canvas) {
  return OpenMetafileOver(data, canvas, EmfSize, PlayEmf);
}

}  // namespace formats
