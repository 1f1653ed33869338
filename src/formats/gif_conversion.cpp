/*
 * Turns a picture into palette indices for a GIF, in two steps: GifPalette makes or picks the
 * palette, then DitherOnto gives each pixel an index and spreads the error with the chosen kernel.
 * ConvertForGif runs both, but leaves one combination to ReduceColors and skips the dithering when
 * the palette is exactly the picture's own colours. Grey palettes are matched by luminance in one
 * channel, the others in three. Progress goes to the caller's callback, which may be empty.
 */
#include "formats/gif_conversion.h"

#include <algorithm>
#include <array>
#include <new>

#include "gdi/colormap.h"
#include "gdi/pixel.h"

#ifdef KOLVI_HAVE_LIQ
#include <libimagequant.h>
#endif

namespace formats {

namespace {

gdi::Palette Greys(std::initializer_list<int> levels) {
  gdi::Palette p;
  for (int v : levels) p.push_back(gdi::RGBQuad{std::uint8_t(v), std::uint8_t(v), std::uint8_t(v), 0});
  return p;
}

gdi::Palette GreyRamp() {
  gdi::Palette p;
  for (int v = 0; v < 256; ++v) p.push_back(gdi::RGBQuad{std::uint8_t(v), std::uint8_t(v), std::uint8_t(v), 0});
  return p;
}

// 216 colours with levels 0, 51, ... 255, blue changing fastest, so a colour's index is 36r + 6g +
// b. Index 38 is r = 1, g = 0, b = 2, the colour (51, 0, 102). The first field of an RGBQuad is
// blue.
gdi::Palette WebCube() {
  gdi::Palette p;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        p.push_back(gdi::RGBQuad{std::uint8_t(b * 51), std::uint8_t(g * 51), std::uint8_t(r * 51), 0});
  return p;
}

// Must name the same methods for which GifPalette returns greys, as DitherOnto then compares
// luminance only.
bool GreyMethod(int reduction) {
  return reduction == kReduceWindowsGray || reduction == kReduceMonochrome || reduction == kReduceGrayScale;
}

// Keeps the order of the colours, on which ConvertForGif relies when it compares the palette entry
// by entry.
gdi::Palette Exact(const std::vector<gdi::Color>& colors) {
  gdi::Palette p;
  for (gdi::Color c : colors) p.push_back(gdi::RGBQuad::FromColor(c));
  return p;
}

// The optimised palette with the system colours, as ReduceColors makes it.
gdi::Palette WithSystemColors(const gdi::Bitmap& bmp) {
  // An empty result means more than 256 colours, or no pixels. The palette is then the 20 system
  // colours and up to 256 - 20 = 236 chosen ones.
  const std::vector<gdi::Color> exact = DistinctColors(bmp, 256);
  if (!exact.empty()) return Exact(exact);
  gdi::Palette p = SystemPalette();
  for (const gdi::RGBQuad& q : MedianCutPalette(bmp, 256 - int(p.size()))) p.push_back(q);
  return p;
}

// An error-diffusion kernel: the shares of the pixel's error for the
// pixels to its right on its row and on the rows below, over one divisor.
struct Share {
  // Offsets from the current pixel. `dx` must stay within 3 either way and `dy` within 0 to 3, the
  // room Diffuse sets aside. On the pixel's own row `dx` must be positive, as the pixels to the
  // left are already done.
  int dx, dy, weight;
};
struct Kernel {
  // Equals the sum of the weights in the kernels that have shares, so the whole error is handed
  // on. The kernel without shares has 1, to keep the division in Diffuse valid.
  int divisor;
  std::vector<Share> shares;
};

// The number of the dither method is the index, so the order of the table matters. Numbers outside
// 0 to 6 take the nearest end.
const Kernel& KernelOf(int dither) {
  static const std::array<Kernel, 7> kernels = {{
      {1, {}},
      {16, {{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}}},
      {42, {{1, 0, 8}, {2, 0, 4},
            {-2, 1, 2}, {-1, 1, 4}, {0, 1, 8}, {1, 1, 4}, {2, 1, 2},
            {-2, 2, 1}, {-1, 2, 2}, {0, 2, 4}, {1, 2, 2}, {2, 2, 1}}},
      {32, {{1, 0, 5}, {2, 0, 3},
            {-2, 1, 2}, {-1, 1, 4}, {0, 1, 5}, {1, 1, 4}, {2, 1, 2},
            {-1, 2, 2}, {0, 2, 3}, {1, 2, 2}}},
      {48, {{1, 0, 7}, {2, 0, 5},
            {-2, 1, 3}, {-1, 1, 5}, {0, 1, 7}, {1, 1, 5}, {2, 1, 3},
            {-2, 2, 1}, {-1, 2, 3}, {0, 2, 5}, {1, 2, 3}, {2, 2, 1}}},
      {200, {{2, 0, 32},
             {-3, 1, 12}, {-1, 1, 26}, {1, 1, 30}, {3, 1, 16},
             {-2, 2, 12}, {0, 2, 26}, {2, 2, 12},
             {-3, 3, 5}, {-1, 3, 12}, {1, 3, 12}, {3, 3, 5}}},
      {32, {{1, 0, 8}, {2, 0, 4}, {-2, 1, 2}, {-1, 1, 4}, {0, 1, 8}, {1, 1, 4}, {2, 1, 2}}},
  }};
  return kernels[std::size_t(std::clamp(dither, 0, 6))];
}

// Reports the percentage when it changes.
class Reporter {
 public:
  // A total of at least 1 avoids a division by zero for a picture without rows.
  Reporter(const GifProgress& p, GifStage stage, int total) : p_(p), stage_(stage), total_(std::max(total, 1)) {}
  void Row(int done) {
    if (!p_) return;
    // Multiplied as long long, since 100 * done could overflow an int.
    const int pct = int(100LL * done / total_);
    if (pct != last_) {
      last_ = pct;
      p_(stage_, pct);
    }
  }

