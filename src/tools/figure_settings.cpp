/*
 * Each input handler asks for one number, checks its range and stores it in the shared shape
 * settings; the block pen's width follows the stored block count only when its own handler runs.
 */
#include "tools/figure_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "shell/kolvi.h"
#include "shell/prompt.h"
#include "tools/tools_state.h"

namespace kolvi {

bool ParseReal(const std::string& text, long double* value) {
  const std::size_t a = text.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return false;
  const std::size_t z = text.find_last_not_of(" \t\r\n");
  const char* b = text.data() + a;
  const char* e = text.data() + z + 1;
  // from_chars accepts a minus sign but no plus, so a leading plus is stepped over.
  if (*b == '+') ++b;
  long double v = 0;
  const auto r = std::from_chars(b, e, v, std::chars_format::general);
  // Leftover characters fail the whole text, so "0.5x" is refused; from_chars also reads "inf" and
  // "nan", which isfinite turns away.
  if (r.ec != std::errc() || r.ptr != e || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

void ShapesClick(Kolvi& k, ToolsState& t) {
  const int v = AskInt(k.host(), "Number of Shapes(1..25)", 1);
  t.shapes.ShapeCount = v >= 1 && v <= 25 ? v : 1;
}

void SpiralsOtherClick(Kolvi& k, ToolsState& t) {
  const int v = AskInt(k.host(), "Spirals (3..50)", 3);
  t.shapes.SpiralCount = v >= 1 && v <= 50 ? v : 3;
}

void SpiralFactorOtherClick(Kolvi& k, ToolsState& t) {
  long double v = 0;
  if (!ParseReal(k.host().InputBox("Kolvi", "Spiral factor (0.1..0.99)", "0.99"), &v) || v >= 1 || v < 0.1L)
    v = 0.99L;
  t.shapes.SpiralFactor = v;
}

void SpiroTurnsClick(Kolvi& k, ToolsState& t) {
  const int now = t.shapes.SpiroTurns;
  const int v = AskInt(k.host(), "Enter Turns (1-100):", now, now, "Kolvi SpiroGraph");
  t.shapes.SpiroTurns = v >= 1 && v <= 100 ? v : 20;
}

void BlocksClick(Kolvi& k, ToolsState& t) {
  const int now = t.shapes.BlockSize;
  const int v = AskInt(k.host(), "Number of blocks (2..50):", now, now);
  if (v >= 2 && v <= 50) t.shapes.BlockSize = v;
}

void BlockPenClick(Kolvi& k, ToolsState& t) {
  // The inner max prevents a division by zero; the outer one matters when blocks outnumber pixels:
  // 30 / 50 gives 0, raised to 1.
  k.dc.pen.width = std::max(1, k.mypaint.width / std::max(1, t.shapes.BlockSize));
}

}  // namespace kolvi
