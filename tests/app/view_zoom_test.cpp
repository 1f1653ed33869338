// The view zoom's levels, its text and the exact mapping between screen
// and control pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "app/app.h"
#include "fake_host.h"
#include "shell/view_zoom.h"

namespace kolvi {
namespace {

// At every zoom a screen pixel shows one control pixel, the screen pixels
// of a control pixel are contiguous, and ToScreen is the first of them.
TEST(ViewZoom, ScreenAndControlPixelsMapExactly) {
  const ViewZoom zooms[] = {{1, 8}, {1, 4}, {1, 3}, {1, 2}, {2, 3}, {1, 1}, {3, 2}, {3, 1}, {8, 1}, {32, 1}, {5, 2}};
  for (const ViewZoom& z : zooms) {
    SCOPED_TRACE(z.Text());
    for (int w = -100; w < 1000; ++w) {
      const int c = z.ToControl(w);
      EXPECT_LE(z.ToScreen(c), w);
      EXPECT_GT(z.ToScreen(c + 1), w);
      EXPECT_EQ(c, int(std::floor(double(w) * z.den / z.num)));
    }
    // A control of n pixels: its last screen pixel shows pixel n - 1.
    for (int n : {1, 2, 3, 7, 100, 256, 4000}) {
      const int s = z.ScreenSize(n);
      EXPECT_LE(z.ToControl(s - 1), n - 1);
      EXPECT_GE(s, 1);
      if (z.Factor() >= 1) { EXPECT_EQ(z.ToControl(s - 1), n - 1); }
    }
  }
  EXPECT_EQ((ViewZoom{3, 1}.ToControl(-1)), -1);
  EXPECT_EQ((ViewZoom{1, 4}.ToControl(10)), 40);
  EXPECT_EQ((ViewZoom{1, 4}.ScreenSize(4000)), 1000);
  EXPECT_EQ((ViewZoom{32, 1}.ScreenSize(4000)), 128000);
}

TEST(ViewZoom, LevelsTextAndTypedValues) {
  std::vector<std::string> up;
  for (ViewZoom z = ViewZoom::kMin;; z = z.In()) {
    up.push_back(z.Text());
    if (z == ViewZoom::kMax) break;
  }
  EXPECT_EQ(up, (std::vector<std::string>{"12.5%", "16.7%", "25%", "33.3%", "50%", "66.7%", "100%", "150%", "200%",
                                          "300%", "400%", "600%", "800%", "1200%", "1600%", "2400%", "3200%"}));
  EXPECT_EQ(ViewZoom::kMax.In(), ViewZoom::kMax);
  EXPECT_EQ(ViewZoom::kMin.Out(), ViewZoom::kMin);
  EXPECT_EQ((ViewZoom{1, 1}.Out()), (ViewZoom{2, 3}));
  EXPECT_EQ((ViewZoom{5, 2}.In()), (ViewZoom{3, 1}));  // a typed zoom steps to the next level
  EXPECT_EQ((ViewZoom{5, 2}.Out()), (ViewZoom{2, 1}));

  const struct {
    const char* text;
    std::optional<ViewZoom> zoom;
  } typed[] = {
      {"250%", ViewZoom{5, 2}}, {"250", ViewZoom{5, 2}},   {" 12.5 % ", ViewZoom{1, 8}}, {"33.3%", ViewZoom{1, 3}},
      {"100", ViewZoom{1, 1}},  {"5000%", ViewZoom::kMax}, {"1%", ViewZoom::kMin},       {"0", std::nullopt},
      {"-50", std::nullopt},    {"abc", std::nullopt},     {"", std::nullopt},           {"1.25", std::nullopt},
      {"37.5", ViewZoom{3, 8}},
  };
  for (const auto& t : typed) EXPECT_EQ(ViewZoom::Parse(t.text), t.zoom) << t.text;
}

TEST(ViewZoom, TheViewMenuStepsTheZoomAndLeavesThePictureAlone) {
  test::FakeHost host;
  App app(host, DataPaths{});
  app.FormShow();
  const gdi::Bitmap before = app.doc.canvas;
  app.Run("&View > Zoom &In");
  EXPECT_EQ(app.shell.zoom, (ViewZoom{3, 2}));
  app.Run("&View > Zoom &In");
  app.Run("&View > Zoom &In");
  EXPECT_EQ(app.shell.zoom, (ViewZoom{3, 1}));
  app.Run("&View > Zoom &Out");
  EXPECT_EQ(app.shell.zoom, (ViewZoom{2, 1}));
  app.Run("&View > &Actual Size");
  EXPECT_EQ(app.shell.zoom, (ViewZoom{1, 1}));
  EXPECT_TRUE(app.doc.canvas == before);
  EXPECT_FALSE(app.doc.Modified());
  EXPECT_EQ(app.doc.mypaint.width, 256);  // the image control keeps its size
}

}  // namespace
}  // namespace kolvi
