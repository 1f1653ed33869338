#include "effects/image_colours.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "effects/arith.h"
#include "effects/bitmap_util.h"
#include "effects/colour_simd.h"
#include "effects/simd.h"
#include "effects/parallel.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace effects {

namespace {

// The bytes of a row that hold its pixels.
std::size_t RowBytes(const gdi::Bitmap& b) { return (std::size_t(b.Width()) * std::size_t(b.Bpp()) + 7) / 8; }

void InvertRow(std::uint8_t* p, std::size_t n) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i ones = _mm_set1_epi8(char(0xFF));
  for (; i + 64 <= n; i += 64) {
    for (int k = 0; k < 4; ++k) {
      __m128i* q = reinterpret_cast<__m128i*>(p + i + 16 * k);
      _mm_storeu_si128(q, _mm_xor_si128(_mm_loadu_si128(q), ones));
    }
  }
  for (; i + 16 <= n; i += 16) {
    __m128i* q = reinterpret_cast<__m128i*>(p + i);
    _mm_storeu_si128(q, _mm_xor_si128(_mm_loadu_si128(q), ones));
  }
#endif
  for (; i < n; ++i) p[i] = std::uint8_t(~p[i]);
}

void GrayPlain(const std::uint8_t* s, std::uint8_t* d, std::size_t n, std::uint8_t* d2) {
  for (std::size_t x = 0; x < n; ++x, s += 3, d += 3) {
    const std::uint8_t g = std::uint8_t(GrayOf(s[2], s[1], s[0]));
    d[0] = d[1] = d[2] = g;
    if (d2) d2[3 * x] = d2[3 * x + 1] = d2[3 * x + 2] = g;
  }
}

}  // namespace

void InvertBits(gdi::Bitmap& bmp) {
  if (bmp.Empty()) return;
  const std::size_t n = RowBytes(bmp);
  ForRange(bmp.Height(), std::int64_t(n), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) InvertRow(bmp.Row(y), n);
  });
}

int GrayOf(int red, int green, int blue) {
  // The terms in this order, each a double product, as the original sums
  // them; the sum is never near the int range, so the fast rounding holds.
  return RoundD(0.3 * red + 0.59 * green + 0.11 * blue);
}

void Grayscale(const gdi::Bitmap& src, gdi::Bitmap& dst, gdi::Bitmap* also) {
  if (src.Empty()) {
    if (&src != &dst) dst = gdi::Bitmap();
    if (also) *also = gdi::Bitmap();
    return;
  }
  // Each pixel from itself alone: a 24-bit picture is done in place.
  const bool inPlace = &src == &dst && src.Bpp() == 24;
  std::optional<Source24> copy;
  if (!inPlace) copy.emplace(src, &dst);
  const gdi::Bitmap& s = inPlace ? src : **copy;
  const int w = s.Width(), h = s.Height();
  if (!inPlace && (dst.Width() != w || dst.Height() != h || dst.Bpp() != 24)) dst = gdi::Bitmap(w, h, 24);
  if (also && (also->Width() != w || also->Height() != h || also->Bpp() != 24)) *also = gdi::Bitmap(w, h, 24);
  if (also) also->transparent = false;
  const bool wide = simd::HaveAvx2();
  ForRange(h, w, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      std::uint8_t* d2 = also ? also->Row(y) : nullptr;
      if (wide) colour_simd::GrayRow(s.Row(y), dst.Row(y), std::size_t(w), d2);
      else GrayPlain(s.Row(y), dst.Row(y), std::size_t(w), d2);
    }
  });
}

void MoveChannels(gdi::Bitmap& bmp, ChannelMove move) {
  Ensure24(bmp);
  if (bmp.Empty()) return;
  const int w = bmp.Width();
  const bool wide = simd::HaveAvx2();
  ForRange(bmp.Height(), w, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      std::uint8_t* p = bmp.Row(y);
      const std::size_t done = wide ? colour_simd::MoveChannelsRow(p, std::size_t(w), int(move)) : 0;
      p += 3 * done;
      for (std::size_t x = done; x < std::size_t(w); ++x, p += 3) {
        const std::uint8_t b = p[0], g = p[1], r = p[2];
        switch (move) {
          case ChannelMove::RollRGB: p[0] = g, p[1] = r, p[2] = b; break;
          case ChannelMove::SwapRG: p[0] = g, p[1] = b; break;
          case ChannelMove::SwapGB: p[1] = r, p[2] = g; break;
          case ChannelMove::SwapRB: p[0] = r, p[2] = b; break;
        }
      }
    }
  });
}

