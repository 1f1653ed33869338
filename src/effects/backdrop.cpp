/*
 * Computes colour patterns from wrapping integer formulas of row and column. FillBackdrop walks
 * ranges of rows, asks FormulaRow for one row of values per byte slot, then adds the levels and
 * stores the low bytes. FormulaRow and BackdropValue hold the same table twice: the first picks
 * its formula once per row and moves work out of the pixel loop, the second computes a single
 * pixel and also serves one rare case of the first. A changed formula has to change in both
 * switches, or the two stop agreeing.
 */
#include "effects/backdrop.h"

#include <algorithm>
#include <vector>

#include "effects/parallel.h"

namespace effects {
namespace {

using i32 = std::int32_t;
using u32 = std::uint32_t;
using u64 = std::uint64_t;

// 32-bit wrapping arithmetic, without the undefined behaviour of signed
// overflow.
inline i32 Add(i32 a, i32 b) { return i32(u32(a) + u32(b)); }
inline i32 Sub(i32 a, i32 b) { return i32(u32(a) - u32(b)); }
inline i32 Mul(i32 a, i32 b) { return i32(u32(a) * u32(b)); }

// The remainder of truncating division by a positive divisor.
inline i32 TruncMod(i32 a, i32 d) {
  // Every divisor here is positive, so INT_MIN mod d cannot overflow.
  return a % d;
}

// The remainder by a divisor fixed for a whole row, by multiplication
// (D. Lemire's fastmod): exact for every 32-bit dividend and divisor.
class FastMod {
 public:
  // m_ is 2^64 / d rounded up. For d = 1 the sum wraps to 0, which still works, since Mod then
  // gives 0 for every dividend. A d of 0 would divide by zero, so callers pass at least 1.
  explicit FastMod(u32 d) : d_(d), m_(~u64(0) / d + 1) {}
  u32 Mod(u32 a) const {
    // The product keeps only its low 64 bits, the fractional part of a / d scaled by 2^64;
    // multiplying that by d and taking the top half gives the remainder. With d = 16, m_ is 2^60;
    // a = 35 leaves 3 * 2^60, and times 16, shifted down by 64, that is 3.
    const u64 low = m_ * a;
    return u32((static_cast<unsigned __int128>(low) * d_) >> 64);
  }
  // Truncating: the sign of the dividend.
  i32 Trunc(i32 a) const {
    if (a >= 0) return i32(Mod(u32(a)));
    // Negating as unsigned gives the magnitude even for INT_MIN, which has no positive i32. For d
    // = 4, -7 becomes 7, its remainder is 3, and the result is -3.
    return -i32(Mod(0u - u32(a)));
  }

