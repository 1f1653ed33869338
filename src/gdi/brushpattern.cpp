/*
 * Turns the DC's hatch or pattern brush into ready-made rows of raw target pixels.
 * BuildBrushPattern first resolves each pattern cell to a target value and a drawn flag, then
 * tiles those cells over the target's whole width, one output row per pattern row. The horizontal
 * brush origin is baked into the rows, while the vertical one is only stored and applied by
 * RowIndex at lookup. The result is a snapshot, so a change of colours, bk mode, origin or target
 * format needs a new one.
 */
#include "gdi/brushpattern.h"

#include <cstring>

#include "gdi/pixelrow.h"

namespace gdi {

namespace {

constexpr std::uint8_t kHatch[6][8] = {
    {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00},  // horizontal
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // forward diagonal
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // backward diagonal
    {0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08, 0x08},  // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // diagonal cross
};

// C++ remainders keep the sign of a, so a negative one is shifted up by m: for a = -3 and m = 8,
// -3 becomes 5.
int PositiveMod(long long a, int m) {
  long long k = a % m;
  return int(k < 0 ? k + m : k);
}

}  // namespace

const std::uint8_t* HatchBits(BrushStyle style) {
  switch (style) {
    case BrushStyle::Horizontal: return kHatch[0];
    case BrushStyle::Vertical: return kHatch[1];
    case BrushStyle::FDiagonal: return kHatch[2];
    case BrushStyle::BDiagonal: return kHatch[3];
    case BrushStyle::Cross: return kHatch[4];
    case BrushStyle::DiagCross: return kHatch[5];
    default: return nullptr;
  }
}

std::shared_ptr<const BrushPattern> BuildBrushPattern(const DC& dc, const Bitmap& target) {
  const Brush& b = dc.brush;
  if (target.Empty()) return nullptr;
  const std::uint8_t* hatch = HatchBits(b.style);
  const Bitmap* pat = nullptr;
  if (b.style == BrushStyle::Pattern || b.style == BrushStyle::MonoPattern) {
    pat = b.pattern.get();
    if (!pat || pat->Empty()) return nullptr;
  } else if (!hatch) {
    return nullptr;
  }
  const int pw = hatch ? 8 : pat->Width();
  const int ph = hatch ? 8 : pat->Height();
  const bool mono = b.style == BrushStyle::MonoPattern;
  // Only hatches get a mask; a mono pattern paints both its colours whatever the bk mode.
  const bool masked = hatch && dc.bkMode == BkMode::Transparent;

  // The raw target value of each pattern pixel, and whether it is drawn.
  std::vector<std::uint32_t> values(std::size_t(pw) * std::size_t(ph));
  std::vector<std::uint8_t> drawn(values.size(), 1);
  const std::uint32_t fg = PixelValueOf(target, hatch ? b.color : dc.textColor);
  const std::uint32_t bg = PixelValueOf(target, dc.bkColor);
  for (int y = 0; y < ph; ++y)
    for (int x = 0; x < pw; ++x) {
      std::size_t k = std::size_t(y) * std::size_t(pw) + std::size_t(x);
      if (hatch) {
        bool on = (hatch[y] >> (7 - x)) & 1;
        values[k] = on ? fg : bg;
        drawn[k] = on || !masked;
      } else if (mono) {
        // A set bit, or a white pixel in deeper bitmaps, takes the bk colour; everything else
        // takes the text colour.
        values[k] = (pat->Bpp() == 1 ? pat->GetIndex(x, y) : (pat->GetPixel(x, y) == RGB(255, 255, 255))) ? bg : fg;
      } else {
        values[k] = PixelValueOf(target, pat->GetPixel(x, y));
      }
    }

  auto out = std::make_shared<BrushPattern>();
  out->height = ph;
  out->orgY = dc.brushOrg.y;
  out->stride = target.Stride();
  out->bits.assign(out->stride * std::size_t(ph), 0);
  if (masked) out->mask.assign(out->bits.size(), 0);
  const int bpp = target.Bpp();
  const int w = target.Width();
  for (int r = 0; r < ph; ++r) {
    std::uint8_t* row = out->bits.data() + std::size_t(r) * out->stride;
    std::uint8_t* mrow = masked ? out->mask.data() + std::size_t(r) * out->stride : nullptr;
    const std::size_t prow = std::size_t(r) * std::size_t(pw);
    // A pattern wider than the target is cut to the target's width, since no column repeats.
    const int period = std::min(pw, w);
    // One period pixel by pixel, then copies of it where bytes allow.
    const int startX = PositiveMod(-(long long)dc.brushOrg.x, pw);
    int x = 0;
    for (; x < w; ++x) {
      int px = (startX + x) % pw;
      WritePixel(row, bpp, x, values[prow + std::size_t(px)]);
      if (mrow) WritePixel(mrow, bpp, x, drawn[prow + std::size_t(px)] ? 0xFFFFFFu : 0u);
      // Below 8 bits pixels share bytes, so there the loop runs the full width. The extra
      // increment makes up for the one that break skips, leaving x at the number of pixels
      // written.
      if (bpp >= 8 && x + 1 == period) { ++x; break; }
    }
    if (bpp >= 8 && x < w) {
      const std::size_t bp = std::size_t(bpp / 8), chunk = std::size_t(period) * bp;
      // Each copy reads the first period, so source and destination never overlap. With w = 20, an
      // 8-pixel period and 24 bits, chunk is 24 and the copies are 24 bytes at 24 and 12 bytes at
      // 48.
      for (std::size_t off = chunk; off < std::size_t(w) * bp; off += chunk) {
        std::size_t n = std::min(chunk, std::size_t(w) * bp - off);
        std::memcpy(row + off, row, n);
        if (mrow) std::memcpy(mrow + off, mrow, n);
      }
    }
  }
  return out;
}

}  // namespace gdi
