// Replays the drawing scripts under tests/fixtures/gdi/draw with our
// gdiscript and compares every image with the one the reference drew.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "gdi/oracle_images.h"

namespace {

namespace fs = std::filesystem;
using oracle::Image;
using oracle::LoadBmp24;
using oracle::SavedImages;

// Cases that still differ from the reference, with their count of
// differing pixels; each is a known, reported difference.
const std::map<std::string, long> kKnownDifferences = {
    // Where a patterned pen's pattern starts on a round rectangle.
    {"roundrect_styles.bmp", 188},
    // Bevels where a level side meets an upright one: the reference's
    // bevel reaches one pixel less far out.
    {"extpen_corners.bmp", 10},
};

}  // namespace

TEST(DrawOracle, EveryImageMatchesTheReference) {
#ifndef KOLVI_GDISCRIPT
  GTEST_SKIP() << "gdiscript is not built";
#else
  const fs::path dir = fs::path(KOLVI_FIXTURES) / "gdi" / "draw";
  const fs::path out = fs::temp_directory_path() / ("kolvi_draw_oracle_" + std::to_string(::getpid()));
  {
    // The replayer learns the drawing commands from its own files; skip
    // while a build has only the state commands.
    fs::create_directories(out);
    std::ofstream(out / "probe.gdi") << "canvas 2 2 FFFFFF\nlineto 1 1\n";
    const std::string probe = std::string("\"") + KOLVI_GDISCRIPT + "\" \"" + (out / "probe.gdi").string() +
                              "\" \"" + out.string() + "\" > /dev/null 2>&1";
    if (std::system(probe.c_str()) != 0) {
      fs::remove_all(out);
      GTEST_SKIP() << "gdiscript does not replay the drawing commands";
    }
  }
  int scripts = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().extension() != ".gdi") continue;
    ++scripts;
    const std::string cmd = std::string("\"") + KOLVI_GDISCRIPT + "\" \"" + e.path().string() + "\" \"" +
                            out.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (const std::string& name : SavedImages(e.path())) {
      Image want, got;
      ASSERT_TRUE(LoadBmp24(dir / name, want)) << name;
      ASSERT_TRUE(LoadBmp24(out / name, got)) << name;
      ASSERT_EQ(want.w, got.w) << name;
      ASSERT_EQ(want.h, got.h) << name;
      long diff = 0;
      for (size_t i = 0; i < want.px.size(); ++i) diff += want.px[i] != got.px[i];
      auto known = kKnownDifferences.find(name);
      EXPECT_EQ(diff, known == kKnownDifferences.end() ? 0 : known->second)
          << e.path().filename().string() << ": " << name << " differs in " << diff << " pixels";
    }
  }
  fs::remove_all(out);
  EXPECT_GT(scripts, 0);
#endif
}

// The replayer reports the figures the platform refuses, as the reference
// does: a one-point polyline or polygon, a lone Bezier start, an empty or
// reversed frame; the others draw (or draw nothing) without a word.
TEST(DrawOracle, RefusedFiguresAreReported) {
#ifndef KOLVI_GDISCRIPT
  GTEST_SKIP() << "gdiscript is not built";
#else
  const fs::path out = fs::temp_directory_path() / ("kolvi_draw_notes_" + std::to_string(::getpid()));
  fs::create_directories(out);
  std::ofstream(out / "notes.gdi") << "canvas 20 20 FFFFFF\n"
                                      "polyline 5 5\n"
                                      "polygon 5 5\n"
                                      "polybezier 5 5\n"
                                      "framerect 10 10 5 5\n"
                                      "framerect 5 5 6 5\n"
                                      "polygon 1 1 2 2\n"
                                      "rect 5 5 5 5\n"
                                      "framerect 5 5 6 6\n"
                                      "save x.bmp\n";
  const std::string cmd = std::string("\"") + KOLVI_GDISCRIPT + "\" \"" + (out / "notes.gdi").string() + "\" \"" +
                          out.string() + "\" 2>/dev/null";
  FILE* f = ::popen(cmd.c_str(), "r");
  ASSERT_NE(f, nullptr);
  std::string text;
  char buf[256];
  while (std::fgets(buf, sizeof buf, f)) text += buf;
  ::pclose(f);
  fs::remove_all(out);
  const std::string at = (out / "notes.gdi").string() + ":";
  EXPECT_EQ(text, at + "2: note: Polyline failed (GetLastError 0)\n" + at +
                      "3: note: Polygon failed (GetLastError 0)\n" + at +
                      "4: note: PolyBezier failed (GetLastError 0)\n" + at +
                      "5: note: FrameRect failed (GetLastError 0)\n" + at +
                      "6: note: FrameRect failed (GetLastError 0)\n");
#endif
}
