// One thread and many give the same bytes, for every operation.
#include <gtest/gtest.h>

#include <functional>

#include "effects/effect_table.h"
#include "effects/engine.h"
#include "effects/filters.h"
#include "effects/parallel.h"
#include "effects/warps.h"
#include "fx_test_util.h"

using namespace effects;
using fxtest::SameBytes;

namespace {

// A picture large enough to be cut into many chunks, with odd sides.
const gdi::Bitmap& Picture() {
  // Built once and never changed, so every run starts from the same bytes.
  static const gdi::Bitmap p = fxtest::Noise(611, 493, 31);
  return p;
}

// Runs f with the generator and the clock seed fixed, on `threads`.
gdi::Bitmap RunOn(int threads, const std::function<void(gdi::Bitmap&)>& f, std::uint32_t* after = nullptr) {
  fxtest::Threads t(threads);
  // Both seeds are set again for each run. Otherwise a later run would continue the random
  // sequence of the one before it, and results would differ for reasons unrelated to threads.
  SetClockSeed(99u);
  gdi::RandSeed(5u);
  gdi::Bitmap b = Picture();
  f(b);
  if (after) *after = gdi::TheRandom().SeedValue();
  // Clears the fixed clock seed, so later tests do not inherit it.
  SetClockSeed(std::nullopt);
  return b;
}

void ExpectSameOnAllThreadCounts(const std::string& what, const std::function<void(gdi::Bitmap&)>& f) {
  std::uint32_t seed1 = 0;
  const gdi::Bitmap one = RunOn(1, f, &seed1);
  // 7 divides neither 611 nor 493, so the picture cannot be shared out evenly.
  for (int n : {2, 7, 0}) {
    std::uint32_t seedN = 0;
    const gdi::Bitmap many = RunOn(n, f, &seedN);
    EXPECT_TRUE(SameBytes(one, many)) << what << " on " << n << " threads";
    // Equal bytes are not enough: an operation that draws a different count of random numbers
    // would alter whatever runs after it.
    EXPECT_EQ(seed1, seedN) << what << ": the generator ends elsewhere on " << n << " threads";
  }
}

}  // namespace

TEST(Threads, EveryPanelEntryGivesTheSameBytes) {
  const gdi::Bitmap second = fxtest::Noise(611, 493, 32);
  for (const EffectEntry& e : EffectTree()) {
    if (!e.IsEffect()) continue;
    // The fourth value lies just past the middle, 17 for a range of 2 to 30. In a range of a
    // single value it would exceed the maximum, which the next line skips.
    for (int slider : {e.sliderMin, e.sliderPosition, e.sliderMax, (e.sliderMin + e.sliderMax) / 2 + 1}) {
      if (slider > e.sliderMax) continue;
      ExpectSameOnAllThreadCounts(std::string(e.path) + " " + std::to_string(slider), [&](gdi::Bitmap& b) {
        EffectValues v;
        v.slider = slider;
        v.turb = 13;
        v.centerX = 100;
        v.centerY = 200;
        v.second = &second;
        gdi::Bitmap r;
        e.apply(b, v, r);
        // RunOn compares b, so the handler's separate result has to be copied back.
        b = r;
      });
    }
  }
}

TEST(Threads, OperationsOutsideThePanel) {
  ExpectSameOnAllThreadCounts("AntiAlias", [](gdi::Bitmap& b) { AntiAlias(b); });
  ExpectSameOnAllThreadCounts("Darker", [](gdi::Bitmap& b) { Darker(b, 77); });
  ExpectSameOnAllThreadCounts("KeepColor", [](gdi::Bitmap& b) { KeepColor(b, gdi::RGB(0, 0, 0)); });
  ExpectSameOnAllThreadCounts("TurnClockwise", [](gdi::Bitmap& b) {
    gdi::Bitmap d;
    TurnClockwise(b, d);
    b = d;
  });
  ExpectSameOnAllThreadCounts("Fractal", [](gdi::Bitmap& b) { Fractal(b, 40, -2, -1, 1, 1, true); });
  ExpectSameOnAllThreadCounts("Emboss twice", [](gdi::Bitmap& b) {
    Emboss(b);
    Emboss(b);
  });
  // The second operation starts from the generator state the first one leaves, so a miscounted
  // draw would shift all its noise.
  ExpectSameOnAllThreadCounts("Noise twice", [](gdi::Bitmap& b) {
    NoiseColor(b, 120);
    NoiseMono(b, 33);
  });
}

TEST(Threads, ChunksCoverTheRangeAndExceptionsComeBack) {
  fxtest::Threads t(0);
  for (int n : {0, 1, 5, 1000, 100000}) {
    const std::vector<int> b = Chunks(n, 1000);
    ASSERT_EQ(b.front(), 0);
    ASSERT_EQ(b.back(), std::max(n, 0));
    // Bounds that rise strictly from 0 to n mean no empty chunk, no gap and no overlap.
    for (std::size_t i = 1; i < b.size(); ++i) ASSERT_LT(b[i - 1], b[i]);
  }
  std::vector<int> hits(5000, 0);
  // Each element belongs to exactly one chunk, so the plain counters need no locking; a count of 0
  // or 2 would reveal a gap or an overlap.
  ForRange(5000, 1000, [&](int a, int z) {
    for (int i = a; i < z; ++i) ++hits[std::size_t(i)];
  });
  for (int h : hits) ASSERT_EQ(h, 1);
  EXPECT_THROW(ForRange(5000, 1000, [&](int a, int) {
                 // The chunk that starts at 0 does not throw, so the exception must come from a
                 // later one and still reach the caller.
                 if (a > 0) throw std::runtime_error("chunk");
               }),
               std::runtime_error);
  // A run inside a run stays on its thread.
  int inner = 0;
  // The nested call has to return rather than wait for its own outer run; the lines below are
  // reached only then.
  ForRange(4, 1 << 20, [&](int, int) { ForRange(10, 1 << 20, [&](int, int) {}); });
  ++inner;
  EXPECT_EQ(inner, 1);
}
