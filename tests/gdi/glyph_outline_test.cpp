// Native glyph outline buffers: layout, contour counts, bounds, transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "gdi/font.h"
#include "gdi/glyph_outline.h"

namespace gdi {
namespace {

struct Contour {
  double sx = 0, sy = 0;
  std::vector<std::uint16_t> types;
  std::vector<std::vector<std::pair<double, double>>> points;
};

// Walks a buffer as a reader of the platform's layout would, checking
// every size field on the way.
std::vector<Contour> Parse(const std::vector<std::uint8_t>& b) {
  std::vector<Contour> out;
  std::size_t at = 0;
  while (at + sizeof(TtPolygonHeader) <= b.size()) {
    TtPolygonHeader h;
    std::memcpy(&h, b.data() + at, sizeof h);
    EXPECT_EQ(h.dwType, TT_POLYGON_TYPE);
    EXPECT_GE(h.cb, sizeof h);
    EXPECT_LE(at + h.cb, b.size());
    Contour c;
    c.sx = FixedToDouble(h.pfxStart.x);
    c.sy = FixedToDouble(h.pfxStart.y);
    std::size_t p = at + sizeof h;
    while (p + 4 <= at + h.cb) {
      std::uint16_t type, n;
      std::memcpy(&type, b.data() + p, 2);
      std::memcpy(&n, b.data() + p + 2, 2);
      EXPECT_TRUE(type == TT_PRIM_LINE || type == TT_PRIM_QSPLINE);
      if (type == TT_PRIM_QSPLINE) {
        EXPECT_GE(n, 2);
      }
      EXPECT_LE(p + 4 + 8u * n, at + h.cb);
      std::vector<std::pair<double, double>> pts;
      for (int i = 0; i < n; ++i) {
        PointFx f;
        std::memcpy(&f, b.data() + p + 4 + 8 * i, 8);
        pts.emplace_back(FixedToDouble(f.x), FixedToDouble(f.y));
      }
      c.types.push_back(type);
      c.points.push_back(pts);
      p += 4 + 8u * n;
    }
    EXPECT_EQ(p, at + h.cb);
    out.push_back(c);
    at += h.cb;
  }
  EXPECT_EQ(at, b.size());
  return out;
}

struct Box {
  double l = 1e9, b = 1e9, r = -1e9, t = -1e9;
  void Add(double x, double y) { l = std::min(l, x); r = std::max(r, x); b = std::min(b, y); t = std::max(t, y); }
};

Box BoundsOf(const std::vector<Contour>& cs) {
  Box box;
  for (const Contour& c : cs) {
    box.Add(c.sx, c.sy);
    for (const auto& rec : c.points)
      for (auto [x, y] : rec) box.Add(x, y);
  }
  return box;
}

LogFont Arial(int height) {
  LogFont f;
  f.face = "Arial";
  f.height = height;
  return f;
}

TEST(GlyphOutline, ContourCountsAndBounds) {
  // At an em of 2048 pixels the outline is in the face's own units.
  // Bounds are of all points (the control box), y up from the baseline.
  struct Case { char32_t ch; int contours; double l, b, r, t; };
  const Case cases[] = {
      {U'O', 2, 97, -20, 1495, 1430},
      {U'l', 1, 138, 0, 318, 1484},
      {U'g', 2, 86, -425, 1007, 1099},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, char(c.ch)));
    auto buf = GlyphOutline(Arial(-2048), c.ch);
    ASSERT_TRUE(buf.has_value());
    const auto contours = Parse(*buf);
    EXPECT_EQ(int(contours.size()), c.contours);
    const Box box = BoundsOf(contours);
    EXPECT_NEAR(box.l, c.l, 1);
    EXPECT_NEAR(box.b, c.b, 1);
    EXPECT_NEAR(box.r, c.r, 1);
    EXPECT_NEAR(box.t, c.t, 1);
  }
}

