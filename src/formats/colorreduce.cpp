#include "formats/colorreduce.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <unordered_map>

namespace formats {

namespace {

constexpr int kSystemColors = 20;

// The 20 static colours: the first and last ten of the standard table.
std::vector<gdi::RGBQuad> SystemColors() {
  const gdi::Palette& p = gdi::StandardPalette256();
  std::vector<gdi::RGBQuad> out(p.begin(), p.begin() + 10);
  out.insert(out.end(), p.end() - 10, p.end());
  return out;
}

inline int Key15(int r, int g, int b) { return (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3); }

struct Bin {
  std::uint64_t count = 0, r = 0, g = 0, b = 0;
};

struct Box {
  int lo[3], hi[3];  // inclusive, 5-bit coordinates: r, g, b
  std::uint64_t count = 0;
};

// Median cut over the 32 x 32 x 32 histogram: splits the box with the most
// pixels (among those that can still be split) along its longest side at
// the pixel median, until there are `want` boxes.
std::vector<gdi::RGBQuad> MedianCut(const std::vector<Bin>& hist, int want) {
  auto shrink = [&](Box& b) {
    int lo[3] = {31, 31, 31}, hi[3] = {0, 0, 0};
    b.count = 0;
    for (int r = b.lo[0]; r <= b.hi[0]; ++r)
      for (int g = b.lo[1]; g <= b.hi[1]; ++g)
        for (int bl = b.lo[2]; bl <= b.hi[2]; ++bl) {
          const Bin& h = hist[std::size_t(r << 10 | g << 5 | bl)];
          if (!h.count) continue;
          b.count += h.count;
          const int c[3] = {r, g, bl};
          for (int i = 0; i < 3; ++i) { lo[i] = std::min(lo[i], c[i]); hi[i] = std::max(hi[i], c[i]); }
        }
    if (b.count) for (int i = 0; i < 3; ++i) { b.lo[i] = lo[i]; b.hi[i] = hi[i]; }
  };
  std::vector<Box> boxes(1, Box{{0, 0, 0}, {31, 31, 31}, 0});
  shrink(boxes[0]);
  while (int(boxes.size()) < want) {
    int best = -1;
    for (int i = 0; i < int(boxes.size()); ++i) {
      const Box& b = boxes[std::size_t(i)];
      bool splittable = b.hi[0] > b.lo[0] || b.hi[1] > b.lo[1] || b.hi[2] > b.lo[2];
      if (splittable && (best < 0 || b.count > boxes[std::size_t(best)].count)) best = i;
    }
    if (best < 0) break;
    Box& b = boxes[std::size_t(best)];
    int axis = 0;
    for (int i = 1; i < 3; ++i)
      if (b.hi[i] - b.lo[i] > b.hi[axis] - b.lo[axis]) axis = i;
    // Pixels per slice along the axis, then the median slice.
    std::array<std::uint64_t, 32> slice{};
    for (int r = b.lo[0]; r <= b.hi[0]; ++r)
      for (int g = b.lo[1]; g <= b.hi[1]; ++g)
        for (int bl = b.lo[2]; bl <= b.hi[2]; ++bl) {
          const int c[3] = {r, g, bl};
          slice[std::size_t(c[axis])] += hist[std::size_t(r << 10 | g << 5 | bl)].count;
        }
    std::uint64_t half = b.count / 2, run = 0;
    int cut = b.lo[axis];
    for (int v = b.lo[axis]; v < b.hi[axis]; ++v) {
      run += slice[std::size_t(v)];
      cut = v;
      if (run >= half) break;
    }
    Box second = b;
    b.hi[axis] = cut;
    second.lo[axis] = cut + 1;
    shrink(b);
    shrink(second);
    boxes.push_back(second);
  }
  std::vector<gdi::RGBQuad> out;
  for (const Box& b : boxes) {
    std::uint64_t n = 0, r = 0, g = 0, bl = 0;
    for (int x = b.lo[0]; x <= b.hi[0]; ++x)
      for (int y = b.lo[1]; y <= b.hi[1]; ++y)
        for (int z = b.lo[2]; z <= b.hi[2]; ++z) {
          const Bin& h = hist[std::size_t(x << 10 | y << 5 | z)];
          n += h.count; r += h.r; g += h.g; bl += h.b;
        }
    if (!n) continue;
    out.push_back(gdi::RGBQuad{std::uint8_t((bl + n / 2) / n), std::uint8_t((g + n / 2) / n),
                               std::uint8_t((r + n / 2) / n), 0});
  }
  return out;
}

// Nearest palette entry by squared distance, cached per 15-bit colour.
class NearestCache {
 public:
  explicit NearestCache(const gdi::Palette& p) : palette_(p), cache_(32768, -1) {}
  int operator()(int r, int g, int b) {
    int k = Key15(r, g, b);
    int& slot = cache_[std::size_t(k)];
    if (slot < 0) {
      // The centre of the 8 x 8 x 8 cell stands for all of it.
      int cr = (r & ~7) | 4, cg = (g & ~7) | 4, cb = (b & ~7) | 4;
      int best = 0, bestD = 1 << 30;
      for (int i = 0; i < int(palette_.size()); ++i) {
        const gdi::RGBQuad& q = palette_[std::size_t(i)];
        int dr = q.red - cr, dg = q.green - cg, db = q.blue - cb;
        int d = dr * dr + dg * dg + db * db;
        if (d < bestD) { bestD = d; best = i; }
      }
      slot = best;
    }
    return slot;
  }

