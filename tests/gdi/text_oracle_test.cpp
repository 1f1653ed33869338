// TextOut layout against the reference renderer's images: the opaque cell
// box must match exactly; the inked area may differ by the glyph shapes
// (the reference hints and places glyphs its own way) but lies in the
// same place.  Scripts and images: tests/fixtures/gdi/text/layout.gdi.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gdi/dc.h"
#include "gdi/text.h"

namespace gdi {
namespace {

const std::string kDir = std::string(KOLVI_FIXTURES) + "/gdi/text/";

// Reads the reference's own output: 24-bit uncompressed, bottom-up.
Bitmap ReadReference(const std::string& name) {
  std::ifstream in(kDir + name, std::ios::binary);
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u32 = [&](std::size_t o) { return std::uint32_t(d[o] | d[o + 1] << 8 | d[o + 2] << 16 | unsigned(d[o + 3]) << 24); };
  if (d.size() < 54) throw Error("missing fixture " + name);
  const std::uint32_t off = u32(10);
  const int w = int(u32(18)), h = int(u32(22));
  Bitmap b(w, h, 24);
  const std::size_t stride = (std::size_t(w) * 3 + 3) & ~std::size_t(3);
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = d.data() + off + std::size_t(h - 1 - y) * stride;
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]));
  }
  return b;
}

// Bounds of the pixels of one colour, or of all pixels but two colours.
Rect BoxOf(const Bitmap& b, Color c, bool inverse = false, Color other = 0) {
  Rect r{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) {
      const Color p = b.GetPixel(x, y);
      if (inverse ? (p != c && p != other) : p == c) {
        r.left = std::min(r.left, x);
        r.top = std::min(r.top, y);
        r.right = std::max(r.right, x + 1);
        r.bottom = std::max(r.bottom, y + 1);
      }
    }
  return r.Empty() ? Rect{} : r;
}

struct Case {
  const char* image;
  const char* face;
  int height, weight;
  bool italic;
  int escapement;
  bool opaque;
  unsigned align;
  int x, y;
  const char* text;
  Rect clip;         // empty: no clip
  int inkTolerance;  // how far the inked box may differ, per edge
};

constexpr Color kWhite = RGB(255, 255, 255), kBk = RGB(255, 0, 0);

TEST(TextOracle, LayoutMatchesReference) {
  const Case cases[] = {
      // The reference spaces glyphs of long strings by its hinted advances
      // while its box (and ours) adds up the integer widths: the right end
      // of the ink drifts by a few pixels over twelve characters.
      {"arial_m24.bmp", "Arial", -24, 400, false, 0, true, 0, 10, 10, "Hello World!", {}, 4},
      {"times_m24.bmp", "Times New Roman", -24, 400, false, 0, true, 0, 10, 10, "Hello World!", {}, 4},
      {"courier_m20.bmp", "Courier New", -20, 400, false, 0, true, 0, 10, 10, "Hello World!", {}, 2},
      {"arial_bold.bmp", "Arial", -24, 700, false, 0, true, 0, 10, 10, "Bold text", {}, 2},
      {"times_italic.bmp", "Times New Roman", -24, 400, true, 0, true, 0, 10, 10, "Italic text", {}, 2},
      {"unknown_face.bmp", "No Such Face", -24, 400, false, 0, true, 0, 10, 10, "Fallback", {}, 3},
      {"align_right_bottom.bmp", "Arial", -24, 400, false, 0, true, TA_RIGHT | TA_BOTTOM, 150, 100, "Hello", {}, 2},
      {"align_center_baseline.bmp", "Arial", -24, 400, false, 0, true, TA_CENTER | TA_BASELINE, 100, 60, "Hello",
       {}, 2},
      {"transparent.bmp", "Arial", -24, 400, false, 0, false, 0, 10, 10, "Hello World!", {}, 4},
      {"clipped.bmp", "Arial", -24, 400, false, 0, true, 0, 10, 10, "Hello World!", {30, 15, 90, 30}, 0},
      {"rotated_900.bmp", "Arial", -24, 400, false, 900, false, 0, 30, 180, "Hello", {}, 2},
      {"rotated_2700.bmp", "Arial", -24, 400, false, 2700, false, 0, 60, 20, "Hello", {}, 2},
      {"rotated_1800.bmp", "Arial", -24, 400, false, 1800, false, 0, 150, 100, "Hello", {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    const Bitmap ref = ReadReference(c.image);
    Bitmap ours(ref.Width(), ref.Height(), 24, kWhite);
    DC dc(&ours);
    dc.font.face = c.face;
    dc.font.height = c.height;
    dc.font.weight = c.weight;
    dc.font.italic = c.italic;
    dc.font.escapement = dc.font.orientation = c.escapement;
    dc.bkMode = c.opaque ? BkMode::Opaque : BkMode::Transparent;
    dc.bkColor = kBk;
    dc.textAlign = c.align;
    if (!c.clip.Empty()) {
      Region r = Region::FromRect(c.clip);
      dc.SelectClip(&r);
    }
    TextOut(dc, c.x, c.y, std::string_view(c.text));

    EXPECT_EQ(BoxOf(ours, kBk), BoxOf(ref, kBk));
    const Rect a = BoxOf(ours, kBk, true, kWhite), b = BoxOf(ref, kBk, true, kWhite);
    EXPECT_FALSE(a.Empty());
    EXPECT_NEAR(a.left, b.left, c.inkTolerance);
    EXPECT_NEAR(a.top, b.top, c.inkTolerance);
    EXPECT_NEAR(a.right, b.right, c.inkTolerance);
    EXPECT_NEAR(a.bottom, b.bottom, c.inkTolerance);
    // Two colours only: every pixel is the background, the box or the ink.
    for (int y = 0; y < ours.Height(); ++y)
      for (int x = 0; x < ours.Width(); ++x) {
        const Color p = ours.GetPixel(x, y);
        ASSERT_TRUE(p == kWhite || p == kBk || p == 0) << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace gdi
