/*
 * Checks the pen and brush settings against expectations written out by hand. The numeric options
 * get a queued answer from the fake host, and both the recorded question and the stored value are
 * compared. The menu tests walk the application's own tables and look up each entry by caption,
 * with pen and copy modes worked out from bit formulas. The last tests cover how brush style,
 * colour and pattern affect one another. Before acting, the tests plant a known value in the
 * shared drawing state, so that a leftover is not taken for a result.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "fake_host.h"
#include "app/app.h"
#include "shell/pen_brush_settings.h"
#include "tools/tool_commands.h"

namespace kolvi {
namespace {

constexpr gdi::Color kWhite = gdi::RGB(255, 255, 255);

// The order of the members matters: app is built with host, and k refers into app, so each must be
// declared after the one it uses. googletest makes a new fixture object for each test, so settings
// do not carry over.
class Settings : public ::testing::Test {
 protected:
  test::FakeHost host;
  App app{host, DataPaths{}};
  Kolvi& k = app.doc;
  void SetUp() override { app.FormShow(); }
};

struct AskCase {
  // An empty string is not the same as nullopt: it stands for a dialog accepted with nothing
  // typed.
  std::optional<std::string> answer;  // nullopt: Cancel
  int expect;
};

// Runs a numeric option for each answer; the value is reset to `before`
// first so a case that leaves it alone would show.
void CheckAsk(test::FakeHost& host, const std::function<void()>& click, const std::function<int()>& value,
              const std::function<void()>& reset, const char* prompt, const char* def,
              std::initializer_list<AskCase> cases) {
  for (const AskCase& c : cases) {
    const std::string name = c.answer ? "'" + *c.answer + "'" : "cancel";
    reset();
    host.asked.clear();
    // Replaces the whole queue, so exactly one answer is waiting for the one question that the
    // click may ask.
    host.answers = {c.answer};
    click();
    // ASSERT, because asked[0] is read next and would not exist if the click had asked nothing.
    ASSERT_EQ(host.asked.size(), 1u) << name;
    EXPECT_EQ(host.asked[0].title, "Kolvi") << name;
    EXPECT_EQ(host.asked[0].prompt, prompt) << name;
    EXPECT_EQ(host.asked[0].defaultText, def) << name;
    EXPECT_EQ(value(), c.expect) << name;
  }
  // Refused input must fall back silently: no case may have raised a message.
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(Settings, OtherSizeTakesOneUpToTheCanvasHeight) {
  // The new canvas fixes the upper limit for the width. The height is asserted below because the
  // cases "100" and "101" sit on either side of it.
  app.Run("&File > &New");  // 100 x 100 with the default answers
  host.answers.clear();
  ASSERT_EQ(k.canvas.Height(), 100);
  // Refused text and Cancel both give the default 1, not the earlier 9. "101" is over the height,
  // and "99999999999" does not fit a 32-bit int and must not come out as some wrapped number.
  CheckAsk(
      host, [&] { OtherSizeClick(k); }, [&] { return k.dc.pen.width; }, [&] { k.dc.pen.width = 9; },
      "Enter new line width:", "1",
      {{"7", 7}, {" 12 ", 12}, {"100", 100}, {"101", 1}, {"0", 1}, {"-3", 1}, {"abc", 1}, {"", 1},
       {"99999999999", 1}, {std::nullopt, 1}});
}

TEST_F(Settings, LineToleranceKeepsFiveToFifty) {
  // A value out of range becomes the default 5, not the nearest limit: "51" gives 5, not 50. The
  // planted 20 is within the range but expected by no case.
  CheckAsk(
      host, [&] { LineToleranceClick(k, app.tools); }, [&] { return app.tools.shapes.LineTolerance; }, [&] { app.tools.shapes.LineTolerance = 20; },
      "Enter Straight Line Tolerance (5..50)", "5",
      {{"4", 5}, {"51", 5}, {"50", 50}, {"5", 5}, {"17", 17}, {"-10", 5}, {"ten", 5}, {std::nullopt, 5}});
}

TEST_F(Settings, RoundingTakesAnyInteger) {
  // There is no range here, so zero and negative numbers are stored as typed. "1.5" is not cut to
  // 1 but refused, giving 10.
  CheckAsk(
      host, [&] { RoundingClick(k, app.tools); }, [&] { return app.tools.shapes.Rounding; }, [&] { app.tools.shapes.Rounding = 33; },
      "Enter Rounding", "10",
      {{"0", 0}, {"-7", -7}, {"25", 25}, {"100000", 100000}, {"1.5", 10}, {"x", 10}, {std::nullopt, 10}});
}

TEST_F(Settings, FixedWidthsAndPenStyles) {
  const std::map<std::string, int> widths = {{"1 pixel", 1},   {"2 pixels", 2},  {"3 pixels", 3},  {"4 pixels", 4},
                                             {"5 pixels", 5},  {"10 pixels", 10}, {"30 pixels", 30}};
  // The equal sizes catch a lost or added entry; a caption missing from the map makes at() throw.
  ASSERT_EQ(LineWidthMenu().size(), widths.size());
  for (const LineWidthEntry& e : LineWidthMenu()) {
    // No menu entry has width 77, so a call that sets nothing fails.
    k.dc.pen.width = 77;
    SetLineWidth(k, e.width);
    EXPECT_EQ(k.dc.pen.width, widths.at(e.caption)) << e.caption;
  }
  const std::map<std::string, gdi::PenStyle> styles = {
      {"Solid", gdi::PenStyle::Solid},           {"Dash", gdi::PenStyle::Dash},
      {"Dot", gdi::PenStyle::Dot},               {"Dash Dot", gdi::PenStyle::DashDot},
      {"Dash Dot Dot", gdi::PenStyle::DashDotDot}, {"Clear", gdi::PenStyle::Clear},
      {"Inside Frame", gdi::PenStyle::InsideFrame}};
  ASSERT_EQ(PenStyleMenu().size(), styles.size());
  for (const PenStyleEntry& e : PenStyleMenu()) {
    // Alternate is not among the expected styles, so it cannot pass for a result.
    k.dc.pen.style = gdi::PenStyle::Alternate;
    SetPenStyle(k, e.style);
    EXPECT_EQ(k.dc.pen.style, styles.at(e.caption)) << e.caption;
  }
}

// The pen modes against their formulas on the bits of pen P and
// destination D: the platform numbers a mode by its truth table plus one.
TEST_F(Settings, PenModesFollowTheirFormulasAndStatusTexts) {
  using F = std::function<unsigned(unsigned, unsigned)>;
  const std::map<std::string, F> formula = {
      {"Black", [](unsigned, unsigned) { return 0u; }},
      {"White", [](unsigned, unsigned) { return ~0u; }},
      {"Not", [](unsigned, unsigned d) { return ~d; }},
      {"Copy", [](unsigned p, unsigned) { return p; }},
      {"Not Copy", [](unsigned p, unsigned) { return ~p; }},
      {"Merge Pen Not", [](unsigned p, unsigned d) { return p | ~d; }},
      {"Mask Pen Not", [](unsigned p, unsigned d) { return p & ~d; }},
      {"Merge Not Pen", [](unsigned p, unsigned d) { return ~p | d; }},
      {"Mask Not Pen", [](unsigned p, unsigned d) { return ~p & d; }},
      {"Merge", [](unsigned p, unsigned d) { return p | d; }},
      {"Not Merge", [](unsigned p, unsigned d) { return ~(p | d); }},
      {"Mask", [](unsigned p, unsigned d) { return p & d; }},
      {"Not Mask", [](unsigned p, unsigned d) { return ~(p & d); }},
      {"Xor", [](unsigned p, unsigned d) { return p ^ d; }},
      {"Not Xor", [](unsigned p, unsigned d) { return ~(p ^ d); }},
  };
  ASSERT_EQ(PenModeMenu().size(), formula.size());
  for (const PenModeEntry& e : PenModeMenu()) {
    // The bit columns of 1100 and 1010 hold the four pairs of pen and destination bits. Xor gives
    // 0110, or 6, so its mode is 7; Copy gives 1100, or 12, so 13. The mask drops the high bits
    // that ~ sets.
    const unsigned table = formula.at(e.caption)(0b1100u, 0b1010u) & 0xFu;
    // No formula above yields the destination alone, which is what R2_NOP does, so a mode left
    // unset shows.
    k.dc.rop2 = gdi::R2_NOP;
    SetPenMode(k, e);
    EXPECT_EQ(k.dc.rop2, int(table) + 1) << e.caption;
    EXPECT_EQ(k.Status(1), std::string("Pen=") + e.caption) << e.caption;
  }
}

// The copy modes against their formulas on source S, destination D and
// brush P: bits 16..23 of a ternary code are its truth table.
TEST_F(Settings, CopyModesFollowTheirFormulas) {
  using F = std::function<unsigned(unsigned, unsigned, unsigned)>;
  const std::map<std::string, F> formula = {
      {"Copy", [](unsigned s, unsigned, unsigned) { return s; }},
      {"Black", [](unsigned, unsigned, unsigned) { return 0u; }},
      {"Destination Invert", [](unsigned, unsigned d, unsigned) { return ~d; }},
      {"Merge Copy", [](unsigned s, unsigned, unsigned p) { return p & s; }},
      {"Merge Paint", [](unsigned s, unsigned d, unsigned) { return ~s | d; }},
      {"Not Source Copy", [](unsigned s, unsigned, unsigned) { return ~s; }},
      {"Not Source Erase", [](unsigned s, unsigned d, unsigned) { return ~(s | d); }},
      {"Source And", [](unsigned s, unsigned d, unsigned) { return s & d; }},
      {"Source Erase", [](unsigned s, unsigned d, unsigned) { return s & ~d; }},
      {"Source Invert", [](unsigned s, unsigned d, unsigned) { return s ^ d; }},
      {"Source Paint", [](unsigned s, unsigned d, unsigned) { return s | d; }},
      {"White", [](unsigned, unsigned, unsigned) { return ~0u; }},
  };
  ASSERT_EQ(CopyModeMenu().size(), formula.size());
  // Choosing a copy mode must leave the current tool as it is; this copy is compared after every
  // entry.
  const std::string mode = app.tools.DrawMode;
  for (const CopyModeEntry& e : CopyModeMenu()) {
    // The eight bit columns of these constants cover all combinations of source, destination and
    // brush. Source Invert gives CC ^ AA = 66 and Merge Copy gives F0 & CC = C0, in hex.
    const unsigned table = formula.at(e.caption)(0xCCu, 0xAAu, 0xF0u) & 0xFFu;
    k.copyMode = 0;
    SetCopyMode(k, e.rop3);
    EXPECT_EQ((k.copyMode >> 16) & 0xFFu, table) << e.caption;
    EXPECT_EQ(app.tools.DrawMode, mode) << e.caption;
  }
}

TEST_F(Settings, BrushColourAndStyleRules) {
  const struct {
    const char* name;
    gdi::BrushStyle before;
    std::function<void(Kolvi&)> act;
    gdi::BrushStyle style;
    gdi::Color color;
  } cases[] = {
      {"colour on Clear makes Solid", gdi::BrushStyle::Clear, [](Kolvi& k) { k.SetBrushColor(gdi::RGB(1, 2, 3)); },
       gdi::BrushStyle::Solid, gdi::RGB(1, 2, 3)},
      {"colour on a hatch keeps it", gdi::BrushStyle::Cross, [](Kolvi& k) { k.SetBrushColor(gdi::RGB(1, 2, 3)); },
       gdi::BrushStyle::Cross, gdi::RGB(1, 2, 3)},
      {"Clear makes white", gdi::BrushStyle::Solid, [](Kolvi& k) { brushset(k, gdi::BrushStyle::Clear); },
       gdi::BrushStyle::Clear, kWhite},
      {"a hatch keeps the colour", gdi::BrushStyle::Solid, [](Kolvi& k) { brushset(k, gdi::BrushStyle::BDiagonal); },
       gdi::BrushStyle::BDiagonal, gdi::RGB(9, 8, 7)},
  };
  for (const auto& c : cases) {
    // Style and colour are written to the fields directly, since going through the setters would
    // already apply the rules under test.
    k.dc.brush.style = c.before;
    k.dc.brush.color = gdi::RGB(9, 8, 7);
    c.act(k);
    EXPECT_EQ(k.dc.brush.style, c.style) << c.name;
    EXPECT_EQ(k.dc.brush.color, c.color) << c.name;
  }
  for (const BrushStyleEntry& e : BrushStyleMenu()) {
    k.dc.brush.style = gdi::BrushStyle::MonoPattern;
    brushset(k, e.style);
    EXPECT_EQ(k.dc.brush.style, e.style) << e.caption;
    // Holds in both directions: the caption "Clear" has the Clear style, and no other caption has
    // it.
    EXPECT_EQ(std::strcmp(e.caption, "Clear") == 0, e.style == gdi::BrushStyle::Clear) << e.caption;
  }
  // The loop sees just the entries that exist, so the count is what notices a missing one.
  EXPECT_EQ(BrushStyleMenu().size(), 8u);
}

TEST_F(Settings, ChosenPatternTileStaysTheBrush) {
  // Held by a shared pointer and compared by pointer below: the brush must keep this very tile,
  // not an equal copy.
  auto tile = std::make_shared<gdi::Bitmap>(8, 8, 24, gdi::RGB(0, 0, 255));
  k.dc.brush.style = gdi::BrushStyle::Pattern;
  k.dc.brush.pattern = tile;
  k.dc.brush.color = gdi::RGB(5, 5, 5);
  for (const BrushStyleEntry& e : BrushStyleMenu()) {
    brushset(k, e.style);
    EXPECT_EQ(k.dc.brush.style, gdi::BrushStyle::Pattern) << e.caption;
    EXPECT_EQ(k.dc.brush.pattern, tile) << e.caption;
  }
  // Set again because the loop may have passed through Clear, which whitens the colour even while
  // the pattern stays.
  k.dc.brush.color = gdi::RGB(5, 5, 5);
  brushset(k, gdi::BrushStyle::Cross);
  EXPECT_EQ(k.dc.brush.color, gdi::RGB(5, 5, 5));
  // With a tile chosen, Clear changes the colour to white but not the style, which remains
  // Pattern.
  brushset(k, gdi::BrushStyle::Clear);
  EXPECT_EQ(k.dc.brush.color, kWhite);
}

}  // namespace
}  // namespace kolvi