TEST(GlyphOutline, RecordsAndClosing) {
  // "l" is a rectangle: four corners, one line record of three points, the
  // closing line back to the start left implicit.
  auto l = Parse(*GlyphOutline(Arial(-2048), U'l'));
  ASSERT_EQ(l.size(), 1u);
  ASSERT_EQ(l[0].types.size(), 1u);
  EXPECT_EQ(l[0].types[0], TT_PRIM_LINE);
  EXPECT_EQ(l[0].points[0].size(), 3u);
  // "O" is all curves: every contour ends exactly on its start point.
  for (const Contour& c : Parse(*GlyphOutline(Arial(-2048), U'O'))) {
    ASSERT_FALSE(c.types.empty());
    EXPECT_EQ(c.types.back(), TT_PRIM_QSPLINE);
    EXPECT_EQ(c.points.back().back(), std::make_pair(c.sx, c.sy));
  }
}

TEST(GlyphOutline, SizesAndErrors) {
  const LogFont f = Arial(HeightFromPoints(1024));
  const std::uint32_t n = GetGlyphOutlineNative(f, U'g', kIdentityMat2, 0, nullptr);
  ASSERT_NE(n, GDI_ERROR);
  ASSERT_GT(n, 16u);
  std::vector<std::uint8_t> buf(n + 8, 0xAB);
  EXPECT_EQ(GetGlyphOutlineNative(f, U'g', kIdentityMat2, n - 1, buf.data()), GDI_ERROR);
  EXPECT_EQ(GetGlyphOutlineNative(f, U'g', kIdentityMat2, n + 8, buf.data()), n);
  EXPECT_EQ(buf[n], 0xAB);  // nothing written past the outline
  // The space has no contours; a character the face lacks gets its default glyph.
  EXPECT_EQ(GetGlyphOutlineNative(f, U' ', kIdentityMat2, 0, nullptr), 0u);
  auto missing = GlyphOutline(f, char32_t(0x10FFFD));
  ASSERT_TRUE(missing.has_value());
  EXPECT_FALSE(missing->empty());
  // 1024 points is an em of 1365 pixels.
  const Box big = BoundsOf(Parse(*GlyphOutline(f, U'l')));
  EXPECT_NEAR(big.t, 1484.0 * 1365 / 2048, 1);
}

TEST(GlyphOutline, MatrixTransformsPoints) {
  const Mat2 mirror{{0, -1}, {0, 0}, {0, 0}, {0, 2}};  // x' = -x, y' = 2y
  const Box plain = BoundsOf(Parse(*GlyphOutline(Arial(-2048), U'l')));
  const Box m = BoundsOf(Parse(*GlyphOutline(Arial(-2048), U'l', mirror)));
  EXPECT_NEAR(m.l, -plain.r, 1e-3);
  EXPECT_NEAR(m.r, -plain.l, 1e-3);
  EXPECT_NEAR(m.t, 2 * plain.t, 1e-3);
  // The converter's near-identity matrix keeps the points within a pixel.
  const Mat2 nearId{{1, 1}, {1, 0}, {1, 0}, {1, 1}};
  const Box n = BoundsOf(Parse(*GlyphOutline(Arial(-2048), U'l', nearId)));
  EXPECT_NEAR(n.t, plain.t, 0.1);
}

using K = OutlinePointKind;

// Samples every piece of a contour (lines at their ends, splines at 16
// steps each) and calls f(x, y) for each sample.
template <class F>
void Walk(const Contour& c, F&& f) {
  double px = c.sx, py = c.sy;
  for (std::size_t r = 0; r < c.types.size(); ++r) {
    const auto& pts = c.points[r];
    if (c.types[r] == TT_PRIM_LINE) {
      for (auto [x, y] : pts) f(px = x, py = y);
      continue;
    }
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
      const auto [bx, by] = pts[i];
      double cx = pts[i + 1].first, cy = pts[i + 1].second;
      if (i + 2 < pts.size()) cx = (bx + cx) / 2, cy = (by + cy) / 2;
      for (int k = 1; k <= 16; ++k) {
        const double t = k / 16.0, u = 1 - t;
        f(u * u * px + 2 * u * t * bx + t * t * cx, u * u * py + 2 * u * t * by + t * t * cy);
      }
      px = cx, py = cy;
    }
  }
}