 private:
  // Held by reference, so the caller's callback must outlive the Reporter.
  const GifProgress& p_;
  GifStage stage_;
  int total_;
  int last_ = -1;
};

// Error diffusion over N channels.  `read(x, y, v)` gives a pixel's
// channels, `pick(v)` the palette index for wanted channels and `value(i)`
// the channels of entry i.
template <int N, class Read, class Pick, class Value>
void Diffuse(int w, int h, const Kernel& k, std::vector<std::uint8_t>& out, Read&& read, Pick&& pick, Value&& value,
             Reporter& report) {
  // The widest reach of a kernel to the side, and the current row plus the three below it that a
  // kernel can reach.
  constexpr int kPad = 3, kRows = 4;
  const std::size_t rowLen = std::size_t(w + 2 * kPad) * N;
  // Holds errors times their weights, not yet divided. Dividing only the sum keeps small shares
  // that would each round to zero.
  std::vector<int> err(rowLen * kRows, 0);
  // Four rows serve in turn, so row y + 4 uses the memory of row y.
  auto errRow = [&](int y) { return err.data() + std::size_t(y % kRows) * rowLen; };
  for (int y = 0; y < h; ++y) {
    int* now = errRow(y);
    std::uint8_t* dst = out.data() + std::size_t(y) * std::size_t(w);
    for (int x = 0; x < w; ++x) {
      int v[N], want[N], got[N];
      read(x, y, v);
      int* e = now + std::size_t(x + kPad) * N;
      // With v = 100 and a picked entry of 128 the error is -28. At weight 7 of 16 the next pixel
      // gets -196 / 16 = -12, so another 100 there becomes 88. The clamp keeps the wanted value
      // within 0 to 255, which the grey table in DitherOnto needs as an index.
      for (int i = 0; i < N; ++i) want[i] = gdi::ClampByte(v[i] + e[i] / k.divisor);
      const int idx = pick(want);
      dst[x] = std::uint8_t(idx);
      value(idx, got);
      // Shares that fall off the left or right edge land in the padding and are dropped; without
      // it they would reach the neighbouring row.
      for (const Share& s : k.shares) {
        int* t = errRow(y + s.dy) + std::size_t(x + s.dx + kPad) * N;
        for (int i = 0; i < N; ++i) t[i] += (want[i] - got[i]) * s.weight;
      }
    }
    // Must happen before the next row starts, because that row may already add errors here.
    std::fill(now, now + rowLen, 0);  // becomes the row three below
    report.Row(y + 1);
  }
}

// The optimised palette of `colors` colours.  libimagequant's palettes
// came out better than our median cut on photographs (by 1 to 10 dB of
// PSNR after Floyd-Steinberg, bench/bench_gif_palette), so it makes them
// where the build has it.
gdi::Palette Quantized(const gdi::Bitmap& bmp, int colors, const GifProgress& progress) {
#ifdef KOLVI_HAVE_LIQ
  // Declared before `liq` so that it is freed after it: the library's image refers to these pixels
  // instead of copying them.
  std::vector<unsigned char> rgba(std::size_t(bmp.Width()) * std::size_t(bmp.Height()) * 4);
  for (int y = 0; y < bmp.Height(); ++y) {
    unsigned char* o = rgba.data() + std::size_t(y) * std::size_t(bmp.Width()) * 4;
    if (bmp.Bpp() == 24) {
      const std::uint8_t* p = bmp.Row(y);
      for (int x = 0; x < bmp.Width(); ++x, p += 3, o += 4) o[0] = p[2], o[1] = p[1], o[2] = p[0], o[3] = 255;
    } else {
      for (int x = 0; x < bmp.Width(); ++x, o += 4) {
        const gdi::Color c = bmp.GetPixel(x, y);
        o[0] = std::uint8_t(gdi::GetRValue(c)), o[1] = std::uint8_t(gdi::GetGValue(c)), o[2] = std::uint8_t(gdi::GetBValue(c)), o[3] = 255;
      }
    }
  }
  // Frees what was made on every way out, the result and the image before the attributes they came
  // from.
  struct Liq {
    liq_attr* attr = liq_attr_create();
    liq_image* image = nullptr;
    liq_result* result = nullptr;
    ~Liq() {
      if (result) liq_result_destroy(result);
      if (image) liq_image_destroy(image);
      if (attr) liq_attr_destroy(attr);
    }
  } liq;
  if (!liq.attr) throw std::bad_alloc();
  liq_set_max_colors(liq.attr, colors);
  // The library takes a plain function pointer, so the lambda captures nothing and gets the
  // callback through the user pointer.
  if (progress)
    liq_attr_set_progress_callback(
        liq.attr,
        [](float percent, void* user) -> int {
          (*static_cast<const GifProgress*>(user))(GifStage::Reducing, std::clamp(int(percent), 0, 100));
          return 1;  // go on
        },
        const_cast<GifProgress*>(&progress));
  liq.image = liq_image_create_rgba(liq.attr, rgba.data(), bmp.Width(), bmp.Height(), 0);
  if (liq.image && liq_image_quantize(liq.image, liq.attr, &liq.result) == LIQ_OK) {
    // The palette belongs to the result, so its entries are copied out before `liq` is destroyed.
    const liq_palette* pal = liq_get_palette(liq.result);
    gdi::Palette out;
    for (unsigned i = 0; i < pal->count; ++i)
      out.push_back(gdi::RGBQuad{pal->entries[i].b, pal->entries[i].g, pal->entries[i].r, 0});
    if (!out.empty()) return out;
  }
#else
  (void)progress;
#endif
  // Reached without the library, and also when it fails or returns no colours.
  return MedianCutPalette(bmp, colors);
}

}  // namespace

gdi::Palette GifPalette(const gdi::Bitmap& bmp, const GifConversion& c) { return GifPalette(bmp, c, {}); }

gdi::Palette GifPalette(const gdi::Bitmap& bmp, const GifConversion& c, const GifProgress& progress) {
  switch (c.reduction) {
    case kReduceWindows20: return SystemPalette();
    case kReduceHalftone: return gdi::StandardPalette256();
    case kReduceWindowsGray: return Greys({0, 128, 192, 255});
    case kReduceMonochrome: return Greys({0, 255});
    case kReduceGrayScale: return GreyRamp();
    case kReduceNetscape: return WebCube();
    case kReduceQuantize: {
      // The bit count is held to 3 to 8, giving 8 to 256 colours; 5 bits give 32.
      const int n = 1 << std::clamp(c.bits, 3, 8);
      const std::vector<gdi::Color> exact = DistinctColors(bmp, std::size_t(n));
      if (!exact.empty()) return Exact(exact);
      return Quantized(bmp, n, progress);
    }
    case kReduceNone: {
      const std::vector<gdi::Color> exact = DistinctColors(bmp, 256);
      if (!exact.empty()) return Exact(exact);
      return WithSystemColors(bmp);
    }
    // Takes kReduceQuantizeWindows too, when ConvertForGif has not already sent it to
    // ReduceColors.
    default: return WithSystemColors(bmp);
  }
}

// The palette may have at most 256 entries, as an index is one byte and the grey tables have 256
// places. An empty palette gives a picture of zeros.
IndexedPicture DitherOnto(const gdi::Bitmap& bmp, const gdi::Palette& palette, int dither, bool grey,
                          const GifProgress& progress) {
  IndexedPicture pic;
  pic.width = bmp.Width();
  pic.height = bmp.Height();
  pic.palette = palette;
  pic.pixels.assign(std::size_t(pic.width) * std::size_t(pic.height), 0);
  if (bmp.Empty() || palette.empty()) return pic;
  Reporter report(progress, GifStage::Dithering, pic.height);
  const Kernel& k = KernelOf(dither);
  const bool fast = bmp.Bpp() == 24;
  auto rgb = [&](int x, int y, int* v) {
    if (fast) {
      const std::uint8_t* p = bmp.Row(y) + 3 * x;
      v[0] = p[2], v[1] = p[1], v[2] = p[0];
    } else {
      const gdi::Color c = bmp.GetPixel(x, y);
      v[0] = gdi::GetRValue(c), v[1] = gdi::GetGValue(c), v[2] = gdi::GetBValue(c);
    }
  };
  if (grey) {
    // Each grey level's nearest entry, by the entries' own luminance.
    std::array<int, 256> nearest{}, level{};
    for (std::size_t i = 0; i < palette.size(); ++i)
      level[i] = Luminance(palette[i].red, palette[i].green, palette[i].blue);
    // Worked out once for the 256 levels, so that a pixel costs one lookup. A tie goes to the
    // earlier entry: with levels 0, 128, 192 and 255, 160 is 32 from both 128 and 192 and takes
    // 128.
    for (int v = 0; v < 256; ++v) {
      int best = 0, bestD = 1 << 30;
      for (int i = 0; i < int(palette.size()); ++i) {
        const int d = std::abs(level[std::size_t(i)] - v);
        if (d < bestD) bestD = d, best = i;
      }
      nearest[std::size_t(v)] = best;
    }
    Diffuse<1>(
        pic.width, pic.height, k, pic.pixels,
        [&](int x, int y, int* v) {
          int c[3];
          rgb(x, y, c);
          v[0] = Luminance(c[0], c[1], c[2]);
        },
        [&](const int* want) { return nearest[std::size_t(want[0])]; },
        [&](int i, int* got) { got[0] = level[std::size_t(i)]; }, report);
    return pic;
  }
  const gdi::InverseColorMap map(palette);
  Diffuse<3>(
      pic.width, pic.height, k, pic.pixels, rgb,
      [&](const int* want) { return map.Nearest(gdi::RGB(want[0], want[1], want[2])); },
      [&](int i, int* got) {
        const gdi::RGBQuad& q = palette[std::size_t(i)];
        got[0] = q.red, got[1] = q.green, got[2] = q.blue;
      },
      report);
  return pic;
}

IndexedPicture ConvertForGif(const gdi::Bitmap& bmp, const GifConversion& c, const GifProgress& progress) {
  if (progress) progress(GifStage::Reducing, 0);
  IndexedPicture pic;
  const bool grey = GreyMethod(c.reduction);
  // ReduceColors makes both palette and pixels. It gets no callback, so only the start and the end
  // are reported on this path.
  if (c.reduction == kReduceQuantizeWindows && c.dither == kDitherFloydSteinberg) {
    pic = ReduceColors(bmp);  // the writer's own default
  } else {
    const gdi::Palette palette = GifPalette(bmp, c, progress);
    // A palette of the picture's own colours maps each pixel to its colour.
    const std::vector<gdi::Color> own = grey ? std::vector<gdi::Color>{} : DistinctColors(bmp, palette.size());
    // Grey methods leave `own` empty, as does a picture with more colours than the palette has
    // entries. Both then go to the normal dithering.
    bool exact = !own.empty() && own.size() == palette.size();
    for (std::size_t i = 0; exact && i < own.size(); ++i) exact = gdi::RGBQuad::FromColor(own[i]) == palette[i];
    if (exact) {
      // Each pixel's colour has its own entry, so there is no error to spread and the chosen
      // dither method is passed over.
      pic = DitherOnto(bmp, palette, kDitherNearest, false, progress);
    } else {
      pic = DitherOnto(bmp, palette, c.dither, grey, progress);
    }
  }
  if (progress) progress(GifStage::Done, 100);
  return pic;
}

}  // namespace formats
