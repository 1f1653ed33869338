// Range > "&Transition": the range filled with flat bands of colour going
// from the start colour toward the end colour, as stripes across or down,
// or as nested rectangles, ellipses or round rectangles.  The bands are
// painted in the clip image, which is then drawn back.
#include <algorithm>

#include "gdi/draw.h"
#include "range/range_state.h"
#include "range/working_range.h"
#include "shell/prompt.h"

namespace kolvi {
namespace {

constexpr const char* kTitle = "Kolvi Transitions";

// The running colour: three reals, each step added in extended precision
// and kept as a double, shown rounded to the nearest (ties to even).
struct RunningColor {
  double r, g, b;
  gdi::Color Brush() const {
    return gdi::RGB(gdi::ClampByte(gdi::Round(r)), gdi::ClampByte(gdi::Round(g)), gdi::ClampByte(gdi::Round(b)));
  }
};

void PaintBands(gdi::DC& dc, int w, int h, int n, TransitionStyle style, const TransitionSettings& t,
                const gdi::Color c0, const gdi::Color c1, int steps) {
  RunningColor c{double(gdi::GetRValue(c0)), double(gdi::GetGValue(c0)), double(gdi::GetBValue(c0))};
  const long double dr = (long double)(gdi::GetRValue(c1) - gdi::GetRValue(c0)) / steps;
  const long double dg = (long double)(gdi::GetGValue(c1) - gdi::GetGValue(c0)) / steps;
  const long double db = (long double)(gdi::GetBValue(c1) - gdi::GetBValue(c0)) / steps;
  dc.brush = gdi::Brush{gdi::BrushStyle::Solid, c.Brush(), nullptr};

  // The insets of the nested styles, and the corners of "&Rounded".
  int ry = (h / n) / 2, rx = (w / n) / 2;
  if (t.TransYStep != 0 && t.TransYStep < ry) ry = t.TransYStep;
  if (t.TransXStep != 0 && t.TransXStep < rx) rx = t.TransXStep;
  int cw = std::min(w / 4, 20), ch = std::min(h / 4, 20);
  const int bw = w / n, bh = h / n;

  for (int k = 0; k < n; ++k) {
    const gdi::Rect box{k * rx, k * ry, w - k * rx, h - k * ry};
    switch (style) {
      case TransitionStyle::Horizontal: gdi::FillRect(dc, gdi::Rect{k * bw, 0, k * bw + bw, h}); break;
      case TransitionStyle::Vertical: gdi::FillRect(dc, gdi::Rect{0, k * bh, w, k * bh + bh}); break;
      case TransitionStyle::Conical: gdi::FillRect(dc, box); break;
      case TransitionStyle::Elliptical: gdi::Ellipse(dc, box.left, box.top, box.right, box.bottom); break;
      case TransitionStyle::Rounded:
        gdi::RoundRect(dc, box.left, box.top, box.right, box.bottom, cw, ch);
        if (cw > 0) --cw;
        if (ch > 0) --ch;
        break;
    }
    c.r = double((long double)c.r + dr);
    c.g = double((long double)c.g + dg);
    c.b = double((long double)c.b + db);
    dc.brush.color = c.Brush();
  }
}

bool NestedOrDown(TransitionStyle s) { return s != TransitionStyle::Horizontal; }

}  // namespace

void TransitionClick(Kolvi& k, RangeState& s, TransitionStyle style) {
  WorkingRange range(k);
  if (!range) return;
  TransitionSettings& t = s.trans;
  const gdi::Color c0 = gdi::ColorToRGB(t.TransStartColor), c1 = gdi::ColorToRGB(t.TransEndColor);
  const int steps = std::max(t.TransBands, 1);  // the step count read before a small range lowers the bands
  k.RangeClip();
  const int w = k.ClipImage.Width(), h = k.ClipImage.Height();
  // A small range lowers the band count for good (never raises it).
  const int size = NestedOrDown(style) ? h : w;
  if (size < 20) t.TransBands = std::min(t.TransBands, size - 1);
  if (t.TransBands <= 0) t.TransBands = 1;
  const int n = t.TransBands;

  gdi::DC dc(&k.ClipImage);
  if (style == TransitionStyle::Elliptical || style == TransitionStyle::Rounded) s.clipPen.style = gdi::PenStyle::Clear;
  dc.pen = s.clipPen;
  PaintBands(dc, w, h, n, style, t, c0, c1, steps);
  k.pasteclip();
}

void TransStartColorClick(Kolvi& k, RangeState& s) {
  if (std::optional<gdi::Color> c = k.host().PickColor(s.trans.TransStartColor)) s.trans.TransStartColor = *c;
}

void TransEndColorClick(Kolvi& k, RangeState& s) {
  if (std::optional<gdi::Color> c = k.host().PickColor(s.trans.TransEndColor)) s.trans.TransEndColor = *c;
}

void TransBandsClick(Kolvi& k, RangeState& s) {
  const int v = AskInt(k.host(), "Enter Number of Bands (8..40):", s.trans.TransBands, 20, kTitle);
  if (v >= 8 && v <= 40) s.trans.TransBands = v;
}

void TransXStepClick(Kolvi& k, RangeState& s) {
  const int v = AskInt(k.host(), "Enter Xstep (0..25)", 0, 0, kTitle);
  if (v >= 0 && v <= 25) s.trans.TransXStep = v;
}

void TransYStepClick(Kolvi& k, RangeState& s) {
  const int v = AskInt(k.host(), "Enter Ystep (0..25)", 0, 0, kTitle);
  if (v >= 0 && v <= 25) s.trans.TransYStep = v;
}

}  // namespace kolvi
