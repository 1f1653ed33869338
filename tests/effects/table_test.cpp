// The Quick Effects tree as data: its nodes, slider settings, handlers, and
// every handler on tiny pictures.
#include <gtest/gtest.h>

#include <set>

#include "effects/effect_table.h"
#include "effects/filters.h"
#include "effects/warps.h"
#include "fx_test_util.h"

using namespace effects;
using fxtest::SameBytes;

TEST(EffectTable, TheTreeHas55EffectsInItsOrder) {
  const auto tree = EffectTree();
  std::set<int> indexes;
  int groups = 0;
  for (const EffectEntry& e : tree) {
    if (e.imageIndex < 0) {
      ++groups;
      EXPECT_EQ(e.apply, nullptr) << e.path;
      continue;
    }
    EXPECT_NE(e.apply, nullptr) << e.path;
    EXPECT_LE(e.sliderMin, e.sliderPosition) << e.path;
    EXPECT_LE(e.sliderPosition, e.sliderMax) << e.path;
    indexes.insert(e.imageIndex);
  }
  EXPECT_EQ(groups, 7);
  EXPECT_EQ(indexes.size(), 55u);
  EXPECT_EQ(*indexes.rbegin(), 54);
  EXPECT_EQ(tree.front().path, "Contrast");
  EXPECT_EQ(tree.back().path, "Posterize");
  const EffectEntry* inference = FindEffect("wave/inference");
  ASSERT_NE(inference, nullptr);
  EXPECT_EQ(inference->path, "Wave/Inference");
  EXPECT_EQ(inference->imageIndex, 14);
  EXPECT_EQ(inference->Caption(), "Inference");
  EXPECT_EQ(inference->Depth(), 1);
  EXPECT_TRUE(inference->usesTurb);
  struct Want {
    const char* path;
    int index, max, min, position;
  };
  for (const Want& w : {Want{"Mosaic", 9, 30, 2, 15}, Want{"Fisheye", 11, 100, 55, 60}, Want{"Seamless", 8, 15, 3, 5},
                        Want{"Triangles", 45, 127, 5, 19}, Want{"Colors/XBlue", 31, 255, 0, 128},
                        Want{"Squeeze/Double Round", 38, 255, 0, 0}, Want{"Split/Waste", 40, 255, 0, 0},
                        Want{"Wings/Wavy", 24, 400, 1, 1}, Want{"Posterize", 54, 255, 1, 1},
                        Want{"Ripple", 0, 100, 0, 0}, Want{"Texturize/Overlap", 50, 100, 3, 3}}) {
    const EffectEntry* e = FindEffect(w.path);
    ASSERT_NE(e, nullptr) << w.path;
    EXPECT_EQ(e->imageIndex, w.index) << w.path;
    EXPECT_EQ(e->sliderMax, w.max) << w.path;
    EXPECT_EQ(e->sliderMin, w.min) << w.path;
    EXPECT_EQ(e->sliderPosition, w.position) << w.path;
  }
  EXPECT_TRUE(FindEffect("Rotate")->usesCenter);
  EXPECT_TRUE(FindEffect("Blend")->usesSecond);
  EXPECT_EQ(FindEffect("Blur")->imageIndex, -1);
  EXPECT_EQ(FindEffect("Nothing"), nullptr);
}

