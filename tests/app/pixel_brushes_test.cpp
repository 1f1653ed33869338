// The pixel brushes through the pointer handlers: the colour brushes
// against the steps as written (the whole picture copied twice a move),
// the lens brushes against their own whole-picture path, and the worked
// cases: the wrapping lighter brush, three mixes, the fisheye's amounts,
// dabs moved in from the edges, Alt travel, box trails, the zoom.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <tuple>

#include "effects/brush_dabs.h"
#include "effects/filters.h"
#include "effects/mitchell.h"
#include "effects/warps.h"
#include "gdi/blit.h"
#include "shape_test_util.h"

namespace kolvi {
namespace {

using test::kWhite;

// A picture with every byte its own.
gdi::Bitmap Noise(int w, int h, std::uint32_t seed) {
  gdi::Bitmap b(w, h, 24);
  std::mt19937 r(seed);
  for (int y = 0; y < h; ++y)
    for (int i = 0; i < 3 * w; ++i) b.Row(y)[i] = std::uint8_t(r());
  return b;
}

// The round mask the program draws: a filled black ellipse on white.
gdi::Bitmap DrawnMask(int n) {
  gdi::Bitmap m(n, n, 24, kWhite);
  gdi::DC dc(&m);
  dc.pen = gdi::Pen{gdi::PenStyle::Solid, 1, 0};
  dc.brush = gdi::Brush{gdi::BrushStyle::Solid, 0, nullptr};
  gdi::Ellipse(dc, 0, 0, n - 1, n - 1);
  return m;
}

::testing::AssertionResult Same(const gdi::Bitmap& got, const gdi::Bitmap& want) {
  if (got.Width() != want.Width() || got.Height() != want.Height())
    return ::testing::AssertionFailure() << "size " << got.Width() << "x" << got.Height() << ", want "
                                         << want.Width() << "x" << want.Height();
  int diff = 0, fx = -1, fy = -1;
  for (int y = 0; y < got.Height(); ++y)
    for (int x = 0; x < got.Width(); ++x)
      if (got.GetPixel(x, y) != want.GetPixel(x, y) && diff++ == 0) fx = x, fy = y;
  if (diff == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << diff << " pixels differ, the first at (" << fx << ", " << fy << ")";
}

class PixelBrushes : public test::ShapeTools {
 protected:
  void Picture(const gdi::Bitmap& b) {
    ASSERT_TRUE(k.SetCanvasSize(b.Width(), b.Height()));
    k.canvas = b;
    k.SyncControl();
  }
  void Tool(const char* name) { app.tools.DrawMode = name; }

  // The lens of radius c with its square's top-left at (left, top): the
  // square of `picture` through op, white outside the circle, drawn over
  // the picture with white left out.
  static gdi::Bitmap Lens(const gdi::Bitmap& picture, int left, int top, int c,
                          const std::function<void(const gdi::Bitmap&, gdi::Bitmap&)>& op) {
    const int n = 2 * c;
    gdi::Bitmap src(n, n, 24, kWhite);
    gdi::DC sdc(&src);
    gdi::BitBlt(sdc, 0, 0, n, n, picture, left, top, gdi::SRCCOPY);
    gdi::Bitmap target(n, n, 24, kWhite);
    op(src, target);
    const gdi::Bitmap mask = DrawnMask(n);
    gdi::DC tdc(&target);
    gdi::TransparentDraw(tdc, 0, 0, n, n, mask, 0, 0, n, n, 0);
    gdi::Bitmap out = picture;
    gdi::DC odc(&out);
    gdi::TransparentDraw(odc, left, top, n, n, target, 0, 0, n, n, kWhite);
    return out;
  }
};

// The colour brush's move as the steps say it, on a copy: ClipImage
// (afresh from the canvas for "bluebrush" ... "halfredbrush"), a 2a x 2a
// work copy of the dab square, the rule, the mask with black transparent,
// the work back into ClipImage with white transparent, the canvas a copy
// of ClipImage.
struct ColourReference {
  gdi::Bitmap canvas, clip;
  void Press(bool grab) {
    if (grab) clip = canvas;
  }
  void Move(bool fresh, effects::ColorRule rule, int x, int y, int a) {
    if (fresh) clip = canvas;
    const int n = 2 * a;
    gdi::Bitmap work(n, n, 24, kWhite);
    gdi::DC wdc(&work);
    gdi::BitBlt(wdc, 0, 0, n, n, clip, x - a, y - a, gdi::SRCCOPY);
    gdi::Bitmap before = work;
    for (int yy = 0; yy < n; ++yy)
      for (int xx = 0; xx < n; ++xx) {
        std::uint8_t* p = work.Row(yy) + 3 * xx;
        if (rule != effects::ColorRule::Smooth) {
          effects::ApplyColorRule(rule, p);
        } else if (xx > 0 && yy > 0 && xx < n - 1 && yy < n - 1) {
          for (int c = 0; c < 3; ++c)
            p[c] = std::uint8_t(effects::RoundQuarter(p[c - 3] + before.Row(yy)[3 * xx + 3 + c] +
                                                      work.Row(yy - 1)[3 * xx + c] + before.Row(yy + 1)[3 * xx + c]));
        }
      }
    const gdi::Bitmap mask = DrawnMask(n);
    gdi::TransparentDraw(wdc, 0, 0, n, n, mask, 0, 0, n, n, 0);
    gdi::DC cdc(&clip);
    gdi::TransparentDraw(cdc, x - a, y - a, n, n, work, 0, 0, n, n, kWhite);
    canvas = clip;
  }
};

TEST_F(PixelBrushes, ColourBrushesChangeOnlyTheDabAsTheWholePictureRuleDoes) {
  const struct {
    const char* tool;
    effects::ColorRule rule;
    bool fresh;
  } brushes[] = {
      {"bluebrush", effects::ColorRule::Blue, true},          {"greenbrush", effects::ColorRule::Green, true},
      {"redbrush", effects::ColorRule::Red, true},            {"notbluebrush", effects::ColorRule::NotBlue, true},
      {"notgreenbrush", effects::ColorRule::NotGreen, true},  {"notredbrush", effects::ColorRule::NotRed, true},
      {"halfbluebrush", effects::ColorRule::HalfBlue, true},  {"halfgreenbrush", effects::ColorRule::HalfGreen, true},
      {"halfredbrush", effects::ColorRule::HalfRed, true},    {"darkerbrush", effects::ColorRule::Darker, false},
      {"lighterbrush", effects::ColorRule::Lighter, false},   {"graybrush", effects::ColorRule::Gray, false},
      {"rollmixbrush", effects::ColorRule::RollMix, false},   {"smoothbrush", effects::ColorRule::Smooth, false},
  };
  std::mt19937 rnd(5);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rnd); };
  Picture(Noise(90, 70, 1));
  for (const auto& b : brushes) {
    ColourReference ref;
    ref.canvas = k.canvas;
    for (int drag = 0; drag < 4; ++drag) {
      // Between drags the picture changes behind the brushes' back, as
      // other tools change it.
      for (int i = 0; i < 30; ++i) k.canvas.SetPixel(pick(0, 89), pick(0, 69), gdi::RGB(pick(0, 255), 9, 200));
      k.InvalidateAll();
      ref.canvas = k.canvas;
      Tool(b.tool);
      k.dc.pen.width = pick(1, 40);
      const int a = std::max(k.dc.pen.width, 5);
      int x = pick(-20, 110), y = pick(-20, 90);
      Press(x, y);
      ref.Press(!b.fresh);
      for (int m = 0; m < 12; ++m) {
        if (m % 4 != 3) {  // now and then the same point again
          x = std::clamp(x + pick(-15, 15), -40, 130);
          y = std::clamp(y + pick(-15, 15), -40, 110);
        }
        Move(x, y);
        ref.Move(b.fresh, b.rule, x, y, a);
        ASSERT_TRUE(Same(k.canvas, ref.canvas)) << b.tool << " drag " << drag << " move " << m;
        ASSERT_TRUE(Same(k.ClipImage, ref.clip)) << b.tool << " drag " << drag << " move " << m;
      }
      Release(x, y);
    }
  }
}

TEST_F(PixelBrushes, ColourBrushesLeaveTheCanvasAt24Bits) {
  for (const char* tool : {"bluebrush", "graybrush"}) {
    Picture(Noise(40, 30, 2));
    k.canvas.Convert(8);
    Tool(tool);
    Drag({{20, 15}, {22, 16}});
    EXPECT_EQ(k.canvas.Bpp(), 24) << tool;
  }
}

TEST_F(PixelBrushes, TheLighterBrushWrapsAndThreeMixesRestore) {
  Picture(gdi::Bitmap(60, 60, 24, gdi::RGB(240, 240, 240)));
  Tool("lighterbrush");
  Drag({{30, 30}});  // one move: one pass
  EXPECT_EQ(k.canvas.GetPixel(30, 30), gdi::RGB(8, 8, 8));    // 264 wraps to 8
  EXPECT_EQ(k.canvas.GetPixel(5, 5), gdi::RGB(240, 240, 240));  // outside the dab
  Drag({{30, 30}});
  EXPECT_EQ(k.canvas.GetPixel(30, 30), gdi::RGB(9, 9, 9));  // 8.8

  const gdi::Bitmap picture = Noise(60, 60, 3);
  Picture(picture);
  Tool("rollmixbrush");
  Press(30, 30);
  Move(30, 30);
  Move(30, 30);
  EXPECT_FALSE(Same(k.canvas, picture));
  Move(30, 30);
  Release(30, 30);
  EXPECT_TRUE(Same(k.canvas, picture));
}

TEST_F(PixelBrushes, TheFixedFisheyeTakesItsAmountFromTheAngle) {
  const gdi::Bitmap picture = Noise(120, 100, 4);
  auto fisheye = [](double amount) {
    return [amount](const gdi::Bitmap& s, gdi::Bitmap& d) { effects::Fisheye(s, d, amount); };
  };
  Tool("fisheyefixbrush");
  const struct {
    int x, y;
    double amount;
  } drags[] = {
      {90, 50, 0.55},                                             // straight right: 0.5, raised to 0.55
      {60, 80, 0.5 + std::atan2(30.0, 0.01) / (2 * 3.14159265358979323846)},  // down: about 0.75
      {30, 50, 0.99},                                             // left: 1, cut to 0.99
      {60, 20, 0.55},                                             // up: 0.25, raised
  };
  for (const auto& d : drags) {
    Picture(picture);
    Drag({{60, 50}, {d.x, d.y}});
    EXPECT_TRUE(Same(k.canvas, Lens(picture, 30, 20, 30, fisheye(d.amount)))) << d.x << "," << d.y;
  }
  EXPECT_NEAR(drags[1].amount, 0.75, 1e-4);
  EXPECT_FALSE(Same(Lens(picture, 30, 20, 30, fisheye(0.55)), Lens(picture, 30, 20, 30, fisheye(0.75))));
}

TEST_F(PixelBrushes, DabsNearAnEdgeMoveInAndLargeOnesAreCutToThePicture) {
  const gdi::Bitmap picture = Noise(90, 70, 5);
  auto twist = [](int amount) {
    return [amount](const gdi::Bitmap& s, gdi::Bitmap& d) { effects::Twist(s, d, amount); };
  };
  Tool("twistbrush");  // straight right: amount Round(0 + 1) = 1
  // Radius 30 at (3, 4): the centre moves to (30, 30).
  Picture(picture);
  Drag({{3, 4}, {33, 4}});
  EXPECT_TRUE(Same(k.canvas, Lens(picture, 0, 0, 30, twist(1))));
  // At (88, 68), dragged left (amount Round(25 + 1) = 26): the centre moves
  // to (59, 39).
  Picture(picture);
  Drag({{88, 68}, {58, 68}});
  EXPECT_TRUE(Same(k.canvas, Lens(picture, 29, 9, 30, twist(26))));
  // Radius 100 on a 50 x 40 picture: cut to 19, the largest square that
  // fits, centre (25, 20).
  const gdi::Bitmap small = Noise(50, 40, 6);
  Picture(small);
  Drag({{25, 20}, {125, 20}});
  EXPECT_TRUE(Same(k.canvas, Lens(small, 6, 1, 19, twist(1))));
  // No room for a dab at all: nothing happens.
  const gdi::Bitmap tiny = Noise(2, 9, 7);
  Picture(tiny);
  Drag({{1, 1}, {30, 1}});
  EXPECT_TRUE(Same(k.canvas, tiny));
}

TEST_F(PixelBrushes, WithAltTheTwistTravelsWithThePointerAndKeepsItsTwist) {
  const gdi::Bitmap picture = Noise(150, 120, 8);
  Tool("twistbrush");
  Picture(picture);
  Press(50, 50);
  Move(80, 60);  // radius 32, angle atan2(10, 30)
  Move(100, 80, ssAlt);  // the centre follows to (70, 70)
  Release(100, 80, ssAlt);
  const gdi::Bitmap travelled = k.canvas;
  EXPECT_EQ(app.tools.drag.StartX, 70);
  EXPECT_EQ(app.tools.drag.StartY, 70);
  Picture(picture);
  Drag({{70, 70}, {100, 80}});
  EXPECT_TRUE(Same(travelled, k.canvas));
}

TEST_F(PixelBrushes, BoxStretchesLeaveATrailOvalStretchesOnlyTheLatestDab) {
  const gdi::Bitmap picture = Noise(160, 90, 9);
  for (const char* tool : {"mbHorBox", "mbHorOval"}) {
    Picture(picture);
    Tool(tool);
    Press(40, 45);
    Move(70, 45);              // radius 30 about (40, 45)
    Move(110, 45, ssAlt);      // the same dab about (80, 45)
    Release(110, 45, ssAlt);
    bool first = false, second = false;
    for (int y = 15; y < 75; ++y)
      for (int x = 10; x < 70; ++x) first |= k.canvas.GetPixel(x, y) != picture.GetPixel(x, y) && x < 50;
    for (int y = 15; y < 75; ++y)
      for (int x = 50; x < 110; ++x) second |= k.canvas.GetPixel(x, y) != picture.GetPixel(x, y);
    EXPECT_TRUE(second) << tool;
    EXPECT_EQ(first, std::string(tool) == "mbHorBox") << tool;
  }
  // The oval's dab: a strip 10 wide (the angle 0 gives e = 5) stretched
  // over the 60 x 60 square.
  Picture(picture);
  Tool("mbHorOval");
  Drag({{40, 45}, {70, 45}});
  EXPECT_TRUE(Same(k.canvas, Lens(picture, 10, 15, 30, [&](const gdi::Bitmap&, gdi::Bitmap& d) {
    gdi::Bitmap strip(10, 60, 24);
    gdi::DC dc(&strip);
    gdi::BitBlt(dc, 0, 0, 10, 60, picture, 35, 15, gdi::SRCCOPY);
    effects::MitchellResample(strip, d);
  })));
}

TEST_F(PixelBrushes, ToneBrushesTakeTheirAmountFromTheAngle) {
  const gdi::Bitmap picture = Noise(100, 100, 10);
  const struct {
    const char* tool;
    void (*tone)(gdi::Bitmap&, int);
  } tones[] = {{"brightnessbrush", effects::Brightness},
               {"contrastbrush", effects::Contrast},
               {"saturationbrush", effects::Saturation}};
  for (const auto& t : tones) {
    Picture(picture);
    Tool(t.tool);
    Drag({{50, 50}, {50, 75}});  // down: Round(50 - a hair) = 50, radius 25
    EXPECT_TRUE(Same(k.canvas, Lens(picture, 25, 25, 25, [&](const gdi::Bitmap& s, gdi::Bitmap& d) {
      d = s;
      t.tone(d, 50);
    }))) << t.tool;
  }
}

TEST_F(PixelBrushes, EachLensBrushWorksItsOperationWithTheDragsAmount) {
  // A drag from (70, 60) to (94, 78): radius 30, angle atan2(18, 24) =
  // 0.6435 rad = 36.87 degrees; the dab's square (40, 30) to (100, 90).
  const gdi::Bitmap picture = Noise(140, 120, 13);
  const double theta = std::atan2(18.0, 24.0), pi = 3.14159265358979323846;
  using Op = std::function<void(const gdi::Bitmap&, gdi::Bitmap&)>;
  auto squeeze = [](int kind) { return Op([kind](const gdi::Bitmap& s, gdi::Bitmap& d) { effects::Squeeze(s, d, 37, kind); }); };
  auto split = [](int kind) { return Op([kind](const gdi::Bitmap& s, gdi::Bitmap& d) { effects::Split(s, d, 37, kind); }); };
  const struct {
    const char* tool;
    Op op;
  } brushes[] = {
      {"twistbrush", [&](const gdi::Bitmap& s, gdi::Bitmap& d) { effects::Twist(s, d, 6); }},  // 0.6435 x 25 / pi + 1
      {"rotatebrush", [&](const gdi::Bitmap& s, gdi::Bitmap& d) { effects::Rotate(s, d, 30, 30, theta * 180 / pi); }},
      {"rimplebrush", [&](const gdi::Bitmap& s, gdi::Bitmap& d) { effects::RippleDab(s, d, theta * 10 / pi + 1); }},
      {"fisheyefixbrush", [&](const gdi::Bitmap& s, gdi::Bitmap& d) { effects::Fisheye(s, d, 0.5 + theta / (2 * pi)); }},
      {"mbHor", squeeze(7)},       {"mbTop", squeeze(8)},   {"mbBottom", squeeze(9)},  {"mbDiamond", squeeze(10)},
      {"mbWaste", squeeze(11)},    {"mbRound", squeeze(12)}, {"mbRound2", squeeze(13)}, {"mbSplitRound", split(14)},
      {"mbSplitWaste", split(15)},
      // A strip 2e = 12 high (e = Round(36.87 x 30 / 180) = 6) through the
      // centre, stretched over the square.
      {"mbVerOval",
       [&](const gdi::Bitmap&, gdi::Bitmap& d) {
         gdi::Bitmap strip(60, 12, 24);
         gdi::DC dc(&strip);
         gdi::BitBlt(dc, 0, 0, 60, 12, picture, 40, 54, gdi::SRCCOPY);
         effects::MitchellResample(strip, d);
       }},
  };
  for (const auto& b : brushes) {
    Picture(picture);
    Tool(b.tool);
    Drag({{70, 60}, {94, 78}});
    EXPECT_TRUE(Same(k.canvas, Lens(picture, 40, 30, 30, b.op))) << b.tool;
  }
  // The box kinds draw the whole stretched strip, white and all, without
  // the mask.
  Picture(picture);
  Tool("mbVerBox");
  Drag({{70, 60}, {94, 78}});
  gdi::Bitmap want = picture, strip(60, 12, 24), target(60, 60, 24);
  gdi::DC sdc(&strip);
  gdi::BitBlt(sdc, 0, 0, 60, 12, picture, 40, 54, gdi::SRCCOPY);
  effects::MitchellResample(strip, target);
  gdi::DC wdc(&want);
  gdi::BitBlt(wdc, 40, 30, 60, 60, target, 0, 0, gdi::SRCCOPY);
  EXPECT_TRUE(Same(k.canvas, want));
  // The floating fisheye sits on the pointer with the pen's width as its
  // radius, or 50 for a pen below 5 (moved in from the edges to (89, 69)).
  auto fisheye = [](const gdi::Bitmap& s, gdi::Bitmap& d) { effects::Fisheye(s, d, 0.9); };
  Tool("fisheyebrush");
  for (const auto& [pen, left, top, c] : {std::tuple{20, 74, 58, 20}, std::tuple{1, 39, 19, 50}}) {
    Picture(picture);
    k.dc.pen.width = pen;
    Drag({{70, 60}, {94, 78}});
    EXPECT_TRUE(Same(k.canvas, Lens(picture, left, top, c, fisheye))) << pen;
  }
  k.dc.pen.width = 1;
}

// The lens brushes put back only their last square; the whole-picture
// path of the same code puts back all of it.  Random drags, edges, Alt,
// several copy modes and an 8-bit picture give the same pixels either way.
TEST_F(PixelBrushes, LensBrushesRedrawOnlyTheirDabsAsTheWholePictureRuleDoes) {
  const char* tools[] = {"fisheyebrush", "fisheyefixbrush", "twistbrush", "rotatebrush", "rimplebrush",
                         "mbHor", "mbTop", "mbBottom", "mbDiamond", "mbWaste", "mbRound", "mbRound2",
                         "mbSplitRound", "mbSplitWaste", "brightnessbrush", "contrastbrush", "saturationbrush",
                         "mbHorOval", "mbVerOval", "mbHorBox", "mbVerBox"};
  test::FakeHost otherHost;
  App other{otherHost, DataPaths{}};
  other.FormShow();
  std::mt19937 rnd(12);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rnd); };
  const gdi::Bitmap picture = Noise(110, 80, 11);
  for (const char* tool : tools) {
    for (int drag = 0; drag < 3; ++drag) {
      gdi::Bitmap start = picture;
      if (drag == 2) start.Convert(8);
      for (App* a : {&app, &other}) {
        ASSERT_TRUE(a->doc.SetCanvasSize(start.Width(), start.Height()));
        a->doc.canvas = start;
        a->tools.DrawMode = tool;
        a->tools.brushes.wholePicture = a == &other;
        a->doc.dc.pen.width = drag == 1 ? 30 : 1;
        a->doc.copyMode = drag == 1 ? gdi::SRCINVERT : gdi::SRCCOPY;
      }
      int x = pick(0, 109), y = pick(0, 79);
      const ShiftState alt = drag == 0 ? ShiftState(ssAlt) : 0u;
      app.MouseDown(MouseButton::Left, ssLeft, x, y);
      other.MouseDown(MouseButton::Left, ssLeft, x, y);
      for (int m = 0; m < 10; ++m) {
        x += pick(-25, 25);
        y += pick(-25, 25);
        const ShiftState s = ssLeft | (m % 3 == 2 ? alt : 0);
        app.MouseMove(s, x, y);
        other.MouseMove(s, x, y);
        ASSERT_TRUE(Same(k.canvas, other.doc.canvas)) << tool << " drag " << drag << " move " << m;
      }
      app.MouseUp(MouseButton::Left, 0, x, y);
      other.MouseUp(MouseButton::Left, 0, x, y);
      ASSERT_TRUE(Same(k.canvas, other.doc.canvas)) << tool;
    }
  }
  k.copyMode = gdi::SRCCOPY;
}

