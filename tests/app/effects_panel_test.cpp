// The Quick Effects panel: selecting entries sets the slider as each row
// says, every bar change previews the entry on a fresh copy of the canvas,
// the groups "Ripple" and "Texturize" act as "Contrast", "Blend" takes the
// second picture only at the canvas's size, the bars persist between
// openings but the rotation centre, and the work done on the worker thread
// ends in exactly the picture the synchronous rule gives.
#include <gtest/gtest.h>

#include <atomic>

#include "app/app.h"
#include "effects/engine.h"
#include "fake_host.h"
#include "gdi/pixel.h"
#include "shell/range.h"

namespace kolvi {
namespace {

using Bar = EffectsPanel::Bar;

int Node(std::string_view path) {
  const auto tree = effects::EffectTree();
  for (std::size_t i = 0; i < tree.size(); ++i)
    if (tree[i].path == path) return int(i);
  ADD_FAILURE() << "no node " << path;
  return -1;
}

class EffectsPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    effects::SetClockSeed(1234);  // "Ripple > Random" reseeds from the clock
    app.FormShow();
    // A picture with some structure: a gradient with a few colour blocks.
    k.SetCanvasSize(61, 47);
    for (int y = 0; y < k.canvas.Height(); ++y)
      for (int x = 0; x < k.canvas.Width(); ++x)
        k.canvas.SetPixel(x, y, gdi::RGB(x * 4, y * 5, ((x / 8 + y / 8) & 1) ? 200 : 30));
    original = k.canvas;
  }
  void TearDown() override { effects::SetClockSeed(std::nullopt); }
  // What the entry gives on a fresh copy of the canvas with these values.
  gdi::Bitmap Expected(std::string_view path, effects::EffectValues v) {
    gdi::Bitmap out;
    EXPECT_TRUE(effects::FindEffect(path)->apply(original, v, out));
    return out;
  }
  bool Same(const gdi::Bitmap& a, const gdi::Bitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x)
        if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
    return true;
  }

  test::FakeHost host;
  App app{host, DataPaths{}};
  Kolvi& k = app.doc;
  EffectsPanel& panel = app.effectsPanel;
  gdi::Bitmap original;
};

TEST_F(EffectsPanelTest, OpeningSetsTheRotationCentreAndKeepsTheRest) {
  ASSERT_TRUE(app.Run("&Image > Quick > Quick Effects..."));
  EXPECT_EQ(panel.BarState(EffectsPanel::cxbar).max, 61);
  EXPECT_EQ(panel.BarState(EffectsPanel::cxbar).position, 30);
  EXPECT_EQ(panel.BarState(EffectsPanel::cybar).max, 47);
  EXPECT_EQ(panel.BarState(EffectsPanel::cybar).position, 23);
  EXPECT_EQ(panel.BarState(EffectsPanel::extrabar).min, 1);
  EXPECT_EQ(panel.BarState(EffectsPanel::extrabar).max, 300);
  panel.EListClick(Node("Twist"));
  panel.SetPosition(EffectsPanel::EBar, 33);
  panel.SetPosition(EffectsPanel::extrabar, 7);
  panel.SetPosition(EffectsPanel::cxbar, 3);
  k.SetCanvasSize(20, 10);
  ASSERT_TRUE(app.Run("&Image > Quick > Quick Effects..."));
  EXPECT_EQ(panel.Selected(), Node("Twist"));
  EXPECT_EQ(panel.BarState(EffectsPanel::EBar).position, 33);
  EXPECT_EQ(panel.BarState(EffectsPanel::extrabar).position, 7);
  EXPECT_EQ(panel.BarState(EffectsPanel::cxbar).position, 10);
  EXPECT_EQ(panel.BarState(EffectsPanel::cybar).max, 10);
}

TEST_F(EffectsPanelTest, SelectingMosaicMovesTheSliderAndPreviewsAtOnce) {
  panel.EListClick(Node("Mosaic"));
  const ScrollBarState& s = panel.BarState(EffectsPanel::EBar);
  EXPECT_EQ(s.max, 30);
  EXPECT_EQ(s.min, 2);
  EXPECT_EQ(s.position, 15);
  ASSERT_TRUE(app.preview.Shown());
  effects::EffectValues v;
  v.slider = 15;
  EXPECT_TRUE(Same(app.preview.Picture(), Expected("Mosaic", v)));
  EXPECT_TRUE(Same(k.canvas, original));  // only "Use" changes the canvas
  EXPECT_EQ(k.RangeRect, WholeCanvasInclusive(k.canvas));  // GrabCanvas
}

TEST_F(EffectsPanelTest, ARangeBelowTheSliderTakesItAlong) {
  panel.EListClick(Node("Fisheye"));  // 100, 55, 60
  panel.EListClick(Node("Split Light"));  // 10, 1, 1: Max below the old Min
  const ScrollBarState& s = panel.BarState(EffectsPanel::EBar);
  EXPECT_EQ(s.max, 10);
  EXPECT_EQ(s.min, 1);
  EXPECT_EQ(s.position, 1);
  effects::EffectValues v;
  v.slider = 1;
  EXPECT_TRUE(Same(app.preview.Picture(), Expected("Split Light", v)));
}

TEST_F(EffectsPanelTest, GroupsWithoutAnEffectDoNothingRippleActsAsContrast) {
  panel.EListClick(Node("Blur"));
  panel.SetPosition(EffectsPanel::EBar, 5);
  EXPECT_FALSE(app.preview.Shown());
  panel.EListClick(-1);
  panel.SetPosition(EffectsPanel::EBar, 6);
  EXPECT_FALSE(app.preview.Shown());
  for (const char* group : {"Ripple", "Texturize"}) {
    panel.EListClick(Node(group));
    const ScrollBarState& s = panel.BarState(EffectsPanel::EBar);
    EXPECT_EQ(s.max, 100);
    EXPECT_EQ(s.min, 0);
    EXPECT_EQ(s.position, 0);
    panel.SetPosition(EffectsPanel::EBar, 40);
    effects::EffectValues v;
    v.slider = 40;
    EXPECT_TRUE(Same(app.preview.Picture(), Expected("Contrast", v))) << group;
  }
}

