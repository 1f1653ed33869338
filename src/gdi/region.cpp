#include "gdi/region.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace gdi {

namespace {

using Runs = std::vector<std::pair<int, int>>;  // sorted, disjoint, non-touching [x0, x1)

// Appends bands top to bottom, merging a band into the one above when it
// starts where that one ends and holds the same runs.
class BandBuilder {
 public:
  explicit BandBuilder(std::vector<Rect>& out) : out_(out) {}

  void Add(int top, int bottom, const Runs& runs) {
    if (runs.empty() || top >= bottom) return;
    if (lastBottom_ == top && SameAsLast(runs)) {
      for (std::size_t i = lastStart_; i < out_.size(); ++i) out_[i].bottom = bottom;
      lastBottom_ = bottom;
      return;
    }
    lastStart_ = out_.size();
    for (const auto& r : runs) out_.push_back(Rect{r.first, top, r.second, bottom});
    lastBottom_ = bottom;
  }

 private:
  bool SameAsLast(const Runs& runs) const {
    if (out_.size() - lastStart_ != runs.size()) return false;
    for (std::size_t i = 0; i < runs.size(); ++i)
      if (out_[lastStart_ + i].left != runs[i].first || out_[lastStart_ + i].right != runs[i].second) return false;
    return true;
  }

  std::vector<Rect>& out_;
  std::size_t lastStart_ = 0;
  long long lastBottom_ = (long long)INT32_MIN - 1;
};

bool OpKeeps(RegionOp op, bool a, bool b) {
  switch (op) {
    case RegionOp::And: return a && b;
    case RegionOp::Or: return a || b;
    case RegionOp::Xor: return a != b;
    case RegionOp::Diff: return a && !b;
    case RegionOp::Copy: return a;
  }
  return false;
}

// Combines two run lists of one band.
void CombineRuns(const Runs& a, const Runs& b, RegionOp op, Runs& out) {
  out.clear();
  std::size_t i = 0, j = 0;
  bool inA = false, inB = false, inOut = false;
  int start = 0;
  while (i < 2 * a.size() || j < 2 * b.size()) {
    // Next edge of each list: index k / 2 is the run, k odd is its right end.
    long long xa = i < 2 * a.size() ? (i & 1 ? a[i / 2].second : a[i / 2].first) : (1LL << 40);
    long long xb = j < 2 * b.size() ? (j & 1 ? b[j / 2].second : b[j / 2].first) : (1LL << 40);
    int x = int(std::min(xa, xb));
    if (xa == x) { inA = !inA; ++i; }
    if (xb == x) { inB = !inB; ++j; }
    bool now = OpKeeps(op, inA, inB);
    if (now && !inOut) start = x;
    if (!now && inOut) {
      if (!out.empty() && out.back().second == start) out.back().second = x;
      else if (start < x) out.emplace_back(start, x);
    }
    inOut = now;
  }
}

// Cursor over the bands of a region.
struct BandCursor {
  const std::vector<Rect>& r;
  std::size_t pos = 0;
  explicit BandCursor(const std::vector<Rect>& rects) : r(rects) {}
  // Runs of the band covering row y (empty if none); advances past bands
  // that end at or above y.
  void RunsAt(int y, Runs& out) {
    out.clear();
    while (pos < r.size() && r[pos].bottom <= y) ++pos;
    if (pos >= r.size() || r[pos].top > y) return;
    for (std::size_t k = pos; k < r.size() && r[k].top == r[pos].top; ++k) out.emplace_back(r[k].left, r[k].right);
  }
};

}  // namespace

Region Region::FromRect(const Rect& rc) {
  Region g;
  Rect n = rc.Normalized();
  if (!n.Empty()) g.rects_.push_back(n);
  return g;
}

Region Region::FromSpans(std::vector<Span> spans) {
  spans.erase(std::remove_if(spans.begin(), spans.end(), [](const Span& s) { return s.x0 >= s.x1; }), spans.end());
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
    return a.y != b.y ? a.y < b.y : a.x0 < b.x0;
  });
  Region g;
  BandBuilder builder(g.rects_);
  Runs runs;
  std::size_t i = 0;
  while (i < spans.size()) {
    int y = spans[i].y;
    runs.clear();
    for (; i < spans.size() && spans[i].y == y; ++i) {
      if (!runs.empty() && spans[i].x0 <= runs.back().second) runs.back().second = std::max(runs.back().second, spans[i].x1);
      else runs.emplace_back(spans[i].x0, spans[i].x1);
    }
    if (y == INT32_MAX) break;  // a one-row band cannot end past the int range
    builder.Add(y, y + 1, runs);
  }
  return g;
}

Region Region::Combine(const Region& a, const Region& b, RegionOp op) {
  if (op == RegionOp::Copy) return a;
  std::vector<int> ys;
  ys.reserve(2 * (a.rects_.size() + b.rects_.size()));
  for (const Rect& r : a.rects_) { ys.push_back(r.top); ys.push_back(r.bottom); }
  for (const Rect& r : b.rects_) { ys.push_back(r.top); ys.push_back(r.bottom); }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  Region g;
  BandBuilder builder(g.rects_);
  BandCursor ca(a.rects_), cb(b.rects_);
  Runs ra, rb, out;
  for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
    ca.RunsAt(ys[k], ra);
    cb.RunsAt(ys[k], rb);
    if (ra.empty() && rb.empty()) continue;
    CombineRuns(ra, rb, op, out);
    builder.Add(ys[k], ys[k + 1], out);
  }
  return g;
}

void Region::Offset(int dx, int dy) {
  // Offsets that would leave the int range empty the region rather than
  // wrap it around.
  Rect b = Bounds();
  long long l = (long long)b.left + dx, r = (long long)b.right + dx;
  long long t = (long long)b.top + dy, bo = (long long)b.bottom + dy;
  if (l < INT32_MIN || r > INT32_MAX || t < INT32_MIN || bo > INT32_MAX) {
    rects_.clear();
    return;
  }
  for (Rect& rc : rects_) {
    rc.left += dx; rc.right += dx;
    rc.top += dy; rc.bottom += dy;
  }
}

bool Region::Contains(int x, int y) const {
  bool in = false;
  ForEachSpan(y, x, x == INT32_MAX ? x : x + 1, [&](int, int) { in = true; });
  return in;
}

Rect Region::Bounds() const {
  if (rects_.empty()) return Rect{};
  Rect b{rects_.front().left, rects_.front().top, rects_.front().right, rects_.back().bottom};
  for (const Rect& r : rects_) {
    b.left = std::min(b.left, r.left);
    b.right = std::max(b.right, r.right);
  }
  return b;
}

}  // namespace gdi
