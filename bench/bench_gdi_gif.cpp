// GIF save of a 4000 x 3000 picture through our image-file layer beside
// ImageMagick's `convert in.bmp out.gif` on the same picture saved as a
// 24-bit BMP: a photo-like picture of many colours (both reduce it to 256),
// and the same picture already dithered onto 256 colours (held as 24
// bits).  Each the fastest of a few runs (convert's time includes starting
// the process), and the ratio.
//   bench_gdi_gif [RUNS]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "formats/colorreduce.h"
#include "formats/imagefile.h"

namespace {

constexpr int kW = 4000, kH = 3000;

gdi::Bitmap Photo() {
  gdi::Bitmap b(kW, kH, 24);
  std::uint32_t seed = 1;
  for (int y = 0; y < kH; ++y) {
    std::uint8_t* row = b.Row(y);
    for (int x = 0; x < kW; ++x) {
      seed = seed * 134775813u + 1u;
      const int grain = int(seed >> 29);
      row[3 * x] = std::uint8_t((x * 255 / kW + grain) & 255);
      row[3 * x + 1] = std::uint8_t(((y * 255 / kH) ^ (x / 50)) + grain);
      row[3 * x + 2] = std::uint8_t(128 + ((x + y) / 40 % 64) + grain);
    }
  }
  return b;
}

// The photo dithered onto 256 colours, back in 24 bits.
gdi::Bitmap Colors256() {
  gdi::Bitmap b = Photo();
  const formats::IndexedPicture pic = formats::ReduceColors(b);
  for (int y = 0; y < kH; ++y) {
    std::uint8_t* row = b.Row(y);
    for (int x = 0; x < kW; ++x) {
      const gdi::RGBQuad& q = pic.palette[pic.At(x, y)];
      row[3 * x] = q.blue;
      row[3 * x + 1] = q.green;
      row[3 * x + 2] = q.red;
    }
  }
  return b;
}

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

void Compare(const char* title, const gdi::Bitmap& pic, const std::string& dir, int runs) {
  const std::string bmp = dir + "/in.bmp";
  if (!formats::SaveImageFile(bmp, pic).ok) {
    std::fprintf(stderr, "cannot write %s\n", bmp.c_str());
    std::exit(1);
  }
  double ours = 1e30, magick = 1e30;
  const bool haveConvert = std::system("command -v convert >/dev/null 2>&1") == 0;
  const std::string cmd = "convert '" + bmp + "' '" + dir + "/magick.gif' 2>/dev/null";
  for (int i = 0; i < runs; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    const formats::SaveResult r = formats::SaveImageFile(dir + "/ours.gif", pic);
    auto t1 = std::chrono::steady_clock::now();
    if (!r.ok) {
      std::fprintf(stderr, "our save failed: %s\n", r.error.c_str());
      std::exit(1);
    }
    ours = std::min(ours, Ms(t0, t1));
    if (haveConvert) {
      t0 = std::chrono::steady_clock::now();
      const int rc = std::system(cmd.c_str());
      t1 = std::chrono::steady_clock::now();
      if (rc != 0) {
        std::fprintf(stderr, "failed: %s\n", cmd.c_str());
        std::exit(1);
      }
      magick = std::min(magick, Ms(t0, t1));
    }
  }
  std::printf("%s\n", title);
  std::printf("  ours                      %8.1f ms\n", ours);
  if (haveConvert) {
    std::printf("  convert in.bmp out.gif    %8.1f ms\n", magick);
    std::printf("  ratio convert / ours      %8.2f\n", magick / ours);
  } else {
    std::printf("  convert is not installed\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  char tmpl[] = "/tmp/kolvi-bench-gif-XXXXXX";
  const std::string dir = ::mkdtemp(tmpl);
  std::printf("GIF save, 4000 x 3000, fastest of %d\n", runs);
  Compare("photo-like picture, many colours", Photo(), dir, runs);
  Compare("the same on 256 colours", Colors256(), dir, runs);
  std::system(("rm -rf '" + dir + "'").c_str());
  return 0;
}
