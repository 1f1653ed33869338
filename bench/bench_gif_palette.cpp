// The optimised GIF palette: our median cut beside libimagequant (when the
// build found it) on photo-like pictures made here, at 256, 64 and 16
// colours.  Both palettes are dithered onto the picture with the same
// Floyd-Steinberg code; the figure is the PSNR against the original (dB,
// higher is better) and the time the palette took.
//
//   build/bench/bench_gif_palette
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "formats/colorreduce.h"
#include "formats/gif_conversion.h"
#include "gdi/bitmap.h"

#ifdef KOLVI_HAVE_LIQ
#include <libimagequant.h>
#endif

namespace {

// Smooth value noise in [0, 1): a few octaves of interpolated lattice values.
double Lattice(int x, int y, unsigned seed) {
  // Hashes the cell corner in unsigned arithmetic, where overflow wraps and negative coordinates
  // are harmless. The same corner and seed give the same value, so neighbouring cells agree on
  // their shared corners and the pictures are identical from run to run. The low 16 bits over
  // 65536 stay below 1.
  unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return double((h ^ (h >> 16)) & 0xFFFF) / 65536.0;
}
// Adds five octaves, each at half the strength and twice the frequency of the one before. The
// strengths 0.5, 0.25 and so on to 0.03125 add up to 0.96875, which keeps the sum below 1.
double Noise(double x, double y, unsigned seed) {
  double sum = 0, amp = 0.5, freq = 1;
  for (int o = 0; o < 5; ++o) {
    const double fx = x * freq, fy = y * freq;
    // floor, unlike a plain cast, rounds negative values down too, so tx and ty stay within the
    // cell.
    const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    const double tx = fx - ix, ty = fy - iy;
    // Eases the fraction so that its slope is zero at both cell edges, which avoids visible
    // creases along the lattice: 0.25 becomes 0.0625 * 2.5 = 0.15625.
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const double a = Lattice(ix, iy, seed + o), b = Lattice(ix + 1, iy, seed + o);
    const double c = Lattice(ix, iy + 1, seed + o), d = Lattice(ix + 1, iy + 1, seed + o);
    sum += amp * ((a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy);
    amp *= 0.5;
    freq *= 2;
  }
  return sum;
}

// Clamps before rounding, so the picture formulas may overshoot: -3 gives 0, 254.6 gives 255 and
// 300 gives 255.
int Byte(double v) { return v < 0 ? 0 : v > 255 ? 255 : int(v + 0.5); }

// Calls f with x and y as fractions from 0 up to but not including 1. f must set all three values,
// in the order red, green, blue, since the array starts uninitialised; the row stores them as
// blue, green, red.
gdi::Bitmap Make(int w, int h, const std::function<void(double, double, double*)>& f) {
  gdi::Bitmap b(w, h, 24);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = b.Row(y);
    for (int x = 0; x < w; ++x) {
      double rgb[3];
      f(double(x) / w, double(y) / h, rgb);
      row[3 * x] = std::uint8_t(Byte(rgb[2]));
      row[3 * x + 1] = std::uint8_t(Byte(rgb[1]));
      row[3 * x + 2] = std::uint8_t(Byte(rgb[0]));
    }
  }
  return b;
}

// A landscape: a sky gradient with clouds, a sun, hills with grass grain.
gdi::Bitmap Landscape() {
  return Make(640, 480, [](double x, double y, double* c) {
    const double hill = 0.55 + 0.12 * Noise(x * 3, 0.5, 7) - 0.08 * std::sin(x * 5);
    if (y < hill) {
      // Only noise above 0.45 makes cloud. The factor can slightly pass 1 (a noise of 0.95 gives
      // 1.1), which pushes the colour beyond 255 and relies on Byte to clamp it.
      const double cloud = std::max(0.0, Noise(x * 4, y * 8, 3) - 0.45) * 2.2;
      double r = 90 + 100 * y, g = 140 + 80 * y, b = 235 - 20 * y;
      r += (255 - r) * cloud, g += (255 - g) * cloud, b += (255 - b) * cloud;
      const double sun = std::hypot(x - 0.78, y - 0.18);
      // Inside 0.06 the sun is a flat colour; around it a halo fades from a blend of 0.6 to
      // nothing at 0.15. At 0.105 the blend is 0.045 / 0.09 * 0.6 = 0.3.
      if (sun < 0.06) r = 255, g = 240, b = 190;
      else if (sun < 0.15) { const double t = (0.15 - sun) / 0.09 * 0.6; r += (255 - r) * t, g += (235 - g) * t, b += (170 - b) * t; }
      c[0] = r, c[1] = g, c[2] = b;
    } else {
      const double grain = Noise(x * 40, y * 60, 11), shade = 0.6 + 0.5 * (y - hill);
      c[0] = (60 + 70 * grain) * shade + 30 * Noise(x * 6, y * 6, 5);
      c[1] = (110 + 90 * grain) * shade;
      c[2] = (30 + 40 * grain) * shade;
    }
  });
}

// A portrait-like picture: a soft-lit face-coloured oval on a dark, blurred
// background with a warm rim light.
gdi::Bitmap Portrait() {
  return Make(480, 600, [](double x, double y, double* c) {
    // d is below 1 inside an ellipse with half-axes of 0.28 of the width and 0.36 of the height.
    const double dx = (x - 0.5) / 0.28, dy = (y - 0.45) / 0.36, d = dx * dx + dy * dy;
    const double bg = Noise(x * 3, y * 3, 21);
    double r = 30 + 50 * bg, g = 35 + 45 * bg, b = 60 + 60 * bg;
    if (d < 1) {
      const double light = 0.55 + 0.45 * std::max(0.0, 1 - std::hypot(x - 0.38, y - 0.32) * 2.2);
      const double skin = 0.92 + 0.08 * Noise(x * 30, y * 30, 2);
      r = 232 * light * skin, g = 178 * light * skin, b = 150 * light * skin;
      // The rim starts at d = 0.8 and is full at d = 1. At d = 0.9 edge is 0.5, so red moves 20%
      // towards 255 and green 15% towards 190; blue is left alone, which makes the rim warm.
      const double edge = std::max(0.0, d - 0.8) * 5;
      r += (255 - r) * edge * 0.4, g += (190 - g) * edge * 0.3;
    }
    c[0] = r, c[1] = g, c[2] = b;
  });
}

// A colourful street: blurred shop fronts of many hues, with texture.
gdi::Bitmap Market() {
  return Make(800, 533, [](double x, double y, double* c) {
    // Splits the picture into 9 columns by 4 bands; each cell takes one hue and one saturation
    // from the lattice, without interpolation.
    const int col = int(x * 9), band = int(y * 4);
    const double hue = Lattice(col, band, 33) * 6.283, sat = 0.4 + 0.6 * Lattice(col, band, 34);
    const double v = 120 + 110 * Noise(x * 12, y * 12, 35);
    // The cosine completes one period per column, so brightness is full at the column edges and
    // falls to 0.75 in the middle.
    const double mix = 0.5 + 0.5 * std::cos(x * 9 * 6.283);  // soft edges between fronts
    // The channels sit about a third of a turn (2.09 radians) apart on the hue circle. With hue 0
    // and saturation 1, red keeps its full value while green and blue drop to about a quarter.
    c[0] = v * (1 - sat + sat * (0.5 + 0.5 * std::cos(hue))) * (0.75 + 0.25 * mix);
    c[1] = v * (1 - sat + sat * (0.5 + 0.5 * std::cos(hue - 2.09))) * (0.75 + 0.25 * mix);
    c[2] = v * (1 - sat + sat * (0.5 + 0.5 * std::cos(hue + 2.09))) * (0.75 + 0.25 * mix);
  });
}

// Expects a 24-bit bitmap and an indexed picture of the same size. The squared error is averaged
// over all three channels: a mean of 65.025 gives 65025 / 65.025 = 1000, or 30 dB. Identical
// pictures divide by zero and give infinity.
double Psnr(const gdi::Bitmap& a, const formats::IndexedPicture& p) {
  double se = 0;
  for (int y = 0; y < a.Height(); ++y) {
    const std::uint8_t* row = a.Row(y);
    for (int x = 0; x < a.Width(); ++x) {
      const gdi::RGBQuad& q = p.palette[p.At(x, y)];
      const double db = row[3 * x] - q.blue, dg = row[3 * x + 1] - q.green, dr = row[3 * x + 2] - q.red;
      se += db * db + dg * dg + dr * dr;
    }
  }
  const double mse = se / (3.0 * a.Width() * a.Height());
  return 10 * std::log10(255.0 * 255.0 / mse);
}

#ifdef KOLVI_HAVE_LIQ
// Returns an empty palette if quantising fails. The library reads the pixels from rgba without
// taking its own copy, so the vector must outlive img.
gdi::Palette LiqPalette(const gdi::Bitmap& bmp, int colors) {
  std::vector<unsigned char> rgba(std::size_t(bmp.Width()) * bmp.Height() * 4);
  for (int y = 0; y < bmp.Height(); ++y)
    for (int x = 0; x < bmp.Width(); ++x) {
      const std::uint8_t* p = bmp.Row(y) + 3 * x;
      unsigned char* o = rgba.data() + (std::size_t(y) * bmp.Width() + x) * 4;
      o[0] = p[2], o[1] = p[1], o[2] = p[0], o[3] = 255;
    }
  liq_attr* attr = liq_attr_create();
  liq_set_max_colors(attr, colors);
  // The environment variable LIQ_SPEED overrides the library's default trade of speed against
  // quality.
  if (const char* s = std::getenv("LIQ_SPEED")) liq_set_speed(attr, std::atoi(s));
  liq_image* img = liq_image_create_rgba(attr, rgba.data(), bmp.Width(), bmp.Height(), 0);
  liq_result* res = nullptr;
  gdi::Palette out;
  if (liq_image_quantize(img, attr, &res) == LIQ_OK) {
    // The palette belongs to res, so its entries are copied out before res is destroyed.
    const liq_palette* pal = liq_get_palette(res);
    for (unsigned i = 0; i < pal->count; ++i)
      out.push_back(gdi::RGBQuad{pal->entries[i].b, pal->entries[i].g, pal->entries[i].r, 0});
    liq_result_destroy(res);
  }
  liq_image_destroy(img);
  liq_attr_destroy(attr);
  return out;
}
#endif

template <class F>
double Ms(F&& f) {
  const auto t = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

int main() {
  struct Pic {
    const char* name;
    gdi::Bitmap bmp;
  };
  const Pic pics[] = {{"landscape 640x480", Landscape()}, {"portrait 480x600", Portrait()}, {"market 800x533", Market()}};
  std::printf("%-18s %7s  %22s  %22s\n", "picture", "colours", "median cut dB (ms)", "libimagequant dB (ms)");
  for (const Pic& p : pics) {
    for (int colors : {256, 64, 16}) {
      gdi::Palette ours;
      // Only building the palette is timed; dithering and PSNR stay outside. The lambda hands its
      // result back through ours.
      const double tOurs = Ms([&] { ours = formats::MedianCutPalette(p.bmp, colors); });
      const double dbOurs = Psnr(p.bmp, formats::DitherOnto(p.bmp, ours, formats::kDitherFloydSteinberg));
      std::printf("%-18s %7d  %14.2f (%5.1f)", p.name, colors, dbOurs, tOurs);
#ifdef KOLVI_HAVE_LIQ
      gdi::Palette liq;
      // This time includes turning the bitmap into RGBA inside LiqPalette.
      const double tLiq = Ms([&] { liq = LiqPalette(p.bmp, colors); });
      const double dbLiq = Psnr(p.bmp, formats::DitherOnto(p.bmp, liq, formats::kDitherFloydSteinberg));
      // The last figure is positive when libimagequant's palette comes closer to the original.
      std::printf("  %14.2f (%5.1f)   %+.2f dB", dbLiq, tLiq, dbLiq - dbOurs);
#else
      std::printf("  %22s", "(not built)");
#endif
      std::printf("\n");
    }
  }
  return 0;
}
