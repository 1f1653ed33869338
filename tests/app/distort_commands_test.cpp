// Image > Whirl and Image > Projection: the canvas is replaced by the
// distortion of the whole picture; the projection switches and the factor.
#include <gtest/gtest.h>

#include "app/app.h"
#include "fake_host.h"

namespace kolvi {
namespace {

// Runs the Whirl and Projection commands on a patterned canvas and compares the result, pixel for
// pixel, with a direct call of the matching effects function on a copy taken beforehand. The
// commands are thus tested for centre, settings and pixel format, not for the mathematics of the
// distortion. The references k and p reach into app, so a test can set up the picture or the
// factor directly.
class DistortCommands : public ::testing::Test {
 protected:
  test::FakeHost host;
  App app{host, DataPaths{}};
  Kolvi& k = app.doc;
  effects::Projection& p = app.image.projection;

  void SetUp() override {
    app.FormShow();
    // Red holds x and green holds y, so no two pixels are alike and a displaced one shows. Blue
    // keeps the low byte of the product: 20 * 30 = 600 gives 88.
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) k.canvas.SetPixel(x, y, gdi::RGB(x, y, (x * y) & 255));
  }
  void Run(const std::string& path) { ASSERT_TRUE(app.Run(path)) << path; }
};

TEST_F(DistortCommands, EveryWhirlTurnsTheWholePictureAboutItsCentre) {
  for (int kind = 0; kind < effects::kWhirlKinds; ++kind) {
    // Odd kinds start from 8 bit, even ones from 24. The copy is taken after this step, so colours
    // lost in the conversion are missing from the expected picture too.
    k.canvas.Convert(kind % 2 ? 8 : 24);
    gdi::Bitmap copy = k.canvas;
    copy.Convert(24);
    Run("&Image > Whirl > " + std::string(effects::WhirlCaption(kind)));
    EXPECT_EQ(k.canvas.Bpp(), 24);
    EXPECT_TRUE(k.canvas == effects::WhirlBitmap(copy, 128, 128, kind)) << kind;
  }
  EXPECT_EQ(k.UndoIndex, 2);
}

TEST_F(DistortCommands, ProjectionsFollowTheSwitches) {
  const CommandRegistry& r = app.Commands();
  EXPECT_FALSE(r.Find("&Image > Projection > &Retain Borders")->IsChecked());
  EXPECT_TRUE(r.Find("&Image > Projection > &Sinus")->IsChecked());
  const gdi::Bitmap start = k.canvas;
  Run("&Image > Projection > &Globe");
  EXPECT_TRUE(k.canvas == effects::ProjectGlobe(start, 128, 128, effects::Projection{}));
  // The pattern is black at (0, 0), so white here proves that the border was cleared.
  EXPECT_EQ(k.canvas.GetPixel(0, 0), gdi::RGB(255, 255, 255));
  Run("&Image > Projection > &Retain Borders");
  Run("&Image > Projection > &Sinus");
  EXPECT_TRUE(r.Find("&Image > Projection > &Retain Borders")->IsChecked());
  EXPECT_FALSE(r.Find("&Image > Projection > &Sinus")->IsChecked());
  // Each projection replaces the canvas, so the start picture goes back before the next one.
  k.canvas = start;
  Run("&Image > Projection > Cylinder Horizontal");
  EXPECT_TRUE(k.canvas == effects::ProjectCylinderHorizontal(start, 128, effects::Projection{0.75, true, false}));
  k.canvas = start;
  Run("&Image > Projection > Cylinder Vertical");
  EXPECT_TRUE(k.canvas == effects::ProjectCylinderVertical(start, 128, effects::Projection{0.75, true, false}));
  EXPECT_EQ(k.canvas.GetPixel(0, 0), start.GetPixel(0, 0));  // retained
}

TEST_F(DistortCommands, FactorTakesOnlyNumbersFromATenthToOne) {
  // Both limits are accepted, as are spaces and exponents; anything else, or a cancel (nullopt),
  // leaves the factor alone.
  const struct {
    std::optional<std::string> answer;
    double before, after;
  } cases[] = {
      {"0.1", 0.5, 0.1}, {"1", 0.5, 1.0}, {" 0.3 ", 0.5, 0.3}, {"1e-1", 0.5, 0.1}, {"0.09", 0.5, 0.5},
      {"1.01", 0.5, 0.5}, {"abc", 0.5, 0.5}, {"0,5", 0.9, 0.9}, {"nan", 0.5, 0.5}, {"", 0.5, 0.5},
      {std::nullopt, 0.25, 0.25},
  };
  for (const auto& c : cases) {
    p.factor = c.before;
    host.answers = {c.answer};
    Run("&Image > Projection > &Factor...");
    EXPECT_EQ(p.factor, c.after) << c.answer.value_or("(cancel)");
  }
  p.factor = 0.75;
  Run("&Image > Projection > &Factor...");
  EXPECT_EQ(host.asked.back().title, "Kolvi Projection");
  EXPECT_EQ(host.asked.back().prompt, "Enter Projection Factor (0.1 .. 1)");
  // The current factor is offered in its short form, without trailing zeros.
  EXPECT_EQ(host.asked.back().defaultText, "0.75");
  p.factor = 0.1;
  Run("&Image > Projection > &Factor...");
  EXPECT_EQ(host.asked.back().defaultText, "0.1");
}

}  // namespace
}  // namespace kolvi
