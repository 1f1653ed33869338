#include "formats/colorreduce.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "gdi/colormap.h"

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

// Nearest palette entry, cached per 15-bit colour: the centre of the
// 8 x 8 x 8 cell stands for all of it, looked up in the inverse colour map
// (the entry at the smallest squared distance, the lowest index on ties).
class NearestCache {
 public:
  explicit NearestCache(const gdi::Palette& p) : map_(p), cache_(32768, -1) {}
  int operator()(int r, int g, int b) {
    std::int16_t& slot = cache_[std::size_t(Key15(r, g, b))];
    if (slot < 0) slot = std::int16_t(map_.Nearest(gdi::RGB((r & ~7) | 4, (g & ~7) | 4, (b & ~7) | 4)));
    return slot;
  }

 private:
  gdi::InverseColorMap map_;
  std::vector<std::int16_t> cache_;
};

// Reads the pixels of a row as RGB values ($00BBGGRR), straight from the
// bytes of 24- and 32-bit rows.
class RowReader {
 public:
  explicit RowReader(const gdi::Bitmap& bmp) : bmp_(bmp), bytes_(bmp.Bpp() == 24 ? 3 : bmp.Bpp() == 32 ? 4 : 0) {}
  template <class F>
  void Row(int y, F&& f) const {
    if (bytes_) {
      const std::uint8_t* p = bmp_.Row(y);
      for (int x = 0; x < bmp_.Width(); ++x, p += bytes_) f(x, gdi::Color(p[2] | p[1] << 8 | p[0] << 16));
    } else {
      for (int x = 0; x < bmp_.Width(); ++x) f(x, bmp_.GetPixel(x, y));
    }
  }

 private:
  const gdi::Bitmap& bmp_;
  const int bytes_;
};

// A few hundred colours and their indices: open addressing over 24-bit
// keys.
class ColorTable {
 public:
  // Index of c, or -1.
  int Find(gdi::Color c) const {
    for (std::size_t i = Slot(c);; i = (i + 1) & kMask) {
      if (keys_[i] == kEmpty) return -1;
      if (keys_[i] == c) return values_[i];
    }
  }
  // Adds c with the next index (c not in the table yet); false when full.
  bool Add(gdi::Color c, int index) {
    if (count_ >= kCapacity / 2) return false;
    std::size_t i = Slot(c);
    while (keys_[i] != kEmpty) i = (i + 1) & kMask;
    keys_[i] = c;
    values_[i] = std::int16_t(index);
    ++count_;
    return true;
  }

 private:
  static constexpr std::size_t kCapacity = 1024, kMask = kCapacity - 1;
  static constexpr gdi::Color kEmpty = 0xFFFFFFFFu;
  static std::size_t Slot(gdi::Color c) { return std::size_t((c * 2654435761u) >> 22) & kMask; }
  std::array<gdi::Color, kCapacity> keys_ = [] {
    std::array<gdi::Color, kCapacity> k{};
    k.fill(kEmpty);
    return k;
  }();
  std::array<std::int16_t, kCapacity> values_{};
  std::size_t count_ = 0;
};

}  // namespace

std::vector<gdi::Color> DistinctColors(const gdi::Bitmap& bmp, std::size_t max) {
  std::vector<gdi::Color> out;
  max = std::min<std::size_t>(max, 256);
  ColorTable seen;
  const RowReader reader(bmp);
  gdi::Color last = gdi::kInvalidColor;
  bool over = false;
  for (int y = 0; y < bmp.Height() && !over; ++y)
    reader.Row(y, [&](int, gdi::Color c) {
      if (c == last || over) return;
      last = c;
      if (seen.Find(c) >= 0) return;
      if (out.size() == max) {
        over = true;
        return;
      }
      seen.Add(c, int(out.size()));
      out.push_back(c);
    });
  if (over) return {};
  return out;
}

