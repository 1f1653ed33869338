/*
 * Turns menu clicks into distortions of the whole canvas and builds the rows that start them. The
 * whirl, globe and cylinder handlers wrap one effects call in a lambda and hand it to Replace,
 * which installs the finished bitmap and then announces it through CanvasReplaced. The factor,
 * border and sinus rows change only ImageState::projection, so a new setting shows at the next
 * globe or cylinder command.
 */
#include "image/distort_commands.h"

#include <charconv>
#include <cstdio>
#include <functional>
#include <new>
#include <string>

#include "shell/kolvi.h"

namespace kolvi {
namespace {

using Row = ImageRow;

// The canvas becomes the distortion of it read as 24 bits (the routines
// take a 24-bit copy of another depth themselves).
void Replace(Kolvi& k, const std::function<gdi::Bitmap(const gdi::Bitmap&)>& distort) {
  try {
    // The result is built apart from the canvas, so running out of memory here leaves the old
    // picture in place.
    gdi::Bitmap result = distort(k.canvas);
    // These settings must be copied before the move below overwrites the old canvas.
    result.transparent = k.canvas.transparent;
    result.transparentColor = k.canvas.transparentColor;
    k.canvas = std::move(result);
  } catch (const std::bad_alloc&) {
    k.ReportNoMemory(k.canvas.Width(), k.canvas.Height());
    return;
  }
  k.CanvasReplaced();
}

Row Whirl(int kind) {
  return Row{"&Image > Whirl > " + std::string(effects::WhirlCaption(kind)), "", "",
             [kind](Kolvi& k, ImageState& s) { WhirlClick(k, s, kind); }};
}

}  // namespace

void WhirlClick(Kolvi& k, ImageState&, int kind) {
  // The centre uses integer division: a width of 101 gives 50.
  Replace(k, [kind](const gdi::Bitmap& b) { return effects::WhirlBitmap(b, b.Width() / 2, b.Height() / 2, kind); });
}

void GlobeClick(Kolvi& k, ImageState& s) {
  Replace(k, [&s](const gdi::Bitmap& b) {
    return effects::ProjectGlobe(b, b.Width() / 2, b.Height() / 2, s.projection);
  });
}

void CylinderHorizontalClick(Kolvi& k, ImageState& s) {
  Replace(k, [&s](const gdi::Bitmap& b) { return effects::ProjectCylinderHorizontal(b, b.Height() / 2, s.projection); });
}

void CylinderVerticalClick(Kolvi& k, ImageState& s) {
  Replace(k, [&s](const gdi::Bitmap& b) { return effects::ProjectCylinderVertical(b, b.Width() / 2, s.projection); });
}

std::string FactorText(double factor) {
  char buf[32];
  // Fifteen significant digits keep binary rounding out of the input box: 0.1 shows as 0.1, not
  // 0.10000000000000001.
  std::snprintf(buf, sizeof buf, "%.15g", factor);
  return buf;
}

bool ParseFactor(const std::string& text, double* value) {
  const std::size_t a = text.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return false;
  const std::size_t z = text.find_last_not_of(" \t\r\n");
  const char* b = text.data() + a;
  // One past the last non-blank: for " 0.5 " a is 1 and z is 3, so b to e spans the three
  // characters of 0.5.
  const char* e = text.data() + z + 1;
  // from_chars accepts no leading plus sign.
  if (*b == '+') ++b;
  double v = 0;
  const auto r = std::from_chars(b, e, v, std::chars_format::general);
  // Trailing text such as the x in "0.5x" leaves r.ptr short of e, and NaN is the one value
  // unequal to itself. *value is written only on success.
  if (r.ec != std::errc() || r.ptr != e || !(v == v)) return false;
  *value = v;
  return true;
}

// Values from 0.1 to 1 become the factor; any other answer is ignored.
void ProjectionFactorClick(Kolvi& k, ImageState& s) {
  const std::string answer = k.host().InputBox("Kolvi Projection", "Enter Projection Factor (0.1 .. 1)",
                                               FactorText(s.projection.factor));
  double v = 0;
  if (ParseFactor(answer, &v) && v >= 0.1 && v <= 1) s.projection.factor = v;
}

void AddDistortRows(std::vector<ImageRow>& rows) {
  for (int kind = 0; kind < effects::kWhirlKinds; ++kind) rows.push_back(Whirl(kind));
  const std::vector<Row> projection = {
      {"&Image > Projection > &Globe", "", "", GlobeClick},
      {"&Image > Projection > Cylinder Horizontal", "", "", CylinderHorizontalClick},
      {"&Image > Projection > Cylinder Vertical", "", "", CylinderVerticalClick},
      {"&Image > Projection > &Factor...", "", "", ProjectionFactorClick},
      {"&Image > Projection > &Retain Borders", "", "",
       [](Kolvi&, ImageState& s) { s.projection.retainBorders = !s.projection.retainBorders; },
       [](const Kolvi&, const ImageState& s) { return s.projection.retainBorders; }},
      {"&Image > Projection > &Sinus", "", "", [](Kolvi&, ImageState& s) { s.projection.sinus = !s.projection.sinus; },
       [](const Kolvi&, const ImageState& s) { return s.projection.sinus; }},
  };
  // The projection rows follow the whirl rows, which keeps the two submenus in that order.
  rows.insert(rows.end(), projection.begin(), projection.end());
}

}  // namespace kolvi
