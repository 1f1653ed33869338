// The effect, morph and tone brushes: a lens over the picture as it was at
// the press.  The press grabs the canvas into the clip image; every move
// works a round dab of the clip image through an operation of the effects
// engine, puts the canvas back from the clip image and draws the dab over
// it, its white pixels left out.  Only the latest dab shows, and it stays
// after the release.  The box stretch brushes draw their dab whole and do
// not put the canvas back, so their dabs pile up along the drag.
//
// Most brushes sit at the press point and take their strength from the
// drag: the angle of the pointer seen from the press point and its
// distance (at least 10) as the dab's radius.  With Alt held the press
// point travels with the pointer, so the dab keeps its radius and strength.
//
// The dab's centre is moved in so its square stays on the picture; a
// radius too large for the picture is first cut to the largest that fits.
//
// With the Copy copy mode on a 24-bit canvas only the squares change: the
// last dab is put back from the clip image and the new one drawn, which
// gives the pixels of putting back the whole picture.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "effects/brush_dabs.h"
#include "effects/filters.h"
#include "effects/mitchell.h"
#include "effects/warps.h"
#include "gdi/blit.h"
#include "shell/kolvi.h"
#include "tools/tool_families.h"

namespace kolvi {
namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;
constexpr gdi::Color kWhite = gdi::RGB(255, 255, 255);

// What the drag says: the angle of the pointer seen from the press point
// (radians, -pi .. pi, y down; an x difference of 0 counts as 0.01) and the
// dab radius (the distance, at least 10).
struct DragValues {
  long double theta = 0;
  int radius = 10;
};

DragValues Measure(const DragState& d, int x, int y) {
  const long long dx = (long long)x - d.StartX, dy = (long long)y - d.StartY;
  DragValues v;
  v.theta = std::atan2((long double)dy, dx == 0 ? 0.01L : (long double)dx);
  v.radius = std::max(10, gdi::Round(std::sqrt((long double)dx * dx + (long double)dy * dy)));
  return v;
}

// With Alt the press point moves by the pointer's movement since the last
// event.
void Travel(DragState& d, const PointerEvent& e) {
  if (!(e.shift & ssAlt)) return;
  d.StartX = int(std::clamp<long long>((long long)d.StartX + e.x - d.LastX, INT32_MIN, INT32_MAX));
  d.StartY = int(std::clamp<long long>((long long)d.StartY + e.y - d.LastY, INT32_MIN, INT32_MAX));
}

// The dab of radius c about (a, b) moved so its square (a - c, b - c) to
// (a + c, b + c) lies on a w x h picture.  False when the picture has no
// room for a dab at all.
struct Dab {
  int left = 0, top = 0, radius = 0;
  int Size() const { return 2 * radius; }
  gdi::Rect Square() const { return gdi::Rect{left, top, left + Size(), top + Size()}; }
};

bool Place(int w, int h, long long a, long long b, long long c, Dab* out) {
  const long long most = (std::min(w, h) - 1) / 2;
  if (most < 1) return false;
  c = std::clamp<long long>(c, 1, most);
  a = std::max(a, c);
  b = std::max(b, c);
  if (a + c > w - 1) a = w - c - 1;
  if (b + c > h - 1) b = h - c - 1;
  *out = Dab{int(a - c), int(b - c), int(c)};
  return true;
}

// A 1:1 copy of a rectangle lying on the picture.
gdi::Bitmap Part(const gdi::Bitmap& from, int x, int y, int w, int h) {
  gdi::Bitmap out(w, h, 24);
  for (int r = 0; r < h; ++r) std::memcpy(out.Row(r), from.Row(y + r) + 3 * std::size_t(x), 3 * std::size_t(w));
  return out;
}

// The canvas put back from the clip image, then the dab drawn at (x, y)
// with its white pixels left out.
void ShowLens(Kolvi& k, BrushState& s, const gdi::Bitmap& dab, int x, int y) {
  const gdi::Rect square{x, y, x + dab.Width(), y + dab.Height()};
  if (s.dabOnly && !s.wholePicture && k.copyMode == gdi::SRCCOPY && effects::SameLayout24(k.canvas, k.ClipImage)) {
    effects::CopyRect(k.canvas, k.ClipImage, s.lastDab);
    k.Invalidate(s.lastDab);
    effects::DrawLeavingWhite(k.canvas, x, y, dab);
    k.Invalidate(square);
  } else {
    k.RequireState();
    gdi::BitBlt(k.dc, 0, 0, k.ClipImage.Width(), k.ClipImage.Height(), k.ClipImage, 0, 0, k.copyMode);
    gdi::TransparentDraw(k.dc, x, y, dab.Width(), dab.Height(), dab, 0, 0, dab.Width(), dab.Height(), kWhite);
    k.InvalidateAll();
    // Put back with Copy, the canvas is the clip image again but for the dab.
    s.dabOnly = k.copyMode == gdi::SRCCOPY && effects::SameLayout24(k.canvas, k.ClipImage);
  }
  s.lastDab = square;
}

// EffectDab: the dab's square into a white target through the operation,
// white outside the circle, shown as the lens.
using Operation = std::function<void(const gdi::Bitmap& src, gdi::Bitmap& dst)>;
void EffectDab(Kolvi& k, BrushState& s, long long a, long long b, long long c, const Operation& op) {
  Dab d;
  if (k.ClipImage.Empty() || !Place(k.ClipImage.Width(), k.ClipImage.Height(), a, b, c, &d)) return;
  const int n = d.Size();
  const gdi::Bitmap src = Part(k.ClipImage, d.left, d.top, n, n);
  gdi::Bitmap target(n, n, 24, kWhite);
  op(src, target);
  effects::WhiteOutsideDab(target, effects::DabMaskFor(n, gdi::Rect{0, 0, n, n}));
  ShowLens(k, s, target, d.left, d.top);
}

// ToneDab: the same with an operation that changes the square in place.
using Tone = void (*)(gdi::Bitmap&, int);
void ToneDab(Kolvi& k, BrushState& s, long long a, long long b, long long c, Tone tone, int amount) {
  EffectDab(k, s, a, b, c, [&](const gdi::Bitmap& src, gdi::Bitmap& dst) {
    dst = src;
    tone(dst, amount);
  });
}

// StretchDab: a strip through the centre, 2e across (the Hor kinds) or
// down (the Ver kinds), e from the angle, resampled over the whole dab.
enum class Stretch { VerBox = 0, HorBox = 1, VerOval = 2, HorOval = 3 };
void StretchDab(Kolvi& k, BrushState& s, long long a, long long b, long long c, long double degrees,
                Stretch kind) {
  Dab d;
  if (k.ClipImage.Empty() || !Place(k.ClipImage.Width(), k.ClipImage.Height(), a, b, c, &d)) return;
  const int r = d.radius, n = d.Size();
  const int e = std::min(std::max(gdi::Round(std::max(std::fabs(degrees), 1.0L) * r / 180), 5), r);
  const bool hor = kind == Stretch::HorBox || kind == Stretch::HorOval;
  const int cx = d.left + r, cy = d.top + r;
  const gdi::Bitmap strip =
      hor ? Part(k.ClipImage, cx - e, d.top, 2 * e, n) : Part(k.ClipImage, d.left, cy - e, n, 2 * e);
  gdi::Bitmap target(n, n, 24, kWhite);
  effects::MitchellResample(strip, target);
  if (kind == Stretch::HorOval || kind == Stretch::VerOval) {
    effects::WhiteOutsideDab(target, effects::DabMaskFor(n, gdi::Rect{0, 0, n, n}));
    ShowLens(k, s, target, d.left, d.top);
    return;
  }
  k.RequireState();
  gdi::BitBlt(k.dc, d.left, d.top, n, n, target, 0, 0, k.copyMode);
  k.Invalidate(d.Square());
}

int Degrees(long double theta) { return gdi::Round(theta * 180 / kPi); }

// The moves of the brushes centred on the press point.
using DragMove = std::function<void(Kolvi&, BrushState&, const DragState&, const DragValues&)>;
void OnDragMove(ToolTable& table, const char* tool, DragMove move) {
  table.OnMove({tool}, [move](Kolvi& k, ToolsState& t, const PointerEvent& e) {
    Travel(t.drag, e);
    move(k, t.brushes, t.drag, Measure(t.drag, e.x, e.y));
  });
}

void Grab(Kolvi& k, ToolsState& t, const PointerEvent&) {
  k.GrabCanvas();
  t.brushes.lastDab = gdi::Rect{};
  t.brushes.dabOnly = effects::SameLayout24(k.canvas, k.ClipImage);
}

}  // namespace

