/*
 * Draws the tool images in code instead of loading them. `DrawnIcon` hands a drawing function a 16
 * by 16 bitmap filled with a key colour and turns the result into a QIcon in which the key pixels
 * are transparent. `ShapeToolIcon` finds the function by tool name in the table of `ShapeIcons`,
 * and the helpers above the table draw motifs that several entries share. Each drawing gets a new
 * DC with the same starting pen and brush, so settings cannot leak from one icon to the next, but
 * within an entry they last until changed.
 */
#include "ui/drawn_icons.h"

#include <QImage>
#include <QPixmap>
#include <map>
#include <utility>
#include <vector>

#include <cmath>

#include "gdi/draw.h"
#include "tools/figure_geometry.h"
#include "tools/gradient_fill.h"

namespace kolvi::ui {
namespace {

// Only an exact match counts as transparent. A drawing that used this very magenta would get
// holes, while a near one such as (200, 0, 200) stays opaque.
constexpr gdi::Color kKey = gdi::RGB(255, 0, 255);  // becomes transparent

using Draw = std::function<void(gdi::DC&)>;

void Lines(gdi::DC& dc, std::initializer_list<gdi::Point> pts) { gdi::Polyline(dc, pts.begin(), int(pts.size())); }

void Closed(gdi::DC& dc, std::initializer_list<gdi::Point> pts) {
  // Repeats the first point at the end, so four corners become a polyline of five points. It draws
  // the outline only, and the list must not be empty.
  std::vector<gdi::Point> v(pts);
  v.push_back(*pts.begin());
  gdi::Polyline(dc, v.data(), int(v.size()));
}

// The ornaments' colours in their images.
constexpr Rgb kDark{0, 40, 160}, kLight{150, 200, 255}, kRed{200, 0, 0}, kYellow{255, 230, 60};

// A gradient sphere of radius r, left colour to right colour, unsmoothed so
// its edge stays clear of the transparent key.
void Sphere(gdi::DC& dc, int cx, int cy, int r, Rgb left, Rgb right) {
  for (int dy = -r; dy <= r; ++dy) {
    // The extra half pixel rounds the shape and keeps the root positive at the top and bottom
    // rows. Radius 2 gives half widths 1, 2, 2, 2, 1 from top to bottom; radius 1 gives 1, 1, 1,
    // which is a small square.
    const int half = int(std::sqrt((r + 0.5) * (r + 0.5) - dy * dy));
    // Writes to the bitmap directly, so the DC's pen and brush have no effect. Each row runs
    // through the whole gradient over its own width.
    HorzGradientLine(*dc.Target(), cx - half, cx + half, cy + dy, left, right, false);
  }
}

// Pen-width waves along a row: the width swings as the wave lines' does.
void Wave(gdi::DC& dc, int y, int peak, gdi::Color color) {
  dc.pen.color = color;
  int w = 1, dir = 1;
  for (int x = 1; x < 15; x += 2) {
    dc.pen.width = w;
    gdi::MoveTo(dc, x, y);
    gdi::LineTo(dc, x + 2, y);
    // Turns round before the width would leave 1 to `peak`. With a peak of 3 the seven pieces are
    // 1, 2, 3, 2, 1, 2, 3 wide. The peak must be at least 2, or the width would drop to 0.
    if (w + dir > peak || w + dir < 1) dir = -dir;
    w += dir;
  }
  // Only the width is put back; the wave's colour stays in the pen.
  dc.pen.width = 1;
}

gdi::Color ToColor(Rgb c) { return gdi::RGB(c.r, c.g, c.b); }

constexpr gdi::Color kGray = gdi::RGB(128, 128, 128), kInk = gdi::RGB(0, 0, 160);

// A dotted grey line: the mirror lines of the mirror tools' images.
void MirrorLine(gdi::DC& dc, int x0, int y0, int x1, int y1) {
  // The whole pen is saved and restored, so the strokes drawn after a mirror line are not grey or
  // dotted.
  const gdi::Pen pen = dc.pen;
  dc.pen.color = kGray;
  dc.pen.style = gdi::PenStyle::Dot;
  gdi::MoveTo(dc, x0, y0);
  gdi::LineTo(dc, x1, y1);
  dc.pen = pen;
}

// A small hook stroke and its reflections: across (x' = 16 - x), down
// (y' = 16 - y) or through the centre.
void Stroke(gdi::DC& dc, bool across, bool down) {
  dc.pen.color = kInk;
  dc.pen.width = 2;
  const gdi::Point hook[] = {{2, 6}, {4, 2}, {7, 4}};
  gdi::Point p[3];
  // Taking coordinates from 16 reflects them about 8, where the mirror lines run. The hook's (2,
  // 6) becomes (14, 6) across, (2, 10) down and (14, 10) with both.
  for (int i = 0; i < 3; ++i) p[i] = gdi::Point{across ? 16 - hook[i].x : hook[i].x, down ? 16 - hook[i].y : hook[i].y};
  gdi::Polyline(dc, p, 3);
  dc.pen.width = 1;
  // Goes back to thin black, not to the pen the caller had.
  dc.pen.color = gdi::RGB(0, 0, 0);
}

void Mirrors(gdi::DC& dc, bool h, bool v, bool c) {
  if (h) MirrorLine(dc, 0, 8, 16, 8);
  if (v) MirrorLine(dc, 8, 0, 8, 16);
  // The centre mirror has no line of its own, so its point is marked by the crossing of both
  // lines.
  if (c) {
    MirrorLine(dc, 0, 8, 16, 8);
    MirrorLine(dc, 8, 0, 8, 16);
  }
  Stroke(dc, false, false);
  // A horizontal mirror line swaps top and bottom, hence the reflection down; the vertical one
  // reflects across.
  if (h) Stroke(dc, false, true);
  if (v) Stroke(dc, true, false);
  if (c) Stroke(dc, true, true);
}

// The source square and its copy at the clone tools' offset.
void Clone(gdi::DC& dc, bool keepBackground) {
  dc.brush.color = gdi::RGB(255, 255, 200);
  gdi::Rectangle(dc, 1, 1, 8, 8);
  if (keepBackground) {
    // Without the background the target is a dotted outline with nothing filled in, so only the
    // round figure appears to be copied.
    gdi::Rectangle(dc, 8, 8, 15, 15);
  } else {
    dc.pen.color = kGray;
    dc.pen.style = gdi::PenStyle::Dot;
    dc.brush.style = gdi::BrushStyle::Clear;
    gdi::Rectangle(dc, 8, 8, 15, 15);
    // Both styles must be solid again here, or the two ellipses below would come out dotted and
    // unfilled.
    dc.pen.style = gdi::PenStyle::Solid;
    dc.brush.style = gdi::BrushStyle::Solid;
  }
  dc.pen.color = kInk;
  dc.brush.color = gdi::RGB(200, 0, 0);
  gdi::Ellipse(dc, 2, 2, 7, 7);
  // The copy lies 7 pixels right of and below the source, as the second square does: 2 becomes 9
  // and 7 becomes 14.
  gdi::Ellipse(dc, 9, 9, 14, 14);
}

// A round dab in one colour with a black rim.
void Dab(gdi::DC& dc, gdi::Color c) {
  dc.brush.color = c;
  gdi::Ellipse(dc, 2, 2, 15, 15);
}

// A magnifier, with a plus, a minus or nothing in its glass.
void Magnifier(gdi::DC& dc, int sign) {
  dc.brush.color = gdi::RGB(220, 240, 255);
  gdi::Ellipse(dc, 1, 1, 11, 11);
  dc.pen.width = 2;
  Lines(dc, {{9, 9}, {14, 14}});
  // The handle is two pixels wide; the signs in the glass need the thin pen again.
  dc.pen.width = 1;
  if (sign != 0) Lines(dc, {{4, 6}, {9, 6}});
  // The upright bar joins the level one only for a positive sign, so 1 gives a plus, -1 a minus
  // and 0 an empty glass.
  if (sign > 0) Lines(dc, {{6, 3}, {6, 9}});
}

// A sheet with the range on it, for the paste modes.
void Sheet(gdi::DC& dc) {
  // The blue range is drawn second and overlaps the sheet's lower right corner. Entries that add
  // to the sheet draw over this range.
  dc.brush.color = gdi::RGB(255, 255, 255);
  gdi::Rectangle(dc, 1, 1, 12, 14);
  dc.brush.color = gdi::RGB(160, 200, 255);
  gdi::Rectangle(dc, 5, 5, 15, 15);
}

// Short lines with a light and a dark edge, as the line texture draws.
void TextureLines(gdi::DC& dc, gdi::Color c, gdi::Color light, gdi::Color dark) {
  for (int i = 0; i < 3; ++i) {
    // Gives starting points (1, 2), (6, 6) and (11, 2), so the middle line sits lower than its
    // neighbours.
    const int x = 1 + 5 * i, y = 2 + 4 * (i % 2);
    dc.pen.color = light;
    Lines(dc, {{x - 1, y - 1}, {x + 3, y + 7}});
    dc.pen.color = dark;
    Lines(dc, {{x + 1, y + 1}, {x + 5, y + 9}});
    // The plain colour comes last, over the light copy one pixel up and left and the dark copy one
    // pixel down and right, which remain visible as edges.
    dc.pen.color = c;
    Lines(dc, {{x, y}, {x + 4, y + 8}});
  }
}

// Small figures, each with its light and dark copy.
void TextureFigures(gdi::DC& dc, bool ovals, gdi::Color c, gdi::Color light, gdi::Color dark) {
  const int boxes[3][4] = {{2, 2, 8, 7}, {8, 5, 14, 11}, {3, 9, 9, 14}};
  for (const auto& b : boxes) {
    // The shadows are the box grown by two pixels: {2, 2, 8, 7} gives a dark {2, 2, 10, 9} and a
    // light {0, 0, 8, 7}. The box itself is painted last and leaves just these rims showing.
    const int sh[3][4] = {{b[0], b[1], b[2] + 2, b[3] + 2}, {b[0] - 2, b[1] - 2, b[2], b[3]}, {b[0], b[1], b[2], b[3]}};
    const gdi::Color col[3] = {dark, light, c};
    for (int i = 0; i < 3; ++i) {
      // Pen and brush take the same colour, so the figures have no black outline.
      dc.pen.color = dc.brush.color = col[i];
      if (ovals) gdi::Ellipse(dc, sh[i][0], sh[i][1], sh[i][2], sh[i][3]);
      else gdi::Rectangle(dc, sh[i][0], sh[i][1], sh[i][2], sh[i][3]);
    }
  }
}

// Two Bézier squiggles, two zigzags.
void TextureCurves(gdi::DC& dc, gdi::Color c) {
  dc.pen.color = c;
  // The inner two points of each curve only pull on it and may lie outside the image, as y = -2
  // and y = 18 do.
  const gdi::Point a[4] = {{1, 6}, {5, -2}, {9, 14}, {15, 4}}, b[4] = {{1, 13}, {6, 6}, {10, 18}, {15, 11}};
  gdi::PolyBezier(dc, a, 4);
  gdi::PolyBezier(dc, b, 4);
}

void TexturePoly(gdi::DC& dc, gdi::Color c) {
  dc.pen.color = c;
  Lines(dc, {{1, 4}, {5, 1}, {9, 7}, {14, 2}});
  Lines(dc, {{1, 13}, {6, 8}, {10, 14}, {15, 9}});
}

// The textures' colours in their images: plain, and softer for the Blur
// kinds.
constexpr gdi::Color kTex = gdi::RGB(30, 90, 200), kTexLight = gdi::RGB(150, 180, 230), kTexDark = gdi::RGB(20, 60, 150);
constexpr gdi::Color kSoft = gdi::RGB(110, 140, 210), kSoftLight = gdi::RGB(180, 200, 235),
                     kSoftDark = gdi::RGB(90, 115, 180);

const std::map<std::string, Draw>& ShapeIcons() {
  // Built on the first call and kept for the program's life, so references to its entries stay
  // valid. If a name were listed twice, the map would keep the first entry and ignore the second.
  static const std::map<std::string, Draw> icons = {
      {"line", [](gdi::DC& dc) { Lines(dc, {{2, 13}, {14, 1}}); }},
      {"sline", [](gdi::DC& dc) { Lines(dc, {{2, 14}, {2, 10}, {7, 10}, {7, 5}, {13, 5}, {13, 1}}); }},
      {"bezier",
       [](gdi::DC& dc) {
         // The control points at y = -4 and y = 20 are outside the image to bend the curve
         // strongly; the curve itself stays inside.
         const gdi::Point p[4] = {{1, 13}, {4, -4}, {11, 20}, {14, 2}};
         gdi::PolyBezier(dc, p, 4);
       }},
      {"freehand", [](gdi::DC& dc) { Lines(dc, {{1, 9}, {3, 5}, {5, 4}, {6, 8}, {8, 12}, {10, 11}, {11, 6}, {13, 4}, {15, 6}}); }},
      {"arc", [](gdi::DC& dc) { gdi::Arc(dc, 1, 4, 15, 18, 15, 11, 1, 11); }},
      {"polyline", [](gdi::DC& dc) { Lines(dc, {{1, 13}, {4, 3}, {8, 10}, {11, 2}, {14, 12}}); }},
      {"polybezier",
       [](gdi::DC& dc) {
         // Seven points make two joined curves: a start, then three points for each. The join at
         // (7, 8) is smooth because its neighbours (7, 2) and (7, 14) lie on one vertical through
         // it.
         const gdi::Point p[7] = {{1, 12}, {1, 2}, {7, 2}, {7, 8}, {7, 14}, {14, 14}, {14, 3}};
         gdi::PolyBezier(dc, p, 7);
       }},
      {"rectangle", [](gdi::DC& dc) { gdi::Rectangle(dc, 1, 3, 15, 13); }},
      {"polygon",
       [](gdi::DC& dc) {
         const gdi::Point p[5] = {{8, 1}, {15, 6}, {12, 14}, {4, 14}, {1, 6}};
         gdi::Polygon(dc, p, 5);
       }},
      {"skewrect", [](gdi::DC& dc) { Closed(dc, {{4, 3}, {15, 3}, {11, 12}, {0, 12}}); }},
      {"roundrect", [](gdi::DC& dc) { gdi::RoundRect(dc, 1, 3, 15, 13, 6, 6); }},
      {"triangle", [](gdi::DC& dc) { Closed(dc, {{8, 2}, {14, 13}, {1, 13}}); }},
      {"ellipse", [](gdi::DC& dc) { gdi::Ellipse(dc, 1, 3, 15, 13); }},
      {"chord", [](gdi::DC& dc) { gdi::Chord(dc, 1, 1, 15, 15, 15, 11, 1, 11); }},
      {"pie", [](gdi::DC& dc) { gdi::Pie(dc, 1, 1, 15, 15, 8, 1, 15, 8); }},
      {"intercolumn",
       [](gdi::DC& dc) {
         // The same gradient in every row reads as an upright column, dark at the left and light
         // at the right.
         for (int y = 1; y < 15; ++y) HorzGradientLine(*dc.Target(), 2, 13, y, kDark, kLight, false);
       }},
      {"cube",
       [](gdi::DC& dc) {
         Closed(dc, {{1, 5}, {10, 5}, {10, 14}, {1, 14}});
         // The back edges are the front face's corners moved by (4, -4): (1, 5) goes to (5, 1) and
         // (10, 14) to (14, 10).
         Lines(dc, {{1, 5}, {5, 1}, {14, 1}, {14, 10}, {10, 14}});
         Lines(dc, {{10, 5}, {14, 1}});
       }},
      {"globe",
       [](gdi::DC& dc) {
         // With a filling brush each ellipse would hide the ones before it.
         dc.brush.style = gdi::BrushStyle::Clear;
         gdi::Ellipse(dc, 1, 1, 15, 15);
         gdi::Ellipse(dc, 4, 1, 12, 15);
         gdi::Ellipse(dc, 1, 4, 15, 12);
         gdi::MoveTo(dc, 8, 1);
         gdi::LineTo(dc, 8, 15);
         gdi::MoveTo(dc, 1, 8);
         gdi::LineTo(dc, 15, 8);
       }},
      {"cone",
       [](gdi::DC& dc) {
         for (int i = 0; i <= 3; ++i) {
           gdi::MoveTo(dc, 8 + i, 2);
           // The lines spread twice as far at the foot as at the top: for i = 3 they run from 11
           // to 14 and from 5 to 2.
           gdi::LineTo(dc, 8 + 2 * i, 14);
           gdi::MoveTo(dc, 8 - i, 2);
           gdi::LineTo(dc, 8 - 2 * i, 14);
         }
         Lines(dc, {{5, 2}, {12, 2}});
         Lines(dc, {{1, 14}, {15, 14}});
       }},
      {"multisphere",
       [](gdi::DC& dc) {
         // Centres five apart with radius 2 make the spheres touch: they cover columns 1 to 5, 6
         // to 10 and 11 to 15.
         for (int i = 0; i < 3; ++i) Sphere(dc, 3 + 5 * i, 8, 2, kDark, kLight);
       }},
      {"dropletsphere",
       [](gdi::DC& dc) {
         // The same centres as for the larger spheres, but radius 1 leaves two free columns
         // between neighbours.
         for (int i = 0; i < 3; ++i) Sphere(dc, 3 + 5 * i, 8, 1, kDark, kLight);
       }},
      {"wavesphere",
       [](gdi::DC& dc) {
         Sphere(dc, 3, 8, 3, kDark, kLight);
         Sphere(dc, 8, 8, 1, kDark, kLight);
         Sphere(dc, 13, 8, 3, kDark, kLight);
       }},
      {"risingwavesphere",
       [](gdi::DC& dc) {
         // Radii 1, 4 and 1 fill columns 1 to 3, 4 to 12 and 13 to 15 without a gap.
         Sphere(dc, 2, 8, 1, kDark, kLight);
         Sphere(dc, 8, 8, 4, kDark, kLight);
         Sphere(dc, 14, 8, 1, kDark, kLight);
       }},
      {"intersphere", [](gdi::DC& dc) { Sphere(dc, 8, 8, 6, kDark, kLight); }},
      {"interprect",
       [](gdi::DC& dc) {
         for (int y = 2; y < 14; ++y) {
           // Goes from 0 in row 2 to 255 in row 13, so the left edge turns from red to green while
           // the right edge turns from green to blue.
           const int t = (y - 2) * 255 / 11;
           HorzGradientLine(*dc.Target(), 1, 14, y, Rgb{255 - t, t, 0}, Rgb{0, 255 - t, t}, false);
         }
       }},
      {"waveline", [](gdi::DC& dc) { Wave(dc, 8, 5, gdi::RGB(0, 0, 0)); }},
      {"fastwaveline",
       [](gdi::DC& dc) {
         Wave(dc, 5, 3, gdi::RGB(0, 0, 0));
         Wave(dc, 11, 3, gdi::RGB(0, 0, 0));
       }},
      {"colorwaveline",
       [](gdi::DC& dc) {
         Wave(dc, 5, 4, ToColor(kRed));
         Wave(dc, 11, 4, ToColor(kDark));
       }},
      {"borderwaveline",
       [](gdi::DC& dc) {
         Lines(dc, {{1, 3}, {5, 1}, {9, 4}, {13, 2}});
         // This is the upper line turned half a circle about (8, 8): (1, 3) becomes (15, 13) and
         // (13, 2) becomes (3, 14).
         Lines(dc, {{15, 13}, {11, 15}, {7, 12}, {3, 14}});
       }},
      {"decoline",
       [](gdi::DC& dc) {
         dc.pen.color = ToColor(kRed);
         dc.pen.width = 3;
         gdi::MoveTo(dc, 2, 13);
         gdi::LineTo(dc, 13, 3);
         // The thin black line follows the same path and must come second, or the wide red one
         // would cover it.
         dc.pen.color = gdi::RGB(0, 0, 0);
         dc.pen.width = 1;
         gdi::MoveTo(dc, 2, 13);
         gdi::LineTo(dc, 13, 3);
       }},
      {"decobar",
       [](gdi::DC& dc) {
         for (int i = 0; i < 4; ++i) {
           // Widths 9, 7, 5 and 3 are laid over each other from light to dark, so each bar leaves
           // a rim of the one before.
           dc.pen.width = 9 - 2 * i;
           dc.pen.color = gdi::RGB(230 - 70 * i, 230 - 70 * i, 255 - 40 * i);
           gdi::MoveTo(dc, 4, 8);
           gdi::LineTo(dc, 12, 8);
         }
       }},
      {"decooval",
       [](gdi::DC& dc) {
         dc.brush.style = gdi::BrushStyle::Clear;
         for (int i = 0; i < 3; ++i) {
           dc.pen.color = gdi::RGB(200 - 90 * i, 210 - 90 * i, 255 - 50 * i);
           // The oval is drawn three times in one place with widths 3, 2 and 1, getting darker,
           // which gives it a soft edge. The clear brush keeps its inside transparent.
           dc.pen.width = 3 - i;
           gdi::Ellipse(dc, 2, 3, 15, 14);
         }
       }},
      {"decosphere", [](gdi::DC& dc) { Sphere(dc, 8, 8, 6, kRed, kYellow); }},
      {"decofastsphere",
       [](gdi::DC& dc) {
         Sphere(dc, 4, 11, 3, kRed, kYellow);
         Sphere(dc, 11, 5, 3, kRed, kYellow);
       }},
      {"decospeedsphere",
       [](gdi::DC& dc) {
         // The centres climb from (3, 12) to (12, 3), and each sphere partly covers the one before
         // it.
         for (int i = 0; i < 4; ++i) Sphere(dc, 3 + 3 * i, 12 - 3 * i, 2, kRed, kYellow);
       }},
      {"gradientbrush",
       [](gdi::DC& dc) {
         // Six patches of three rows climb to the right: the first spans columns 1 to 5 in rows 11
         // to 13, the last columns 11 to 15 in rows 1 to 3. Every patch carries the full gradient.
         for (int i = 0; i < 6; ++i)
           for (int y = 0; y < 3; ++y)
             HorzGradientLine(*dc.Target(), 1 + 2 * i, 5 + 2 * i, 11 - 2 * i + y, kDark, kYellow, false);
       }},
      {"mixbrush",
       [](gdi::DC& dc) {
         dc.pen.color = ToColor(kDark);
         dc.pen.width = 3;
         gdi::MoveTo(dc, 2, 4);
         gdi::LineTo(dc, 2, 5);
         dc.pen.color = ToColor(kYellow);
         gdi::MoveTo(dc, 13, 4);
         gdi::LineTo(dc, 13, 5);
         // The mean of the two dabs' colours: (0, 40, 160) and (255, 230, 60) give about (127,
         // 135, 110).
         dc.pen.color = gdi::RGB(127, 135, 110);
         dc.pen.width = 2;
         Lines(dc, {{3, 12}, {6, 9}, {9, 12}, {13, 9}});
       }},
      {"star",
       [](gdi::DC& dc) {
         const std::vector<gdi::Point> v = kolvi::StarVertices({8, 8}, {8, 0}, 5, false);
         gdi::Polygon(dc, v.data(), int(v.size()));
       }},
      {"maze",
       [](gdi::DC& dc) {
         dc.brush.style = gdi::BrushStyle::Clear;
         gdi::Rectangle(dc, 1, 1, 15, 15);
         for (int i = 1; i <= 3; ++i) {
           // The corners slide along the frame as `d` grows: 3 gives (4, 14), (14, 11), (11, 1)
           // and (1, 4), a square turned a little inside the frame, and each further step turns it
           // more.
           const int d = 3 * i;
           Closed(dc, {{1 + d, 14}, {14, 14 - d}, {14 - d, 1}, {1, 1 + d}});
         }
       }},
      {"spiral",
       [](gdi::DC& dc) {
         // The spiral is worked out in hundredths of a pixel, since rounding each small step to
         // whole pixels would spoil the shape. Drawing divides by 100, so the start (1500, 800) is
         // the pixel (15, 8).
         const gdi::Point c{800, 800};
         gdi::Point p{1500, 800};
         gdi::MoveTo(dc, 15, 8);
         // Each step turns by a tenth of a half circle's 180 degrees divided by 1.8, that is 10
         // degrees, so 108 steps make three turns.
         for (int i = 0; i < 3 * 36; ++i) {
           p = kolvi::reducevector(c, kolvi::rotate(c, p, 3.14159265358979323846L / 18), 0.98L);
           gdi::LineTo(dc, p.x / 100, p.y / 100);
         }
       }},
      {"spiro",
       [](gdi::DC& dc) {
         // `b` is 10 degrees in radians. The radii add up to 7, which keeps the curve between 1
         // and 15 about the centre 8, and at i = 0 it is at (15, 8), where the pen was placed.
         const double r1 = 4, r2 = 3, b = 0.17453292519943295;
         gdi::MoveTo(dc, 15, 8);
         for (int i = 0; i < 36 * 3; ++i)
           gdi::LineTo(dc, int(std::lround(8 + r1 * std::cos(i * b * r2 / r1) + r2 * std::cos(i * b))),
                       int(std::lround(8 + r1 * std::sin(i * b * r2 / r1) + r2 * std::sin(i * b))));
       }},
      {"bars",
       [](gdi::DC& dc) {
         // A solid band in the default brush colour, with dotted lines along its two edges.
         gdi::FillRect(dc, gdi::Rect{0, 5, 16, 11});
         MirrorLine(dc, 0, 4, 16, 4);
         MirrorLine(dc, 0, 11, 16, 11);
       }},
      {"border",
       [](gdi::DC& dc) {
         gdi::FillRect(dc, gdi::Rect{0, 0, 16, 3});
         gdi::FillRect(dc, gdi::Rect{0, 13, 16, 16});
         gdi::FillRect(dc, gdi::Rect{0, 0, 4, 16});
         gdi::FillRect(dc, gdi::Rect{12, 0, 16, 16});
         // The four bars leave an opening 8 wide and 10 high in the key colour; a filling brush
         // would close it when the frame is drawn.
         dc.brush.style = gdi::BrushStyle::Clear;
         gdi::Rectangle(dc, 0, 0, 16, 16);
       }},
      {"hmirror", [](gdi::DC& dc) { Mirrors(dc, true, false, false); }},
      {"vmirror", [](gdi::DC& dc) { Mirrors(dc, false, true, false); }},
      {"cmirror", [](gdi::DC& dc) { Mirrors(dc, false, false, true); }},
      {"mirror4",
       [](gdi::DC& dc) {
         Mirrors(dc, true, true, false);
         // `Mirrors` has drawn the hook and its two reflections; this adds the fourth quarter
         // without drawing the mirror lines a second time.
         Stroke(dc, true, true);
       }},
      {"sym",
       [](gdi::DC& dc) {
         dc.pen.color = kInk;
         dc.pen.width = 2;
         gdi::Point a{8, 2}, b{11, 5};
         for (int i = 0; i < 5; ++i) {
           gdi::MoveTo(dc, a.x, a.y);
           gdi::LineTo(dc, b.x, b.y);
           // Both ends turn on from their last position by a fifth of a circle, 72 degrees, so the
           // five strokes are spread evenly about (8, 8).
           a = kolvi::rotate({8, 8}, a, 2 * 3.14159265358979323846L / 5);
           b = kolvi::rotate({8, 8}, b, 2 * 3.14159265358979323846L / 5);
         }
       }},
      {"spray",
       [](gdi::DC& dc) {
         gdi::RandomGenerator dots;  // its own, so the image leaves the program's generator alone
         // The fixed seed gives the same dots every time the icon is drawn.
         dots.Seed(7);
         for (int i = 0; i < 40; ++i) {
           const int dx = dots.Next(15) - 7, dy = dots.Next(15) - 7;
           // Keeps the dots within 7 pixels of the centre: an offset of (7, 0) is kept, while (5,
           // 5) has a squared distance of 50 and is dropped. Every dot therefore lies in columns
           // and rows 1 to 15.
           if (dx * dx + dy * dy <= 49) dc.Target()->SetPixel(8 + dx, 8 + dy, kInk);
         }
       }},
      {"blocks",
       [](gdi::DC& dc) {
         for (int i = 0; i < 4; ++i)
           for (int j = 0; j < 4; ++j)
             if ((i * 3 + j) % 3 != 1) gdi::FillRect(dc, gdi::Rect{4 * j, 4 * i, 4 * j + 3, 4 * i + 3});
       }},
      {"cloneall", [](gdi::DC& dc) { Clone(dc, true); }},
      {"clonenottarget", [](gdi::DC& dc) { Clone(dc, false); }},
      {"paintpick",
       [](gdi::DC& dc) {
         dc.pen.width = 3;
         gdi::MoveTo(dc, 13, 2);
         gdi::LineTo(dc, 11, 4);
         dc.pen.width = 2;
         gdi::MoveTo(dc, 11, 4);
         gdi::LineTo(dc, 3, 12);
         dc.pen.width = 1;
         dc.brush.color = gdi::RGB(200, 0, 0);
         // Pen and brush are both red, so the drop at the tip has no black rim.
         dc.pen.color = gdi::RGB(200, 0, 0);
         gdi::Ellipse(dc, 1, 12, 5, 16);
       }},
      {"floodfill",
       [](gdi::DC& dc) {
         const gdi::Point bucket[] = {{2, 7}, {7, 2}, {13, 8}, {8, 13}};
         gdi::Polygon(dc, bucket, 4);
         // The bucket above keeps the default black pen and light brush; from here on the drop and
         // the line joining it are all blue.
         dc.pen.color = dc.brush.color = gdi::RGB(0, 0, 200);
         gdi::Ellipse(dc, 12, 9, 16, 15);
         gdi::MoveTo(dc, 13, 8);
         gdi::LineTo(dc, 14, 10);
       }},
      {"floodfillrange",
       [](gdi::DC& dc) {
         dc.pen.style = gdi::PenStyle::Dot;
         gdi::Rectangle(dc, 1, 2, 15, 14);
       }},
      {"maskclip",
       [](gdi::DC& dc) {
         dc.brush.color = gdi::RGB(0, 0, 0);
         gdi::Rectangle(dc, 1, 2, 15, 14);
         dc.brush.color = gdi::RGB(255, 255, 255);
         gdi::Ellipse(dc, 4, 4, 12, 12);
       }},
      {"bluebrush", [](gdi::DC& dc) { Dab(dc, gdi::RGB(0, 0, 255)); }},
      {"greenbrush", [](gdi::DC& dc) { Dab(dc, gdi::RGB(0, 200, 0)); }},
      {"redbrush", [](gdi::DC& dc) { Dab(dc, gdi::RGB(230, 0, 0)); }},
      {"notbluebrush", [](gdi::DC& dc) { Dab(dc, gdi::RGB(240, 220, 0)); }},
      {"notgreenbrush", [](gdi::DC& dc) { Dab(dc, gdi::RGB(200, 0, 200)); }},
      {"notredbrush", [](gdi::DC& dc) { Dab(dc, gdi::RGB(0, 220, 230)); }},
      {"halfbluebrush", [](gdi::DC& dc) { Dab(dc, gdi::RGB(120, 120, 220)); }},
      {"halfgreenbrush", [](gdi::DC& dc) { Dab(dc, gdi::RGB(120, 200, 120)); }},
      {"halfredbrush", [](gdi::DC& dc) { Dab(dc, gdi::RGB(220, 120, 120)); }},
      {"darkerbrush", [](gdi::DC& dc) { Dab(dc, gdi::RGB(70, 70, 70)); }},
      {"lighterbrush", [](gdi::DC& dc) { Dab(dc, gdi::RGB(255, 140, 0)); }},
      {"graybrush", [](gdi::DC& dc) { Dab(dc, gdi::RGB(150, 150, 150)); }},
      {"rollmixbrush",
       [](gdi::DC& dc) {
         dc.brush.color = gdi::RGB(230, 0, 0);
         gdi::Ellipse(dc, 1, 1, 9, 9);
         dc.brush.color = gdi::RGB(0, 200, 0);
         gdi::Ellipse(dc, 7, 1, 15, 9);
         // The blue disc comes last and covers the lower parts of the red and green ones.
         dc.brush.color = gdi::RGB(0, 0, 255);
         gdi::Ellipse(dc, 4, 7, 12, 15);
       }},
      {"smoothbrush", [](gdi::DC& dc) { Sphere(dc, 8, 8, 6, Rgb{90, 90, 90}, Rgb{230, 230, 230}); }},
      {"brightnessbrush",
       [](gdi::DC& dc) {
         dc.pen.color = gdi::RGB(230, 160, 0);
         for (const auto& [a, b] : {std::pair{gdi::Point{8, 0}, gdi::Point{8, 16}}, {gdi::Point{0, 8}, gdi::Point{16, 8}},
                                    {gdi::Point{2, 2}, gdi::Point{14, 14}}, {gdi::Point{14, 2}, gdi::Point{2, 14}}})
           Lines(dc, {a, b});
         dc.brush.color = gdi::RGB(255, 230, 60);
         // Drawn after the four rays so that the disc hides their crossing.
         gdi::Ellipse(dc, 4, 4, 13, 13);
       }},
      {"contrastbrush",
       [](gdi::DC& dc) {
         dc.brush.color = gdi::RGB(255, 255, 255);
         gdi::Ellipse(dc, 1, 1, 15, 15);
         dc.brush.color = gdi::RGB(0, 0, 0);
         // The pie's two ends are straight above and below the centre, so it covers exactly half
         // of the white disc.
         gdi::Pie(dc, 1, 1, 15, 15, 8, 1, 8, 15);
       }},
      {"saturationbrush", [](gdi::DC& dc) { Sphere(dc, 8, 8, 6, Rgb{230, 0, 0}, Rgb{0, 80, 230}); }},
      {"fisheyebrush",
       [](gdi::DC& dc) {
         dc.brush.color = gdi::RGB(220, 240, 255);
         gdi::Ellipse(dc, 1, 1, 15, 15);
         // The disc is filled first; the two inner ovals must then be clear so that they show as
         // curves on it.
         dc.brush.style = gdi::BrushStyle::Clear;
         gdi::Ellipse(dc, 4, 1, 12, 15);
         gdi::Ellipse(dc, 1, 4, 15, 12);
       }},
      {"fisheyefixbrush",
       [](gdi::DC& dc) {
         dc.brush.color = gdi::RGB(220, 240, 255);
         gdi::Ellipse(dc, 1, 1, 15, 15);
         dc.brush.style = gdi::BrushStyle::Clear;
         gdi::Ellipse(dc, 4, 1, 12, 15);
         gdi::Ellipse(dc, 1, 4, 15, 12);
         dc.pen.color = gdi::RGB(200, 0, 0);
         Lines(dc, {{8, 8}, {15, 8}});
       }},
      {"twistbrush",
       [](gdi::DC& dc) {
         std::vector<gdi::Point> p;
         for (int i = 0; i < 40; ++i) {
           // The radius grows in step with the angle: at i = 39 it is about 7 and the angle 17.55
           // radians, so the line winds outwards almost three times.
           const double a = i * 0.45, r = i * 0.18;
           p.push_back({8 + int(std::lround(r * std::cos(a))), 8 + int(std::lround(r * std::sin(a)))});
         }
         gdi::Polyline(dc, p.data(), int(p.size()));
       }},
      {"rotatebrush",
       [](gdi::DC& dc) {
         gdi::Arc(dc, 2, 2, 14, 14, 14, 8, 8, 2);
         // The arrowhead's tip is at (8, 2), the end point given to the arc.
         Lines(dc, {{5, 1}, {8, 2}, {6, 5}});
       }},
      {"rimplebrush",
       [](gdi::DC& dc) {
         dc.brush.style = gdi::BrushStyle::Clear;
         dc.pen.color = gdi::RGB(0, 80, 200);
         // Draws three rings about one centre, with radii 2, 4 and 6.
         for (int r = 2; r <= 7; r += 2) gdi::Ellipse(dc, 8 - r, 8 - r, 8 + r + 1, 8 + r + 1);
       }},
      {"mbHorOval", [](gdi::DC& dc) { gdi::Ellipse(dc, 0, 4, 16, 12); }},
      {"mbVerOval", [](gdi::DC& dc) { gdi::Ellipse(dc, 4, 0, 12, 16); }},
      {"mbHorBox", [](gdi::DC& dc) { gdi::Rectangle(dc, 0, 4, 16, 12); }},
      {"mbVerBox", [](gdi::DC& dc) { gdi::Rectangle(dc, 4, 0, 12, 16); }},
      {"mbHor",
       [](gdi::DC& dc) {
         const gdi::Point p[4] = {{4, 1}, {12, 1}, {12, 14}, {4, 14}};
         gdi::Polygon(dc, p, 4);
         Lines(dc, {{0, 8}, {3, 8}});
         Lines(dc, {{13, 8}, {16, 8}});
       }},
      {"mbTop",
       [](gdi::DC& dc) {
         const gdi::Point p[4] = {{6, 1}, {10, 1}, {15, 14}, {1, 14}};
         gdi::Polygon(dc, p, 4);
       }},
      {"mbBottom",
       [](gdi::DC& dc) {
         const gdi::Point p[4] = {{1, 1}, {15, 1}, {10, 14}, {6, 14}};
         gdi::Polygon(dc, p, 4);
       }},
      {"mbDiamond",
       [](gdi::DC& dc) {
         const gdi::Point p[4] = {{8, 1}, {15, 8}, {8, 15}, {1, 8}};
         gdi::Polygon(dc, p, 4);
       }},
      {"mbWaste",
       [](gdi::DC& dc) {
         // The two inner points at (9, 8) and (7, 8) leave a waist two pixels wide at half height.
         const gdi::Point p[6] = {{2, 1}, {14, 1}, {9, 8}, {14, 15}, {2, 15}, {7, 8}};
         gdi::Polygon(dc, p, 6);
       }},
      {"mbRound", [](gdi::DC& dc) { gdi::Ellipse(dc, 3, 1, 14, 16); }},
      {"mbRound2",
       [](gdi::DC& dc) {
         gdi::Ellipse(dc, 4, 0, 12, 8);
         gdi::Ellipse(dc, 4, 8, 12, 16);
       }},
      {"mbSplitRound",
       [](gdi::DC& dc) {
         gdi::Chord(dc, -6, 1, 7, 16, 1, 16, 1, 1);
         // The first chord reflected about x = 8: the box -6 to 7 becomes 9 to 22. Its end points
         // are given in reverse order because a reflection also reverses the direction of the arc.
         gdi::Chord(dc, 9, 1, 22, 16, 15, 1, 15, 16);
       }},
      {"mbSplitWaste",
       [](gdi::DC& dc) {
         const gdi::Point l[3] = {{1, 1}, {6, 8}, {1, 15}};
         const gdi::Point r[3] = {{15, 1}, {10, 8}, {15, 15}};
         gdi::Polygon(dc, l, 3);
         gdi::Polygon(dc, r, 3);
       }},
      {"texlines", [](gdi::DC& dc) { TextureLines(dc, kTex, kTexLight, kTexDark); }},
      {"blurlines", [](gdi::DC& dc) { TextureLines(dc, kSoft, kSoftLight, kSoftDark); }},
      {"texovals", [](gdi::DC& dc) { TextureFigures(dc, true, kTex, kTexLight, kTexDark); }},
      {"blurovals", [](gdi::DC& dc) { TextureFigures(dc, true, kSoft, kSoftLight, kSoftDark); }},
      {"texrects", [](gdi::DC& dc) { TextureFigures(dc, false, kTex, kTexLight, kTexDark); }},
      {"blurrects", [](gdi::DC& dc) { TextureFigures(dc, false, kSoft, kSoftLight, kSoftDark); }},
      {"texcurves", [](gdi::DC& dc) { TextureCurves(dc, kTex); }},
      {"blurcurves", [](gdi::DC& dc) { TextureCurves(dc, kSoft); }},
      {"texpoly", [](gdi::DC& dc) { TexturePoly(dc, kTex); }},
      {"blurpoly", [](gdi::DC& dc) { TexturePoly(dc, kSoft); }},
      {"zoombrush", [](gdi::DC& dc) { Magnifier(dc, 0); }},
      {"zoomkeepbrush", [](gdi::DC& dc) { Magnifier(dc, 1); }},
      {"zoomout", [](gdi::DC& dc) { Magnifier(dc, -1); }},
      {"paste", [](gdi::DC& dc) { Sheet(dc); }},
      {"pastemask",
       [](gdi::DC& dc) {
         Sheet(dc);
         dc.brush.color = gdi::RGB(0, 0, 0);
         gdi::Rectangle(dc, 5, 5, 10, 10);
         // The two black squares cover opposite quarters of the blue range, which leaves a checked
         // pattern.
         gdi::Rectangle(dc, 10, 10, 15, 15);
       }},
      {"pastecolor",
       [](gdi::DC& dc) {
         Sheet(dc);
         dc.brush.color = gdi::RGB(230, 0, 0);
         gdi::Ellipse(dc, 7, 7, 14, 14);
       }},
      {"pastecolorx",
       [](gdi::DC& dc) {
         Sheet(dc);
         dc.brush.color = gdi::RGB(230, 0, 0);
         gdi::Ellipse(dc, 7, 7, 14, 14);
         // The cross is drawn last, over the red disc, with the default black pen.
         Lines(dc, {{6, 6}, {15, 15}});
         Lines(dc, {{14, 6}, {5, 15}});
       }},
  };
  return icons;
}

}  // namespace

QIcon DrawnIcon(const std::function<void(gdi::DC&)>& draw) {
  gdi::Bitmap bmp(16, 16, 24, kKey);
  gdi::DC dc(&bmp);
  // These defaults are part of what the table's entries rely on: many set no colour and count on a
  // black pen and a light blue fill.
  dc.pen.color = gdi::RGB(0, 0, 0);
  dc.brush.color = gdi::RGB(160, 200, 255);
  dc.bkMode = gdi::BkMode::Transparent;
  draw(dc);
  QImage img(16, 16, QImage::Format_ARGB32);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const gdi::Color c = bmp.GetPixel(x, y);
      // `qRgb` sets full opacity, while 0 is fully transparent. The comparison is exact, so a
      // drawing that blended its edges with the background would leave pinkish pixels around the
      // figure.
      img.setPixel(x, y, c == kKey ? 0u : qRgb(gdi::GetRValue(c), gdi::GetGValue(c), gdi::GetBValue(c)));
    }
  return QIcon(QPixmap::fromImage(img));
}

QIcon ShapeToolIcon(const std::string& tool) {
  auto it = ShapeIcons().find(tool);
  // An unknown name gives a null icon rather than an error. Known icons are not cached here; each
  // call draws the image again.
  return it == ShapeIcons().end() ? QIcon() : DrawnIcon(it->second);
}

}  // namespace kolvi::ui
