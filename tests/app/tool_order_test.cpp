// The branches of the pointer handlers run in the handlers' order, step by
// step; within a step in the order the tools are listed for it.  The
// recording branches of the script host sit in their own steps: the curve
// before the Bezier tool draws it, the figures after everything else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "fake_host.h"

namespace kolvi {
namespace {

using Listed = ToolTable::Listed;

// Turns an order into text with one line for each branch, so {"Restart", {"chord3"}} becomes
// "Restart: chord3". Comparing these texts instead of the vectors gives readable lines on a
// failure and needs no equality operator or printer for Listed.
std::string Show(const std::vector<Listed>& order) {
  std::string out;
  for (const Listed& b : order) {
    // The step name is repeated even when the branch before belongs to the same step, so the text
    // keeps where one branch ends and the next begins.
    out += b.step + ":";
    // Names keep their listed order: swapping "rangemove" and "rangesmear" inside their one branch
    // gives a different line and fails the test.
    for (const std::string& n : b.names) out += " " + n;
    out += "\n";
  }
  return out;
}

// Pins the complete order for Down, Up and Right. A branch that is added, dropped, moved, split or
// merged changes the text, so a deliberate change to the branches has to be made in this table as
// well.
TEST(ToolOrder, EachHandlerRunsItsBranchesInOrder) {
  test::FakeHost host;
  // No form is shown and no pointer event is sent: the order compared is the one that stands once
  // the App is constructed.
  App app{host, DataPaths{}};
  const ToolTable& t = app.tools.table;
  const struct {
    Handler handler;
    // One entry is one branch, not one step. Tools in the same braces share a branch, as
    // "polyline" and "polygon" do in Lines, while a step with separate branches appears once for
    // each: TimerStop has three entries under Up. A tool may return in a later step, as "bezier2"
    // does in RecordCurve and then in Bezier.
    std::vector<Listed> want;
  } cases[] = {
      {Handler::Down,
       {{"RangeMove", {"rangemove", "rangesmear"}},
        // The colour brushes that copy the canvas at every move keep the
        // press's copy for their first move.
        {"GrabCanvas",
         {"bluebrush", "greenbrush", "redbrush", "notbluebrush", "notgreenbrush", "notredbrush", "halfbluebrush",
          "halfgreenbrush", "halfredbrush"}},
        {"GrabCanvas",
         {"darkerbrush", "mbHorOval", "mbVerOval", "mbHorBox", "mbVerBox", "mbHor", "mbTop", "mbBottom", "mbDiamond",
          "mbWaste", "mbRound", "mbRound2", "mbSplitRound", "mbSplitWaste", "brightnessbrush", "contrastbrush",
          "saturationbrush", "fisheyebrush", "fisheyefixbrush", "rotatebrush", "twistbrush", "rimplebrush",
          "lighterbrush", "graybrush", "rollmixbrush", "smoothbrush"}},
        {"ZoomStart", {"zoombrush", "zoomkeepbrush"}},
        {"GradientBrush", {"gradientbrush"}}, {"MixBrush", {"mixbrush"}},
        {"DecoTimer", {"decosphere", "decofastsphere", "decospeedsphere"}},
        {"WaveTimer", {"waveline", "colorwaveline", "borderwaveline", "fastwaveline"}},
        {"Symmetric", {"sym"}},
        {"Restart", {"chord3"}}, {"Restart", {"pie3"}}, {"Restart", {"arc3"}}, {"Restart", {"bezier3"}},
        {"Restart", {"skewrect2"}}, {"Restart", {"triangle2"}}, {"Restart", {"cube2"}},
        {"Snapshot", {"snapshot"}},
        {"BezierControl", {"bezier1"}}, {"BezierControl", {"bezier2"}}}},
      {Handler::Up,
       {{"TimerStop", {"zoombrush"}}, {"TimerStop", {"transcopy"}},
        {"TimerStop", {"decosphere", "decofastsphere", "decospeedsphere"}},
        {"Cube1", {"cube1"}},
        {"TextureBrushes", {"texlines"}}, {"TextureBrushes", {"blurlines"}}, {"TextureBrushes", {"texovals"}},
        {"TextureBrushes", {"blurovals"}}, {"TextureBrushes", {"texrects"}}, {"TextureBrushes", {"blurrects"}},
        {"TextureBrushes", {"texcurves"}}, {"TextureBrushes", {"blurcurves"}}, {"TextureBrushes", {"texpoly"}},
        {"TextureBrushes", {"blurpoly"}},
        {"Cube", {"cube"}},
        {"Ornaments", {"interprect"}}, {"Ornaments", {"intercolumn"}}, {"Ornaments", {"intersphere"}},
        {"Ornaments", {"multisphere"}}, {"Ornaments", {"dropletsphere"}}, {"Ornaments", {"wavesphere"}},
        {"Ornaments", {"risingwavesphere"}},
        {"Shapes", {"rectangle"}}, {"Shapes", {"maze"}}, {"Shapes", {"roundrect"}}, {"Shapes", {"blocks"}},
        {"Shapes", {"star"}}, {"Shapes", {"spiral"}}, {"Shapes", {"ellipse"}}, {"Shapes", {"globe"}},
        {"ThreeClick", {"chord2"}}, {"ThreeClick", {"chord1"}}, {"ThreeClick", {"chord"}},
        {"ThreeClick", {"arc2"}}, {"ThreeClick", {"arc1"}}, {"ThreeClick", {"arc"}},
        {"ThreeClick", {"pie2"}}, {"ThreeClick", {"pie1"}}, {"ThreeClick", {"pie"}},
        {"SkewTriangle", {"skewrect1"}}, {"SkewTriangle", {"skewrect"}},
        {"SkewTriangle", {"triangle1"}}, {"SkewTriangle", {"triangle"}},
        {"WaveLines", {"waveline", "fastwaveline", "colorwaveline", "borderwaveline"}},
        {"Lines", {"decobar"}}, {"Lines", {"decooval"}}, {"Lines", {"polyline", "polygon"}}, {"Lines", {"line"}},
        {"Lines", {"spiro"}}, {"Lines", {"cone"}},
        {"RecordCurve", {"bezier2"}},
        {"Bezier", {"bezier2"}}, {"Bezier", {"bezier1"}}, {"Bezier", {"bezier"}}, {"Bezier", {"bezier3"}},
        {"ClickTools", {"floodfill"}}, {"ClickTools", {"snapshot"}}, {"ClickTools", {"bars"}},
        {"ClickTools", {"border"}},
        {"ClickTools", {"pastemask"}}, {"ClickTools", {"paste"}}, {"ClickTools", {"pastecolor"}},
        {"ClickTools", {"pastecolorx"}}, {"ClickTools", {"zoomkeepbrush"}}, {"ClickTools", {"paintpick"}},
        {"RecordFigure", {"rectangle"}}, {"RecordFigure", {"roundrect"}}, {"RecordFigure", {"ellipse"}},
        {"RecordFigure", {"line"}}}},
      {Handler::Right, {{"Polygon", {"polygon"}}, {"Polyline", {"polyline"}}, {"PolyBezier", {"polybezier"}}}},
  };
  // EXPECT lets the remaining handlers be compared after one fails. The handler's number is
  // printed because the texts don't say which handler they belong to.
  for (const auto& c : cases) EXPECT_EQ(Show(t.Order(c.handler)), Show(c.want)) << int(c.handler);
}

}  // namespace
}  // namespace kolvi
