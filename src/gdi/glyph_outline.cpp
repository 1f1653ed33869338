/*
 * Loads a glyph in font units, scales it to pixels, adds synthetic bold and slant, applies the
 * caller's matrix and serialises the contours as polygon headers and curve records.
 * GetGlyphOutlineNative copies the points out of the FreeType slot under the font's lock;
 * NativeOutline then runs one Writer over them, which remembers where the current contour and
 * record begin. BeginContour has to precede Add, and EndContour comes last, because sizes and
 * counts are patched into bytes already written. GlyphOutline calls the native function twice,
 * first for the count and then for the data.
 */
#include "gdi/glyph_outline.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "gdi/font.h"

namespace gdi {
namespace {

// Coordinates stay in doubles through midpoints and curve splitting, and are rounded to 16.16 only
// when written.
struct Pt {
  double x = 0, y = 0;
};

Pt Mid(Pt a, Pt b) { return Pt{(a.x + b.x) / 2, (a.y + b.y) / 2}; }

PointFx ToPointFx(Pt p) { return PointFx{ToFixed(p.x), ToFixed(p.y)}; }

// Builds the buffer of one outline, contour by contour.
class Writer {
 public:
  void BeginContour(Pt start) {
    contourStart_ = bytes_.size();
    TtPolygonHeader h;
    h.dwType = TT_POLYGON_TYPE;
    h.pfxStart = ToPointFx(start);
    Append(&h, sizeof h);
    // The next Add must open a record of its own, even if the previous contour ended with the same
    // type.
    recordStart_ = kNone;
  }
  // Appends a point to a record of the given type, starting a new record
  // when the type changes or when asked.
  void Add(std::uint16_t type, Pt p, bool newRecord = false) {
    if (recordStart_ == kNone || type != recordType_ || newRecord) {
      recordStart_ = bytes_.size();
      recordType_ = type;
      const std::uint16_t head[2] = {type, 0};
      Append(head, sizeof head);
    }
    const PointFx fx = ToPointFx(p);
    Append(&fx, sizeof fx);
    std::uint16_t count;
    // The count sits two bytes into the record, after the type; memcpy needs no alignment within
    // the byte vector.
    std::memcpy(&count, bytes_.data() + recordStart_ + 2, 2);
    ++count;
    std::memcpy(bytes_.data() + recordStart_ + 2, &count, 2);
  }
  void EndRecord() { recordStart_ = kNone; }
  void EndContour() {
    // The header went out with cb 0, as the length is known only now. A triangle takes 16 bytes of
    // header, 4 of record head and 16 for two points, so 36; its closing line is not stored.
    const std::uint32_t cb = std::uint32_t(bytes_.size() - contourStart_);
    std::memcpy(bytes_.data() + contourStart_, &cb, 4);
  }
  std::vector<std::uint8_t>& Bytes() { return bytes_; }

