// Turtle state, pen, brush, mode, font and host words, seen through the
// query words and the bound canvas.
#include <climits>

#include "script/turtle_fixture.h"

namespace kolvi::script::testing {
namespace {

// One script with its expected outcome and the values left on the number stack, bottom first.
struct Case {
  const char* text;
  const char* outcome;
  std::vector<std::int32_t> stack;
};

// Inherits a turtle built with the recording "go", so these tests move it with "pos" and "move"
// and read the result through query words.
class StateWordsTest : public TurtleTest {
 protected:
  void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text);
      // The number stack outlives a run and has to be emptied here. "default" in the next line
      // resets position, heading and colours, but pen width, brush style and font carry over from
      // case to case.
      turtle_.NumberStack.Clear();
      EXPECT_EQ(Run(std::string("default ") + c.text).Outcome, c.outcome);
      EXPECT_EQ(StackOf(turtle_), c.stack);
    }
  }
  gdi::DC& dc() { return canvas_.Dc(); }
};

TEST_F(StateWordsTest, MotionWithoutDrawing) {
  // In "7 8 pos = =" the top of the stack is taken first, so x is 8 and y is 7. "move" wraps at 32
  // bits, while the heading may grow past them: 2147483647 + 2147483647 is kept, and the error
  // comes only when it is asked for as an integer.
  RunCases({
      {"=posx =posy =angle =markx =marky", "ready", {0, 0, 0, 0, 0}},
      {"pos 3 4 move 1 -1 =posx =posy", "ready", {4, 3}},
      {"pos 2147483647 0 move 1 0 =posx", "ready", {INT_MIN}},
      {"angle 0 right 90 =angle", "ready", {-90}},
      {"turn 30 left 15 right 5 =angle", "ready", {40}},
      {"angle 350 turn 20 =angle", "ready", {370}},
      {"pos 5 6 mark pos 0 0 =markx =marky", "ready", {5, 6}},
      {"angle 33 markangle angle 0 gomarkangle =angle", "ready", {33}},
      {"7 8 pos = = =posx =posy", "ready", {8, 7}},
      {"pos 1", "invalid integer in pos", {}},
      {"move x 1", "invalid integer in move", {}},
      {"turn", "invalid integer in turn", {}},
      {"left", "invalid integer in left", {}},
      {"right =", "invalid integer in right", {}},
      {"angle clRed", "invalid integer in angle", {}},
      // Headings are never normalised; a heading past 32 bits is no integer.
      {"angle 2147483647 turn 2147483647 =angle", "floating point error in =angle", {}},
      {"angle -2147483648 turn -1 markangle", "floating point error in markangle", {}},
  });
}

TEST_F(StateWordsTest, DefaultResetsTheTurtleAndPartOfTheCanvas) {
  // Set directly rather than by script, because the two differ: "default" must clear the area but
  // keep the marked heading.
  turtle_.MarkAngle = 12;
  turtle_.FArea = gdi::Rect{1, 2, 3, 4};
  EXPECT_EQ(Run("pos 5 5 angle 45 down mark pencolor clRed brushcolor clBlue copymode srcand "
                "pensize 3 penmode xor bsclear textsize 10 5 in v")
                .Outcome,
            "ready");
  EXPECT_EQ(Run("default").Outcome, "ready");
  EXPECT_EQ(turtle_.FPosition, (gdi::Point{0, 0}));
  EXPECT_EQ(turtle_.FAngle, 0);
  EXPECT_FALSE(turtle_.FPenDown);
  EXPECT_EQ(turtle_.FMark, (gdi::Point{0, 0}));
  EXPECT_EQ(turtle_.FArea, (gdi::Rect{}));
  EXPECT_EQ(dc().pen.color, 0u);
  EXPECT_EQ(dc().brush.color, gdi::RGB(255, 255, 255));
  EXPECT_EQ(canvas_.CopyMode(), gdi::SRCCOPY);
  // What "default" leaves alone.
  EXPECT_EQ(dc().pen.width, 3);
  EXPECT_EQ(dc().rop2, gdi::R2_XORPEN);
  EXPECT_EQ(dc().brush.style, gdi::BrushStyle::Clear);
  // Size 10 gives 10 * 96 / 72 = 13.33, cut to 13 and stored as a negative height.
  EXPECT_EQ(dc().font.height, -13);
  EXPECT_EQ(turtle_.MarkAngle, 12);
}

