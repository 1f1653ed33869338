// The texture brushes' colours and grid, apart for the tests.
#pragma once

#include "gdi/pixel.h"

namespace kolvi {

class Kolvi;

enum class TextureKind { Lines, Ovals, Rects, Curves, Poly };

// From the pen colour P: the highlight PercentMix(P, Light(P), 36) and the
// shadow PercentMix(P, Dark(P), 52), where Light raises each channel c to
// (c + (r + g + b) div 3 + 510) shr 2, Dark lowers it to 82 c div 100 and
// PercentMix(A, B, p) is p A div 100 + (100 - p) B div 100 per channel.
struct TextureColours {
  gdi::Color pen = 0, highlight = 0, shadow = 0;
};
TextureColours TextureColoursOf(gdi::Color pen);

// The grid of a drag (dx, dy) over a width x height control: cells of
// stepX x stepY (the drag's extents, at least 1 for lines and 3 for the
// other kinds) from the top-left corner, columns x rows of them; elements
// up to `length` (the drag's length) across and `height` (its slope times
// the length) down from a cell corner; perCell elements in each (10 for
// lines, curves and polylines, 3 for ovals and rectangles, fewer when the
// grid would hold more elements than the control has pixels).
struct TextureGrid {
  int stepX = 1, stepY = 1, length = 0, height = 0, columns = 0, rows = 0, perCell = 0;
};
TextureGrid TextureGridOf(TextureKind kind, long long dx, long long dy, int width, int height);

// Covers the image control's area of the canvas with the texture of a drag
// (dx, dy), with the pen's width, style and mode.
void DrawTexture(Kolvi& k, TextureKind kind, long long dx, long long dy);

// The Blur kinds' softening: the whole canvas into ClipImage at 24 bits,
// for ovals and rectangles a Gaussian blur of 4 passes, then the 5 x 5
// ring convolution; ClipImage then replaces the canvas (left at 24 bits).
void SoftenTexture(Kolvi& k, TextureKind kind);

}  // namespace kolvi