IndexedPicture ReduceColors(const gdi::Bitmap& bmp) {
  IndexedPicture pic;
  pic.width = bmp.Width();
  pic.height = bmp.Height();
  pic.pixels.resize(std::size_t(pic.width) * std::size_t(pic.height));
  std::vector<gdi::Color> exact = DistinctColors(bmp, 256);
  if (!exact.empty() || bmp.Empty()) {
    ColorTable index;
    for (std::size_t i = 0; i < exact.size(); ++i) {
      index.Add(exact[i], int(i));
      pic.palette.push_back(gdi::RGBQuad::FromColor(exact[i]));
    }
    const RowReader reader(bmp);
    for (int y = 0; y < pic.height; ++y) {
      std::uint8_t* row = pic.pixels.data() + std::size_t(y) * std::size_t(pic.width);
      gdi::Color last = gdi::kInvalidColor;
      std::uint8_t lastIndex = 0;
      reader.Row(y, [&](int x, gdi::Color c) {
        if (c != last) {
          last = c;
          lastIndex = std::uint8_t(index.Find(c));
        }
        row[x] = lastIndex;
      });
    }
    return pic;
  }
  // Histogram of 15-bit colours with full-precision sums.
  std::vector<Bin> hist(32768);
  const RowReader reader(bmp);
  for (int y = 0; y < pic.height; ++y)
    reader.Row(y, [&](int, gdi::Color c) {
      const int r = gdi::GetRValue(c), g = gdi::GetGValue(c), b = gdi::GetBValue(c);
      Bin& h = hist[std::size_t(Key15(r, g, b))];
      ++h.count; h.r += unsigned(r); h.g += unsigned(g); h.b += unsigned(b);
    });
  pic.palette = SystemColors();
  for (const gdi::RGBQuad& q : MedianCut(hist, 256 - kSystemColors)) pic.palette.push_back(q);
  // Floyd-Steinberg: 7/16 right, 3/16 down-left, 5/16 down, 1/16 down-right.
  // The error for the next pixel to the right is carried along the row;
  // the row below gathers its three shares.
  NearestCache nearest(pic.palette);
  int pr[256] = {}, pg[256] = {}, pb[256] = {};
  for (std::size_t i = 0; i < pic.palette.size(); ++i) {
    pr[i] = pic.palette[i].red;
    pg[i] = pic.palette[i].green;
    pb[i] = pic.palette[i].blue;
  }
  const int w = pic.width;
  std::vector<int> errNow(std::size_t(w + 2) * 3, 0), errNext(errNow.size(), 0);
  std::vector<gdi::Color> line(static_cast<std::size_t>(w));
  for (int y = 0; y < pic.height; ++y) {
    std::fill(errNext.begin(), errNext.end(), 0);
    reader.Row(y, [&](int x, gdi::Color c) { line[std::size_t(x)] = c; });
    std::uint8_t* out = pic.pixels.data() + std::size_t(y) * std::size_t(w);
    const int* above = errNow.data() + 3;  // pixel x's shares from the row above at above[3 x]
    int* below = errNext.data();           // pixel x's shares for the row below go to below[3 x ..]
    int carryR = 0, carryG = 0, carryB = 0;
    for (int x = 0; x < w; ++x, above += 3, below += 3) {
      const gdi::Color c = line[std::size_t(x)];
      const int r = gdi::ClampByte(gdi::GetRValue(c) + (above[0] + carryR) / 16);
      const int g = gdi::ClampByte(gdi::GetGValue(c) + (above[1] + carryG) / 16);
      const int b = gdi::ClampByte(gdi::GetBValue(c) + (above[2] + carryB) / 16);
      const int idx = nearest(r, g, b);
      out[x] = std::uint8_t(idx);
      const int er = r - pr[idx], eg = g - pg[idx], eb = b - pb[idx];
      carryR = er * 7;
      carryG = eg * 7;
      carryB = eb * 7;
      below[0] += er * 3; below[1] += eg * 3; below[2] += eb * 3;
      below[3] += er * 5; below[4] += eg * 5; below[5] += eb * 5;
      below[6] += er;     below[7] += eg;     below[8] += eb;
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

gdi::Palette SystemPalette() { return SystemColors(); }

gdi::Palette MedianCutPalette(const gdi::Bitmap& bmp, int colors) {
  std::vector<Bin> hist(32768);
  for (int y = 0; y < bmp.Height(); ++y) {
    const std::uint8_t* p = bmp.Row(y);
    for (int x = 0; x < bmp.Width(); ++x) {
      int r, g, b;
      if (bmp.Bpp() == 24) {
        b = p[3 * x], g = p[3 * x + 1], r = p[3 * x + 2];
      } else {
        const gdi::Color c = bmp.GetPixel(x, y);
        r = gdi::GetRValue(c), g = gdi::GetGValue(c), b = gdi::GetBValue(c);
      }
      Bin& h = hist[std::size_t(Key15(r, g, b))];
      ++h.count; h.r += unsigned(r); h.g += unsigned(g); h.b += unsigned(b);
    }
  }
  return MedianCut(hist, std::max(1, colors));
}

}  // namespace formats