 private:
  u32 d_;
  u64 m_;
};

inline int Factor(const BackdropSettings& s) { return std::max<int>(1, s.factor); }

// One row of formula values.  y >= 0; columns 0 .. width - 1.
void FormulaRow(int formula, i32 y, int width, const BackdropSettings& s, i32* out) {
  const i32 f = Factor(s);
  const i32 lr = s.level[0], lg = s.level[1], lb = s.level[2];
  const FastMod byF{u32(f)};
  const i32 yf = byF.Trunc(y);
  auto each = [&](auto value) {
    for (int x = 0; x < width; ++x) out[x] = value(i32(x));
  };
  auto fill = [&](i32 v) { std::fill(out, out + width, v); };
  switch (formula) {
    case 0: each([&](i32 x) { return byF.Trunc(Mul(y, x)); }); break;
    case 1: each([&](i32 x) { return byF.Trunc(Add(y, x)); }); break;
    // Where x < y the difference is negative and so is its remainder: x = 3, y = 10, f = 4 gives
    // -7 mod 4 = -3, which becomes byte 253 at level 0.
    case 2: each([&](i32 x) { return byF.Trunc(Sub(x, y)); }); break;
    case 3: each([&](i32 x) { return byF.Trunc(y ^ x); }); break;
    case 4: each([&](i32 x) { return byF.Trunc(y & x); }); break;
    case 5: each([&](i32 x) { return x & f; }); break;
    case 6: fill(y & f); break;
    case 7: each([&](i32 x) { return x ^ f; }); break;
    case 8: fill(y ^ f); break;
    case 9: each([&](i32 x) { return byF.Trunc(x); }); break;
    case 10: fill(yf); break;
    case 11: each([&](i32 x) { return Mul(x, y) ^ f; }); break;
    case 12: each([&](i32 x) { return Add(x, y) ^ f; }); break;
    case 13: each([&](i32 x) { return Sub(x, y) ^ f; }); break;
    case 14: each([&](i32 x) { return Mul(x, y) & f; }); break;
    case 15: each([&](i32 x) { return Add(x, y) & f; }); break;
    case 16: each([&](i32 x) { return Sub(x, y) & f; }); break;
    case 17: fill(y); break;
    case 18: each([&](i32 x) { return x; }); break;
    case 19: each([&](i32 x) { return Mul(lr, x); }); break;
    case 20: fill(Mul(lr, y)); break;
    case 21: each([&](i32 x) { return Mul(lg, x); }); break;
    case 22: fill(Mul(lg, y)); break;
    case 23: each([&](i32 x) { return Mul(lb, x); }); break;
    case 24: fill(Mul(lb, y)); break;
    case 25: {
      // y mod max(x, f): y mod f while x <= f, then y mod x, which is y
      // itself once x passes y.
      for (int x = 0; x < width; ++x) {
        // With f = 16 and y = 40, columns 0 to 16 give 8, column 17 gives 40 mod 17 = 6, and
        // columns from 41 on give 40.
        const i32 d = std::max(i32(x), f);
        out[x] = d == f ? yf : (d > y ? y : TruncMod(y, d));
      }
      break;
    }
    case 26: {
      // The divisor stays the same along the row and is at least 1, so one FastMod serves every
      // column.
      const FastMod byYF{u32(std::max(y, f))};
      each([&](i32 x) { return byYF.Trunc(x); });
      break;
    }
    case 27: {
      // x mod (y + 2) lies in 0 .. y + 1, below x + y + 2: the outer mod
      // keeps it.
      const i32 d1 = Add(y, 2);
      // y + 2 wraps below zero only for the two largest values of y; BackdropValue then handles
      // the row with its rule for such divisors. Otherwise y = 3 and x = 12 give a = 2 and d2 =
      // 17, so a is the result without a second division.
      if (d1 > 0) {
        const FastMod byY2{u32(d1)};
        each([&](i32 x) {
          const i32 a = byY2.Trunc(x);
          const i32 d2 = Add(Add(x, y), 2);
          return d2 > a ? a : (d2 > 0 ? TruncMod(a, d2) : a);
        });
      } else {
        each([&](i32 x) { return BackdropValue(27, y, x, s); });
      }
      break;
    }
    case 28: each([&](i32 x) { return Mul(byF.Trunc(x), yf); }); break;
    case 29: each([&](i32 x) { return byF.Trunc(x) ^ yf; }); break;
    case 30: {
      // The divisor runs from 1 to f. With f = 16 and y = 35, yf is 3, so x = 22 gives 6 and then
      // 6 mod 4 = 2.
      const FastMod byYf1{u32(yf + 1)};  // yf >= 0 for y >= 0
      each([&](i32 x) { return byYf1.Trunc(byF.Trunc(x)); });
      break;
    }
    case 31: each([&](i32 x) { return byF.Trunc(x) - yf; }); break;
    case 32: each([&](i32 x) { return byF.Trunc(x) + yf; }); break;
    case 33: each([&](i32 x) { return byF.Trunc(x) & yf; }); break;
    case 34: each([&](i32 x) { return byF.Trunc(x) | yf; }); break;
    case 35: each([&](i32 x) { return y ^ x ^ f; }); break;
    case 36: each([&](i32 x) { return x ^ yf ^ yf; }); break;
    case 37: each([&](i32 x) { return Sub(x, y) ^ Add(x, y); }); break;
    case 38: each([&](i32 x) { return Mul(Sub(x, y), Add(x, y)); }); break;
    case 39: each([&](i32 x) { return Mul(Mul(x, y), Add(x, y)); }); break;
    case 40: each([&](i32 x) { return Sub(x, f) ^ Add(y, f); }); break;
    default: fill(0); break;
  }
}

}  // namespace

i32 BackdropValue(int formula, i32 y, i32 x, const BackdropSettings& s) {
  const i32 f = Factor(s);
  const i32 lr = s.level[0], lg = s.level[1], lb = s.level[2];
  // A divisor is never 0 here; one that wrapped to 0 or below (only for
  // coordinates far beyond any canvas) leaves the dividend as it is.
  auto mod = [](i32 a, i32 d) { return d > 0 ? TruncMod(a, d) : a; };
  switch (formula) {
    case 0: return mod(Mul(y, x), f);
    case 1: return mod(Add(y, x), f);
    case 2: return mod(Sub(x, y), f);
    case 3: return mod(y ^ x, f);
    case 4: return mod(y & x, f);
    case 5: return x & f;
    case 6: return y & f;
    case 7: return x ^ f;
    case 8: return y ^ f;
    case 9: return mod(x, f);
    case 10: return mod(y, f);
    case 11: return Mul(x, y) ^ f;
    case 12: return Add(x, y) ^ f;
    case 13: return Sub(x, y) ^ f;
    case 14: return Mul(x, y) & f;
    case 15: return Add(x, y) & f;
    case 16: return Sub(x, y) & f;
    case 17: return y;
    case 18: return x;
    case 19: return Mul(lr, x);
    case 20: return Mul(lr, y);
    case 21: return Mul(lg, x);
    case 22: return Mul(lg, y);
    case 23: return Mul(lb, x);
    case 24: return Mul(lb, y);
    case 25: return mod(y, std::max(x, f));
    case 26: return mod(x, std::max(y, f));
    case 27: return mod(mod(x, Add(y, 2)), Add(Add(x, y), 2));
    case 28: return Mul(mod(x, f), mod(y, f));
    case 29: return mod(x, f) ^ mod(y, f);
    case 30: return mod(mod(x, f), mod(y, f) + 1);
    case 31: return mod(x, f) - mod(y, f);
    case 32: return mod(x, f) + mod(y, f);
    case 33: return mod(x, f) & mod(y, f);
    case 34: return mod(x, f) | mod(y, f);
    case 35: return y ^ x ^ f;
    case 36: return x ^ mod(y, f) ^ mod(y, f);
    case 37: return Sub(x, y) ^ Add(x, y);
    case 38: return Mul(Sub(x, y), Add(x, y));
    case 39: return Mul(Mul(x, y), Add(x, y));
    case 40: return Sub(x, f) ^ Add(y, f);
    default: return 0;
  }
}

void FillBackdrop(gdi::Bitmap& b, const BackdropSettings& s) {
  // Other depths and empty bitmaps are left untouched without an error; nothing is converted here.
  if (b.Bpp() != 24 || b.Empty()) return;
  const int w = b.Width();
  ForRange(b.Height(), std::int64_t(w) * 3, [&](int y0, int y1) {
    // Each call of the callback owns its buffer, three rows of w values, so ranges that run at the
    // same time share no scratch space.
    std::vector<i32> values(static_cast<std::size_t>(w) * 3);
    i32* v0 = values.data();
    i32* v1 = v0 + w;
    i32* v2 = v1 + w;
    const u32 l0 = s.level[0], l1 = s.level[1], l2 = s.level[2];
    for (int y = y0; y < y1; ++y) {
      FormulaRow(s.formula[0], y, w, s, v0);
      FormulaRow(s.formula[1], y, w, s, v1);
      FormulaRow(s.formula[2], y, w, s, v2);
      std::uint8_t* p = b.Row(y);
      for (int x = 0; x < w; ++x, p += 3) {
        // The sum is unsigned, so it wraps, and the cast keeps the low byte: a value of -3 with a
        // level of 10 gives 7.
        p[0] = std::uint8_t(u32(v0[x]) + l0);
        p[1] = std::uint8_t(u32(v1[x]) + l1);
        p[2] = std::uint8_t(u32(v2[x]) + l2);
      }
    }
  });
}

gdi::Bitmap MakeBackdrop(int width, int height, const BackdropSettings& s) {
  gdi::Bitmap b(width, height, 24);
  FillBackdrop(b, s);
  return b;
}

}  // namespace effects