// Every entry previews what its row gives on a fresh copy, however often
// the slider moved before.
TEST_F(EffectsPanelTest, EveryEntryPreviewsItsEffectOnAFreshCopy) {
  gdi::Bitmap second(61, 47, 24, gdi::RGB(10, 200, 90));
  panel.secondPicture = [&] { return std::optional<gdi::Bitmap>(second); };
  panel.EffectsPanel1Click();
  const auto tree = effects::EffectTree();
  for (std::size_t i = 0; i < tree.size(); ++i) {
    const effects::EffectEntry& e = tree[i];
    if (!e.IsEffect()) continue;
    panel.EListClick(int(i));
    panel.SetPosition(EffectsPanel::extrabar, 12);
    const int a = e.sliderMin + (e.sliderMax - e.sliderMin) / 3, b = e.sliderMin + (e.sliderMax - e.sliderMin) / 2;
    panel.SetPosition(EffectsPanel::EBar, a);
    gdi::RandSeed(77);  // the noise draws from the one generator
    panel.SetPosition(EffectsPanel::EBar, b);
    ASSERT_TRUE(app.preview.Shown()) << e.path;
    effects::EffectValues v = panel.Values();
    v.second = &second;
    gdi::RandSeed(77);
    EXPECT_TRUE(Same(app.preview.Picture(), Expected(e.path, v))) << e.path;
    app.preview.Close();
  }
  EXPECT_TRUE(Same(k.canvas, original));
}

TEST_F(EffectsPanelTest, PlasmaRaisesTurbToTen) {
  panel.EListClick(Node("Plasma"));
  panel.SetPosition(EffectsPanel::EBar, 20);
  EXPECT_EQ(panel.BarState(EffectsPanel::extrabar).position, 10);
}

TEST_F(EffectsPanelTest, BlendOnlyWithASecondPictureOfTheCanvasSize) {
  panel.EListClick(Node("Blend"));
  panel.SetPosition(EffectsPanel::EBar, 50);
  EXPECT_FALSE(app.preview.Shown());  // no clipboard at all
  gdi::Bitmap second(60, 47, 24, gdi::RGB(0, 0, 255));
  panel.secondPicture = [&] { return std::optional<gdi::Bitmap>(second); };
  panel.SetPosition(EffectsPanel::EBar, 51);
  EXPECT_FALSE(app.preview.Shown());
  second = gdi::Bitmap(61, 47, 24, gdi::RGB(0, 0, 255));
  panel.SetPosition(EffectsPanel::EBar, 52);
  ASSERT_TRUE(app.preview.Shown());
  EXPECT_TRUE(host.messages.empty());
  effects::EffectValues v;
  v.slider = 52;
  v.second = &second;
  EXPECT_TRUE(Same(app.preview.Picture(), Expected("Blend", v)));
}

TEST_F(EffectsPanelTest, UseDrawsThePreviewOntoTheCanvas) {
  panel.EListClick(Node("Rotate"));
  panel.EffectsPanel1Click();
  panel.SetPosition(EffectsPanel::EBar, 90);
  const gdi::Bitmap shown = app.preview.Picture();
  const int slot = k.UndoIndex;
  app.preview.Use(k);
  EXPECT_TRUE(Same(k.canvas, shown));
  EXPECT_EQ(k.UndoIndex, slot);  // no undo image
  EXPECT_FALSE(app.preview.Shown());
}

// The worker: many moves, the older work dropped, and after the last move
// the preview holds what the synchronous rule gives; "Use" waits for it.
TEST_F(EffectsPanelTest, BackgroundWorkEndsInTheLastMovesPicture) {
  std::atomic<int> wakes{0};
  panel.RunInBackground([&] { ++wakes; });
  panel.EListClick(Node("Twist"));
  for (int pos = 1; pos <= 50; ++pos) panel.SetPosition(EffectsPanel::EBar, pos);
  panel.SetPosition(EffectsPanel::EBar, 37);
  panel.Settle();
  EXPECT_TRUE(panel.Idle());
  EXPECT_GE(wakes.load(), 1);
  effects::EffectValues v = panel.Values();
  ASSERT_EQ(v.slider, 37);
  EXPECT_TRUE(Same(app.preview.Picture(), Expected("Twist", v)));
  EXPECT_FALSE(panel.Poll());  // nothing newer

  // "Use" right after a move takes that move's picture.
  panel.EListClick(Node("Wings/Deep"));
  panel.SetPosition(EffectsPanel::extrabar, 40);
  panel.SetPosition(EffectsPanel::EBar, 123);
  app.preview.Use(k);
  EXPECT_TRUE(Same(k.canvas, Expected("Wings/Deep", panel.Values())));

  // The noise runs at once: the generator advances as each call draws.
  k.canvas = original;
  panel.EListClick(Node("Noise/Mono"));
  gdi::RandSeed(5);
  panel.SetPosition(EffectsPanel::EBar, 90);
  EXPECT_TRUE(app.preview.Shown());
  effects::EffectValues nv = panel.Values();
  gdi::RandSeed(5);
  EXPECT_TRUE(Same(app.preview.Picture(), Expected("Noise/Mono", nv)));
  panel.StopBackground();
}

}  // namespace
}  // namespace kolvi
