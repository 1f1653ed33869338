// The paths of the metafile players: figures collected between BeginPath
// and EndPath, then filled, stroked or made the clip region.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "formats/metaplayer.h"
#include "gdi/draw.h"

namespace formats {

namespace {

// A path keeps at most this many points; a damaged file cannot make it
// grow without end.
constexpr std::size_t kMaxPathPoints = 1 << 20;

// The box as drawn: without its right column and bottom row.
gdi::Rect DrawnBox(gdi::Rect m) {
  return gdi::Rect{m.left, m.top, std::max(m.left, m.right - 1), std::max(m.top, m.bottom - 1)};
}

// Points of the ellipse in `box` from angle a0 to a1 (radians, counter-
// clockwise with y upwards), about one every two pixels; both ends included.
void AddArcPoints(const gdi::Rect& box, double a0, double a1, std::vector<gdi::Point>& out) {
  const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
  const double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
  // Sweep times the mean radius is the arc's rough length, and half of that is the step count: a
  // full circle in a 100 x 100 box gives 6.283 * 100 / 4, so 157 steps. The upper bound limits the
  // cost of a huge box.
  const int n = std::clamp(int(std::lround(std::fabs(a1 - a0) * (rx + ry) / 4)), 2, 1024);
  for (int i = 0; i <= n; ++i) {
    const double a = a0 + (a1 - a0) * i / n;
    const gdi::Point p{int(std::lround(cx + rx * std::cos(a))), int(std::lround(cy - ry * std::sin(a)))};
    // Rounding can put neighbouring steps on the same pixel. The test also sees points already in
    // the list, so arcs appended one after another share no doubled point.
    if (out.empty() || !(out.back() == p)) out.push_back(p);
  }
}

// The angle of a radial point of the box's ellipse.
double AngleOf(const gdi::Rect& box, gdi::Point p) {
  const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
  const double rx = std::max(0.5, (box.right - box.left) / 2.0), ry = std::max(0.5, (box.bottom - box.top) / 2.0);
  // Dividing by the radii gives the ellipse's own parameter, which AddArcPoints needs, not the
  // angle seen on screen. In a box of 0, 0, 200, 100 the corner 200, 0 gives atan2(1, 1), 45
  // degrees. The radii are at least 0.5, so a flat box does not divide by zero.
  return std::atan2(-(p.y - cy) / ry, (p.x - cx) / rx);
}

}  // namespace

void MetaPlayer::PathBox(Figure f, gdi::Rect box) {
  const gdi::Rect m = DrawnBox(box);
  if (f == Figure::Rectangle) {
    AddFigure({{m.left, m.top}, {m.right, m.top}, {m.right, m.bottom}, {m.left, m.bottom}}, true);
    return;
  }
  std::vector<gdi::Point> pts;
  AddArcPoints(m, 0, 2 * std::numbers::pi, pts);
  if (pts.size() > 1 && pts.back() == pts.front()) pts.pop_back();
  AddFigure(std::move(pts), true);
}

void MetaPlayer::PathRoundRect(gdi::Rect box, int w, int h) {
  const gdi::Rect m = DrawnBox(box);
  // w and h are the whole width and height of the corner ellipse, so they are capped at the full
  // side of the box, not at half of it.
  const int cw = std::min(w, m.right - m.left), ch = std::min(h, m.bottom - m.top);
  const double pi = std::numbers::pi;
  std::vector<gdi::Point> pts;
  // The four corners' quarter ellipses, counter-clockwise from the top right.
  AddArcPoints(gdi::Rect{m.right - cw, m.top, m.right, m.top + ch}, 0, pi / 2, pts);
  AddArcPoints(gdi::Rect{m.left, m.top, m.left + cw, m.top + ch}, pi / 2, pi, pts);
  AddArcPoints(gdi::Rect{m.left, m.bottom - ch, m.left + cw, m.bottom}, pi, 1.5 * pi, pts);
  AddArcPoints(gdi::Rect{m.right - cw, m.bottom - ch, m.right, m.bottom}, 1.5 * pi, 2 * pi, pts);
  AddFigure(std::move(pts), true);
}

void MetaPlayer::PathArc(ArcKind k, gdi::Rect box, gdi::Point start, gdi::Point end) {
  const gdi::Rect m = DrawnBox(box);
  const double pi = std::numbers::pi;
  double a0 = AngleOf(m, start), a1 = AngleOf(m, end);
  // atan2 gives angles within half a turn either way, so a full turn is added or taken to make the
  // sweep run in the drawing direction. Counter-clockwise from 90 to 0 degrees, the end becomes
  // 360 and the arc covers 270. Equal angles give the whole ellipse.
  if (dc.arcDirection == gdi::ArcDirection::CounterClockwise) {
    if (a1 <= a0) a1 += 2 * pi;
  } else if (a1 >= a0) {
    a1 -= 2 * pi;
  }
  std::vector<gdi::Point> pts;
  // With the centre as first point, closing the figure supplies both radii of the pie.
  if (k == ArcKind::Pie)
    pts.push_back(gdi::Point{int(std::lround((m.left + m.right) / 2.0)), int(std::lround((m.top + m.bottom) / 2.0))});
  AddArcPoints(m, a0, a1, pts);
  AddFigure(std::move(pts), k != ArcKind::Arc);
}

void MetaPlayer::JoinFigures(const std::vector<PathFigure>& figures, std::size_t minPoints, std::vector<gdi::Point>& pts,
                             std::vector<int>& counts) {
  for (const PathFigure& f : figures) {
    if (f.pts.size() < minPoints) continue;
    pts.insert(pts.end(), f.pts.begin(), f.pts.end());
    counts.push_back(int(f.pts.size()));
  }
}

void MetaPlayer::BeginPath() {
  ClearPath();
  inPath_ = true;
}

void MetaPlayer::AbortPath() {
  ClearPath();
  inPath_ = false;
}

void MetaPlayer::ClearPath() {
  path_.clear();
  pathPoints_ = 0;
}

void MetaPlayer::StartFigure(gdi::Point p) {
  // A lone start point that nothing was drawn from is moved, so repeated moves do not pile up
  // one-point figures.
  if (!path_.empty() && path_.back().pts.size() == 1 && !path_.back().closed) {
    path_.back().pts[0] = p;
  } else if (pathPoints_ < kMaxPathPoints) {
    path_.push_back(PathFigure{{p}, false});
    ++pathPoints_;
  }
}

void MetaPlayer::AddToFigure(gdi::Point p) {
  // Drawing on after a closed figure begins a new one at the current position. StartFigure adds
  // nothing at the cap, hence the second test for an empty path.
  if (path_.empty() || path_.back().closed) StartFigure(dc.pos);
  if (path_.empty() || pathPoints_ >= kMaxPathPoints) return;
  path_.back().pts.push_back(p);
  ++pathPoints_;
}

void MetaPlayer::AddFigure(std::vector<gdi::Point> pts, bool closed) {
  if (pts.empty() || pathPoints_ + pts.size() > kMaxPathPoints) return;
  pathPoints_ += pts.size();
  path_.push_back(PathFigure{std::move(pts), closed});
}

void MetaPlayer::AddBezier(gdi::Point p0, const gdi::Point* pts, std::size_t n) {
  // Each curve in steps of about two pixels along its control polygon.
  gdi::Point from = p0;
  for (std::size_t i = 0; i + 3 <= n; i += 3) {
    const gdi::Point c[4] = {from, pts[i], pts[i + 1], pts[i + 2]};
    double len = 0;
    for (int k = 0; k < 3; ++k) len += std::hypot(double(c[k + 1].x) - c[k].x, double(c[k + 1].y) - c[k].y);
    // A control polygon 100 pixels long gives 50 steps. At the last step t is exactly 1, so the
    // curve ends on its end point and the next one joins it there.
    const int steps = std::clamp(int(len / 2), 1, 256);
    for (int s = 1; s <= steps; ++s) {
      const double t = double(s) / steps, u = 1 - t;
      const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
      const gdi::Point q{int(std::lround(w0 * c[0].x + w1 * c[1].x + w2 * c[2].x + w3 * c[3].x)),
                         int(std::lround(w0 * c[0].y + w1 * c[1].y + w2 * c[2].y + w3 * c[3].y))};
      AddToFigure(q);
      dc.pos = q;
    }
    from = c[3];
  }
}

void MetaPlayer::CloseFigure() {
  if (!inPath_ || path_.empty() || path_.back().closed) return;
  path_.back().closed = true;
  dc.pos = path_.back().pts.front();
}

void MetaPlayer::DrawPath(PathUse use) {
  inPath_ = false;
  std::vector<PathFigure> figures;
  figures.swap(path_);
  pathPoints_ = 0;
  if (use != PathUse::Stroke) {
    // Every figure is filled as if closed, without an outline.
    std::vector<gdi::Point> pts;
    std::vector<int> counts;
    JoinFigures(figures, 2, pts, counts);
    if (!counts.empty() && !OffPicture(pts)) {
      // The pen is put back because the stroke below may need it.
      const gdi::Pen keep = dc.pen;
      dc.pen.style = gdi::PenStyle::Clear;
      gdi::PolyPolygon(dc, pts.data(), counts.data(), int(counts.size()));
      dc.pen = keep;
    }
  }
  if (use == PathUse::Fill) return;
  for (PathFigure& f : figures) {
    if (f.pts.size() < 2 || OffPicture(f.pts)) continue;
    // A closed triangle of 3 points is stroked as a line through 4.
    if (f.closed) f.pts.push_back(f.pts.front());
    gdi::Polyline(dc, f.pts.data(), int(f.pts.size()));
  }
}

void MetaPlayer::SelectClipPath(int mode) {
  inPath_ = false;
  std::vector<gdi::Point> pts;
  std::vector<int> counts;
  JoinFigures(path_, 3, pts, counts);
  // The path is used up even when the mode is out of range and the clip stays as it is.
  ClearPath();
  if (mode < 1 || mode > 5) return;
  // A path without a figure of three points counts as an empty region, so intersecting with it
  // leaves nothing to draw on until the clip changes.
  CombineClip(counts.empty() ? gdi::Region()
                             : gdi::Region::PolyPolygon(pts.data(), counts.data(), int(counts.size()), dc.polyFill),
              gdi::RegionOp(mode));
}

}  // namespace formats
