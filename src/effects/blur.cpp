// The neighbourhood filters that work in place in reading order: anti-alias,
// split blur (and the Gaussian blur made of it) and emboss.  Each gives the
// values the plain in-place loop gives; the faster forms only skip work
// whose order cannot matter.
#include <algorithm>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "effects/bitmap_util.h"
#include "effects/filters.h"
#include "effects/parallel.h"

namespace effects {

namespace {

// out[i] = (a[i] + b[i] + c[i] + d[i]) shr 2; out overlaps none of them.
void Mean4(std::uint8_t* out, const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c,
           const std::uint8_t* d, std::size_t n) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 <= n; i += 16) {
    const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    const __m128i vc = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + i));
    const __m128i vd = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    __m128i lo = _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi8(va, zero), _mm_unpacklo_epi8(vb, zero)),
                               _mm_add_epi16(_mm_unpacklo_epi8(vc, zero), _mm_unpacklo_epi8(vd, zero)));
    __m128i hi = _mm_add_epi16(_mm_add_epi16(_mm_unpackhi_epi8(va, zero), _mm_unpackhi_epi8(vb, zero)),
                               _mm_add_epi16(_mm_unpackhi_epi8(vc, zero), _mm_unpackhi_epi8(vd, zero)));
    lo = _mm_srli_epi16(lo, 2);
    hi = _mm_srli_epi16(hi, 2);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) out[i] = std::uint8_t((a[i] + b[i] + c[i] + d[i]) >> 2);
}

}  // namespace

void AntiAliasRect(gdi::Bitmap& bmp, int x1, int y1, int x2, int y2) {
  Ensure24(bmp);
  const int w = bmp.Width(), h = bmp.Height();
  const int left = std::max(1, std::min(x1, x2)), top = std::max(1, std::min(y1, y2));
  const int right = std::min(w - 2, std::max(x1, x2)), bottom = std::min(h - 2, std::max(y1, y2));
  if (left > right || top > bottom) return;
  // Each pixel reads the pixel above and the one to the left after they
  // changed: one pass in reading order, on one thread.
  for (int y = top; y <= bottom; ++y) {
    const std::uint8_t* a = bmp.Row(y - 1);
    std::uint8_t* r = bmp.Row(y);
    const std::uint8_t* b = bmp.Row(y + 1);
    for (std::size_t i = 3 * std::size_t(left), e = 3 * std::size_t(right) + 3; i < e; ++i)
      r[i] = std::uint8_t((a[i] + b[i] + r[i - 3] + r[i + 3]) >> 2);
  }
}

void AntiAlias(gdi::Bitmap& bmp) { AntiAliasRect(bmp, 0, 0, bmp.Width(), bmp.Height()); }

void SplitBlur(gdi::Bitmap& bmp, int radius) {
  Ensure24(bmp);
  const int w = bmp.Width(), h = bmp.Height();
  if (radius < 1 || bmp.Empty()) return;
  // Past the smaller side the edge rules would leave the bitmap.
  const int r = std::min(radius, std::min(w, h) - 1);
  if (r < 1) return;
  const auto leftCol = [&](int x) { return x - r < 0 ? x : x - r; };
  const auto rightCol = [&](int x) { return x + r < w ? x + r : w - x; };
  // Pixels [x0, x1) of row y, one at a time in reading order: the general
  // case, right for rows that sample themselves.
  const auto plain = [&](int y, int up, int down, int x0, int x1) {
    std::uint8_t* row = bmp.Row(y);
    const std::uint8_t* u = bmp.Row(up);
    const std::uint8_t* d = bmp.Row(down);
    for (int x = x0; x < x1; ++x) {
      const std::size_t l = 3 * std::size_t(leftCol(x)), rr = 3 * std::size_t(rightCol(x));
      for (int c = 0; c < 3; ++c)
        row[3 * std::size_t(x) + c] = std::uint8_t((u[l + c] + d[l + c] + u[rr + c] + d[rr + c]) >> 2);
    }
  };
  for (int y = 0; y < h; ++y) {
    const int up = y - r < 0 ? y : y - r;
    const int down = y + r < h ? y + r : h - y;
    if (up == y || down == y) {
      plain(y, up, down, 0, w);
      continue;
    }
    // The row reads only other rows, so its pixels may go in any order:
    // the edges one by one, the middle (columns x - r and x + r) at once.
    const int m0 = std::min(r, w), m1 = std::max(m0, w - r);
    plain(y, up, down, 0, m0);
    if (m1 > m0) {
      const std::uint8_t* u = bmp.Row(up);
      const std::uint8_t* d = bmp.Row(down);
      const std::size_t off = 3 * std::size_t(r);
      std::uint8_t* out = bmp.Row(y) + 3 * std::size_t(m0);
      const std::size_t s = 3 * std::size_t(m0);
      Mean4(out, u + s - off, d + s - off, u + s + off, d + s + off, 3 * std::size_t(m1 - m0));
    }
    plain(y, up, down, m1, w);
  }
}

void GaussianBlur(gdi::Bitmap& bmp, int passes) {
  for (int i = 0; i <= passes; ++i) SplitBlur(bmp, 3);
}

void Emboss(gdi::Bitmap& bmp) {
  Ensure24(bmp);
  const int w = bmp.Width(), h = bmp.Height();
  if (w < 4 || h < 2) return;
  // Every pixel reads the row below before that row changes, so each row
  // only needs the old values of the next one: a chunk of rows keeps a
  // copy of the first row after it, which another chunk changes.
  const int rows = h - 1;
  const std::vector<int> bounds = Chunks(rows, w);
  const std::size_t n = 3 * std::size_t(w - 3);
  std::vector<std::vector<std::uint8_t>> next(bounds.size());
  for (std::size_t i = 1; i + 1 < bounds.size(); ++i) {
    const std::uint8_t* r = bmp.Row(bounds[i]);
    next[i].assign(r, r + 3 * std::size_t(w));
  }
  RunChunks(bounds, [&](int y0, int y1) {
    const std::size_t k = std::size_t(std::find(bounds.begin(), bounds.end(), y1) - bounds.begin());
    for (int y = y0; y < y1; ++y) {
      std::uint8_t* r = bmp.Row(y);
      const std::uint8_t* b = (y + 1 == y1 && k + 1 < bounds.size()) ? next[k].data() : bmp.Row(y + 1);
      b += 9;
      for (std::size_t i = 0; i < n; ++i) r[i] = std::uint8_t((r[i] + 255 - b[i]) >> 1);
    }
  });
}

}  // namespace effects
