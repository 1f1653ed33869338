#include "gdi/text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "gdi/codepage.h"
#include "gdi/font.h"
#include "gdi/pixel.h"
#include "gdi/pixelrow.h"
#include "gdi/rop.h"

namespace gdi {
namespace {

int SaturatedSum(long long v) {
  return int(std::clamp<long long>(v, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2));
}

// A device coordinate kept far enough inside the int range that adding a
// glyph offset or an advance cannot overflow.
int ClampCoord(double v) {
  constexpr double kLimit = std::numeric_limits<int>::max() / 2;
  if (!(v == v)) return 0;
  return int(std::clamp(std::nearbyint(v), -kLimit, kLimit));
}

int WidthOf(const Font& f, std::u32string_view text) {
  long long w = 0;
  for (char32_t ch : text) w += f.Advance(ch);
  return SaturatedSum(w);
}

// Where a line of text goes: its baseline starts at (ox, oy) and runs along
// (c, -s); "down" from the baseline is (s, c).
struct Frame {
  double c = 1, s = 0;
  double ox = 0, oy = 0;
  bool straight() const { return s == 0 && c == 1; }
  double X(double u, double v) const { return ox + u * c + v * s; }
  double Y(double u, double v) const { return oy - u * s + v * c; }
};

Frame Place(const DC& dc, Point ref, const TextMetrics& m, int width) {
  Frame f;
  EscapementDirection(dc.font.escapement, f.c, f.s);
  const unsigned a = dc.textAlign;
  const int u = (a & TA_CENTER) == TA_CENTER ? -(width / 2) : (a & TA_RIGHT) ? -width : 0;
  const int v = (a & TA_BASELINE) == TA_BASELINE ? 0 : (a & TA_BOTTOM) ? -m.descent : m.ascent;
  f.ox = ref.x;
  f.oy = ref.y;
  f.ox = f.X(u, v);
  f.oy = f.Y(u, v);
  if (f.straight()) {
    f.ox = double(ref.x) + u;
    f.oy = double(ref.y) + v;
  }
  constexpr double kFar = std::numeric_limits<int>::max() / 4;  // far off any bitmap
  f.ox = std::clamp(f.ox, -kFar, kFar);
  f.oy = std::clamp(f.oy, -kFar, kFar);
  return f;
}

// Fills the box u0..u1 along the baseline, v0..v1 down from it: pixels
// whose centres lie inside, rows and columns half open as for polygons.
void FillBox(DC& dc, const Frame& f, double u0, double u1, double v0, double v1, Color col) {
  if (u1 <= u0 || v1 <= v0) return;
  if (f.straight()) {
    const int x0 = Round(f.ox + u0), x1 = Round(f.ox + u1);
    const Rect clip = dc.ClipBox();
    const int y0 = std::max(clip.top, Round(f.oy + v0)), y1 = std::min(clip.bottom, Round(f.oy + v1));
    for (int y = y0; y < y1; ++y) dc.FillSpanColor(y, x0, x1, col, R2_COPYPEN);
    return;
  }
  const double px[4] = {f.X(u0, v0), f.X(u1, v0), f.X(u1, v1), f.X(u0, v1)};
  const double py[4] = {f.Y(u0, v0), f.Y(u1, v0), f.Y(u1, v1), f.Y(u0, v1)};
  const double minY = *std::min_element(py, py + 4), maxY = *std::max_element(py, py + 4);
  const Rect clip = dc.ClipBox();
  const int yStart = std::max(clip.top, SaturateToInt(std::floor(minY)));
  const int yEnd = std::min(clip.bottom, SaturateToInt(std::ceil(maxY)) + 1);
  for (int y = yStart; y < yEnd; ++y) {
    const double yc = y + 0.5;
    double xl = std::numeric_limits<double>::infinity(), xr = -xl;
    for (int i = 0; i < 4; ++i) {
      const int j = (i + 1) & 3;
      const double ya = py[i], yb = py[j];
      if (ya == yb || yc < std::min(ya, yb) || yc >= std::max(ya, yb)) continue;
      const double x = px[i] + (yc - ya) * (px[j] - px[i]) / (yb - ya);
      xl = std::min(xl, x);
      xr = std::max(xr, x);
    }
    if (xl > xr) continue;
    const int x0 = SaturateToInt(std::ceil(xl - 0.5)), x1 = SaturateToInt(std::ceil(xr - 0.5));
    if (x1 > x0) dc.FillSpanColor(y, x0, x1, col, R2_COPYPEN);
  }
}

// Paints many runs in one colour, as DC::FillSpanColor with R2_COPYPEN
// does, with the colour laid out for the target once instead of per run:
// on 24- and 32-bit targets a row of ready pixel bytes is copied.
class RunPainter {
 public:
  RunPainter(DC& dc, Color c) : dc_(dc), bmp_(dc.Target()) {
    if (!bmp_ || bmp_->Empty()) {
      bmp_ = nullptr;
      return;
    }
    std::uint8_t pat[4];
    const int period = PixelPattern(bmp_->Bpp(), PixelValueOf(*bmp_, c), pat);
    op_ = MakeSolidRop(Rop2ToRop3(R2_COPYPEN), pat, period);
    if (bmp_->Bpp() == 24 || bmp_->Bpp() == 32) {
      bytesPerPixel_ = bmp_->Bpp() / 8;
      for (std::size_t i = 0; i < sizeof row_; ++i) row_[i] = pat[i % std::size_t(bytesPerPixel_)];
    }
  }
  void Run(int y, int x0, int x1) {
    if (!bmp_) return;
    if (bytesPerPixel_) {
      dc_.ForEachVisible(y, x0, x1, [&](int a, int b) {
        std::uint8_t* d = bmp_->Row(y) + std::size_t(a) * std::size_t(bytesPerPixel_);
        std::size_t n = std::size_t(b - a) * std::size_t(bytesPerPixel_);
        for (; n > sizeof row_; n -= sizeof row_, d += sizeof row_) std::memcpy(d, row_, sizeof row_);
        std::memcpy(d, row_, n);
      });
      return;
    }
    dc_.ForEachVisible(y, x0, x1, [&](int a, int b) {
      WithRowBytes(*bmp_, y, a, b, [&](std::uint8_t* d, std::size_t, std::size_t n) { ApplySolidRop(op_, d, n, 0); });
    });
  }

