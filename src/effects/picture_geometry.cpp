#include "effects/picture_geometry.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "effects/bitmap_util.h"
#include "effects/parallel.h"
#include "effects/simd.h"
#include "gdi/blit.h"
#include "gdi/dc.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KOLVI_X86 1
#endif

namespace effects {
namespace {

// Rows [y0, y1) of a bitmap handed to f(row), spread over the threads.
template <class F>
void ForRows(gdi::Bitmap& bmp, F&& f) {
  const int w = bmp.Width();
  ForRange(bmp.Height(), w, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) f(bmp.Row(y));
  });
}

// ---- Reversing a row ---------------------------------------------------

#if KOLVI_X86
// The wide kernels' switch (tests turn it off); a processor with AVX2 has
// the SSSE3 shuffle used here.
bool HaveShuffle() { return simd::HaveAvx2(); }

// n pixels of s written right to left into d (s != d): five pixels per
// shuffle, the last few one by one.  Loads and stores stay inside the n
// pixels of each row.
__attribute__((target("ssse3"))) void ReverseCopy24Ssse3(const std::uint8_t* s, std::uint8_t* d, int n) {
  // Block k writes destination pixels i = 5k .. i + 4, source pixels n - 1
  // - i down to n - 5 - i.  The load starts one byte before those fifteen
  // bytes (so it never reads past the row's end; that byte is left out),
  // and the store writes one byte of pixel i + 5, which a later block or
  // the tail writes again.
  const __m128i shuffle = _mm_setr_epi8(13, 14, 15, 10, 11, 12, 7, 8, 9, 4, 5, 6, 1, 2, 3, -1);
  int i = 0;
  for (; i + 6 <= n; i += 5) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 3 * std::size_t(n - 5 - i) - 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 3 * std::size_t(i)), _mm_shuffle_epi8(v, shuffle));
  }
  for (; i < n; ++i) CopyPx(d + 3 * std::size_t(i), s + 3 * std::size_t(n - 1 - i));
}
#endif

void ReverseCopy24(const std::uint8_t* s, std::uint8_t* d, int n) {
#if KOLVI_X86
  if (HaveShuffle()) {
    ReverseCopy24Ssse3(s, d, n);
    return;
  }
#endif
  const std::uint8_t* p = s + 3 * std::size_t(n);
  for (int i = 0; i < n; ++i, d += 3) {
    p -= 3;
    CopyPx(d, p);
  }
}

// The pixel value x of a row of bpp < 8 bits, and writing one.
unsigned SubByte(const std::uint8_t* row, int x, int bpp) {
  const int per = 8 / bpp, shift = 8 - bpp * (x % per + 1);
  return (row[x / per] >> shift) & ((1u << bpp) - 1);
}
void SetSubByte(std::uint8_t* row, int x, int bpp, unsigned v) {
  const int per = 8 / bpp, shift = 8 - bpp * (x % per + 1);
  const unsigned mask = ((1u << bpp) - 1) << shift;
  row[x / per] = std::uint8_t((row[x / per] & ~mask) | ((v << shift) & mask));
}

}  // namespace

void RollLeft(gdi::Bitmap& bmp) {
  if (bmp.Empty()) return;
  Ensure24(bmp);
  const std::size_t bytes = 3 * std::size_t(bmp.Width() - 1);
  ForRows(bmp, [&](std::uint8_t* r) {
    std::uint8_t first[3];
    CopyPx(first, r);
    std::memmove(r, r + 3, bytes);
    CopyPx(r + bytes, first);
  });
}

void RollRight(gdi::Bitmap& bmp) {
  if (bmp.Empty()) return;
  Ensure24(bmp);
  const std::size_t bytes = 3 * std::size_t(bmp.Width() - 1);
  ForRows(bmp, [&](std::uint8_t* r) {
    std::uint8_t last[3];
    CopyPx(last, r + bytes);
    std::memmove(r + 3, r, bytes);
    CopyPx(r, last);
  });
}

void RollUp(gdi::Bitmap& bmp) {
  if (bmp.Empty() || bmp.Height() < 2) return;
  const std::size_t stride = bmp.Stride();
  std::vector<std::uint8_t> first(bmp.Row(0), bmp.Row(0) + stride);
  std::memmove(bmp.Row(0), bmp.Row(1), stride * std::size_t(bmp.Height() - 1));
  std::memcpy(bmp.Row(bmp.Height() - 1), first.data(), stride);
}

void RollDown(gdi::Bitmap& bmp) {
  if (bmp.Empty() || bmp.Height() < 2) return;
  const std::size_t stride = bmp.Stride();
  const int h = bmp.Height();
  std::vector<std::uint8_t> last(bmp.Row(h - 1), bmp.Row(h - 1) + stride);
  std::memmove(bmp.Row(1), bmp.Row(0), stride * std::size_t(h - 1));
  std::memcpy(bmp.Row(0), last.data(), stride);
}

