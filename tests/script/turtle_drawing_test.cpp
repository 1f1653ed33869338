// Drawing words compared pixel for pixel with the same primitives drawn
// straight through the graphics layer.
#include <functional>

#include "gdi/blit.h"
#include "gdi/draw.h"
#include "gdi/text.h"
#include "script/turtle_fixture.h"

namespace kolvi::script::testing {
namespace {

using Draw = std::function<void(gdi::DC&)>;

// Joins neighbouring points, so n points give n - 1 segments, and a list of one point draws
// nothing because the index starts at 1. Each segment gets its own MoveTo, so the reference does
// not depend on where the previous LineTo left the current position.
void Lines(gdi::DC& dc, std::initializer_list<gdi::Point> pts) {
  const gdi::Point* p = pts.begin();
  for (std::size_t i = 1; i < pts.size(); ++i) {
    gdi::MoveTo(dc, p[i - 1].x, p[i - 1].y);
    gdi::LineTo(dc, p[i].x, p[i].y);
  }
}

// The turtle is built with its default words, so "go" here really moves and draws, unlike the
// recording "go" of the fixture header. Members are built in declaration order: bitmap_ must stay
// ahead of canvas_, which keeps working on it through the pointer passed to its constructor.
class DrawingTest : public ::testing::Test {
 protected:
  DrawingTest() : canvas_(&bitmap_) {
    turtle_.SetCanvas(&canvas_);
    // The rectangle holds the last pixel of each side of the 120 x 100 bitmap, so "goright" lands
    // on x = 119 and "gobottom" on y = 99.
    turtle_.OnRequestImageSize = [](TqzTurtle&, gdi::Rect& r) { r = gdi::Rect{0, 0, 119, 99}; };
  }
  // Runs the script on a fresh white canvas and draws `expected` on
  // another one; the two must match byte for byte.
  void Expect(const char* text, const Draw& expected, const char* outcome = "ready") {
    SCOPED_TRACE(text);
    bitmap_.Fill(gdi::RGB(255, 255, 255));
    // One turtle and canvas serve all calls within a test, so "default" puts position, heading,
    // pen state and colours back, and "bssolid" is added because "default" keeps the brush style.
    // Pen width, pen mode and font are not reset: a script that changes them affects the calls
    // after it in the same test.
    EXPECT_EQ(turtle_.RunScript(std::string("default bssolid ") + text).Outcome, outcome);
    gdi::Bitmap want(120, 100, 24, gdi::RGB(255, 255, 255));
    // The reference context is new on each call and has its own initial settings, so `expected`
    // must set every attribute that the script changed and that affects the pixels.
    gdi::DC dc(&want);
    expected(dc);
    EXPECT_TRUE(want == bitmap_) << "pixels differ";
  }