TEST_F(StateWordsTest, PenAndBrush) {
  // Adding works on the whole number, not on each channel: $0000FF + 1 = $000100 carries red into
  // green, and $FFFFFF + 1 leaves the 24 colour bits altogether. A negative pen size is ignored
  // without an error, so the 7 stays.
  RunCases({
      {"pencolor clRed addpencolor 1 =pencolor", "ready", {0x000100}},
      {"pencolor $FFFFFF addpencolor 1 =pencolor", "ready", {0x01000000}},
      {"pencolor $123456 =pencolor pencolor 0 pencolor = =pencolor", "ready", {0x123456}},
      {"brushcolor clLime addbrushcolor $0000FF =brushcolor", "ready", {0x00FFFF}},
      {"pensize 7 =pensize pensize -3 =pensize", "ready", {7, 7}},
      {"pencolor", "invalid color in pencolor", {}},
      {"pencolor red", "invalid color in pencolor", {}},
      {"addpencolor", "invalid color in addpencolor", {}},
      {"brushcolor", "invalid color in brushcolor", {}},
      {"addbrushcolor", "invalid color in addbrushcolor", {}},
      {"pensize", "invalid integer in pensize", {}},
  });
  // Giving a clear brush a colour makes it solid; choosing the clear brush
  // makes its colour white.
  EXPECT_EQ(Run("bsclear brushcolor clRed").Outcome, "ready");
  EXPECT_EQ(dc().brush.style, gdi::BrushStyle::Solid);
  EXPECT_EQ(dc().brush.color, gdi::RGB(255, 0, 0));
  EXPECT_EQ(Run("bsclear").Outcome, "ready");
  EXPECT_EQ(dc().brush.style, gdi::BrushStyle::Clear);
  EXPECT_EQ(dc().brush.color, gdi::RGB(255, 255, 255));
  // Runs without the "default" prefix, since these checks depend on the brush that the previous
  // run left behind.
  auto stack = [&](const char* text) {
    turtle_.NumberStack.Clear();
    EXPECT_EQ(Run(text).Outcome, "ready") << text;
    return StackOf(turtle_);
  };
  // The clear brush had just been made white, so the sum starts at $FFFFFF, and adding a colour
  // turns the brush solid just as setting one does.
  EXPECT_EQ(stack("addbrushcolor $010000 =brushcolor"), (std::vector<std::int32_t>{0x00FFFFFF + 0x010000}));
  EXPECT_EQ(dc().brush.style, gdi::BrushStyle::Solid);
  // A canvas of the host's that keeps neither rule: the words still do.
  struct LaxCanvas : DcCanvas {
    using DcCanvas::DcCanvas;
    // Both setters store only their own value, so any link between colour and style seen below
    // comes from the words themselves.
    void SetBrushColor(gdi::Color c) override { Dc().brush.color = c; }
    void SetBrushStyle(gdi::BrushStyle st) override { Dc().brush.style = st; }
  } lax(&bitmap_);
  turtle_.SetCanvas(&lax);
  EXPECT_EQ(stack("brushcolor clRed bsclear =brushcolor"), (std::vector<std::int32_t>{0xFFFFFF}));
  EXPECT_EQ(lax.Dc().brush.style, gdi::BrushStyle::Clear);
  EXPECT_EQ(stack("brushcolor clBlue =brushcolor"), (std::vector<std::int32_t>{0xFF0000}));
  EXPECT_EQ(lax.Dc().brush.style, gdi::BrushStyle::Solid);
  // The lax canvas is a local object that ends with this test, so the turtle is handed back the
  // fixture's canvas first.
  turtle_.SetCanvas(&canvas_);
}

TEST_F(StateWordsTest, PenModesAndCopyModes) {
  const std::pair<const char*, int> pen[] = {
      {"black", gdi::R2_BLACK},         {"WHITE", gdi::R2_WHITE},           {"nop", gdi::R2_NOP},
      {"not", gdi::R2_NOT},             {"copy", gdi::R2_COPYPEN},          {"notcopy", gdi::R2_NOTCOPYPEN},
      {"mergepennot", gdi::R2_MERGEPENNOT}, {"maskpennot", gdi::R2_MASKPENNOT},
      {"mergenotpen", gdi::R2_MERGENOTPEN}, {"masknotpen", gdi::R2_MASKNOTPEN},
      {"merge", gdi::R2_MERGEPEN},      {"notmerge", gdi::R2_NOTMERGEPEN},  {"mask", gdi::R2_MASKPEN},
      {"notmask", gdi::R2_NOTMASKPEN},  {"XOR", gdi::R2_XORPEN},            {"NotXor", gdi::R2_NOTXORPEN},
  };
  // Names are matched without regard to case, as "WHITE" and "NotXor" show.
  for (auto [name, rop] : pen) {
    SCOPED_TRACE(name);
    // Clearing the mode first means a word that sets nothing cannot pass on the value left by the
    // previous one.
    dc().rop2 = 0;
    EXPECT_EQ(Run(std::string("penmode ") + name).Outcome, "ready");
    EXPECT_EQ(dc().rop2, rop);
  }
  // The word for SRCPAINT is spelled "scrpaint"; the cases after the loop check that "srcpaint" is
  // refused, so correcting the spelling would change which scripts run.
  const std::pair<const char*, std::uint32_t> copy[] = {
      {"blackness", gdi::BLACKNESS},   {"dstinvert", gdi::DSTINVERT},     {"mergecopy", gdi::MERGECOPY},
      {"mergepaint", gdi::MERGEPAINT}, {"notsrccopy", gdi::NOTSRCCOPY},   {"notsrcerase", gdi::NOTSRCERASE},
      {"patcopy", gdi::PATCOPY},       {"patinvert", gdi::PATINVERT},     {"patpaint", gdi::PATPAINT},
      {"srcand", gdi::SRCAND},         {"SrcCopy", gdi::SRCCOPY},         {"srcerase", gdi::SRCERASE},
      {"srcinvert", gdi::SRCINVERT},   {"scrpaint", gdi::SRCPAINT},       {"WHITENESS", gdi::WHITENESS},
  };
  for (auto [name, rop] : copy) {
    SCOPED_TRACE(name);
    canvas_.SetCopyMode(0);
    EXPECT_EQ(Run(std::string("copymode ") + name).Outcome, "ready");
    EXPECT_EQ(canvas_.CopyMode(), rop);
  }
  RunCases({
      {"copymode srcpaint", "invalid copy mode", {}},
      {"copymode", "invalid copy mode", {}},
      {"penmode xorpen", "invalid pen mode", {}},
      {"penmode", "invalid pen mode", {}},
  });
}