TEST(EffectTable, HandlersWorkAsThePanelDoes) {
  const gdi::Bitmap pic = fxtest::Noise(31, 23, 21);
  auto run = [&](const char* path, int slider, int turb = 1) {
    EffectValues v;
    v.slider = slider;
    v.turb = turb;
    v.centerX = pic.Width() / 2;
    v.centerY = pic.Height() / 2;
    gdi::Bitmap r;
    EXPECT_TRUE(FindEffect(path)->apply(pic, v, r)) << path;
    return r;
  };
  // The group nodes "Ripple" and "Texturize" act as "Contrast".
  EXPECT_TRUE(SameBytes(run("Ripple", 40), run("Contrast", 40)));
  EXPECT_TRUE(SameBytes(run("Texturize", 40), run("Contrast", 40)));
  // "Triangle" is "Tooth".
  EXPECT_TRUE(SameBytes(run("Ripple/Triangle", 9), run("Ripple/Tooth", 9)));
  // "Smooth" and "Emboss" ignore the slider.
  EXPECT_TRUE(SameBytes(run("Smooth", 20), pic));
  EXPECT_TRUE(SameBytes(run("Emboss", 0), run("Emboss", 100)));
  // Into a new white bitmap: "Rotate" at 90 on a wide picture keeps white corners.
  const gdi::Bitmap rot = run("Rotate", 90);
  EXPECT_EQ(fxtest::At(rot, 0, 0), (fxtest::Px{255, 255, 255}));
  // The Wings start from a copy: with turb 300 and period 1 every pixel
  // moves by 300 (cos 0 - sin 0) and leaves the picture: the copy stays.
  EXPECT_TRUE(SameBytes(run("Wings/Deep", 1, 300), pic));
  // Handlers with the same operation as a direct call.
  gdi::Bitmap w = pic;
  Wave(w, 7, 3, 2);
  EXPECT_TRUE(SameBytes(run("Wave/Inference", 3, 7), w));
  gdi::Bitmap f = pic;
  Fractal(f, 16, 0.028L * 50 - 2.25L, 0.009L * 20 - 1.5L, 0.75L, 1.5L, false);
  EXPECT_TRUE(SameBytes(run("Julia", 50, 20), f));
  gdi::Bitmap c = pic;
  ColorsXGreen(c, 30, 200);
  EXPECT_TRUE(SameBytes(run("Colors/XGreen", 200, 30), c));
}

TEST(EffectTable, PlasmaRaisesTurbAndBlendNeedsASecondPicture) {
  const gdi::Bitmap pic = fxtest::Noise(16, 12, 22);
  EffectValues v;
  v.slider = 20;
  v.turb = 3;
  gdi::Bitmap r;
  ASSERT_TRUE(FindEffect("Plasma")->apply(pic, v, r));
  EXPECT_EQ(v.turb, 10);
  const EffectEntry* blend = FindEffect("Blend");
  EffectValues b;
  b.slider = 50;
  EXPECT_FALSE(blend->apply(pic, b, r));
  const gdi::Bitmap other = fxtest::Noise(16, 11, 2);
  b.second = &other;
  EXPECT_FALSE(blend->apply(pic, b, r));
  const gdi::Bitmap same(16, 12, 8, gdi::RGB(255, 255, 255));
  b.second = &same;
  ASSERT_TRUE(blend->apply(pic, b, r));
  gdi::Bitmap want;
  Blend(pic, same, want, 0.5L);
  EXPECT_TRUE(SameBytes(r, want));
}

TEST(EffectTable, EveryEntryOnTinyPicturesKeepsTheSize) {
  // 0 x 0, single rows and columns and the smallest squares: nothing is
  // read or written outside a bitmap (the sanitizer build checks) and the
  // result has the picture's size.
  const std::vector<std::pair<int, int>> sizes = {{0, 0}, {1, 1}, {1, 7}, {7, 1}, {2, 2}, {3, 2}, {2, 3}, {4, 4}};
  for (const EffectEntry& e : EffectTree()) {
    if (!e.IsEffect()) continue;
    for (auto [w, h] : sizes) {
      const gdi::Bitmap pic = w ? fxtest::Noise(w, h, 23) : gdi::Bitmap();
      for (int slider : {e.sliderMin, e.sliderPosition, e.sliderMax})
        for (int turb : {kTurbMin, 17, kTurbMax}) {
          EffectValues v;
          v.slider = slider;
          v.turb = turb;
          v.centerX = w / 2;
          v.centerY = h / 2;
          v.second = &pic;
          gdi::Bitmap r;
          e.apply(pic, v, r);
          ASSERT_EQ(r.Width(), w) << e.path << " " << w << "x" << h;
          ASSERT_EQ(r.Height(), h) << e.path << " " << w << "x" << h;
        }
    }
  }
}
