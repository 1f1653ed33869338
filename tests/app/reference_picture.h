// Reference pictures of the drawing tests, in tests/fixtures/<folder>.
//
// A reference picture was made once by the program and checked by eye.
// When a picture differs, the test fails and writes what it drew next to
// the build ("<name>.actual.png" in the working folder).  With
// KOLVI_WRITE_FIXTURES=1 in the environment the pictures are written anew
// instead; look at every one before committing it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "formats/fileio.h"
#include "formats/pngfile.h"
#include "gdi/bitmap.h"

namespace kolvi::test {

inline std::string FixturePath(const std::string& name, const std::string& folder = "shapes") {
  return std::string(KOLVI_FIXTURES) + "/" + folder + "/" + name + ".png";
}

// True when the canvas is the reference picture `name` of tests/fixtures/`folder`.
inline ::testing::AssertionResult MatchesFixture(const gdi::Bitmap& canvas, const std::string& name,
                                                 const std::string& folder = "shapes") {
  gdi::Bitmap got = canvas;
  got.Convert(24);
  const std::string path = FixturePath(name, folder);
  if (const char* w = std::getenv("KOLVI_WRITE_FIXTURES"); w && std::string(w) == "1") {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    formats::ReplaceFile(path, formats::WritePng(got));
    return ::testing::AssertionSuccess() << "written " << path;
  }
  gdi::Bitmap want;
  try {
    want = formats::ReadPng(formats::ReadWholeFile(path));
    want.Convert(24);
  } catch (const std::exception& e) {
    return ::testing::AssertionFailure() << "no reference picture " << path << ": " << e.what();
  }
  if (want.Width() != got.Width() || want.Height() != got.Height())
    return ::testing::AssertionFailure() << name << ": size " << got.Width() << "x" << got.Height() << ", reference "
                                         << want.Width() << "x" << want.Height();
  int diff = 0, fx = -1, fy = -1;
  for (int y = 0; y < got.Height(); ++y)
    for (int x = 0; x < got.Width(); ++x)
      if (got.GetPixel(x, y) != want.GetPixel(x, y)) {
        if (diff++ == 0) {
          fx = x;
          fy = y;
        }
      }
  if (diff == 0) return ::testing::AssertionSuccess();
  formats::ReplaceFile(name + ".actual.png", formats::WritePng(got));
  return ::testing::AssertionFailure() << name << ": " << diff << " pixels differ, the first at (" << fx << ", " << fy
                                       << "); what was drawn is in " << name << ".actual.png";
}

}  // namespace kolvi::test