void Shadow(gdi::Bitmap& bmp, ShadowDirection direction) {
  Ensure24(bmp);
  constexpr int kOffset = 4;
  const int w = bmp.Width(), h = bmp.Height();
  if (w <= kOffset || h <= kOffset) return;
  const bool up = direction == ShadowDirection::UpLeft || direction == ShadowDirection::UpRight;
  const bool left = direction == ShadowDirection::UpLeft || direction == ShadowDirection::DownLeft;
  // Row y reads row y + 4 (up) or y - 4 (down), which the walk reaches
  // only later, so every pixel reads the source as it was.  In place, the
  // walk's order is what keeps it so: one thread.
  const int dy = up ? kOffset : -kOffset;
  const int dx = left ? kOffset : -kOffset;
  const int yFirst = up ? 0 : kOffset, yEnd = up ? h - kOffset : h;
  const int xFirst = left ? 0 : kOffset, xEnd = left ? w - kOffset : w;
  auto rowPass = [&](int y) {
    std::uint8_t* d = bmp.Row(y) + 3 * std::size_t(xFirst);
    const std::uint8_t* s = bmp.Row(y + dy) + 3 * std::size_t(xFirst + dx);
    const std::size_t n = 3 * std::size_t(xEnd - xFirst);
    std::size_t i = 0;
#if defined(__SSE2__)
    // min(c, s + 1): the saturated s + 1 of 255 is 255, which no c exceeds.
    const __m128i one = _mm_set1_epi8(1);
    for (; i + 16 <= n; i += 16) {
      const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      __m128i* dp = reinterpret_cast<__m128i*>(d + i);
      _mm_storeu_si128(dp, _mm_min_epu8(_mm_loadu_si128(dp), _mm_adds_epu8(sv, one)));
    }
#endif
    for (; i < n; ++i) {
      const int limit = s[i] + 1;
      if (limit < d[i]) d[i] = std::uint8_t(limit);
    }
  };
  if (up) {
    for (int y = yFirst; y < yEnd; ++y) rowPass(y);
  } else {
    for (int y = yEnd - 1; y >= yFirst; --y) rowPass(y);
  }
}

void Spray(gdi::Bitmap& bmp, int amount) {
  Ensure24(bmp);
  const int w = bmp.Width(), h = bmp.Height();
  if (bmp.Empty()) return;
  gdi::RandomGenerator& rnd = gdi::TheRandom();
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      const int b = rnd.Next(amount);
      const int c = rnd.Next(2 * b);
      const int d = rnd.Next(2 * b);
      const int sx = x + b - c, sy = y + b - d;
      if (sx >= 0 && sx < w && sy >= 0 && sy < h) CopyPx(Px(bmp, sx, y), Px(bmp, sx, sy));
    }
  }
}

void TraceImage(const gdi::Bitmap& source, gdi::Bitmap& dest, std::uint8_t value, int intensity) {
  const int w = source.Width(), h = source.Height();
  if (w < 2 || h < 2 || source.Bpp() != 8 || dest.Bpp() != 24 || dest.Width() != w || dest.Height() != h) return;
  int reference = -1;  // R, unset
  auto index = [&](int x, int y) { return int(source.Row(y)[x]); };
  auto mark = [&](int x, int y) {
    std::uint8_t* p = Px(dest, x, y);
    p[0] = p[1] = p[2] = value;
  };
  auto test = [&](int px, int py, int qx, int qy) {
    const int a = index(px, py), b = index(qx, qy);
    if (a == b) return;
    if (reference < 0) {
      reference = b;
      mark(px, py);
    } else if (a != reference) {
      mark(px, py);
    } else {
      mark(qx, qy);
    }
  };
  // The source never changes and marking a pixel twice changes nothing, so
  // a third pass makes the very marks of the second (the reference index
  // is fixed by then, or no edge exists): two passes stand for any more.
  const int passes = std::clamp(intensity, 1, 2);
  for (int pass = 1; pass <= passes; ++pass) {
    const int xLast = w == 2 ? 0 : w - 3;
    for (int y = 0; y <= h - 2; ++y)
      for (int x = 0; x <= xLast; ++x) {
        test(x, y, x + 1, y);
        test(x, y, x, y + 1);
      }
    if (pass < 2) continue;
    const int xStop = w == 2 ? 1 : 2;
    for (int y = h - 1; y >= 1; --y)
      for (int x = w - 1; x >= xStop; --x) {
        test(x, y, x - 1, y);
        test(x, y, x, y - 1);
      }
  }
}

}  // namespace effects
