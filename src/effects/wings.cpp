// The Wings distortions: every source pixel is copied to a place moved by
// a term of its row (B) and one of its column (D); later copies win.
#include <algorithm>
#include <cmath>
#include <vector>

#include "effects/arith.h"
#include "effects/bitmap_util.h"
#include "effects/warps.h"

namespace effects {

namespace {

enum class Wing { Deep, Down, Up, Fold, Touche, Flyer, Flipover, Wavy };

void Wings(const gdi::Bitmap& srcIn, gdi::Bitmap& dst, double turbIn, int period, Wing kind) {
  Ensure24(dst);
  const Source24 src(srcIn, &dst);
  const int w = src->Width(), h = src->Height();
  const int dw = std::min(w, dst.Width()), dh = std::min(h, dst.Height());
  // The terms divide by turb and take positions mod period: without
  // either there is no distortion.
  if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0 || period <= 0 || turbIn == 0 || !std::isfinite(turbIn)) return;
  const long double turb = turbIn;
  const auto rowTerm = [&](int y) -> long double {
    const long double t = (y % period) / turb;
    switch (kind) {
      case Wing::Fold:
      case Wing::Flipover: return turb * std::sin(t);
      case Wing::Wavy: return turb * std::sin(t) * std::cos(1.5L * t);
      default: return turb * std::cos(t);
    }
  };
  // D repeats with the period along the row.
  std::vector<long double> colTerm(std::size_t(std::min(w, period)));
  for (std::size_t i = 0; i < colTerm.size(); ++i) {
    const long double u = (long double)(i) / turb;
    long double d;
    switch (kind) {
      case Wing::Fold: d = -turb * std::cos(u); break;
      case Wing::Flyer: d = -std::tan(u) / turb; break;
      case Wing::Flipover: d = -std::tan(u) / (turb * turb); break;
      case Wing::Wavy: d = -turb * std::sin(2 * u) * std::cos(u); break;
      default: d = -turb * std::sin(u); break;
    }
    colTerm[i] = d;
  }
  // A place that is no number or lies past the picture gets nothing.
  const auto place = [](long double v, int limit) -> int {
    v = std::fabs(v);
    if (!(v < limit + 1)) return -1;
    const int r = RoundL(v);
    return r < limit ? r : -1;
  };
  const auto one = [&](int x, int y, long double b) {
    const long double d = colTerm[std::size_t(x % period)];
    long double cx, cy;
    switch (kind) {
      case Wing::Down: cx = x + d - b, cy = y + b - d; break;
      case Wing::Up: cx = x - d + b, cy = y - b + d; break;
      default: cx = x + b + d, cy = y + b + d; break;
    }
    const int col = place(cx, dw), row = place(cy, dh);
    if (col >= 0 && row >= 0) CopyPx(Px(dst, col, row), Px(*src, x, y));
  };
  if (kind == Wing::Touche) {
    for (int y = h - 1; y >= 0; --y) {
      const long double b = rowTerm(y);
      for (int x = w - 1; x >= 0; --x) one(x, y, b);
    }
  } else {
    for (int y = 0; y < h; ++y) {
      const long double b = rowTerm(y);
      for (int x = 0; x < w; ++x) one(x, y, b);
    }
  }
}

}  // namespace

void WingsDeep(const gdi::Bitmap& s, gdi::Bitmap& d, double t, int p) { Wings(s, d, t, p, Wing::Deep); }
void WingsDown(const gdi::Bitmap& s, gdi::Bitmap& d, double t, int p) { Wings(s, d, t, p, Wing::Down); }
void WingsUp(const gdi::Bitmap& s, gdi::Bitmap& d, double t, int p) { Wings(s, d, t, p, Wing::Up); }
void WingsFold(const gdi::Bitmap& s, gdi::Bitmap& d, double t, int p) { Wings(s, d, t, p, Wing::Fold); }
void WingsTouche(const gdi::Bitmap& s, gdi::Bitmap& d, double t, int p) { Wings(s, d, t, p, Wing::Touche); }
void WingsFlyer(const gdi::Bitmap& s, gdi::Bitmap& d, double t, int p) { Wings(s, d, t, p, Wing::Flyer); }
void WingsFlipover(const gdi::Bitmap& s, gdi::Bitmap& d, double t, int p) { Wings(s, d, t, p, Wing::Flipover); }
void WingsWavy(const gdi::Bitmap& s, gdi::Bitmap& d, double t, int p) { Wings(s, d, t, p, Wing::Wavy); }

}  // namespace effects
