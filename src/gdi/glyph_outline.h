// Glyph outlines in the platform's native buffer layout: for each contour a
// TtPolygonHeader, then TtPolyCurve records of line and quadratic-spline
// pieces.  Points are 16.16 fixed-point pixels relative to the character
// origin on the baseline, y up, unhinted; cubic outlines come as
// quadratic splines.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "gdi/logfont.h"

namespace gdi {

// 16.16 fixed point: fraction word, then the signed integer part.
struct Fixed {
  std::uint16_t fract = 0;
  std::int16_t value = 0;
};
struct PointFx {
  Fixed x, y;
};
struct TtPolygonHeader {
  std::uint32_t cb = 0;      // bytes of the contour, this header included
  std::uint32_t dwType = 0;  // TT_POLYGON_TYPE
  PointFx pfxStart;
};
struct TtPolyCurve {
  std::uint16_t wType = 0;  // TT_PRIM_LINE or TT_PRIM_QSPLINE
  std::uint16_t cpfx = 0;   // number of points that follow
  PointFx apfx[1];
};
// The 2 x 2 transformation applied to the outline:
// x' = eM11 x + eM21 y, y' = eM12 x + eM22 y.
struct Mat2 {
  Fixed eM11, eM12, eM21, eM22;
};

static_assert(sizeof(Fixed) == 4 && sizeof(PointFx) == 8);
static_assert(sizeof(TtPolygonHeader) == 16 && sizeof(TtPolyCurve) == 12);
static_assert(sizeof(Mat2) == 16);

constexpr std::uint32_t TT_POLYGON_TYPE = 24;
constexpr std::uint16_t TT_PRIM_LINE = 1, TT_PRIM_QSPLINE = 2;
constexpr std::uint32_t GDI_ERROR = 0xFFFFFFFFu;

Fixed ToFixed(double v);  // rounded to the nearest 1/65536, saturating
double FixedToDouble(Fixed f);
constexpr Mat2 kIdentityMat2{{0, 1}, {0, 0}, {0, 0}, {0, 1}};

// The platform's GetGlyphOutline in native form for one character of a
// font: the byte count of the outline, written to buffer when size is at
// least that (a null buffer or size 0 only asks for the count).  A
// character without contours (space) gives 0; GDI_ERROR when a buffer is
// given but too small or the font has no outlines at all.  Characters the
// face lacks give the face's default glyph.
std::uint32_t GetGlyphOutlineNative(const LogFont& font, char32_t code, const Mat2& m, std::uint32_t size,
                                    void* buffer);
// A contour of on-curve points and quadratic or cubic control points, as
// outline fonts store them (two cubic control points between on-curve
// points).
enum class OutlinePointKind { On, Conic, Cubic };
struct OutlinePoint {
  double x = 0, y = 0;
  OutlinePointKind kind = OutlinePointKind::On;
};
// Contours to the native buffer: each starts at its first on-curve point
// (or between two control points when it has none), lines gather in line
// records, control points up to the next on-curve point form one spline
// record, cubic pieces become quadratic ones within 1/64 pixel.  A closing
// curve is written out, a closing line is left implicit.
std::vector<std::uint8_t> NativeOutline(const std::vector<std::vector<OutlinePoint>>& contours);

// The same as a byte vector; nothing on GDI_ERROR.
std::optional<std::vector<std::uint8_t>> GlyphOutline(const LogFont& font, char32_t code,
                                                      const Mat2& m = kIdentityMat2);

}  // namespace gdi
