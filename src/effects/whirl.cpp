// WhirlBitmap: every result pixel fetches the source pixel that the turn
// of its distance brings onto it.
//
// The turn is worked out as the original does, in extended precision, but
// faster with the same results:
//   * e = Round(180 / W * sqrt(n)) only grows with n = dx^2 + dy^2, so the
//     n where each e begins are found once and each row walks them;
//   * the source position is computed in fixed point with 40 fraction
//     bits, which along a row only adds the same step while the turn stays;
//     only when it comes within 2^-24 of a rounding boundary (far more than
//     the fixed point can be off, 2^-20 at most) is it computed again in
//     extended precision.
// The picture is walked in tiles, so that the source pixels a turned tile
// reads stay in the cache, and bands of tiles run in parallel (each result
// pixel is written once, so any split gives the same bytes).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "effects/arith.h"
#include "effects/bitmap_util.h"
#include "effects/distort.h"
#include "effects/parallel.h"
#include "effects/sincos.h"

namespace effects {
namespace {

constexpr int kTile = 64;
constexpr std::int64_t kMaxPlanned = 1 << 20;  // offsets beyond this take the direct way
constexpr int kMaxSteps = 1 << 16;               // distance steps worth a table

// The table index of a kind at the distance step e (e >= 0).
int TableIndex(int kind, int e) {
  switch (kind) {
    case kWhirlIn: return 180 - e;
    case kWhirlOut: return e + 90;
    case kWhirlCenter: return 2 * e + 90;
    case kDoubleWhirl: return 180 - 2 * e;
    case kWirlWave10: return e % 10 + e + 90;
    case kWirlWave20: return e % 20 + e + 90;
    case kRipple10: return e % 10 + 90;
    case kRipple20: return e % 20 + 90;
    case kWhirlBand90: return e % 90;
    case kWhirlBand45: return e % 45;
    case kWhirlBand25: return e % 25;
    case kWhirlRevert: {
      const int h = e % 45;
      return (e / 45) % 2 == 1 ? 45 - h : h;
    }
    default: return 90;  // no turn
  }
}

constexpr int kFrac = 40;  // fraction bits of the fixed point
constexpr std::int64_t kOne = std::int64_t(1) << kFrac, kHalf = kOne / 2, kFracMask = kOne - 1;
constexpr std::int64_t kNear = std::int64_t(1) << 24;  // closer than this to a tie: exact

struct Turn {
  std::int64_t s = 0, k = 0;  // sine and cosine in fixed point
  const SinCos* exact = nullptr;
};

class Whirler {
 public:
  Whirler(const gdi::Bitmap& src, int cx, int cy, int kind) : src_(src), cx_(cx), cy_(cy), kind_(kind) {
    const int w = src.Width(), h = src.Height();
    f_ = 180.0L / w;
    const std::int64_t fx = std::max(std::llabs(cx), std::llabs(std::int64_t(w) - 1 - cx));
    const std::int64_t fy = std::max(std::llabs(cy), std::llabs(std::int64_t(h) - 1 - cy));
    const SinCosArray& table = SinCosTable();
    for (int c = 0; c <= 180; ++c)
      turns_[std::size_t(c)] = Turn{std::llround(table[std::size_t(c)].sin * kOne),
                                    std::llround(table[std::size_t(c)].cos * kOne), &table[std::size_t(c)]};
    if (fx > kMaxPlanned || fy > kMaxPlanned) return;
    const std::int64_t nmax = fx * fx + fy * fy;
    const int emax = Step(nmax);
    if (emax > kMaxSteps) return;
    // starts_[e]: the least n with Step(n) >= e; one past the last step
    // nothing begins.
    starts_.assign(std::size_t(emax) + 2, nmax + 1);
    starts_[0] = 0;
    std::int64_t lo = 0;
    for (int e = 1; e <= emax; ++e) {
      std::int64_t a = lo, b = nmax;  // Step(b) >= e
      while (a < b) {
        const std::int64_t m = a + (b - a) / 2;
        if (Step(m) >= e) b = m;
        else a = m + 1;
      }
      starts_[std::size_t(e)] = lo = a;
    }
    index_.resize(std::size_t(emax) + 1);
    for (int e = 0; e <= emax; ++e) index_[std::size_t(e)] = std::uint8_t(ClampInt(TableIndex(kind, e), 0, 180));
  }

  void Rows(gdi::Bitmap& dst, int y0, int y1) const {
    const int w = src_.Width();
    for (int x0 = 0; x0 < w; x0 += kTile) {
      const int x1 = std::min(w, x0 + kTile);
      for (int y = y0; y < y1; ++y) {
        if (starts_.empty()) DirectRow(dst, y, x0, x1);
        else PlannedRow(dst, y, x0, x1);
      }
    }
  }

 private:
  int Step(std::int64_t n) const {
    return std::min(RoundL(f_ * std::sqrt((long double)n)), 1 << 28);  // far centres stay in int
  }

  void Put(std::uint8_t* out, std::int64_t sx, std::int64_t sy) const {
    static const std::uint8_t kWhite[3] = {255, 255, 255};
    CopyPx(out, sx >= 0 && sx < src_.Width() && sy >= 0 && sy < src_.Height() ? Px(src_, int(sx), int(sy)) : kWhite);
  }