 private:
  const gdi::Palette& palette_;
  std::vector<int> cache_;
};

}  // namespace

std::vector<gdi::Color> DistinctColors(const gdi::Bitmap& bmp, std::size_t max) {
  std::vector<gdi::Color> out;
  std::unordered_map<gdi::Color, int> seen;
  seen.reserve(max * 2 + 1);
  gdi::Color last = gdi::kInvalidColor;
  for (int y = 0; y < bmp.Height(); ++y)
    for (int x = 0; x < bmp.Width(); ++x) {
      gdi::Color c = bmp.GetPixel(x, y);
      if (c == last) continue;
      last = c;
      if (seen.emplace(c, 0).second) {
        if (out.size() == max) return {};
        out.push_back(c);
      }
    }
  return out;
}

IndexedPicture ReduceColors(const gdi::Bitmap& bmp) {
  IndexedPicture pic;
  pic.width = bmp.Width();
  pic.height = bmp.Height();
  pic.pixels.resize(std::size_t(pic.width) * std::size_t(pic.height));
  std::vector<gdi::Color> exact = DistinctColors(bmp, 256);
  if (!exact.empty() || bmp.Empty()) {
    std::unordered_map<gdi::Color, std::uint8_t> index;
    for (std::size_t i = 0; i < exact.size(); ++i) {
      index[exact[i]] = std::uint8_t(i);
      pic.palette.push_back(gdi::RGBQuad::FromColor(exact[i]));
    }
    std::size_t k = 0;
    for (int y = 0; y < pic.height; ++y)
      for (int x = 0; x < pic.width; ++x) pic.pixels[k++] = index[bmp.GetPixel(x, y)];
    return pic;
  }
  // Histogram of 15-bit colours with full-precision sums.
  std::vector<Bin> hist(32768);
  for (int y = 0; y < pic.height; ++y)
    for (int x = 0; x < pic.width; ++x) {
      gdi::Color c = bmp.GetPixel(x, y);
      int r = gdi::GetRValue(c), g = gdi::GetGValue(c), b = gdi::GetBValue(c);
      Bin& h = hist[std::size_t(Key15(r, g, b))];
      ++h.count; h.r += unsigned(r); h.g += unsigned(g); h.b += unsigned(b);
    }
  pic.palette = SystemColors();
  for (const gdi::RGBQuad& q : MedianCut(hist, 256 - kSystemColors)) pic.palette.push_back(q);
  // Floyd-Steinberg: 7/16 right, 3/16 down-left, 5/16 down, 1/16 down-right.
  NearestCache nearest(pic.palette);
  const int w = pic.width;
  std::vector<int> errNow(std::size_t(w + 2) * 3, 0), errNext(errNow.size(), 0);
  for (int y = 0; y < pic.height; ++y) {
    std::fill(errNext.begin(), errNext.end(), 0);
    for (int x = 0; x < w; ++x) {
      gdi::Color c = bmp.GetPixel(x, y);
      const int v[3] = {gdi::GetRValue(c), gdi::GetGValue(c), gdi::GetBValue(c)};
      int want[3];
      for (int i = 0; i < 3; ++i) want[i] = gdi::ClampByte(v[i] + errNow[std::size_t(x + 1) * 3 + std::size_t(i)] / 16);
      int idx = nearest(want[0], want[1], want[2]);
      pic.pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] = std::uint8_t(idx);
      const gdi::RGBQuad& q = pic.palette[std::size_t(idx)];
      const int got[3] = {q.red, q.green, q.blue};
      for (int i = 0; i < 3; ++i) {
        int e = want[i] - got[i];
        errNow[std::size_t(x + 2) * 3 + std::size_t(i)] += e * 7;
        errNext[std::size_t(x) * 3 + std::size_t(i)] += e * 3;
        errNext[std::size_t(x + 1) * 3 + std::size_t(i)] += e * 5;
        errNext[std::size_t(x + 2) * 3 + std::size_t(i)] += e;
      }
    }
    std::swap(errNow, errNext);
  }
  return pic;
}

void OptimizeColorMap(IndexedPicture& pic) {
  std::vector<std::uint64_t> uses(pic.palette.size(), 0);
  for (std::uint8_t p : pic.pixels)
    if (p < uses.size()) ++uses[p];
  std::vector<int> order(pic.palette.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return uses[std::size_t(a)] > uses[std::size_t(b)]; });
  std::vector<std::uint8_t> remap(256, 0);
  gdi::Palette kept;
  for (int i : order) {
    if (!uses[std::size_t(i)]) break;
    remap[std::size_t(i)] = std::uint8_t(kept.size());
    kept.push_back(pic.palette[std::size_t(i)]);
  }
  for (std::uint8_t& p : pic.pixels) p = remap[p];
  if (kept.empty() && !pic.palette.empty()) kept.push_back(pic.palette[0]);
  pic.palette = std::move(kept);
}

}  // namespace formats