 private:
  DC& dc_;
  Bitmap* bmp_;
  SolidRop op_;
  int bytesPerPixel_ = 0;        // 3 or 4 on the fast path, else 0
  std::uint8_t row_[3 * 4 * 32];  // whole pixels of both sizes
};

void DrawGlyph(RunPainter& p, const GlyphImage& g, int x, int y, const Rect& clip) {
  if (g.runs.empty()) return;
  if (x + g.bounds.right <= clip.left || x + g.bounds.left >= clip.right || y + g.bounds.bottom <= clip.top ||
      y + g.bounds.top >= clip.bottom)
    return;
  for (const GlyphRun& r : g.runs) p.Run(y + r.dy, x + r.x0, x + r.x1);
}

}  // namespace

TextSize TextExtent(const LogFont& font, std::u32string_view text) {
  auto f = Font::Realize(font);
  return TextSize{WidthOf(*f, text), f->Metrics().height};
}
TextSize TextExtent(const LogFont& font, std::string_view utf8) { return TextExtent(font, Utf8ToUnicode(utf8)); }
TextSize TextExtent(const DC& dc, std::u32string_view text) { return TextExtent(dc.font, text); }
TextSize TextExtent(const DC& dc, std::string_view utf8) { return TextExtent(dc.font, Utf8ToUnicode(utf8)); }
int TextWidth(const DC& dc, std::string_view utf8) { return TextExtent(dc, utf8).cx; }
int TextHeight(const DC& dc, std::string_view utf8) { return TextExtent(dc, utf8).cy; }

Rect TextBox(const DC& dc, int x, int y, std::u32string_view text) {
  auto font = Font::Realize(dc.font);
  const TextMetrics& m = font->Metrics();
  const int w = WidthOf(*font, text);
  const Point ref = (dc.textAlign & TA_UPDATECP) ? dc.pos : Point{x, y};
  const Frame f = Place(dc, ref, m, w);
  const double us[2] = {0.0, double(w)}, vs[2] = {double(-m.ascent), double(m.descent)};
  double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
  for (double u : us)
    for (double v : vs) {
      l = std::min(l, f.X(u, v));
      r = std::max(r, f.X(u, v));
      t = std::min(t, f.Y(u, v));
      b = std::max(b, f.Y(u, v));
    }
  return Rect{Round(l), Round(t), Round(r), Round(b)};
}

void TextOut(DC& dc, int x, int y, std::u32string_view text) {
  auto font = Font::Realize(dc.font);
  const TextMetrics& m = font->Metrics();
  const int w = WidthOf(*font, text);
  const bool updateCp = (dc.textAlign & TA_UPDATECP) != 0;
  const Point ref = updateCp ? dc.pos : Point{x, y};
  const Frame f = Place(dc, ref, m, w);
  if (updateCp) {
    const unsigned a = dc.textAlign;
    const int du = (a & TA_CENTER) == TA_CENTER ? 0 : (a & TA_RIGHT) ? -w : w;
    dc.pos = Point{Round(ref.x + du * f.c), Round(ref.y - du * f.s)};
  }
  if (text.empty() || !dc.Target()) return;

  const Color col = ColorToRGB(dc.textColor);
  if (dc.bkMode == BkMode::Opaque) FillBox(dc, f, 0, w, -m.ascent, m.descent, ColorToRGB(dc.bkColor));

  const Rect clip = dc.ClipBox();
  RunPainter painter(dc, col);
  // A glyph whose origin lies farther from what can be seen than any ink
  // reaches is not drawn (nor its image made: at the largest sizes a
  // glyph is 8192 pixels a side).
  const long long reach = font->InkReach();
  auto seen = [&](long long gx, long long gy) {
    return gx + reach >= clip.left && gx - reach < clip.right && gy + reach >= clip.top && gy - reach < clip.bottom;
  };
  // A glyph far larger than what can be seen is made only over that part.
  const bool huge = reach > 2 * ((long long)clip.Width() + clip.Height()) + 512;
  // Draws one glyph with its origin at (gx, gy); its advance.
  auto draw = [&](char32_t ch, int gx, int gy) {
    if (!seen(gx, gy)) return font->Advance(ch);
    if (!huge) {
      const GlyphImage& g = font->Glyph(ch);
      DrawGlyph(painter, g, gx, gy, clip);
      return g.advance;
    }
    auto rel = [&](long long v, long long from) { return int(std::clamp(v - from, -reach, reach)); };
    const Rect window{rel(clip.left, gx), rel(clip.top, gy), rel(clip.right, gx), rel(clip.bottom, gy)};
    const GlyphImage part = font->GlyphPart(ch, window);
    DrawGlyph(painter, part, gx, gy, clip);
    return part.advance;
  };
  long long pen = 0;
  if (f.straight()) {
    const int ox = ClampCoord(f.ox), oy = ClampCoord(f.oy);
    for (char32_t ch : text) pen += draw(ch, SaturatedSum(ox + pen), oy);
  } else {
    for (char32_t ch : text) {
      const double a = double(pen);
      pen += draw(ch, ClampCoord(f.ox + a * f.c), ClampCoord(f.oy - a * f.s));
    }
  }
  if (m.underlined) FillBox(dc, f, 0, w, m.underlinePosition, m.underlinePosition + m.underlineThickness, col);
  if (m.struckOut) FillBox(dc, f, 0, w, -m.strikeoutPosition, -m.strikeoutPosition + m.strikeoutThickness, col);
}

void TextOut(DC& dc, int x, int y, std::string_view utf8) { TextOut(dc, x, y, Utf8ToUnicode(utf8)); }

}  // namespace gdi
