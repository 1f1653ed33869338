// Replays the scripts under tests/fixtures/gdi/raster with gdiscript and
// compares every saved image, byte for byte, with the one the reference
// renderer drew from the same script (kept beside it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "gdi/oracle_images.h"

namespace {

namespace fs = std::filesystem;

// Compares the images gdiscript saves with stored reference files, one test per script name. Each
// test replays its script into a fresh directory, takes the image names from the script's own save
// commands and compares whole files; DifferingPixels only adds a count to the failure message. A
// file that cannot be opened reads as empty.
std::vector<char> ReadFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Differing pixels of two 24-bit BMPs of one size, or -1.
long DifferingPixels(const std::vector<char>& a, const std::vector<char>& b) {
  if (a.size() != b.size() || a.size() < 54) return -1;
  // Little-endian, as BMP headers are. Each byte goes through uint8_t first, since a signed char
  // of 0x80 or more would otherwise spread its sign over the higher bytes.
  auto u32 = [&](std::size_t o) {
    return std::uint32_t(std::uint8_t(a[o])) | std::uint32_t(std::uint8_t(a[o + 1])) << 8 |
           std::uint32_t(std::uint8_t(a[o + 2])) << 16 | std::uint32_t(std::uint8_t(a[o + 3])) << 24;
  };
  // Rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes of pixels and a
  // stride of 16.
  const long w = long(u32(18)), h = long(u32(22)), stride = (w * 3 + 3) & ~3L;
  long n = 0;
  for (long y = 0; y < h; ++y)
    for (long x = 0; x < w; ++x) {
      std::size_t o = 54 + std::size_t(y * stride + x * 3);
      if (o + 3 > a.size()) return -1;
      if (a[o] != b[o] || a[o + 1] != b[o + 1] || a[o + 2] != b[o + 2]) ++n;
    }
  return n;
}

class RasterOracle : public testing::TestWithParam<std::string> {};

TEST_P(RasterOracle, EveryImageMatchesTheReference) {
  const fs::path dir = fs::path(KOLVI_FIXTURES) / "gdi" / "raster";
  const fs::path script = dir / (GetParam() + ".gdi");
  char tmpl[] = "/tmp/kolvi-raster-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const fs::path out = tmpl;
  const std::string cmd = std::string(KOLVI_GDISCRIPT) + " '" + script.string() + "' '" + out.string() + "' > '" +
                          (out / "stdout.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << std::string(ReadFile(out / "stdout.txt").data(), ReadFile(out / "stdout.txt").size());
  const auto names = oracle::SavedImages(script);
  // Without a saved image the loop would compare nothing and the test would pass.
  ASSERT_FALSE(names.empty());
  for (const std::string& n : names) {
    const auto want = ReadFile(dir / n), got = ReadFile(out / n);
    // Stops here because a reference and an output that are both absent would compare equal.
    ASSERT_FALSE(want.empty()) << "missing reference " << n;
    // A count of 0 means the files differ only in header or row padding, and -1 that they could
    // not be compared pixel by pixel.
    EXPECT_TRUE(want == got) << n << ": " << DifferingPixels(want, got) << " pixels differ";
  }
  fs::remove_all(out);
}

INSTANTIATE_TEST_SUITE_P(Scripts, RasterOracle, testing::Values("rop", "stretch", "copy", "clip", "regions", "brushgaps"));

}  // namespace
