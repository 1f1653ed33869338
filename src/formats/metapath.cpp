// The paths of the metafile players: figures collected between BeginPath
// and EndPath, then filled, stroked or made the clip region.
#include <algorithm>
#include <cmath>

#include "formats/metaplayer.h"
#include "gdi/draw.h"

namespace formats {

// A path keeps at most this many points; a damaged file cannot make it
// grow without end.
constexpr std::size_t kMaxPathPoints = 1 << 20;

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
  if (!path_.empty() && path_.back().pts.size() == 1 && !path_.back().closed) {
    path_.back().pts[0] = p;
  } else if (pathPoints_ < kMaxPathPoints) {
    path_.push_back(PathFigure{{p}, false});
    ++pathPoints_;
  }
}

void MetaPlayer::AddToFigure(gdi::Point p) {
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
      const gdi::Pen keep = dc.pen;
      dc.pen.style = gdi::PenStyle::Clear;
      gdi::PolyPolygon(dc, pts.data(), counts.data(), int(counts.size()));
      dc.pen = keep;
    }
  }
  if (use == PathUse::Fill) return;
  for (PathFigure& f : figures) {
    if (f.pts.size() < 2 || OffPicture(f.pts)) continue;
    if (f.closed) f.pts.push_back(f.pts.front());
    gdi::Polyline(dc, f.pts.data(), int(f.pts.size()));
  }
}

void MetaPlayer::SelectClipPath(int mode) {
  inPath_ = false;
  std::vector<gdi::Point> pts;
  std::vector<int> counts;
  JoinFigures(path_, 3, pts, counts);
  ClearPath();
  if (mode < 1 || mode > 5) return;
  CombineClip(counts.empty() ? gdi::Region()
                             : gdi::Region::PolyPolygon(pts.data(), counts.data(), int(counts.size()), dc.polyFill),
              gdi::RegionOp(mode));
}

}  // namespace formats