void FlipRight(gdi::Bitmap& bmp) {
  if (bmp.Empty()) return;
  const int w = bmp.Width(), bpp = bmp.Bpp();
  const std::size_t bytes = (std::size_t(w) * std::size_t(bpp) + 7) / 8;
  ForRange(bmp.Height(), w, [&](int y0, int y1) {
    std::vector<std::uint8_t> tmp(bytes);
    for (int y = y0; y < y1; ++y) {
      std::uint8_t* r = bmp.Row(y);
      switch (bpp) {
        case 24:
          ReverseCopy24(r, tmp.data(), w);
          std::memcpy(r, tmp.data(), bytes);
          break;
        case 32:
          for (int a = 0, b = w - 1; a < b; ++a, --b) {
            std::uint32_t pa, pb;
            std::memcpy(&pa, r + 4 * std::size_t(a), 4);
            std::memcpy(&pb, r + 4 * std::size_t(b), 4);
            std::memcpy(r + 4 * std::size_t(a), &pb, 4);
            std::memcpy(r + 4 * std::size_t(b), &pa, 4);
          }
          break;
        case 8:
          std::reverse(r, r + w);
          break;
        default:  // 1 and 4 bits; the padding bits of the last byte stay
          std::memcpy(tmp.data(), r, bytes);
          for (int x = 0; x < w; ++x) SetSubByte(r, x, bpp, SubByte(tmp.data(), w - 1 - x, bpp));
          break;
      }
    }
  });
}

void FlipDown(gdi::Bitmap& bmp) {
  if (bmp.Empty()) return;
  const int h = bmp.Height();
  const std::size_t stride = bmp.Stride();
  ForRange(h / 2, bmp.Width(), [&](int i0, int i1) {
    std::vector<std::uint8_t> tmp(stride);
    for (int i = i0; i < i1; ++i) {
      std::uint8_t *a = bmp.Row(i), *b = bmp.Row(h - 1 - i);
      std::memcpy(tmp.data(), a, stride);
      std::memcpy(a, b, stride);
      std::memcpy(b, tmp.data(), stride);
    }
  });
}

void MirrorDown(gdi::Bitmap& bmp) {
  if (bmp.Empty()) return;
  Ensure24(bmp);
  const int h = bmp.Height();
  const std::size_t bytes = 3 * std::size_t(bmp.Width());
  ForRange(h / 2, bmp.Width(), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) std::memcpy(bmp.Row(h - 1 - y), bmp.Row(y), bytes);
  });
}

void MirrorUp(gdi::Bitmap& bmp) {
  if (bmp.Empty()) return;
  Ensure24(bmp);
  const int h = bmp.Height();
  const std::size_t bytes = 3 * std::size_t(bmp.Width());
  ForRange(h / 2, bmp.Width(), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) std::memcpy(bmp.Row(y), bmp.Row(h - 1 - y), bytes);
  });
}

void MirrorLeft(gdi::Bitmap& bmp) {
  if (bmp.Empty()) return;
  Ensure24(bmp);
  const int w = bmp.Width(), half = w / 2;  // the middle column of an odd width stays
  ForRows(bmp, [&](std::uint8_t* r) { ReverseCopy24(r + 3 * std::size_t(w - half), r, half); });
}

void MirrorRight(gdi::Bitmap& bmp) {
  if (bmp.Empty()) return;
  Ensure24(bmp);
  const int w = bmp.Width(), half = w / 2;
  ForRows(bmp, [&](std::uint8_t* r) { ReverseCopy24(r, r + 3 * std::size_t(w - half), half); });
}

void MirrorQuadTopLeft(gdi::Bitmap& bmp) {
  if (bmp.Empty()) return;
  Ensure24(bmp);
  // The top half mirrored onto its right, then the top half onto the
  // bottom: every pixel of the top-left quarter lands where it belongs.
  const int w = bmp.Width(), h = bmp.Height(), half = w / 2, top = (h + 1) / 2;
  const std::size_t bytes = 3 * std::size_t(w);
  ForRange(top, w, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      std::uint8_t* r = bmp.Row(y);
      ReverseCopy24(r, r + 3 * std::size_t(w - half), half);
      if (h - 1 - y != y) std::memcpy(bmp.Row(h - 1 - y), r, bytes);
    }
  });
}

bool MirrorWedge(gdi::Bitmap& bmp) {
  if (bmp.Width() != bmp.Height()) return false;
  if (bmp.Empty()) return true;
  Ensure24(bmp);
  const int w = bmp.Width(), h = bmp.Height(), m = (h - 1) / 2 + 1;
  ForRange(h, w / 2, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      // Pixels 0 .. last go to w - 1 - x; the middle pixel of an odd width
      // is its own mirror.
      const int last = y < m ? y : w - y - 1;
      std::uint8_t* r = bmp.Row(y);
      for (int x = 0; x <= last; ++x) CopyPx(r + 3 * std::size_t(w - 1 - x), r + 3 * std::size_t(x));
    }
  });
  return true;
}

gdi::Bitmap PixelizeCells(const gdi::Bitmap& bmp, int n) {
  if (bmp.Empty()) return gdi::Bitmap();
  if (n < 1) n = 1;
  const int w = std::max(1, bmp.Width() / n), h = std::max(1, bmp.Height() / n);
  gdi::Bitmap cells(w, h, 24);
  gdi::DC dc(&cells);
  gdi::StretchDraw(dc, 0, 0, w, h, bmp, 0, 0, bmp.Width(), bmp.Height(), gdi::SRCCOPY);
  return cells;
}

}  // namespace effects
