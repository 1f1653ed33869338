#include "gdi/bitmap.h"

#include <algorithm>
#include <cstring>

namespace gdi {

namespace {

Palette MakePalette16() {
  const Color c[16] = {RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
                       RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
                       RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
                       RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
  Palette p;
  for (Color x : c) p.push_back(RGBQuad::FromColor(x));
  return p;
}

// The platform's halftone table: the 20 static colours (first ten and last
// ten), and between them a 6 x 6 x 6 colour cube and grey steps.
Palette MakePalette256() {
  Palette p(256);
  const Color first[10] = {RGB(0, 0, 0),     RGB(128, 0, 0),   RGB(0, 128, 0),    RGB(128, 128, 0),
                           RGB(0, 0, 128),   RGB(128, 0, 128), RGB(0, 128, 128),  RGB(192, 192, 192),
                           RGB(192, 220, 192), RGB(166, 202, 240)};
  const Color last[10] = {RGB(255, 251, 240), RGB(160, 160, 164), RGB(128, 128, 128), RGB(255, 0, 0),
                          RGB(0, 255, 0),     RGB(255, 255, 0),   RGB(0, 0, 255),     RGB(255, 0, 255),
                          RGB(0, 255, 255),   RGB(255, 255, 255)};
  for (int i = 0; i < 10; ++i) p[i] = RGBQuad::FromColor(first[i]);
  for (int i = 0; i < 10; ++i) p[246 + i] = RGBQuad::FromColor(last[i]);
  int k = 10;
  for (int b = 0; b < 6; ++b)
    for (int g = 0; g < 6; ++g)
      for (int r = 0; r < 6; ++r) p[k++] = RGBQuad::FromColor(RGB(r * 51, g * 51, b * 51));
  // 10 + 216 = 226; fill 226..245 with greys between the cube's steps.
  for (int i = 0; k < 246; ++i, ++k) {
    int v = 8 + i * 12;
    p[k] = RGBQuad::FromColor(RGB(v, v, v));
  }
  return p;
}

}  // namespace

const Palette& StandardPalette16() {
  static const Palette p = MakePalette16();
  return p;
}
const Palette& StandardPalette256() {
  static const Palette p = MakePalette256();
  return p;
}
const Palette& MonoPalette() {
  static const Palette p = {RGBQuad{0, 0, 0, 0}, RGBQuad{255, 255, 255, 0}};
  return p;
}

static bool ValidBpp(int bpp) { return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32; }

std::size_t Bitmap::StrideFor(int width, int bpp) {
  if (width <= 0 || !ValidBpp(bpp)) return 0;
  unsigned long long bits = (unsigned long long)width * (unsigned)bpp;
  return std::size_t(((bits + 31) / 32) * 4);
}

const char* Bitmap::CheckSize(int width, int height, int bpp) {
  if (!ValidBpp(bpp)) return "Invalid pixel format";
  if (width <= 0 || height <= 0) return "Invalid bitmap size";
  unsigned long long bytes = (unsigned long long)StrideFor(width, bpp) * (unsigned long long)height;
  if (bytes > kMaxBytes) return "Bitmap too large";
  return "";
}

Bitmap::Bitmap(int width, int height, int bpp) {
  const char* err = CheckSize(width, height, bpp);
  if (*err) throw Error(err);
  width_ = width;
  height_ = height;
  bpp_ = bpp;
  stride_ = StrideFor(width, bpp);
  bits_.assign(stride_ * std::size_t(height), 0);
  if (bpp == 1) palette_ = MonoPalette();
  if (bpp == 4) palette_ = StandardPalette16();
  if (bpp == 8) palette_ = StandardPalette256();
}

void Bitmap::SetPalette(const Palette& p) {
  if (bpp_ > 8) return;
  palette_ = p;
  palette_.resize(std::size_t(1) << bpp_);
}

std::uint32_t Bitmap::GetIndex(int x, int y) const {
  const std::uint8_t* r = Row(y);
  switch (bpp_) {
    case 1: return (r[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (x & 1) ? (r[x >> 1] & 15) : (r[x >> 1] >> 4);
    case 8: return r[x];
    case 24: { const std::uint8_t* p = r + 3 * std::size_t(x); return RGB(p[2], p[1], p[0]); }
    default: { const std::uint8_t* p = r + 4 * std::size_t(x); return RGB(p[2], p[1], p[0]); }
  }
}

void Bitmap::SetIndex(int x, int y, std::uint32_t v) {
  std::uint8_t* r = Row(y);
  switch (bpp_) {
    case 1: {
      std::uint8_t m = std::uint8_t(0x80 >> (x & 7));
      r[x >> 3] = (v & 1) ? (r[x >> 3] | m) : (r[x >> 3] & ~m);
      break;
    }
    case 4:
      if (x & 1) r[x >> 1] = std::uint8_t((r[x >> 1] & 0xF0) | (v & 15));
      else r[x >> 1] = std::uint8_t((r[x >> 1] & 0x0F) | ((v & 15) << 4));
      break;
    case 8: r[x] = std::uint8_t(v); break;
    case 24: {
      std::uint8_t* p = r + 3 * std::size_t(x);
      p[0] = std::uint8_t(GetBValue(v)); p[1] = std::uint8_t(GetGValue(v)); p[2] = std::uint8_t(GetRValue(v));
      break;
    }
    default: {
      std::uint8_t* p = r + 4 * std::size_t(x);
      p[0] = std::uint8_t(GetBValue(v)); p[1] = std::uint8_t(GetGValue(v)); p[2] = std::uint8_t(GetRValue(v));
      p[3] = 0;
      break;
    }
  }
}

Color Bitmap::GetPixel(int x, int y) const {
  if (!Contains(x, y)) return kInvalidColor;
  std::uint32_t v = GetIndex(x, y);
  if (bpp_ <= 8) return v < palette_.size() ? palette_[v].ToColor() : 0;
  return v;
}

int Bitmap::NearestIndex(Color c) const {
  c = ColorToRGB(c);
  int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  int best = 0;
  long bestD = 1L << 30;
  for (std::size_t i = 0; i < palette_.size(); ++i) {
    long dr = palette_[i].red - r, dg = palette_[i].green - g, db = palette_[i].blue - b;
    long d = dr * dr + dg * dg + db * db;
    if (d < bestD) { bestD = d; best = int(i); if (d == 0) break; }
  }
  return best;
}

void Bitmap::SetPixel(int x, int y, Color c) {
  if (!Contains(x, y)) return;
  c = ColorToRGB(c);
  SetIndex(x, y, bpp_ <= 8 ? std::uint32_t(NearestIndex(c)) : c);
}

void Bitmap::Fill(Color c) {
  if (Empty()) return;
  c = ColorToRGB(c);
  if (bpp_ <= 8) {
    std::uint32_t v = std::uint32_t(NearestIndex(c));
    for (int x = 0; x < width_; ++x) SetIndex(x, 0, v);
  } else {
    for (int x = 0; x < width_; ++x) SetIndex(x, 0, c);
  }
  for (int y = 1; y < height_; ++y) std::memcpy(Row(y), Row(0), stride_);
}

void Bitmap::Resize(int width, int height, Color fill) {
  if (width == width_ && height == height_) return;
  Bitmap n(width, height, bpp_);
  n.palette_ = palette_;
  n.transparent = transparent;
  n.transparentColor = transparentColor;
  n.Fill(fill);
  int cw = std::min(width, width_), ch = std::min(height, height_);
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x) n.SetIndex(x, y, GetIndex(x, y));
  *this = std::move(n);
}

void Bitmap::Convert(int bpp) {
  if (bpp == bpp_) return;
  if (bpp == 1) return ConvertToPalette(1, MonoPalette());
  if (bpp == 4) return ConvertToPalette(4, StandardPalette16());
  if (bpp == 8) return ConvertToPalette(8, StandardPalette256());
  if (Empty()) { bpp_ = bpp; palette_.clear(); return; }
  Bitmap n(width_, height_, bpp);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) n.SetIndex(x, y, GetPixel(x, y));
  n.transparent = transparent;
  n.transparentColor = transparentColor;
  *this = std::move(n);
}

void Bitmap::ConvertToPalette(int bpp, const Palette& palette) {
  if (Empty()) { bpp_ = bpp; SetPalette(palette); return; }
  Bitmap n(width_, height_, bpp);
  n.SetPalette(palette);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) n.SetIndex(x, y, std::uint32_t(n.NearestIndex(GetPixel(x, y))));
  n.transparent = transparent;
  n.transparentColor = transparentColor;
  *this = std::move(n);
}

bool operator==(const Bitmap& a, const Bitmap& b) {
  if (a.width_ != b.width_ || a.height_ != b.height_ || a.bpp_ != b.bpp_) return false;
  if (a.bpp_ <= 8 && !(a.palette_ == b.palette_)) return false;
  for (int y = 0; y < a.height_; ++y)
    for (int x = 0; x < a.width_; ++x)
      if (a.GetIndex(x, y) != b.GetIndex(x, y)) return false;
  return true;
}

}  // namespace gdi
