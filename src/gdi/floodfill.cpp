// Flood fills: the 4-connected area around a point, found on the raw
// pixel values within the clip region with an explicit stack of row spans
// (never recursion), then painted with the brush through the pen mode.
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "gdi/draw.h"

namespace gdi {
namespace {

// Whether a pixel belongs to the area: its raw value equals the key
// (Surface) or differs from it (Border).  One instance per format so the
// scan loops stay tight.
template <int Bpp, bool Equal>
struct Matcher {
  std::uint32_t key;
  std::uint8_t k0, k1, k2;
  explicit Matcher(std::uint32_t k)
      : key(k), k0(std::uint8_t(GetBValue(k))), k1(std::uint8_t(GetGValue(k))), k2(std::uint8_t(GetRValue(k))) {}
  bool operator()(const std::uint8_t* row, int x) const {
    bool same;
    if constexpr (Bpp == 24) {
      const std::uint8_t* p = row + 3 * std::size_t(x);
      same = p[0] == k0 && p[1] == k1 && p[2] == k2;
    } else if constexpr (Bpp == 32) {
      const std::uint8_t* p = row + 4 * std::size_t(x);
      same = p[0] == k0 && p[1] == k1 && p[2] == k2;
    } else if constexpr (Bpp == 8) {
      same = row[x] == key;
    } else if constexpr (Bpp == 4) {
      same = ((x & 1) ? (row[x >> 1] & 15u) : (row[x >> 1] >> 4)) == key;
    } else {
      same = ((row[x >> 3] >> (7 - (x & 7))) & 1u) == key;
    }
    return same == Equal;
  }
};

// A seed to look at: a pixel of row y found from the span [px0, px1) of
// the row y - dir, which needs no second look.
struct Seed {
  int x, y, dir, px0, px1;
};

// Pixels the fill must not enter start as seen: with a clip region,
// everything outside it.
std::vector<std::uint8_t> InitialSeen(const Bitmap& bmp, const Region* clip) {
  const int w = bmp.Width(), h = bmp.Height();
  std::vector<std::uint8_t> seen(std::size_t(w) * std::size_t(h), clip ? 1 : 0);
  if (clip)
    for (int y = 0; y < h; ++y)
      clip->ForEachSpan(y, 0, w, [&](int a, int b) {
        std::memset(seen.data() + std::size_t(y) * std::size_t(w) + std::size_t(a), 0, std::size_t(b - a));
      });
  return seen;
}

template <class M>
std::vector<Span> FindArea(const Bitmap& bmp, std::vector<std::uint8_t> seenBytes, int sx, int sy, const M& fillable) {
  const int w = bmp.Width(), h = bmp.Height();
  std::uint8_t* const seen = seenBytes.data();  // kept in a register through the loops
  std::vector<Span> spans;
  std::vector<Seed> stack;
  stack.push_back({sx, sy, 1, 0, 0});
  auto seedRow = [&](int ny, int a, int b, int dir, int px0, int px1) {
    if (ny < 0 || ny >= h || a >= b) return;
    const std::uint8_t* nrow = bmp.Row(ny);
    const std::uint8_t* nseen = seen + std::size_t(ny) * std::size_t(w);
    bool inRun = false;
    for (int x = a; x < b; ++x) {
      bool f = !nseen[x] && fillable(nrow, x);
      if (f && !inRun) stack.push_back({x, ny, dir, px0, px1});
      inRun = f;
    }
  };
  while (!stack.empty()) {
    const Seed p = stack.back();
    stack.pop_back();
    const std::uint8_t* row = bmp.Row(p.y);
    std::uint8_t* seenRow = seen + std::size_t(p.y) * std::size_t(w);
    if (seenRow[p.x] || !fillable(row, p.x)) continue;
    int x0 = p.x, x1 = p.x + 1;
    while (x0 > 0 && !seenRow[x0 - 1] && fillable(row, x0 - 1)) --x0;
    while (x1 < w && !seenRow[x1] && fillable(row, x1)) ++x1;
    std::memset(seenRow + x0, 1, std::size_t(x1 - x0));
    spans.push_back(Span{p.y, x0, x1});
    // Onward the whole span; back toward the row it came from only where
    // it reaches past that row's span.
    seedRow(p.y + p.dir, x0, x1, p.dir, x0, x1);
    seedRow(p.y - p.dir, x0, std::min(x1, p.px0), -p.dir, x0, x1);
    seedRow(p.y - p.dir, std::max(x0, p.px1), x1, -p.dir, x0, x1);
  }
  return spans;
}

template <bool Equal>
std::vector<Span> FindAreaAnyDepth(const Bitmap& bmp, const Region* clip, int x, int y, std::uint32_t key) {
  std::vector<std::uint8_t> seen = InitialSeen(bmp, clip);
  switch (bmp.Bpp()) {
    case 1: return FindArea(bmp, std::move(seen), x, y, Matcher<1, Equal>(key));
    case 4: return FindArea(bmp, std::move(seen), x, y, Matcher<4, Equal>(key));
    case 8: return FindArea(bmp, std::move(seen), x, y, Matcher<8, Equal>(key));
    case 24: return FindArea(bmp, std::move(seen), x, y, Matcher<24, Equal>(key));
    default: return FindArea(bmp, std::move(seen), x, y, Matcher<32, Equal>(key));
  }
}

}  // namespace

bool ExtFloodFill(DC& dc, int x, int y, Color c, FloodFillType type) {
  const Bitmap* bmp = dc.Target();
  if (!bmp || !bmp->Contains(x, y)) return false;
  // The fill starts at a visible pixel and spreads only through visible
  // ones.
  if (dc.Clip() && !dc.Clip()->Contains(x, y)) return false;
  const Color rgb = ColorToRGB(c);
  const std::uint32_t key = bmp->Bpp() <= 8 ? std::uint32_t(bmp->NearestIndex(rgb)) : rgb;
  const std::uint32_t start = bmp->GetIndex(x, y) & (bmp->Bpp() <= 8 ? 0xFFu : 0xFFFFFFu);
  std::vector<Span> spans;
  if (type == FloodFillType::Border) {
    if (start == key) return false;
    spans = FindAreaAnyDepth<false>(*bmp, dc.Clip(), x, y, key);
  } else {
    if (start != key) return false;
    spans = FindAreaAnyDepth<true>(*bmp, dc.Clip(), x, y, key);
  }
  dc.FillSpansBrush(spans);
  return true;
}

}  // namespace gdi