  // The exact turn of (dx, dy) by a table entry.
  void Exact(std::uint8_t* out, long double dx, long double dy, const SinCos& t) const {
    Put(out, cx_ + std::int64_t(RoundL(dx * t.cos - dy * t.sin)), cy_ + std::int64_t(RoundL(dx * t.sin + dy * t.cos)));
  }

  void DirectRow(gdi::Bitmap& dst, int y, int x0, int x1) const {
    const long double dy = (long double)(std::int64_t(y) - cy_);
    std::uint8_t* out = Px(dst, x0, y);
    for (int x = x0; x < x1; ++x, out += 3) {
      const long double dx = (long double)(std::int64_t(x) - cx_);
      const int e = std::min(RoundL(f_ * std::sqrt(dx * dx + dy * dy)), 1 << 28);
      Exact(out, dx, dy, *turns_[std::size_t(ClampInt(TableIndex(kind_, e), 0, 180))].exact);
    }
  }

  // Everything the loop reads is held in locals: the pixel stores go
  // through a byte pointer, which may alias any member.
  void PlannedRow(gdi::Bitmap& dst, int y, int x0, int x1) const {
    const std::uint8_t* const base = src_.Bits();
    const std::size_t stride = src_.Stride();
    const std::uint64_t w = std::uint64_t(src_.Width()), h = std::uint64_t(src_.Height());
    const std::int64_t cx = cx_, cy = cy_;
    const std::int64_t* const starts = starts_.data();
    const std::uint8_t* const index = index_.data();
    static const std::uint8_t kWhite[3] = {255, 255, 255};

    const std::int64_t dy = std::int64_t(y) - cy;
    std::int64_t dx = std::int64_t(x0) - cx;
    std::int64_t n = dx * dx + dy * dy;
    std::size_t e = std::size_t(std::upper_bound(starts_.begin(), starts_.end(), n) - starts_.begin()) - 1;
    std::int64_t lo = starts[e], hi = starts[e + 1];
    const Turn* t = &turns_[index[e]];
    std::int64_t k = t->k, s = t->s;
    std::int64_t vx = dx * k - dy * s + kHalf, vy = dx * s + dy * k + kHalf;  // + 1/2: floor rounds
    std::uint8_t* out = Px(dst, x0, y);
    for (int x = x0;;) {
      // Within kNear of a tie (fraction 0 after adding 1/2) the exact way.
      const std::uint64_t fx = std::uint64_t((vx & kFracMask) - kNear), fy = std::uint64_t((vy & kFracMask) - kNear);
      if (fx > std::uint64_t(kOne - 2 * kNear) || fy > std::uint64_t(kOne - 2 * kNear)) {
        Exact(out, (long double)dx, (long double)dy, *t->exact);
      } else {
        const std::uint64_t sx = std::uint64_t(cx + (vx >> kFrac)), sy = std::uint64_t(cy + (vy >> kFrac));
        const std::uint8_t* p = sx < w && sy < h ? base + sy * stride + 3 * sx : kWhite;
        out[0] = p[0];
        out[1] = p[1];
        out[2] = p[2];
      }
      if (++x == x1) break;
      out += 3;
      n += 2 * dx + 1;
      ++dx;
      if (n >= hi || n < lo) {
        while (n >= starts[e + 1]) ++e;
        while (n < starts[e]) --e;
        lo = starts[e];
        hi = starts[e + 1];
        t = &turns_[index[e]];
        k = t->k;
        s = t->s;
        vx = dx * k - dy * s + kHalf;
        vy = dx * s + dy * k + kHalf;
      } else {
        vx += k;
        vy += s;
      }
    }
  }

  const gdi::Bitmap& src_;
  int cx_, cy_, kind_;
  long double f_ = 0;
  Turn turns_[181];
  std::vector<std::int64_t> starts_;
  std::vector<std::uint8_t> index_;
};

}  // namespace

std::string_view WhirlCaption(int kind) {
  static constexpr std::string_view kCaptions[kWhirlKinds] = {
      "Whirl In",    "Whirl Out",     "Whirl Center",  "Double Whirl",  "Wirl Wave 10",  "Wirl Wave 20",
      "Ripple 10",   "Ripple 20",     "Whirl Band 90", "Whirl Band 45", "Whirl Band 25", "Whirl Revert"};
  return kind >= 0 && kind < kWhirlKinds ? kCaptions[kind] : std::string_view();
}

gdi::Bitmap WhirlBitmap(const gdi::Bitmap& source, int centerX, int centerY, int kind) {
  if (source.Empty()) return gdi::Bitmap();
  const Source24 src(source);
  gdi::Bitmap dst(src->Width(), src->Height(), 24);
  const Whirler whirler(*src, centerX, centerY, kind);
  const int bands = (src->Height() + kTile - 1) / kTile;
  ForRange(bands, std::int64_t(src->Width()) * kTile * 8, [&](int b0, int b1) {
    whirler.Rows(dst, b0 * kTile, std::min(src->Height(), b1 * kTile));
  });
  return dst;
}

}  // namespace effects