void RegisterEffectBrushes(ToolTable& table) {
  // The press of these brushes and of five colour brushes.
  table.OnDown(DownStep::GrabCanvas,
               {"darkerbrush", "mbHorOval", "mbVerOval", "mbHorBox", "mbVerBox", "mbHor", "mbTop", "mbBottom",
                "mbDiamond", "mbWaste", "mbRound", "mbRound2", "mbSplitRound", "mbSplitWaste", "brightnessbrush",
                "contrastbrush", "saturationbrush", "fisheyebrush", "fisheyefixbrush", "rotatebrush", "twistbrush",
                "rimplebrush", "lighterbrush", "graybrush", "rollmixbrush", "smoothbrush"},
               Grab);

  // The floating fisheye follows the pointer; its radius is the pen width
  // (50 below 5).
  table.OnMove({"fisheyebrush"}, [](Kolvi& k, ToolsState& t, const PointerEvent& e) {
    const int c = k.dc.pen.width < 5 ? 50 : k.dc.pen.width;
    EffectDab(k, t.brushes, e.x, e.y, c,
              [](const gdi::Bitmap& src, gdi::Bitmap& dst) { effects::Fisheye(src, dst, 0.9); });
  });
  OnDragMove(table, "fisheyefixbrush", [](Kolvi& k, BrushState& s, const DragState& d, const DragValues& v) {
    const double amount = double(std::clamp(0.5L + v.theta / (2 * kPi), 0.55L, 0.99L));
    EffectDab(k, s, d.StartX, d.StartY, v.radius,
              [amount](const gdi::Bitmap& src, gdi::Bitmap& dst) { effects::Fisheye(src, dst, amount); });
  });
  OnDragMove(table, "twistbrush", [](Kolvi& k, BrushState& s, const DragState& d, const DragValues& v) {
    const int amount = gdi::Round(std::fabs(v.theta * 25 / kPi) + 1);
    EffectDab(k, s, d.StartX, d.StartY, v.radius,
              [amount](const gdi::Bitmap& src, gdi::Bitmap& dst) { effects::Twist(src, dst, amount); });
  });
  OnDragMove(table, "rotatebrush", [](Kolvi& k, BrushState& s, const DragState& d, const DragValues& v) {
    const double angle = double(v.theta * 180 / kPi);
    EffectDab(k, s, d.StartX, d.StartY, v.radius, [angle](const gdi::Bitmap& src, gdi::Bitmap& dst) {
      effects::Rotate(src, dst, src.Width() / 2, src.Height() / 2, angle);
    });
  });
  OnDragMove(table, "rimplebrush", [](Kolvi& k, BrushState& s, const DragState& d, const DragValues& v) {
    const double amount = double(v.theta * 10 / kPi + 1);
    EffectDab(k, s, d.StartX, d.StartY, v.radius,
              [amount](const gdi::Bitmap& src, gdi::Bitmap& dst) { effects::RippleDab(src, dst, amount); });
  });
  const struct {
    const char* tool;
    int kind;
    bool split;
  } rows[] = {{"mbHor", effects::kSqueezeHorizontal, false}, {"mbTop", effects::kSqueezeTop, false},
              {"mbBottom", effects::kSqueezeBottom, false},  {"mbDiamond", effects::kSqueezeDiamond, false},
              {"mbWaste", effects::kSqueezeWaste, false},    {"mbRound", effects::kSqueezeRound, false},
              {"mbRound2", effects::kSqueezeDoubleRound, false}, {"mbSplitRound", effects::kSplitRound, true},
              {"mbSplitWaste", effects::kSplitWaste, true}};
  for (const auto& r : rows) {
    const int kind = r.kind;
    const bool split = r.split;
    OnDragMove(table, r.tool, [kind, split](Kolvi& k, BrushState& s, const DragState& d, const DragValues& v) {
      const int amount = Degrees(v.theta);
      EffectDab(k, s, d.StartX, d.StartY, v.radius, [=](const gdi::Bitmap& src, gdi::Bitmap& dst) {
        if (split) effects::Split(src, dst, amount, kind);
        else effects::Squeeze(src, dst, amount, kind);
      });
    });
  }
  const struct {
    const char* tool;
    Tone tone;
  } tones[] = {{"brightnessbrush", effects::Brightness},
               {"contrastbrush", effects::Contrast},
               {"saturationbrush", effects::Saturation}};
  for (const auto& r : tones) {
    const Tone tone = r.tone;
    OnDragMove(table, r.tool, [tone](Kolvi& k, BrushState& s, const DragState& d, const DragValues& v) {
      ToneDab(k, s, d.StartX, d.StartY, v.radius, tone, gdi::Round(v.theta * 100 / kPi));
    });
  }
  const struct {
    const char* tool;
    Stretch kind;
  } stretches[] = {{"mbVerBox", Stretch::VerBox},
                   {"mbHorBox", Stretch::HorBox},
                   {"mbVerOval", Stretch::VerOval},
                   {"mbHorOval", Stretch::HorOval}};
  for (const auto& r : stretches) {
    const Stretch kind = r.kind;
    OnDragMove(table, r.tool, [kind](Kolvi& k, BrushState& s, const DragState& d, const DragValues& v) {
      StretchDab(k, s, d.StartX, d.StartY, v.radius, v.theta * 180 / kPi, kind);
    });
  }
}

}  // namespace kolvi
