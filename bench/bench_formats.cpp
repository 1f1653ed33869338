// Open and save of a 4000 x 3000 JPEG and PNG through our image-file layer,
// beside ImageMagick's convert doing the same in the same run (its figures
// include starting the process; they are skipped when convert is missing).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "formats/fileio.h"
#include "formats/imagefile.h"
#include "formats/jpegfile.h"

namespace {

constexpr int kW = 4000, kH = 3000;

// A photo-like picture: smooth gradients with some grain.
const gdi::Bitmap& Picture() {
  // Built once, on the first call, and shared by every bench. OurSave and the sample makers call
  // it ahead of their timed loops, so its 12 million pixels never count in a figure.
  static const gdi::Bitmap pic = [] {
    gdi::Bitmap b(kW, kH, 24);
    std::uint32_t seed = 1;
    for (int y = 0; y < kH; ++y) {
      std::uint8_t* row = b.Row(y);
      for (int x = 0; x < kW; ++x) {
        // Unsigned overflow is wanted here: the generator works modulo 2^32, and its fixed start
        // gives the same picture on each run. The top three bits make a grain of 0 to 7; the first
        // step gives 134775814, which is below 2^29, so its grain is 0.
        seed = seed * 134775813u + 1u;
        int grain = int(seed >> 29);
        // At x = 3999 the gradient is 254, so a grain of 7 gives 261, which wraps to 5. The green
        // below can wrap in the same way, while the red peaks at 128 + 63 + 7 = 198.
        row[3 * x] = std::uint8_t((x * 255 / kW + grain) & 255);
        row[3 * x + 1] = std::uint8_t(((y * 255 / kH) ^ (x / 50)) + grain);
        row[3 * x + 2] = std::uint8_t(128 + ((x + y) / 40 % 64) + grain);
      }
    }
    return b;
  }();
  return pic;
}

std::string Dir() {
  // One directory per process: later calls must return the same path, or the samples would not be
  // found again.
  static const std::string dir = [] {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/kolvi-bench-formats-XXXXXX";
    return std::string(::mkdtemp(tmpl));
  }();
  return dir;
}

// The bench picture saved once in the format, for the open benches.
std::string Sample(const std::string& ext) {
  std::string path = Dir() + "/sample." + ext;
  // The file's presence marks the work as done, so our open and convert's open read the very same
  // bytes.
  if (::access(path.c_str(), R_OK) != 0) formats::SaveImageFile(path, Picture());
  return path;
}

bool HaveConvert() {
  // The shell is asked only once; command -v exits with 0 when it finds the program.
  static const bool have = std::system("command -v convert >/dev/null 2>&1") == 0;
  return have;
}

void OurOpen(benchmark::State& st, const std::string& ext) {
  std::string path = Sample(ext);
  for (auto _ : st) {
    // A new canvas for each pass, so its allocation and release are part of the measured open.
    gdi::Bitmap canvas;
    formats::OpenResult r = formats::OpenImageFile(path, canvas);
    if (!r.ok) st.SkipWithError(r.error.c_str());
    benchmark::DoNotOptimize(canvas.Bits());
  }
}

void OurSave(benchmark::State& st, const std::string& ext) {
  const gdi::Bitmap& pic = Picture();
  // Every pass writes to this one path, so all but the first replace an existing file.
  std::string path = Dir() + "/ours." + ext;
  for (auto _ : st) {
    formats::SaveResult r = formats::SaveImageFile(path, pic);
    if (!r.ok) st.SkipWithError(r.error.c_str());
  }
}

// Times one shell command per iteration.
void Command(benchmark::State& st, const std::string& cmd) {
  if (!HaveConvert()) {
    st.SkipWithError("convert is not installed");
    // Leaves before the loop, so no command is started and no iteration time is set.
    return;
  }
  for (auto _ : st) {
    // The clock runs around std::system, so starting the shell and convert is counted as well as
    // the image work.
    auto t0 = std::chrono::steady_clock::now();
    int rc = std::system(cmd.c_str());
    auto t1 = std::chrono::steady_clock::now();
    if (rc != 0) st.SkipWithError(("failed: " + cmd).c_str());
    st.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
}

void MagickOpen(benchmark::State& st, const std::string& ext) {
  // The null: target throws the decoded picture away, which leaves only the reading. Sample runs
  // before Command looks for convert, so the file is made either way.
  Command(st, "convert '" + Sample(ext) + "' null: 2>/dev/null");
}

// convert starts from the same picture as a raw PPM (reading it is a plain copy).
void MagickSave(benchmark::State& st, const std::string& ext) {
  std::string ppm = Dir() + "/sample.ppm";
  if (::access(ppm.c_str(), R_OK) != 0) {
    std::string header = "P6 " + std::to_string(kW) + " " + std::to_string(kH) + " 255\n";
    formats::Bytes data(header.begin(), header.end());
    const gdi::Bitmap& pic = Picture();
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const std::uint8_t* p = pic.Row(y) + 3 * x;
        // Rows hold blue, green, red, while a P6 file wants red first, hence the reversed order.
        data.insert(data.end(), {p[2], p[1], p[0]});
      }
    formats::ReplaceFile(ppm, data);
  }
  // JPEG gets the image-file layer's own quality constant, so that both sides do comparable work;
  // for PNG convert keeps its default.
  std::string quality = ext == "jpg" ? " -quality " + std::to_string(formats::kSaveJpegQuality) : "";
  Command(st, "convert '" + ppm + "'" + quality + " '" + Dir() + "/magick." + ext + "' 2>/dev/null");
}

}  // namespace

BENCHMARK_CAPTURE(OurOpen, jpeg_4000x3000, std::string("jpg"))->Unit(benchmark::kMillisecond)->Iterations(5);
// UseManualTime must go with every bench that runs through Command, since it makes the library
// report the times set there.
BENCHMARK_CAPTURE(MagickOpen, jpeg_4000x3000, std::string("jpg"))->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK_CAPTURE(OurSave, jpeg_4000x3000, std::string("jpg"))->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(MagickSave, jpeg_4000x3000, std::string("jpg"))->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK_CAPTURE(OurOpen, png_4000x3000, std::string("png"))->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(MagickOpen, png_4000x3000, std::string("png"))->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK_CAPTURE(OurSave, png_4000x3000, std::string("png"))->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(MagickSave, png_4000x3000, std::string("png"))->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Stands after the run because the benches share these files. If none of them ran, Dir() creates
  // the directory here just to have it removed.
  std::system(("rm -rf '" + Dir() + "'").c_str());
  return 0;
}
