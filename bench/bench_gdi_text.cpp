// Text output speed: a 100-character line at 24 pixels once its glyphs are
// cached (goal: under 0.2 ms), and the first draw that fills the cache.
#include <benchmark/benchmark.h>

#include <string>

#include "gdi/dc.h"
#include "gdi/font.h"
#include "gdi/text.h"

namespace {

const std::string kLine =
    "The quick brown fox jumps over the lazy dog; PACK MY BOX WITH FIVE DOZEN LIQUOR JUGS 0123456789 ?!";

struct Setup {
  gdi::Bitmap bmp{1400, 60, 24, gdi::RGB(255, 255, 255)};
  gdi::DC dc{&bmp};
  explicit Setup(int escapement = 0, gdi::BkMode mode = gdi::BkMode::Transparent) {
    dc.font.face = "Arial";
    dc.font.height = -24;
    dc.font.escapement = dc.font.orientation = escapement;
    dc.bkMode = mode;
  }
};

void BM_TextOut100Chars24px(benchmark::State& st) {
  Setup s(0, st.range(0) ? gdi::BkMode::Opaque : gdi::BkMode::Transparent);
  gdi::TextOut(s.dc, 4, 10, std::string_view(kLine));  // fills the glyph cache
  for (auto _ : st) {
    gdi::TextOut(s.dc, 4, 10, std::string_view(kLine));
    benchmark::ClobberMemory();
  }
  st.SetLabel(st.range(0) ? "opaque" : "transparent");
}
BENCHMARK(BM_TextOut100Chars24px)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TextOut100Chars24pxTurned(benchmark::State& st) {
  gdi::Bitmap bmp(1400, 1400, 24, gdi::RGB(255, 255, 255));
  Setup s(300);
  s.dc.SetTarget(&bmp);
  gdi::TextOut(s.dc, 10, 1000, std::string_view(kLine));
  for (auto _ : st) {
    gdi::TextOut(s.dc, 10, 1000, std::string_view(kLine));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TextOut100Chars24pxTurned)->Unit(benchmark::kMillisecond);

void BM_TextWidth100Chars(benchmark::State& st) {
  Setup s;
  for (auto _ : st) benchmark::DoNotOptimize(gdi::TextWidth(s.dc, kLine));
}
BENCHMARK(BM_TextWidth100Chars)->Unit(benchmark::kMicrosecond);

// A new size each time: matching, opening the face and rendering 100
// glyphs from nothing.
void BM_FirstTextOutNewFont(benchmark::State& st) {
  Setup s;
  int h = 10;
  for (auto _ : st) {
    s.dc.font.height = -(h++ % 200 + 10);
    gdi::TextOut(s.dc, 4, 10, std::string_view(kLine));
    if (h % 50 == 0) gdi::ClearFontCache();
  }
}
BENCHMARK(BM_FirstTextOutNewFont)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
