// Flood fills: the 4-connected area around a point, found on the raw
// pixel values within the clip region with an explicit stack of row spans
// (never recursion), then painted with the brush through the pen mode.
// The search runs on a byte per pixel saying whether it may still join,
// made a row at a time and scanned eight bytes at a time.
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "gdi/draw.h"

namespace gdi {
namespace {

// Whether a pixel belongs to the area: its raw value equals the key
// (Surface) or differs from it (Border).  One instance per format so the
// row loops stay tight.
template <int Bpp, bool Equal>
struct Matcher {
  std::uint32_t key;
  explicit Matcher(std::uint32_t k) : key(k) {}
  // out[x] := 1 where pixel x of [x0, x1) of the row belongs, else 0.
  void Row(const std::uint8_t* row, int x0, int x1, int width, std::uint8_t* out) const {
    if constexpr (Bpp == 24 || Bpp == 32) {
      // The bytes blue, green, red as one little-endian value.
      const std::uint32_t k = std::uint32_t(GetBValue(key)) | std::uint32_t(GetGValue(key)) << 8 |
                              std::uint32_t(GetRValue(key)) << 16;
      constexpr int step = Bpp / 8;
      // Four bytes are read per pixel: the last pixel of a 24-bit row,
      // whose fourth byte may lie past the buffer, is read by bytes.
      const int whole = Bpp == 32 ? x1 : std::min(x1, width - 1);
      int x = x0;
      if constexpr (Bpp == 24) {
        // Four pixels from three words: B0 G0 R0 B1 | G1 R1 B2 G2 | R2 B3 G3 R3.
        const std::uint32_t b = k & 255u, g = (k >> 8) & 255u, r = k >> 16;
        const std::uint32_t k0 = k | b << 24, k1 = g | r << 8 | b << 16 | g << 24, k2 = r | b << 8 | g << 16 | r << 24;
        for (; x + 4 <= x1; x += 4) {
          std::uint32_t w[3];
          std::memcpy(w, row + 3 * std::size_t(x), 12);
          const std::uint32_t d0 = w[0] ^ k0, d1 = w[1] ^ k1, d2 = w[2] ^ k2;
          out[x] = std::uint8_t(((d0 & 0xFFFFFFu) == 0) == Equal);
          out[x + 1] = std::uint8_t(((d0 >> 24 | (d1 & 0xFFFFu)) == 0) == Equal);
          out[x + 2] = std::uint8_t(((d1 >> 16 | (d2 & 0xFFu)) == 0) == Equal);
          out[x + 3] = std::uint8_t(((d2 >> 8) == 0) == Equal);
        }
      }
      for (; x < whole; ++x) {
        std::uint32_t v;
        std::memcpy(&v, row + std::size_t(step) * std::size_t(x), 4);
        out[x] = std::uint8_t(((v & 0xFFFFFFu) == k) == Equal);
      }
      for (; x < x1; ++x) {
        const std::uint8_t* p = row + std::size_t(step) * std::size_t(x);
        const std::uint32_t v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
        out[x] = std::uint8_t((v == k) == Equal);
      }
    } else {
      for (int x = x0; x < x1; ++x) {
        std::uint32_t v;
        if constexpr (Bpp == 8) v = row[x];
        else if constexpr (Bpp == 4) v = (x & 1) ? (row[x >> 1] & 15u) : (row[x >> 1] >> 4);
        else v = (row[x >> 3] >> (7 - (x & 7))) & 1u;
        out[x] = std::uint8_t((v == key) == Equal);
      }
    }
  }
};

// One byte per pixel, 1 while the pixel may still join the area: it
// belongs, lies in the clip region and is not taken yet.  A row is worked
// out when the search first reaches it, so a small fill reads few rows;
// once a search has reached many rows, the rest are worked out at once on
// several threads (each row alone, so the split changes nothing).
template <class M>
class OpenPixels {
 public:
  OpenPixels(const Bitmap& bmp, const Region* clip, const M& match)
      : bmp_(bmp), clip_(clip), match_(match), w_(bmp.Width()), h_(bmp.Height()),
        bytes_(new std::uint8_t[std::size_t(bmp.Width()) * std::size_t(bmp.Height())]),
        made_(std::size_t(bmp.Height()), 0) {}
  std::uint8_t* Row(int y) {
    if (!made_[std::size_t(y)]) {
      if (++rowsMade_ == kEagerAfter) MakeAll();
      if (!made_[std::size_t(y)]) Make(y);
    }
    return bytes_.get() + std::size_t(y) * std::size_t(w_);
  }