TEST_F(StateWordsTest, Font) {
  // The error for "textsize" says "fontsize", and scripts or hosts that compare the text depend on
  // that. "textfont" needs a quoted name that is not empty.
  RunCases({
      {"textsize 24 =textsize textsize 10 =textsize", "ready", {24, 10}},
      {"textcolor clNavy =textcolor", "ready", {0x800000}},
      {"textsize", "invalid integer in fontsize", {}},
      {"textcolor", "invalid color in textcolor", {}},
      {"textfont Arial", "missing fontname", {}},
      {"textfont \"\"", "missing fontname", {}},
  });
  EXPECT_EQ(Run("textfont \"Courier New\" textsize 10 bold italic underline").Outcome, "ready");
  EXPECT_EQ(dc().font.face, "Courier New");
  EXPECT_EQ(dc().font.height, -13);
  EXPECT_EQ(dc().font.weight, 700);
  EXPECT_TRUE(dc().font.italic);
  EXPECT_TRUE(dc().font.underline);
  // Set directly on the context, so that "normal" is seen to clear strikeout along with the styles
  // set by words.
  dc().font.strikeout = true;
  EXPECT_EQ(Run("normal").Outcome, "ready");
  EXPECT_EQ(dc().font.weight, 400);
  EXPECT_FALSE(dc().font.italic || dc().font.underline || dc().font.strikeout);
  // "normal" resets weight and styles only; the face chosen before stays.
  EXPECT_EQ(dc().font.face, "Courier New");
}

TEST_F(StateWordsTest, HostRequests) {
  // Without handlers: the edge queries fail, the requests do nothing.
  RunCases({
      {"=left", "error in =left", {}},
      {"=top", "error in =top", {}},
      {"=right", "error in =right", {}},
      {"=bottom", "error in =bottom", {}},
      {"background \"Sky\" filter \"trace\" 1", "ready", {1}},
      {"background Sky", "invalid text in background", {}},
      {"filter", "invalid text in filter", {}},
  });
  // The names are stored even when no handler is there to receive them, and the failed "filter"
  // after them leaves the stored name as it was.
  EXPECT_EQ(turtle_.BackgroundName, "Sky");
  EXPECT_EQ(turtle_.FilterName, "trace");

  std::vector<std::string> asked;
  turtle_.OnRequestImageSize = [&](TqzTurtle&, gdi::Rect& r) {
    // Each call is logged, so the final comparison also shows how often the size was asked for.
    asked.push_back("size");
    r = gdi::Rect{0, 0, 639, 479};
  };
  turtle_.OnRequestBackGround = [&](TqzTurtle&, const std::string& s) { asked.push_back("bg " + s); };
  turtle_.OnRequestFilter = [&](TqzTurtle&, const std::string& s) { asked.push_back("filter " + s); };
  // The centre is halved with integers: 639 / 2 = 319 and 479 / 2 = 239.
  RunCases({
      {"=left =top =right =bottom", "ready", {0, 0, 639, 479}},
      {"gocenter =posx =posy", "ready", {319, 239}},
      {"background \"Blue Sky\" filter \"Trace\"", "ready", {}},
  });
  // Four edge queries and one "gocenter" give five size requests: each word asks again instead of
  // reusing the last answer, so a host may change the image size between words.
  EXPECT_EQ(asked,
            (std::vector<std::string>{"size", "size", "size", "size", "size", "bg Blue Sky", "filter Trace"}));
}

}  // namespace
}  // namespace kolvi::script::testing
