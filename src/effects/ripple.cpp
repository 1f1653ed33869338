// Ripples, texturize tilings, the brightness map and the plasma shift.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "effects/arith.h"
#include "effects/bitmap_util.h"
#include "effects/engine.h"
#include "effects/parallel.h"
#include "effects/random.h"
#include "effects/warps.h"
#include "gdi/blit.h"
#include "gdi/dc.h"

namespace effects {

namespace {

// The ripples copy pixel (x, r) to (x, r + o) for rows r from H - b - 1 up
// to 0.  A pixel is read before any write reaches its row (writes go only
// downwards), so columns do not meet: each chunk of columns runs the rows
// in the same order on its own.  offsets(x0, x1, i, o) fills o[x - x0] for
// the row in i-th place.
template <class Offsets>
void Ripple(gdi::Bitmap& bmp, int b, Offsets&& offsets) {
  const int w = bmp.Width(), h = bmp.Height();
  const int rows = h - b;
  std::uint8_t* const bits = bmp.Bits();
  const std::size_t stride = bmp.Stride();
  ForRange(w, rows, [&](int x0, int x1) {
    std::vector<int> o(std::size_t(x1 - x0));
    for (int i = 0; i < rows; ++i) {
      const int r = h - b - 1 - i;
      offsets(x0, x1, i, o.data());
      std::uint8_t* s = bits + stride * std::size_t(r) + 3 * std::size_t(x0);
      for (int x = x0; x < x1; ++x, s += 3) {
        const int off = o[std::size_t(x - x0)];
        if (off) CopyPx(s + stride * std::size_t(off), s);
      }
    }
  });
}

}  // namespace

void RippleTooth(gdi::Bitmap& bmp, int amount) {
  Ensure24(bmp);
  if (bmp.Empty()) return;
  const int b = std::min(bmp.Height() / 2, amount);
  if (b <= 0) return;  // every pixel would be copied onto itself
  // The sawtooth 0, 1, ..., b, 0, 1, ... starts again on every row.
  Ripple(bmp, b, [&](int x0, int x1, int i, int* o) {
    if (i > 0) return;  // the same offsets on every row
    for (int x = x0; x < x1; ++x) o[x - x0] = x % (b + 1);
  });
}

void RippleRandom(gdi::Bitmap& bmp, int amount) {
  Ensure24(bmp);
  gdi::RandSeed(ClockSeed());
  if (bmp.Empty()) return;
  const int w = bmp.Width(), h = bmp.Height();
  const int b = std::max(0, std::min(h / 2, amount));
  const std::uint32_t start = gdi::TheRandom().SeedValue();
  // One draw after every pixel, W per row; pixel x of the i-th row uses
  // draw i * W + x - 1, column 0 offset 0.
  const std::uint64_t rows = std::uint64_t(h - b);
  if (b > 0) {
    Ripple(bmp, b, [&](int x0, int x1, int i, int* o) {
      const std::uint32_t rowState = LcgSteps(std::uint64_t(i) * std::uint64_t(w)).Apply(start);
      gdi::RandomGenerator g;
      if (x0 == 0) {
        g.Seed(rowState);
        o[0] = 0;
      } else {
        g.Seed(LcgSteps(std::uint64_t(x0) - 1).Apply(rowState));
        o[0] = g.Next(b);
      }
      for (int x = x0 + 1; x < x1; ++x) o[x - x0] = g.Next(b);
    });
  }
  gdi::TheRandom().Seed(LcgSteps(rows * std::uint64_t(w)).Apply(start));
}

namespace {

// The picture shrunk into c x c (c > 0), drawn at steps of `step` in both
// directions, later tiles over earlier ones: pixel (X, Y) ends up with the
// tile's pixel (X mod step, Y mod step).
void Texturize(gdi::Bitmap& bmp, int c, int step) {
  gdi::Bitmap tile = NewWhite(c, c);
  gdi::DC dc(&tile);
  gdi::StretchDraw(dc, 0, 0, c, c, bmp, 0, 0, bmp.Width(), bmp.Height(), gdi::SRCCOPY);
  const int w = bmp.Width();
  ForRange(bmp.Height(), w, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const std::uint8_t* t = tile.Row(y % step);
      std::uint8_t* d = bmp.Row(y);
      for (int x = 0; x < w; x += step)
        std::memcpy(d + 3 * std::size_t(x), t, 3 * std::size_t(std::min(step, w - x)));
    }
  });
}

int TileSize(const gdi::Bitmap& bmp, int size) {
  return std::min(bmp.Height() / 2, std::min(bmp.Width() / 2, size));
}

}  // namespace

void TexturizeTile(gdi::Bitmap& bmp, int size) {
  Ensure24(bmp);
  const int c = TileSize(bmp, size);
  if (c <= 0) return;  // no tile: nothing to lay
  Texturize(bmp, c, c);
}

void TexturizeOverlap(gdi::Bitmap& bmp, int size) {
  Ensure24(bmp);
  const int c = TileSize(bmp, size);
  if (c <= 0) return;
  Texturize(bmp, c, std::max(1, gdi::Round(2.0L * c / 3)));
}

void Map(gdi::Bitmap& bmp, int amount) {
  Ensure24(bmp);
  if (bmp.Empty()) return;
  const int w = bmp.Width(), h = bmp.Height();
  std::vector<int> lift(766);
  for (int s = 0; s < 766; ++s) lift[std::size_t(s)] = gdi::Round((long double)s / 3 / 255 * amount);
  const gdi::Bitmap copy = bmp;
  std::uint8_t* const bits = bmp.Bits();
  const std::size_t stride = bmp.Stride();
  // Writes stay in their column, in the order of the rows: columns apart.
  ForRange(w, h, [&](int x0, int x1) {
    for (int y = 0; y < h; ++y) {
      const std::uint8_t* s = copy.Row(y) + 3 * std::size_t(x0);
      for (int x = x0; x < x1; ++x, s += 3) {
        const std::int64_t t = std::int64_t(y) - lift[std::size_t(s[0] + s[1] + s[2])];
        if (t >= 0 && t < h) CopyPx(bits + stride * std::size_t(t) + 3 * std::size_t(x), s);
      }
    }
  });
}

void Plasma(const gdi::Bitmap& srcIn, const gdi::Bitmap& dataIn, gdi::Bitmap& out, double amplitude, double turb) {
  Ensure24(out);
  const Source24 src(srcIn, &out), data(dataIn, &out);
  if (turb < 10) turb = 10;
  if (amplitude < 5) amplitude = 5;
  int tx[256], ty[256];
  for (int i = 0; i < 256; ++i) {
    tx[i] = gdi::Round(-(long double)amplitude * std::sin(i / (long double)turb));
    ty[i] = gdi::Round((long double)amplitude * std::cos(i / (long double)turb));
  }
  const int w = std::min(data->Width(), out.Width()), h = std::min(data->Height(), out.Height());
  const std::int64_t sw = src->Width(), sh = src->Height();
  if (w <= 0 || h <= 0) return;
  const std::uint8_t* const sb = src->Bits();
  const std::size_t ss = src->Stride();
  ForRange(h, w, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const std::uint8_t* dd = data->Row(y);
      std::uint8_t* o = out.Row(y);
      for (int x = 0; x < w; ++x, dd += 3, o += 3) {
        const std::int64_t sx = std::int64_t(x) + tx[dd[0]], sy = std::int64_t(y) + ty[dd[0]];
        if (sx >= 0 && sx < sw && sy >= 0 && sy < sh) CopyPx(o, sb + ss * std::size_t(sy) + 3 * std::size_t(sx));
      }
    }
  });
}

}  // namespace effects