  gdi::Bitmap bitmap_{120, 100, 24, gdi::RGB(255, 255, 255)};
  DcCanvas canvas_;
  TqzTurtle turtle_;
};

TEST_F(DrawingTest, MotionDrawsLines) {
  Expect("down go 100", [](gdi::DC& dc) { Lines(dc, {{0, 0}, {100, 0}}); });
  // Headings turn counterclockwise while y grows downwards, so 90 degrees moves from y = 50 up to
  // y = 40.
  Expect("pos 50 50 down angle 90 go 10", [](gdi::DC& dc) { Lines(dc, {{50, 50}, {50, 40}}); });
  // A negative distance walks backwards without turning: at heading 270, "go -20" takes y from 60
  // to 40, back over the line just drawn.
  Expect("pos 50 50 down angle 180 go 10 angle 270 go 10 go -20", [](gdi::DC& dc) {
    Lines(dc, {{50, 50}, {40, 50}, {40, 60}, {40, 40}});
  });
  // cos 45 * 20 = 14.14: each step rounds from the rounded place.
  Expect("pos 10 30 down angle 45 go 20 go 20", [](gdi::DC& dc) { Lines(dc, {{10, 30}, {24, 16}, {38, 2}}); });
  Expect("up go 10", [](gdi::DC&) {});
  // "lineto" takes offsets from the turtle and draws even with the pen up: (5, 5) plus (10, 0)
  // gives (15, 5), then plus (0, 10) gives (15, 15).
  Expect("up pos 5 5 lineto 10 0 lineto 0 10", [](gdi::DC& dc) { Lines(dc, {{5, 5}, {15, 5}, {15, 15}}); });
  Expect("pos 30 40 mark pos 60 20 down gomark", [](gdi::DC& dc) { Lines(dc, {{60, 20}, {30, 40}}); });
  Expect("pos 30 40 down goright gobottom goleft gotop", [](gdi::DC& dc) {
    Lines(dc, {{30, 40}, {119, 40}, {119, 99}, {0, 99}, {0, 0}});
  });
  // The centre is halved with integers: 119 / 2 = 59 and 99 / 2 = 49.
  Expect("down gocenter", [](gdi::DC& dc) { Lines(dc, {{0, 0}, {59, 49}}); });
  // Width 3 and the xor mode outlive "default", so this call stands last; a plain line drawn after
  // it would no longer match its reference.
  Expect("pensize 3 pencolor clRed penmode xor pos 10 10 down go 50", [](gdi::DC& dc) {
    dc.pen = gdi::Pen{gdi::PenStyle::Solid, 3, gdi::RGB(255, 0, 0)};
    dc.rop2 = gdi::R2_XORPEN;
    Lines(dc, {{10, 10}, {60, 10}});
  });
}

TEST_F(DrawingTest, WalkedFigures) {
  // The diamond rounds to (64, 36), (78, 50), (64, 64), (50, 50).
  Expect("pos 50 50 diamond 20", [](gdi::DC& dc) {
    // A side of 20 at 45 degrees moves 14.14 on each axis, rounded to 14 at each corner: 50 + 14 =
    // 64 and 50 - 14 = 36. The script never says "down", so the figure has to draw although
    // "default" left the pen up.
    Lines(dc, {{50, 50}, {64, 36}, {78, 50}, {64, 64}, {50, 50}});
  });
  Expect("pos 10 40 polygon 4 20", [](gdi::DC& dc) {
    // The first side follows the heading and each corner turns 90 degrees to the left, which puts
    // the square above its starting side.
    Lines(dc, {{10, 40}, {30, 40}, {30, 20}, {10, 20}, {10, 40}});
  });
  // With a negative side each step goes backwards, so the square lies to the left and below. Part
  // of it falls outside the bitmap at x = -10, and both drawings have to cut it off alike.
  Expect("pos 10 40 polygon 4 -20", [](gdi::DC& dc) {
    Lines(dc, {{10, 40}, {-10, 40}, {-10, 60}, {10, 60}, {10, 40}});
  });
  // Three sides and the closing line: 120 degrees a turn.
  Expect("pos 20 80 polygon 3 40", [](gdi::DC& dc) { Lines(dc, {{20, 80}, {60, 80}, {40, 45}, {20, 80}}); });
  // The five-pointed star turns 144 degrees a point.
  Expect("pos 20 60 star 5 50", [](gdi::DC& dc) {
    // Corners round one at a time: after (70, 60) the heading is 144, cos gives -40.45 and sin
    // 29.39, so the next corner is (29.55, 30.61), rounded to (30, 31).
    Lines(dc, {{20, 60}, {70, 60}, {30, 31}, {45, 79}, {60, 31}, {20, 60}});
  });
  // Stars of an even count are polygons.
  gdi::Bitmap hexagon(120, 100, 24, gdi::RGB(255, 255, 255));
  // The hexagon comes from a turtle and canvas of its own, so drawing it leaves the bitmap under
  // test and the state of turtle_ untouched.
  DcCanvas other(&hexagon);
  TqzTurtle t;
  t.SetCanvas(&other);
  ASSERT_EQ(t.RunScript("pos 40 80 polygon 6 25").Outcome, "ready");
  Expect("pos 40 80 star 6 25", [&](gdi::DC& dc) {
    // Copying the whole hexagon bitmap over the reference makes Expect compare the star directly
    // with the polygon.
    gdi::BitBlt(dc, 0, 0, 120, 100, hexagon, 0, 0, gdi::SRCCOPY);
  });
}

TEST_F(DrawingTest, WalkedFiguresLeaveTheTurtleAsTheyFoundIt) {
  struct Case {
    const char* text;
    const char* outcome;
    std::vector<std::int32_t> stack;
  };
  // The messages fix the order of the checks. Arguments are read first, so "star x 0" is an
  // invalid integer; zero is refused next, so "polygon 0 10" does not report the minimum of 3; the
  // limits on the number of sides come last.
  const Case cases[] = {
      {"pos 10 20 angle 30 polygon 5 20 =posx =posy =angle", "ready", {10, 20, 30}},
      {"pos 10 20 angle 30 star 7 20 =posx =posy =angle", "ready", {10, 20, 30}},
      // The diamond ends where it began, 360 degrees lower, pen as it was.
      {"pos 50 50 angle 10 diamond 20 =posx =posy =angle", "ready", {50, 50, -350}},
      {"polygon 2 10", "need minimum of 3 sides in polygon", {}},
      {"polygon 0 10", "0 not allowed in polygon", {}},
      {"polygon 5 0", "0 not allowed in polygon", {}},
      {"polygon -4 10", "need minimum of 3 sides in polygon", {}},
      {"polygon 5", "invalid integer in polygon", {}},
      {"star 13 10", "maximum 12 sides exceeded in star", {}},
      {"star 2 10", "need minimum of 3 sides in star", {}},
      {"star 0 0", "0 not allowed in star", {}},
      {"star x 0", "invalid integer in star", {}},
      {"diamond", "invalid integer in diamond", {}},
      {"go", "invalid integer in go", {}},
      {"lineto 1", "invalid integer in lineto", {}},
      {"rectangle 1", "invalid integer in rectangle", {}},
      {"ellipse 1", "invalid integer in ellipse", {}},
      {"roundrect 1 2 3", "invalid integer in roundrect", {}},
      {"curve 1 2 3 4 5", "invalid parameter in curve", {}},
      {"flood", "invalid integer in flood", {}},
      {"area 1 2 3", "invalid integer in area", {}},
      {"text", "invalid text in text", {}},
      {"textout nothing", "invalid text in text", {}},
      // A step whose end leaves 32 bits stops the run.
      {"pos 2147483647 0 go 10", "floating point error in go", {}},
      {"pos 0 -2147483648 angle 90 diamond 10", "floating point error in diamond", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Values on the number stack outlive a run, so leftovers from one case would show up in the
    // next one's expected stack.
    turtle_.NumberStack.Clear();
    EXPECT_EQ(turtle_.RunScript(std::string("default ") + c.text).Outcome, c.outcome);
    EXPECT_EQ(StackOf(turtle_), c.stack);
  }
  // A figure stopped by an error leaves the pen as it was.
  EXPECT_FALSE(turtle_.FPenDown);

  // No size handler is set on this turtle, so words that need the image edges cannot find them and
  // fail with a message that ends in their own name.
  TqzTurtle unsized;
  unsized.SetCanvas(&canvas_);
  for (const char* word : {"goleft", "gotop", "goright", "gobottom", "gocenter"})
    EXPECT_EQ(unsized.RunScript(word).Outcome, std::string("error in ") + word);
}

TEST_F(DrawingTest, RectangleFloodAndCopy) {
  Expect("pos 20 20 rectangle 30 10 pos 70 70 rectangle -20 -10",
         [](gdi::DC& dc) {
           // The arguments are a width and a height from the turtle, not a second corner: 20 + 30
           // = 50 and 20 + 10 = 30. Negative sizes reach left and up, as 70 - 20 = 50 and 70 - 10
           // = 60 below.
           gdi::Rectangle(dc, 20, 20, 50, 30);
           gdi::Rectangle(dc, 70, 70, 50, 60);
         });
  Expect("pos 20 20 brushcolor clRed rectangle 30 30 brushcolor clBlue flood 5 5 flood -5 -5",
         [](gdi::DC& dc) {
           dc.brush.color = gdi::RGB(255, 0, 0);
           gdi::Rectangle(dc, 20, 20, 50, 50);
           dc.brush.color = gdi::RGB(0, 0, 255);
           // Flood arguments are offsets too: 20 + 5 = 25 lies inside the red rectangle and 20 - 5
           // = 15 outside it. Each fill replaces the colour found at its start point, red first
           // and then the white around the outline.
           gdi::ExtFloodFill(dc, 25, 25, gdi::RGB(255, 0, 0), gdi::FloodFillType::Surface);
           gdi::ExtFloodFill(dc, 15, 15, gdi::RGB(255, 255, 255), gdi::FloodFillType::Surface);
         });
  // A start point outside the bitmap paints nothing and is not an error, since the outcome must
  // still be "ready".
  Expect("flood 500 500", [](gdi::DC&) {});
  Expect("pos 10 10 brushcolor clRed ellipse 40 30 pos 60 50 bsclear ellipse -20 -40", [](gdi::DC& dc) {
    dc.brush.color = gdi::RGB(255, 0, 0);
    gdi::Ellipse(dc, 10, 10, 50, 40);
    dc.brush.style = gdi::BrushStyle::Clear;
    gdi::Ellipse(dc, 60, 50, 40, 10);
  });
  Expect("pos 10 10 roundrect 60 40 16 10", [](gdi::DC& dc) { gdi::RoundRect(dc, 10, 10, 70, 50, 16, 10); });
  // The curve draws with the pen up and leaves the turtle at its end.
  Expect("up pos 10 80 curve 20 -70 60 -70 90 0 down go 10", [](gdi::DC& dc) {
    // All three offset pairs count from the starting point, not from one another: 10 + 20 = 30, 10
    // + 60 = 70 and 10 + 90 = 100, with y going 80 - 70 = 10 and back to 80.
    const gdi::Point pts[4] = {{10, 80}, {30, 10}, {70, 10}, {100, 80}};
    gdi::PolyBezier(dc, pts, 4);
    Lines(dc, {{100, 80}, {110, 80}});
  });
  Expect("pos 2 2 rectangle 10 8 area 0 0 12 10 pos 40 30 copy copymode notsrccopy pos 60 30 copy",
         [](gdi::DC& dc) {
           gdi::Rectangle(dc, 2, 2, 12, 10);
           // Source and destination are the same bitmap. The copies land clear of the source area,
           // so the second one still reads the original pixels and differs only by the inverting
           // mode.
           gdi::StretchBlt(dc, 40, 30, 12, 10, *dc.Target(), 0, 0, 12, 10, gdi::SRCCOPY);
           gdi::StretchBlt(dc, 60, 30, 12, 10, *dc.Target(), 0, 0, 12, 10, gdi::NOTSRCCOPY);
         });
}

TEST_F(DrawingTest, Text) {
  Expect("pos 10 10 textfont \"DejaVu Sans\" textsize 12 textcolor clRed textout \"a b\"", [](gdi::DC& dc) {
    dc.font.face = "DejaVu Sans";
    // Text size 12 becomes 12 * 96 / 72 = 16; the negative sign asks for that character height
    // rather than the cell height.
    dc.font.height = -16;
    dc.textColor = gdi::RGB(255, 0, 0);
    gdi::TextOut(dc, 10, 10, "a b");
  });
  Expect("bsclear pos 10 10 textfont \"DejaVu Sans\" textsize 12 textcolor clGreen textout \"a b\"", [](gdi::DC& dc) {
    dc.font.face = "DejaVu Sans";
    dc.font.height = -16;
    dc.textColor = gdi::RGB(0, 128, 0);
    // A clear brush must also take away the background behind the letters, which is the point
    // where this reference differs from the one above besides the colour.
    dc.bkMode = gdi::BkMode::Transparent;
    gdi::TextOut(dc, 10, 10, "a b");
  });
  // Turned by the heading, the cell height from the canvas font, never a
  // background box.
  int repaints = 0;
  // Set only now, so the count covers the "text" run below and not the two "textout" runs above.
  turtle_.OnRepaintRequest = [&](TqzTurtle&) { ++repaints; };
  Expect("pos 30 60 angle 30 textfont \"DejaVu Sans\" textsize 12 bold textcolor clBlue text \"Hi\"",
         [](gdi::DC& dc) {
           dc.font.face = "DejaVu Sans";
           dc.font.height = 16;
           dc.font.weight = 700;
           // Escapement is given in tenths of a degree, so a heading of 30 becomes 300.
           dc.font.escapement = dc.font.orientation = 300;
           dc.font.charset = 0;
           dc.font.quality = 0;
           dc.bkMode = gdi::BkMode::Transparent;
           dc.textColor = gdi::RGB(0, 0, 255);
           gdi::TextOut(dc, 30, 60, "Hi");
         });
  EXPECT_EQ(repaints, 1);
  // "text" draws with a turned font of its own; the canvas font must keep its height of -16 and
  // stay level for later words.
  EXPECT_EQ(canvas_.Dc().font.height, -16);
  EXPECT_EQ(canvas_.Dc().font.escapement, 0);
}

// A canvas that records what it was told changed.
class RecordingCanvas : public DcCanvas {
 public:
  using DcCanvas::DcCanvas;
  // Only stores the rectangle, in the order of the calls, so the test can match each report with
  // the figure that caused it.
  void Changed(const gdi::Rect& r) override { changed.push_back(r); }
  std::vector<gdi::Rect> changed;
};

TEST(TurtleCanvasTest, FiguresReportWhatTheyChanged) {
  gdi::Bitmap bitmap(50, 50, 24, gdi::RGB(255, 255, 255));
  RecordingCanvas canvas(&bitmap);
  TqzTurtle t;
  t.SetCanvas(&canvas);
  // Only three steps draw: "go 15" with the pen down, the rectangle, and "lineto". The "go 5" with
  // the pen up and the jumps by "pos" must report nothing.
  ASSERT_EQ(t.RunScript("pos 10 20 down go 15 up go 5 pos 2 3 rectangle 6 4 lineto -2 -3").Outcome, "ready");
  ASSERT_EQ(canvas.changed.size(), 3u);
  // A report may be larger than the figure but never smaller, so the test does not fix how much
  // margin is added.
  auto covers = [](const gdi::Rect& r, gdi::Rect inner) {
    return r.left <= inner.left && r.top <= inner.top && r.right >= inner.right && r.bottom >= inner.bottom;
  };
  // Right and bottom are exclusive: the line runs from x = 10 to 25 on row 20, hence 26 and 21.
  EXPECT_TRUE(covers(canvas.changed[0], gdi::Rect{10, 20, 26, 21}));
  EXPECT_TRUE(covers(canvas.changed[1], gdi::Rect{2, 3, 8, 7}));
  // The rectangle left the turtle at (2, 3), so "lineto -2 -3" ends at (0, 0), and the report has
  // to include both end points.
  EXPECT_TRUE(covers(canvas.changed[2], gdi::Rect{0, 0, 3, 4}));
}

// The host may give the canvas another bitmap during a run (a background
// or a filter does): the words draw on whatever the canvas holds then.
TEST(TurtleCanvasTest, DrawsOnTheBitmapTheHostSwappedIn) {
  gdi::Bitmap first(20, 20, 24, gdi::RGB(255, 255, 255));
  gdi::Bitmap second(30, 30, 24, gdi::RGB(255, 255, 255));
  DcCanvas canvas(&first);
  TqzTurtle t;
  t.SetCanvas(&canvas);
  t.OnRequestFilter = [&](TqzTurtle&, const std::string&) { canvas.Dc().SetTarget(&second); };
  // The second line starts at (25, 25), which lies outside the 20 x 20 bitmap, so its pixels can
  // only appear on the 30 x 30 one.
  ASSERT_EQ(t.RunScript("pos 1 1 down go 5 filter \"swap\" pos 25 25 go 3").Outcome, "ready");
  EXPECT_EQ(gdi::GetPixel(canvas.Dc(), 26, 25), 0u);
  EXPECT_EQ(gdi::GetPixel(canvas.Dc(), 2, 1), gdi::RGB(255, 255, 255));
  // GetPixel reads through the context, so the first bitmap has to be put back before its line can
  // be checked.
  canvas.Dc().SetTarget(&first);
  EXPECT_EQ(gdi::GetPixel(canvas.Dc(), 2, 1), 0u);
}

TEST_F(DrawingTest, AbsurdSizesStayCheap) {
  const char* scripts[] = {
      "pensize 1000000 down go 10",
      "pos -2000000000 -2000000000 down lineto 2000000000 2000000000",
      "area -2000000000 -2000000000 2000000000 2000000000 pos -5 -5 copy",
      "pos -1000000000 -1000000000 rectangle 2000000000 2000000000",
      "textsize 1000000 textout \"W\"",
      "textsize 1000000 text \"W\"",
  };
  // Only the outcome is checked here, not the pixels: the runs must finish with "ready" despite
  // sizes far beyond the bitmap.
  for (const char* text : scripts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(turtle_.RunScript(std::string("default ") + text).Outcome, "ready");
  }
  // A figure of a billion sides is stopped by the cancel check.
  int polls = 0;
  // "pensize 1" undoes the huge width left by the first script. The callback says stop on its
  // second call, so the run can only end early if the figure itself polls while it walks its
  // sides.
  EXPECT_EQ(turtle_.RunScript("pensize 1 polygon 1000000000 1", [&] { return ++polls == 2; }).Outcome, "stopped");
}

}  // namespace
}  // namespace kolvi::script::testing
