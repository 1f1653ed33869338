// Our output files read back by another program (ImageMagick's convert).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "format_test_util.h"
#include "formats/imagefile.h"

using namespace formats;
using namespace formats_test;

namespace {

bool HaveConvert() { return std::system("command -v convert >/dev/null 2>&1") == 0; }

// The file decoded by convert as a binary PPM; empty on failure.
gdi::Bitmap ConvertToBitmap(const std::string& path) {
  std::string cmd = "convert '" + path + "' -strip -depth 8 ppm:- 2>/dev/null";
  std::FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return {};
  Bytes data;
  std::uint8_t buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) data.insert(data.end(), buf, buf + n);
  ::pclose(p);
  int w = 0, h = 0, max = 0, used = 0;
  std::string head(data.begin(), data.begin() + std::min<std::size_t>(data.size(), 64));
  if (std::sscanf(head.c_str(), "P6 %d %d %d%n", &w, &h, &max, &used) != 3 || max != 255) return {};
  std::size_t pos = std::size_t(used) + 1;
  if (w <= 0 || h <= 0 || data.size() < pos + std::size_t(w) * std::size_t(h) * 3) return {};
  gdi::Bitmap b(w, h, 24);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x, pos += 3) b.SetPixel(x, y, RGB(data[pos], data[pos + 1], data[pos + 2]));
  return b;
}

TEST(ExternalReader, ReadsWhatWeWrite) {
  if (!HaveConvert()) GTEST_SKIP() << "ImageMagick's convert is not installed";
  // A folder of this run's own: two builds may run their tests at once.
  std::string dir = testing::TempDir() + "/kolvi-external-XXXXXX";
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  struct Case { const char* name; gdi::Bitmap pic; int tolerance; };
  gdi::Bitmap flat(32, 32, 24, RGB(255, 255, 255));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) flat.SetPixel(x, y, RGB(0, 0, 255));
  flat.SetPixel(0, 31, RGB(255, 0, 0));
  const Case cases[] = {
      {"p1.bmp", Pattern(13, 7, 1), 0},  {"p4.bmp", Pattern(13, 7, 4), 0},  {"p8.bmp", Pattern(13, 7, 8), 0},
      {"p24.bmp", Pattern(13, 7, 24), 0}, {"p32.bmp", Pattern(13, 7, 32), 0}, {"p8.gif", Pattern(13, 7, 8), 0},
      {"p24.gif", Pattern(40, 30, 24), 0}, {"flat.jpg", flat, 40},       {"p8.tif", Pattern(13, 7, 8), 0},
      {"p24.tif", Pattern(13, 7, 24), 0}, {"p4.png", Pattern(13, 7, 4), 0},  {"p24.png", Pattern(13, 7, 24), 0},
      {"flat.ico", flat, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir + "/" + c.name;
    ASSERT_TRUE(SaveImageFile(path, c.pic).ok);
    gdi::Bitmap theirs = ConvertToBitmap(path);
    ASSERT_FALSE(theirs.Empty()) << "convert could not read it";
    // Compare with what we read ourselves (the GIF and icon colour
    // reductions and the JPEG losses are ours to judge, not theirs).
    gdi::Bitmap ours;
    if (std::string(c.name).ends_with(".tif")) {
      ours = c.pic;
    } else {
      ASSERT_TRUE(OpenImageFile(path, ours, OpenOptions{false}).ok);
    }
    if (std::string(c.name).ends_with(".ico")) {
      // convert lays transparent pixels over white: the bottom-left red is clear.
      ASSERT_EQ(theirs.Width(), 32);
      EXPECT_EQ(theirs.GetPixel(0, 31), RGB(255, 255, 255));
      EXPECT_EQ(theirs.GetPixel(5, 5), RGB(0, 0, 255));
      EXPECT_EQ(theirs.GetPixel(20, 20), RGB(255, 255, 255));
      continue;
    }
    EXPECT_TRUE(SamePixels(ours, theirs, c.tolerance));
    if (c.tolerance) {
      EXPECT_LE(ColorDistance(theirs.GetPixel(4, 4), RGB(0, 0, 255)), 8);
      EXPECT_LE(ColorDistance(theirs.GetPixel(26, 20), RGB(255, 255, 255)), 8);
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
