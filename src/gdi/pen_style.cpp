// Pen styles: the dash patterns of one-pixel pens and the choice between
// the one-pixel and the wide stroke.
#include "gdi/stroke.h"

namespace gdi::stroke {

// Lengths alternate drawn and gap, starting with drawn, and the last number must be their sum,
// because positions are taken modulo it: 9 + 6 + 3 + 6 = 24. Other styles get the empty pattern,
// whose count of 0 StrokePath treats as solid.
const DashPattern& DashFor(PenStyle style) {
  static const DashPattern kSolid{};
  static const DashPattern kDash{{18, 6}, 2, 24};
  static const DashPattern kDot{{3, 3}, 2, 6};
  static const DashPattern kDashDot{{9, 6, 3, 6}, 4, 24};
  static const DashPattern kDashDotDot{{9, 3, 3, 3, 3, 3}, 6, 24};
  static const DashPattern kAlternate{{1, 1}, 2, 2};
  switch (style) {
    case PenStyle::Dash: return kDash;
    case PenStyle::Dot: return kDot;
    case PenStyle::DashDot: return kDashDot;
    case PenStyle::DashDotDot: return kDashDotDot;
    case PenStyle::Alternate: return kAlternate;
    default: return kSolid;
  }
}

void StrokePath(DC& dc, const Point* pts, int n, bool closed) {
  if (n < 1 || PenIsClear(dc.pen)) return;
  if (PenIsWide(dc.pen)) {
    PaintPenSpans(dc, WideStrokeSpans(dc, pts, n, closed));
    return;
  }
  // One cursor serves the whole path, so dashes run on around corners: after a 10-pixel line, an
  // 18-pixel dash has 8 left.
  DashCursor dash{&DashFor(dc.pen.style), 0};
  if (dash.pattern->count == 0) {
    if (SolidCosmeticPath(dc, pts, n, closed)) return;
    dash.pattern = nullptr;
  }
  for (int i = 0; i + 1 < n; ++i) CosmeticLine(dc, pts[i], pts[i + 1], dash);
  if (closed && n > 1) CosmeticLine(dc, pts[n - 1], pts[0], dash);
}

}  // namespace gdi::stroke
