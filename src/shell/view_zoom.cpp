/*
 * Keeps the window zoom as a ratio num/den between 1/8 and 32, turns it into percent text and
 * back, and converts coordinates between screen and control. Typed text snaps to a step of kLevels
 * when it names one, and otherwise goes through Of, which limits and reduces the ratio. In and Out
 * walk the same steps.
 */
#include "shell/view_zoom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "shell/prompt.h"

namespace kolvi {
namespace {

// The steps of Zoom In and Zoom Out.
constexpr ViewZoom kLevels[] = {{1, 8}, {1, 6}, {1, 4}, {1, 3}, {1, 2}, {2, 3}, {1, 1},  {3, 2},  {2, 1},
                                {3, 1}, {4, 1}, {6, 1}, {8, 1}, {12, 1}, {16, 1}, {24, 1}, {32, 1}};

// Rounds down for negative a too, where plain division would round towards zero: -7 / 2 gives -4,
// not -3. b must be positive.
long long FloorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// a < b as ratios.
bool Less(const ViewZoom& a, const ViewZoom& b) { return (long long)a.num * b.den < (long long)b.num * a.den; }

}  // namespace

const ViewZoom ViewZoom::kMin{1, 8};
const ViewZoom ViewZoom::kMax{32, 1};

ViewZoom ViewZoom::Of(long long num, long long den) {
  if (num <= 0 || den <= 0) return kMin;
  // Compared by cross-multiplying, without rounding. Of(1250, 1000) passes both limits and is
  // reduced to 5/4.
  if (num * kMin.den < den * kMin.num) return kMin;
  if (num * kMax.den > den * kMax.num) return kMax;
  const long long g = std::gcd(num, den);
  return ViewZoom{int(num / g), int(den / g)};
}

std::optional<ViewZoom> ViewZoom::Parse(const std::string& text) {
  std::string t;
  for (char c : text)
    if (c != ' ' && c != '%') t += c;
  int whole = 0, tenth = 0;
  const std::size_t dot = t.find_first_of(".,");
  if (dot == std::string::npos) {
    if (!ParseInt(t, &whole)) return std::nullopt;
  } else {
    const std::string a = t.substr(0, dot), b = t.substr(dot + 1);
    if (b.size() != 1 || b[0] < '0' || b[0] > '9') return std::nullopt;
    if (a.empty()) whole = 0;
    else if (!ParseInt(a, &whole)) return std::nullopt;
    tenth = b[0] - '0';
  }
  if (whole < 0 || whole > 100000) return std::nullopt;
  const long long tenths = (long long)whole * 10 + tenth;
  if (tenths == 0) return std::nullopt;
  // 12.5 % is 1/8 and 33.3 % is 1/3: a tenth of a percent rounds to the
  // zoom levels it names.
  for (const ViewZoom& z : kLevels) {
    const double p = 1000.0 * z.num / z.den;
    // "33.3" gives 333 tenths against 333.33 for 1/3, so the exact third is returned rather than
    // 333/1000.
    if (std::abs(p - double(tenths)) < 0.5) return z;
  }
  return Of(tenths, 1000);
}

std::string ViewZoom::Text() const {
  // For 2/3 this is 4003 / 6 = 667, shown as "66.7%".
  const long long tenths = ((long long)num * 1000 * 2 + den) / (2 * den);  // rounded to a tenth of a percent
  char buf[32];
  if (tenths % 10 == 0) std::snprintf(buf, sizeof buf, "%lld%%", tenths / 10);
  else std::snprintf(buf, sizeof buf, "%lld.%lld%%", tenths / 10, tenths % 10);
  return buf;
}

// Also works from a zoom between two steps: from 5/4, In gives 3/2 and Out gives 1/1.
ViewZoom ViewZoom::In() const {
  for (const ViewZoom& z : kLevels)
    if (Less(*this, z)) return z;
  return kMax;
}

ViewZoom ViewZoom::Out() const {
  for (auto it = std::rbegin(kLevels); it != std::rend(kLevels); ++it)
    if (Less(*it, *this)) return *it;
  return kMin;
}

int ViewZoom::ToControl(int w) const { return int(FloorDiv((long long)w * den, num)); }

// Rounds up where ToControl rounds down, so the result is the first screen pixel that maps back to
// c: at 3/2, c = 1 gives 2, and ToControl(2) is 1 while ToControl(1) is 0.
int ViewZoom::ToScreen(int c) const { return int(-FloorDiv(-(long long)c * num, den)); }

int ViewZoom::ScreenSize(int size) const { return std::max(1, ToScreen(size)); }

}  // namespace kolvi
