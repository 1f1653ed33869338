// Erase, invert and the logic with a colour: the range goes into the clip
// image through a raster operation with the colour and comes back; and
// "&Select All".
#include "range/range_state.h"
#include "range/working_range.h"

namespace kolvi {
namespace {

std::uint32_t LogicRop(LogicOp op) {
  switch (op) {
    case LogicOp::And: return gdi::MERGECOPY;   // range and colour
    case LogicOp::Or: return gdi::MERGEPAINT;   // (not range) or colour
    case LogicOp::Xor: return gdi::SRCINVERT;   // range xor colour
  }
  return gdi::SRCCOPY;
}

// setclip(c) and copyclip through rop, then the clip image drawn back.
void Combine(Kolvi& k, std::uint32_t rop, gdi::Color c) {
  WorkingRange range(k);
  if (!range) return;
  k.ClipCopyMode = rop;
  k.setclip(gdi::ColorToRGB(c));
  k.copyclip();
  k.pasteclip();
}

}  // namespace

void EraseClick(Kolvi& k, RangeState&) {
  WorkingRange range(k);
  if (!range) return;
  k.setclip(gdi::ColorToRGB(k.dc.brush.color));
  k.pasteclip();
}

void InvertClick(Kolvi& k, RangeState&) { Combine(k, gdi::SRCINVERT, gdi::RGB(255, 255, 255)); }

void LogicClick(Kolvi& k, RangeState&, LogicOp op, gdi::Color c) { Combine(k, LogicRop(op), c); }

void LogicUserClick(Kolvi& k, RangeState& s, LogicOp op) {
  std::optional<gdi::Color> c = k.host().PickColor(s.logicColor);
  if (!c) return;
  s.logicColor = *c;
  Combine(k, LogicRop(op), *c);
}

void SelectAllClick(Kolvi& k, RangeState&) { k.RangeRect = WholeCanvas(k.canvas); }

}  // namespace kolvi