TEST(GlyphOutline, ContoursToRecords) {
  struct Case {
    const char* what;
    std::vector<OutlinePoint> contour;
    double sx, sy;
    std::vector<std::uint16_t> types;
    std::vector<std::size_t> counts;
  };
  const Case cases[] = {
      {"square: the closing line is implied",
       {{0, 0, K::On}, {10, 0, K::On}, {10, 10, K::On}, {0, 10, K::On}}, 0, 0, {TT_PRIM_LINE}, {3}},
      {"starts at the first on-curve point",
       {{5, 5, K::Conic}, {10, 0, K::On}, {10, -5, K::On}, {0, 0, K::On}}, 10, 0,
       {TT_PRIM_LINE, TT_PRIM_QSPLINE}, {2, 2}},
      {"only control points: starts between the last and the first",
       {{0, 10, K::Conic}, {10, 10, K::Conic}, {10, 0, K::Conic}, {0, 0, K::Conic}}, 0, 5, {TT_PRIM_QSPLINE}, {5}},
      {"control runs split at on-curve points",
       {{0, 0, K::On}, {3, 4, K::Conic}, {6, 4, K::Conic}, {9, 0, K::On}, {12, -4, K::Conic}, {15, 0, K::On}}, 0, 0,
       {TT_PRIM_QSPLINE, TT_PRIM_QSPLINE}, {3, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto contours = Parse(NativeOutline({c.contour}));
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_EQ(contours[0].sx, c.sx);
    EXPECT_EQ(contours[0].sy, c.sy);
    EXPECT_EQ(contours[0].types, c.types);
    std::vector<std::size_t> counts;
    for (const auto& r : contours[0].points) counts.push_back(r.size());
    EXPECT_EQ(counts, c.counts);
  }
  EXPECT_TRUE(NativeOutline({}).empty());
  EXPECT_TRUE(NativeOutline({{}}).empty());
}

TEST(GlyphOutline, CubicsBecomeCloseQuadratics) {
  // A circle of radius 100 from four cubic quarters (which themselves stay
  // within 0.03 of the circle); the splines must follow them closely.
  const double k = 100 * 0.5522847498;
  const std::vector<OutlinePoint> circle = {
      {100, 0, K::On},   {100, k, K::Cubic},   {k, 100, K::Cubic},   {0, 100, K::On},
      {-k, 100, K::Cubic}, {-100, k, K::Cubic}, {-100, 0, K::On},     {-100, -k, K::Cubic},
      {-k, -100, K::Cubic}, {0, -100, K::On},   {k, -100, K::Cubic},  {100, -k, K::Cubic},
  };
  const auto contours = Parse(NativeOutline({circle}));
  ASSERT_EQ(contours.size(), 1u);
  for (std::uint16_t t : contours[0].types) EXPECT_EQ(t, TT_PRIM_QSPLINE);
  EXPECT_GE(contours[0].types.size(), 4u);
  EXPECT_EQ(contours[0].points.back().back(), std::make_pair(100.0, 0.0));
  double worst = 0;
  int samples = 0;
  Walk(contours[0], [&](double x, double y) {
    worst = std::max(worst, std::abs(std::hypot(x, y) - 100));
    ++samples;
  });
  EXPECT_GT(samples, 60);
  EXPECT_LT(worst, 0.03 + 1.0 / 64);
}

TEST(GlyphOutline, FixedPoint) {
  struct Case { double v; std::uint16_t fract; std::int16_t value; };
  const Case cases[] = {{0, 0, 0}, {1.5, 0x8000, 1}, {-0.5, 0x8000, -1}, {-2.25, 0xC000, -3}, {1e9, 0xFFFF, 32767}};
  for (const Case& c : cases) {
    const Fixed f = ToFixed(c.v);
    EXPECT_EQ(f.fract, c.fract) << c.v;
    EXPECT_EQ(f.value, c.value) << c.v;
  }
  EXPECT_DOUBLE_EQ(FixedToDouble(ToFixed(-2.25)), -2.25);
}

}  // namespace
}  // namespace gdi