 private:
  static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
  void Append(const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    bytes_.insert(bytes_.end(), b, b + n);
  }
  std::vector<std::uint8_t> bytes_;
  // Offsets rather than pointers, since an insert may move the storage.
  std::size_t contourStart_ = 0, recordStart_ = kNone;
  std::uint16_t recordType_ = 0;
};

// A cubic piece as quadratic pieces, each within a small fraction of a
// pixel of the cubic.
void CubicToQuads(Writer& w, Pt p0, Pt c1, Pt c2, Pt p3) {
  const double ex = p3.x - 3 * c2.x + 3 * c1.x - p0.x, ey = p3.y - 3 * c2.y + 3 * c1.y - p0.y;
  // The error falls with the cube of the piece count. With err = 1, k goes 1, 2, 4 and stops, as
  // 1/64 is no longer above the limit. A cubic that is really a quadratic has ex = ey = 0 and
  // stays one piece.
  const double err = std::sqrt(ex * ex + ey * ey) * (std::sqrt(3.0) / 36);
  int k = 1;
  while (k < 64 && err / (double(k) * k * k) > 1.0 / 64) k *= 2;
  auto at = [&](double t) {
    const double u = 1 - t;
    return Pt{u * u * u * p0.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * p3.x,
              u * u * u * p0.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * p3.y};
  };
  auto tangent = [&](double t) {
    const double u = 1 - t;
    return Pt{3 * (u * u * (c1.x - p0.x) + 2 * u * t * (c2.x - c1.x) + t * t * (p3.x - c2.x)),
              3 * (u * u * (c1.y - p0.y) + 2 * u * t * (c2.y - c1.y) + t * t * (p3.y - c2.y))};
  };
  for (int i = 0; i < k; ++i) {
    const double t0 = double(i) / k, t1 = double(i + 1) / k, h = t1 - t0;
    // The last piece ends on p3 itself, so evaluation rounding cannot open a gap before the next
    // segment.
    const Pt a = at(t0), b = i + 1 == k ? p3 : at(t1);
    const Pt da = tangent(t0), db = tangent(t1);
    // The control point where the end tangents of the piece meet, taken as
    // the mean of both one-sided estimates.
    const Pt ctrl{(a.x + da.x * h / 2 + b.x - db.x * h / 2) / 2, (a.y + da.y * h / 2 + b.y - db.y * h / 2) / 2};
    // Each piece gets its own record of control point and end; in a shared record the end would be
    // read as another control point.
    w.Add(TT_PRIM_QSPLINE, ctrl, true);
    w.Add(TT_PRIM_QSPLINE, b);
  }
  w.EndRecord();
}

// One contour.  The contour starts at its first on-curve point; a closing
// line back to the start is implied, a closing curve is written out.
void WriteContour(Writer& w, const std::vector<OutlinePoint>& pts) {
  const int n = int(pts.size());
  if (n == 0) return;
  auto at = [&](int i) { return Pt{pts[std::size_t(i)].x, pts[std::size_t(i)].y}; };
  int first = 0;
  while (first < n && pts[std::size_t(first)].kind != OutlinePointKind::On) ++first;
  Pt start;
  std::vector<int> seq;  // the points after the start, in contour order
  // Without an on-curve point the start is the midpoint implied between the last and first control
  // points, and every point is still to be written.
  if (first == n) {
    start = Mid(at(n - 1), at(0));
    for (int i = 0; i < n; ++i) seq.push_back(i);
  } else {
    start = at(first);
    for (int k = 1; k < n; ++k) seq.push_back((first + k) % n);
  }
  const int len = int(seq.size());
  auto kindAt = [&](int k) { return pts[std::size_t(seq[std::size_t(k)])].kind; };
  // Index len stands for the start, which is how a curve running off the end of the list closes
  // the contour.
  auto ptAt = [&](int k) { return k < len ? at(seq[std::size_t(k)]) : start; };
  w.BeginContour(start);
  Pt cur = start;
  int k = 0;
  while (k < len) {
    const OutlinePointKind t = kindAt(k);
    if (t == OutlinePointKind::On) {
      cur = ptAt(k);
      w.Add(TT_PRIM_LINE, cur);
      ++k;
    } else if (t == OutlinePointKind::Conic) {
      // Control points up to the next on-curve point form one spline record.
      bool fresh = true;
      while (k < len && kindAt(k) == OutlinePointKind::Conic) {
        // On, Conic, Conic, On gives one record of three points; the on-curve point between the
        // two controls stays implied.
        w.Add(TT_PRIM_QSPLINE, ptAt(k), fresh);
        fresh = false;
        ++k;
      }
      cur = ptAt(k);  // the next on-curve point, or the start
      w.Add(TT_PRIM_QSPLINE, cur);
      w.EndRecord();
      ++k;
    } else {  // cubic: two control points, then the end
      const Pt c1 = ptAt(k), c2 = ptAt(k + 1), end = ptAt(k + 2);
      CubicToQuads(w, cur, c1, c2, end);
      cur = end;
      k += 3;
    }
  }
  w.EndContour();
}

}  // namespace

Fixed ToFixed(double v) {
  double s = std::nearbyint(v * 65536.0);
  s = std::clamp(s, -2147483648.0, 2147483647.0);
  // NaN passes through the clamp unchanged and must become 0 before the integer conversion.
  if (!(s == s)) s = 0;
  const std::int32_t i = std::int32_t(s);
  // Splitting the two's complement bits floors the integer part: -0.5 becomes 0xFFFF8000, so value
  // -1 and fract 0x8000, which FixedToDouble adds back to -0.5.
  const std::uint32_t u = std::uint32_t(i);
  return Fixed{std::uint16_t(u & 0xFFFF), std::int16_t(std::uint16_t(u >> 16))};
}

double FixedToDouble(Fixed f) { return f.value + f.fract / 65536.0; }

std::vector<std::uint8_t> NativeOutline(const std::vector<std::vector<OutlinePoint>>& contours) {
  Writer w;
  for (const auto& c : contours) WriteContour(w, c);
  return std::move(w.Bytes());
}

std::uint32_t GetGlyphOutlineNative(const LogFont& logfont, char32_t code, const Mat2& m, std::uint32_t size,
                                    void* buffer) {
  auto font = Font::Realize(logfont);
  FT_Face face = font->Face();
  if (!face) return GDI_ERROR;
  std::vector<std::vector<OutlinePoint>> contours;
  {
    // The slot belongs to the face and the next load overwrites it, so the points are copied out
    // before the lock is released.
    auto lock = font->Lock();
    FT_UInt gi = FT_Get_Char_Index(face, FT_ULong(code));
    // Symbol fonts may keep their characters at 0xF000 upward, so 0x41 is tried again as 0xF041.
    if (gi == 0 && face->charmap && face->charmap->encoding == FT_ENCODING_MS_SYMBOL && code < 256)
      gi = FT_Get_Char_Index(face, FT_ULong(0xF000 | code));
    if (FT_Load_Glyph(face, gi, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) return GDI_ERROR;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return GDI_ERROR;
    FT_Outline& o = slot->outline;
    // Font units to pixels at the realised size (the em across differs
    // from the em up when the request sets a width).
    const double upem = face->units_per_EM;
    const double sy = font->EmPixels() / upem, sx = font->EmPixelsAcross() / upem;
    // The strength is one pixel across in font units, as the points are still unscaled: 2048 units
    // over 32 pixels gives 64. The outline is changed in place, so this precedes the copying.
    if (font->SyntheticBold()) FT_Outline_EmboldenXY(&o, FT_Pos(std::lround(upem / font->EmPixelsAcross())), 0);
    const double shear = font->SyntheticItalic() ? 0x0366A / 65536.0 : 0.0;
    const double a = FixedToDouble(m.eM11), b = FixedToDouble(m.eM12), c = FixedToDouble(m.eM21),
                 d = FixedToDouble(m.eM22);
    int begin = 0;
    for (int ci = 0; ci < o.n_contours; ++ci) {
      const int end = o.contours[ci];
      // Each entry is the index of a contour's last point, inclusive. An inconsistent one ends the
      // loop and keeps the contours already read.
      if (end < begin || end >= o.n_points) break;
      std::vector<OutlinePoint>& pts = contours.emplace_back();
      for (int i = begin; i <= end; ++i) {
        // y is scaled first because the slant moves x by the height in pixels: 10 pixels above the
        // baseline shifts about 2.1 to the right.
        const double y = o.points[i].y * sy;
        const double x = o.points[i].x * sx + shear * y;
        const int tag = FT_CURVE_TAG(o.tags[i]);
        const OutlinePointKind kind = tag == FT_CURVE_TAG_ON      ? OutlinePointKind::On
                                      : tag == FT_CURVE_TAG_CONIC ? OutlinePointKind::Conic
                                                                  : OutlinePointKind::Cubic;
        pts.push_back(OutlinePoint{a * x + c * y, b * x + d * y, kind});
      }
      begin = end + 1;
    }
  }
  const std::vector<std::uint8_t> bytes = NativeOutline(contours);
  const auto n = std::uint32_t(bytes.size());
  if (buffer == nullptr || size == 0) return n;
  if (size < n) return GDI_ERROR;
  std::memcpy(buffer, bytes.data(), n);
  return n;
}

std::optional<std::vector<std::uint8_t>> GlyphOutline(const LogFont& font, char32_t code, const Mat2& m) {
  const std::uint32_t n = GetGlyphOutlineNative(font, code, m, 0, nullptr);
  if (n == GDI_ERROR) return std::nullopt;
  std::vector<std::uint8_t> out(n);
  // An empty outline skips the second call and returns an empty vector, distinct from nullopt.
  if (n != 0 && GetGlyphOutlineNative(font, code, m, n, out.data()) != n) return std::nullopt;
  return out;
}

}  // namespace gdi