 private:
  static constexpr int kEagerAfter = 128;

  void Make(int y) {
    made_[std::size_t(y)] = 1;
    std::uint8_t* r = bytes_.get() + std::size_t(y) * std::size_t(w_);
    const std::uint8_t* px = bmp_.Row(y);
    if (!clip_) {
      match_.Row(px, 0, w_, w_, r);
    } else {
      std::memset(r, 0, std::size_t(w_));
      clip_->ForEachSpan(y, 0, w_, [&](int a, int b) { match_.Row(px, a, b, w_, r); });
    }
  }

  void MakeRows(int y0, int y1) {
    for (int y = y0; y < y1; ++y)
      if (!made_[std::size_t(y)]) Make(y);
  }

  void MakeAll() {
    const std::int64_t pixels = std::int64_t(w_) * h_;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int threads = int(std::min<std::int64_t>({cores, 8, pixels / (1 << 19) + 1, h_}));
    std::vector<std::thread> pool;
    try {
      for (int i = 1; i < threads; ++i)
        pool.emplace_back([this, i, threads] { MakeRows(int(std::int64_t(h_) * i / threads), int(std::int64_t(h_) * (i + 1) / threads)); });
    } catch (const std::system_error&) {
      // No more threads: this one works out what the others do not.
    }
    const int started = int(pool.size()) + 1;
    MakeRows(0, int(std::int64_t(h_) / threads));
    for (std::thread& t : pool) t.join();
    if (started < threads) MakeRows(int(std::int64_t(h_) * started / threads), h_);
  }

  const Bitmap& bmp_;
  const Region* clip_;
  M match_;
  int w_, h_;
  int rowsMade_ = 0;
  std::unique_ptr<std::uint8_t[]> bytes_;
  std::vector<std::uint8_t> made_;
};

// The first x of [x, end) whose byte is (Open) or is not (!Open) set;
// end when there is none.  Eight bytes at a time.
template <bool Open>
int Find(const std::uint8_t* r, int x, int end) {
  while (x < end && (x & 7)) {
    if ((r[x] != 0) == Open) return x;
    ++x;
  }
  for (; x + 8 <= end; x += 8) {
    std::uint64_t v;
    std::memcpy(&v, r + x, 8);
    // Every byte is 0 or 1: all set is 0x0101...01.
    if (Open ? v != 0 : v != 0x0101010101010101ull) break;
  }
  for (; x < end; ++x)
    if ((r[x] != 0) == Open) return x;
  return end;
}

// A seed to look at: a pixel of row y found from the span [px0, px1) of
// the row y - dir, which needs no second look.
struct Seed {
  int x, y, dir, px0, px1;
};

template <class M>
std::vector<Span> FindArea(const Bitmap& bmp, const Region* clip, int sx, int sy, const M& match) {
  const int w = bmp.Width(), h = bmp.Height();
  OpenPixels<M> open(bmp, clip, match);
  std::vector<Span> spans;
  std::vector<Seed> stack;
  stack.push_back({sx, sy, 1, 0, 0});
  // A seed at the start of every run of open pixels of row ny in [a, b).
  auto seedRow = [&](int ny, int a, int b, int dir, int px0, int px1) {
    if (ny < 0 || ny >= h || a >= b) return;
    const std::uint8_t* r = open.Row(ny);
    for (int x = Find<true>(r, a, b); x < b; x = Find<true>(r, x, b)) {
      stack.push_back({x, ny, dir, px0, px1});
      x = Find<false>(r, x, b);
    }
  };
  while (!stack.empty()) {
    const Seed p = stack.back();
    stack.pop_back();
    std::uint8_t* r = open.Row(p.y);
    if (!r[p.x]) continue;
    int x0 = p.x;
    while (x0 > 0 && r[x0 - 1]) --x0;
    const int x1 = Find<false>(r, p.x + 1, w);
    std::memset(r + x0, 0, std::size_t(x1 - x0));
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
  switch (bmp.Bpp()) {
    case 1: return FindArea(bmp, clip, x, y, Matcher<1, Equal>(key));
    case 4: return FindArea(bmp, clip, x, y, Matcher<4, Equal>(key));
    case 8: return FindArea(bmp, clip, x, y, Matcher<8, Equal>(key));
    case 24: return FindArea(bmp, clip, x, y, Matcher<24, Equal>(key));
    default: return FindArea(bmp, clip, x, y, Matcher<32, Equal>(key));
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