TEST_F(PixelBrushes, TheZoomShowsTheAreaRoundThePointerAndZoomOutPutsItBack) {
  const gdi::Bitmap picture = Noise(200, 160, 13);
  // Before any zoom there is nothing to put back.
  Picture(picture);
  EXPECT_TRUE(app.Run("&Image > Zoom > Zoom Out"));
  EXPECT_TRUE(Same(k.canvas, picture));

  // Pen width 10 at (100, 100): the area (90, 90)-(110, 110), 21 x 21,
  // stretched over the canvas.
  auto magnified = [&](const gdi::Bitmap& from) {
    gdi::Bitmap area(21, 21, 24, kWhite);
    gdi::DC adc(&area);
    gdi::StretchDraw(adc, 0, 0, 21, 21, from, 90, 90, 20, 20, gdi::SRCCOPY);
    gdi::Bitmap out = from;
    gdi::DC odc(&out);
    gdi::StretchDraw(odc, 0, 0, 200, 160, area, 0, 0, 21, 21, gdi::SRCCOPY);
    return out;
  };
  k.dc.pen.width = 10;
  Tool("zoombrush");
  Press(100, 100);
  Move(100, 100);
  EXPECT_TRUE(Same(k.canvas, magnified(picture)));
  EXPECT_EQ(app.tools.brushes.ZoomRect, (gdi::Rect{90, 90, 110, 110}));
  Release(100, 100);
  EXPECT_TRUE(Same(k.canvas, picture));  // only a preview
  EXPECT_EQ(app.tools.DrawMode, "zoombrush");

  // Keep: the view stays, the freehand tool with a two-pixel pen follows.
  Tool("zoomkeepbrush");
  Drag({{100, 100}, {100, 100}});
  EXPECT_TRUE(Same(k.canvas, magnified(picture)));
  EXPECT_EQ(app.tools.DrawMode, "freehand");
  EXPECT_EQ(k.dc.pen.width, 2);
  // Retouch, then F8: the view shrinks back into (90, 90)-(110, 110).
  k.dc.pen.color = gdi::RGB(255, 0, 0);
  k.dc.pen.width = 12;
  Drag({{10, 80}, {190, 80}});
  const gdi::Bitmap retouched = k.canvas;
  ASSERT_TRUE(app.Run("&Image > Zoom > Zoom Out"));
  gdi::Bitmap want = picture;
  gdi::DC dc(&want);
  gdi::StretchDraw(dc, 90, 90, 20, 20, retouched, 0, 0, 200, 160, gdi::SRCCOPY);
  EXPECT_TRUE(Same(k.canvas, want));
  int red = 0;
  for (int y = 90; y < 110; ++y)
    for (int x = 90; x < 110; ++x) red += k.canvas.GetPixel(x, y) == gdi::RGB(255, 0, 0);
  EXPECT_GE(red, 15);  // the stroke, shrunk into its place
  // The Shape menu's "Zoom Out" does the same.
  ASSERT_TRUE(app.Run("Shape > Zoom Out"));

  // F7: pen width 50 and the zoom that keeps.
  k.dc.pen.width = 3;
  ASSERT_TRUE(app.Run("&Image > Zoom > Zoom In"));
  EXPECT_EQ(k.dc.pen.width, 50);
  EXPECT_EQ(app.tools.DrawMode, "zoomkeepbrush");
  EXPECT_EQ(app.Commands().Find("&Image > Zoom > Zoom In")->shortcut, "F7");
  EXPECT_EQ(app.Commands().Find("&Image > Zoom > Zoom Out")->shortcut, "F8");
}

TEST_F(PixelBrushes, TheZoomAreaIsCutToThePictureAndAPointerFarOffShowsNothingNew) {
  const gdi::Bitmap picture = Noise(120, 90, 14);
  Picture(picture);
  k.dc.pen.width = 20;
  Tool("zoombrush");
  Press(5, 85);
  Move(5, 85);
  EXPECT_EQ(app.tools.brushes.ZoomRect, (gdi::Rect{0, 65, 25, 89}));
  const gdi::Bitmap shown = k.canvas;
  Move(5000, -4000);
  EXPECT_TRUE(Same(k.canvas, shown));
  EXPECT_EQ(app.tools.brushes.ZoomRect, (gdi::Rect{0, 65, 25, 89}));
  Release(5000, -4000);
  EXPECT_TRUE(Same(k.canvas, picture));
}

}  // namespace
}  // namespace kolvi
