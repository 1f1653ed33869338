// The Quick Effects panel's tree as data: every node in tree order with its
// image index, the slider range it sets and the handler that applies its
// effect to a copy of the picture exactly as the panel does.  The panel
// window and kolvi-fx are both built on these rows.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "gdi/bitmap.h"

namespace effects {

// The panel's second slider "turb" (extrabar) and its range.
inline constexpr int kTurbMin = 1, kTurbMax = 300, kTurbStart = 1;

// The values a handler reads: the slider (EBar), turb (extrabar), the
// rotation centre (cxbar, cybar: 0 .. width and 0 .. height, the canvas
// centre W div 2, H div 2 when the panel opens) and, for "Blend", the
// clipboard's picture.
struct EffectValues {
  int slider = 0;
  int turb = kTurbStart;
  int centerX = 0, centerY = 0;
  const gdi::Bitmap* second = nullptr;
};

struct EffectEntry {
  // The node's path in the tree, "/" between levels ("Wave/Inference").
  std::string_view path;
  // The node's image index; -1 for a group node without an effect.
  int imageIndex = -1;
  // What selecting the node sets on the slider: Max, Min, Position.
  int sliderMax = 0, sliderMin = 0, sliderPosition = 0;
  bool usesTurb = false, usesCenter = false, usesSecond = false;
  // The handler: `result` becomes the effect applied to a 24-bit copy of
  // `canvas` (in place or into a new white bitmap of its size, as the
  // effect works).  Values it changes on the panel are changed in
  // `values` ("Plasma" raises turb to 10).  False when nothing is shown
  // ("Blend" without a second picture of the canvas's size); null for a
  // group node.
  bool (*apply)(const gdi::Bitmap& canvas, EffectValues& values, gdi::Bitmap& result) = nullptr;

  bool IsEffect() const { return imageIndex >= 0; }
  // The last level of the path, the node's caption.
  std::string_view Caption() const;
  // 0 for a top-level node, 1 inside a group.
  int Depth() const;
};

// Every node of the tree, in order (the groups before their entries).
std::span<const EffectEntry> EffectTree();

// The node with this path, compared without regard to case; null if none.
const EffectEntry* FindEffect(std::string_view path);

}  // namespace effects
