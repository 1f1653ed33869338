// TextOut layout against the reference renderer's images: the opaque cell
// box must match exactly; the inked area may differ by the glyph shapes
// (the reference hints and places glyphs its own way) but lies in the
// same place.  Scripts and images: tests/fixtures/gdi/text/layout.gdi.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

#include "gdi/dc.h"
#include "gdi/text.h"
#include "text_images.h"

namespace gdi {
namespace {

const std::string kDir = std::string(KOLVI_FIXTURES) + "/gdi/text/";

using textimages::BoxOf;
using textimages::InkBox;

Bitmap ReadReference(const std::string& name) {
  Bitmap b = textimages::ReadBmp24(kDir + name);
  if (b.Empty()) throw Error("missing fixture " + name);
  return b;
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
    const Rect a = InkBox(ours, kWhite, kBk), b = InkBox(ref, kWhite, kBk);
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

// The replayer's font, text and textalign commands draw the same layout as
// the reference from the same script.
TEST(TextOracle, ReplayedScriptMatchesReference) {
#ifndef KOLVI_GDISCRIPT
  GTEST_SKIP() << "gdiscript is not built";
#else
  namespace fs = std::filesystem;
  const fs::path out = fs::temp_directory_path() / ("kolvi_text_oracle_" + std::to_string(::getpid()));
  fs::create_directories(out);
  const std::string cmd = std::string("\"") + KOLVI_GDISCRIPT + "\" \"" + kDir + "layout.gdi\" \"" +
                          out.string() + "\" > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  // How far the ink may lie from the reference's (see above); 2 elsewhere.
  const std::map<std::string, int> tolerance = {{"arial_m24.bmp", 4}, {"times_m24.bmp", 4}, {"arial_p24.bmp", 4},
                                                {"transparent.bmp", 4}, {"unknown_face.bmp", 3}, {"clipped.bmp", 0}};
  std::ifstream script(kDir + "layout.gdi");
  int images = 0;
  for (std::string line; std::getline(script, line);) {
    if (line.rfind("save ", 0) != 0) continue;
    const std::string name = line.substr(5);
    SCOPED_TRACE(name);
    ++images;
    const Bitmap ref = ReadReference(name);
    const Bitmap ours = textimages::ReadBmp24((out / name).string());
    ASSERT_EQ(ours.Width(), ref.Width());
    ASSERT_EQ(ours.Height(), ref.Height());
    const Rect want = BoxOf(ref, kBk), got = BoxOf(ours, kBk);
    if (name == "arial_p24.bmp") {
      // A positive height is the cell height: the reference's cell is one
      // row short of the 24 asked for.
      EXPECT_EQ(got, (Rect{want.left, want.top, want.right, want.bottom + 1}));
    } else {
      EXPECT_EQ(got, want);
    }
    const auto t = tolerance.find(name);
    const int tol = t == tolerance.end() ? 2 : t->second;
    const Rect a = InkBox(ours, kWhite, kBk), b = InkBox(ref, kWhite, kBk);
    EXPECT_LE(std::abs(a.left - b.left), tol);
    EXPECT_LE(std::abs(a.top - b.top), tol);
    EXPECT_LE(std::abs(a.right - b.right), tol);
    EXPECT_LE(std::abs(a.bottom - b.bottom), tol);
  }
  EXPECT_EQ(images, 16);
  fs::remove_all(out);
#endif
}

}  // namespace
}  // namespace gdi
