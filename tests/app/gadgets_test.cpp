// The gadgets: the fixed set with its start state, the Gadgets menu, the
// drag through pointer events on the overlays, the label pop-up acting on
// the label it was opened on, and the label paints by pixels against the
// same strings drawn directly with the graphics layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "fake_host.h"
#include "gdi/blit.h"
#include "gdi/draw.h"
#include "gdi/font.h"
#include "gdi/text.h"

namespace kolvi {
namespace {

constexpr gdi::Color kWhite = gdi::RGB(255, 255, 255);
constexpr gdi::Color kBlack = gdi::RGB(0, 0, 0);
constexpr gdi::Color kRed = gdi::RGB(255, 0, 0);
constexpr gdi::Color kGreen = gdi::RGB(0, 160, 0);
constexpr gdi::Color kBlue = gdi::RGB(0, 0, 200);
constexpr gdi::Color kSilver = gdi::RGB(192, 192, 192);

// A picture the size of the canvas with strings drawn straight onto it, as
// the original's steps say.
struct Expected {
  gdi::Bitmap b;
  gdi::DC dc{&b};
  Expected(int w, int h, const gdi::LogFont& f) : b(w, h, 24, kWhite) {
    dc.font = f;
    dc.bkMode = gdi::BkMode::Transparent;
  }
  void Text(int x, int y, gdi::Color c, const std::string& s) {
    dc.textColor = c;
    gdi::TextOut(dc, x, y, s);
  }
};

// The first pixel where two pictures differ, for the failure message.
std::string FirstDifference(const gdi::Bitmap& a, const gdi::Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return "sizes differ";
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.GetPixel(x, y) != b.GetPixel(x, y))
        return "at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return "";
}

int InkCount(const gdi::Bitmap& b, gdi::Color c) {
  int n = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) n += b.GetPixel(x, y) == c;
  return n;
}

class Gadgets : public ::testing::Test {
 protected:
  test::FakeHost host;
  App app{host, DataPaths{}};
  Kolvi& k = app.doc;
  GadgetsState& g = app.gadgets;

  void SetUp() override {
    app.FormShow();
    // Big enough for the labels' start places.
    ASSERT_TRUE(k.SetCanvasSize(480, 400));
    k.canvas.Fill(kWhite);
    k.MarkUnmodified();
  }
  // A right click on a gadget: the pop-up it opens.
  std::string RightClick(const Gadget& gd) {
    app.MouseDown(MouseButton::Right, ssRight, gd.Left() + 2, gd.Top() + 2);
    app.MouseUp(MouseButton::Right, 0, gd.Left() + 2, gd.Top() + 2);
    return app.overlays.TakePopup();
  }
  void Show(const char* item) { ASSERT_TRUE(app.Run(std::string("&Gadgets > ") + item)); }
};

TEST_F(Gadgets, StartHiddenWithTheirTextsFontsAndPlaces) {
  const struct {
    const LabelGadget* label;
    const char* name;
    const char* text;
    int left, top;
  } labels[] = {{&g.GadLabel1, "GadLabel1", "Text A", 313, 73},
                {&g.GadLabel2, "GadLabel2", "Text B", 312, 105},
                {&g.GadLabel3, "GadLabel3", "Text C", 312, 136}};
  for (const auto& l : labels) {
    EXPECT_EQ(l.label->Name(), l.name);
    EXPECT_EQ(l.label->Text(), l.text);
    EXPECT_EQ(l.label->Font().face, "Times New Roman");
    EXPECT_EQ(l.label->Font().height, -23);
    EXPECT_EQ(l.label->FontColor(), kBlack);
    EXPECT_EQ(l.label->Left(), l.left);
    EXPECT_EQ(l.label->Top(), l.top);
    // Sized to the text.
    const gdi::TextSize t = gdi::TextExtent(l.label->Font(), l.text);
    EXPECT_EQ(l.label->Width(), t.cx);
    EXPECT_EQ(l.label->Height(), t.cy);
    EXPECT_FALSE(l.label->Visible());
  }
  EXPECT_EQ(g.Ruler1.Bounds(), (gdi::Rect{16, 352, 272, 360}));
  EXPECT_FALSE(g.Ruler1.Visible());
  EXPECT_EQ(g.labelStyle.LabelStyle, 1);
  EXPECT_EQ(g.labelStyle.LabelHighlight, kWhite);
  EXPECT_EQ(g.labelStyle.LabelShadow, gdi::RGB(128, 128, 128));
  EXPECT_EQ(g.labelStyle.LabelShadowOffset, 1);
  EXPECT_FALSE(g.labelStyle.Select);
  // Names are found without regard to case.
  EXPECT_EQ(g.Find("gadlabel2"), &g.GadLabel2);
  EXPECT_EQ(g.Find("RULER1"), &g.Ruler1);
  EXPECT_EQ(g.Find("GadBut1"), nullptr);
  // Every gadget is an overlay over the canvas.
  for (Gadget* gd : g.All())
    EXPECT_NE(std::find(app.overlays.Items().begin(), app.overlays.Items().end(), gd), app.overlays.Items().end());
}

TEST_F(Gadgets, TheMenuItemsShowAndHideKeepingPlaceAndProperties) {
  const Command* item = app.Commands().Find("&Gadgets > Labels > GadLabel2");
  ASSERT_TRUE(item);
  EXPECT_FALSE(item->IsChecked());
  Show("Labels > GadLabel2");
  EXPECT_TRUE(item->IsChecked());
  EXPECT_TRUE(g.GadLabel2.Visible());
  EXPECT_FALSE(g.GadLabel1.Visible());
  // Moved, restyled, hidden and shown again: all kept.
  g.GadLabel2.MoveTo(40, 50);
  host.answers = {"A|B"};
  RightClick(g.GadLabel2);
  ASSERT_TRUE(app.Run("Labelpop > &Text..."));
  const gdi::Rect bounds = g.GadLabel2.Bounds();
  Show("Labels > GadLabel2");
  EXPECT_FALSE(item->IsChecked());
  EXPECT_FALSE(g.GadLabel2.Visible());
  EXPECT_EQ(app.overlays.At(45, 55), nullptr);  // a hidden gadget takes no pointer
  Show("Labels > GadLabel2");
  EXPECT_TRUE(g.GadLabel2.Visible());
  EXPECT_EQ(g.GadLabel2.Bounds(), bounds);
  EXPECT_EQ(g.GadLabel2.Text(), "A\r\nB");
  // The ruler's item, which is no submenu.
  Show("Ruler");
  EXPECT_TRUE(g.Ruler1.Visible());
  EXPECT_TRUE(app.Commands().Find("&Gadgets > Ruler")->IsChecked());
}

TEST_F(Gadgets, ShowingMovingAndHidingTellTheViewWhatToShowAgain) {
  std::vector<gdi::Rect> changed;
  app.overlays.changed = [&](const gdi::Rect& r) { changed.push_back(r); };
  Show("Labels > GadLabel1");
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0], g.GadLabel1.Bounds());
  const int w = g.GadLabel1.Width(), h = g.GadLabel1.Height();
  g.GadLabel1.MoveTo(300, 80);  // 13 left, 7 down
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[1], (gdi::Rect{300, 73, 313 + w, 80 + h}));
  Show("Labels > GadLabel1");
  EXPECT_EQ(changed.back(), g.GadLabel1.Bounds());
  // Hidden, it moves unseen.
  const std::size_t n = changed.size();
  g.GadLabel1.MoveTo(10, 10);
  EXPECT_EQ(changed.size(), n);
  app.overlays.changed = nullptr;
}

// A label grabbed 5 pixels right of its left edge keeps the pointer 5
// pixels right of its edge for the whole drag; the canvas is untouched and
// no undo image is stored.
TEST_F(Gadgets, DraggingALabelKeepsTheOffsetItWasGrabbedAt) {
  Show("Labels > GadLabel1");
  const gdi::Bitmap before = k.canvas;
  const int undo = k.UndoIndex;
  app.MouseDown(MouseButton::Left, ssLeft, 313 + 5, 73 + 3);
  EXPECT_EQ(g.GadLabel1.tag, 1);
  EXPECT_EQ(g.GrabX, 5);
  EXPECT_EQ(g.GrabY, 3);
  for (const gdi::Point p : {gdi::Point{300, 70}, gdi::Point{120, 200}, gdi::Point{5, 2}, gdi::Point{460, 390}}) {
    app.MouseMove(ssLeft, p.x, p.y);
    EXPECT_EQ(g.GadLabel1.Left(), p.x - 5);
    EXPECT_EQ(g.GadLabel1.Top(), p.y - 3);
  }
  app.MouseUp(MouseButton::Left, 0, 460, 390);
  EXPECT_EQ(g.GadLabel1.tag, 0);
  // Moves after the release are the tools' again.
  app.MouseMove(0, 100, 100);
  EXPECT_EQ(g.GadLabel1.Left(), 455);
  EXPECT_EQ(k.canvas, before);
  EXPECT_EQ(k.UndoIndex, undo);
  EXPECT_EQ(k.Status(2), "x=100 y=100");

  // A right-button press does not drag.
  app.MouseDown(MouseButton::Right, ssRight, 457, 390);
  app.MouseMove(ssRight, 200, 200);
  app.MouseUp(MouseButton::Right, 0, 200, 200);
  EXPECT_EQ(g.GadLabel1.Left(), 455);
  EXPECT_EQ(app.overlays.TakePopup(), "Labelpop");
  EXPECT_EQ(app.overlays.TakePopup(), "");
}

// The ruler lies below the canvas at start: the scroll box's events reach
// it there.  The third status panel shows its place while it is dragged.
TEST_F(Gadgets, TheRulerDragsBeyondTheCanvasAndShowsWhereItIs) {
  ASSERT_TRUE(k.SetCanvasSize(256, 256));
  Show("Ruler");
  app.ScrollBoxDown(MouseButton::Left, ssLeft, 20, 355);
  app.ScrollBoxMove(ssLeft, 30, 300);
  EXPECT_EQ(g.Ruler1.Left(), 26);
  EXPECT_EQ(g.Ruler1.Top(), 297);
  EXPECT_EQ(k.Status(2), "x=26 y=297");
  app.ScrollBoxMove(ssLeft, 60, 120);  // over the canvas
  EXPECT_EQ(k.Status(2), "x=56 y=117");
  app.ScrollBoxUp(MouseButton::Left, 0, 60, 120);
  EXPECT_EQ(g.Ruler1.tag, 0);
  // It has no pop-up, and nothing about it went into the picture.
  EXPECT_EQ(RightClick(g.Ruler1), "");
  EXPECT_EQ(InkCount(k.canvas, kWhite), 256 * 256);
  // Shown over the view: a black frame filled with its colour.
  gdi::Bitmap view(400, 200, 24, kWhite);
  app.overlays.Paint(view, gdi::Rect{0, 0, 400, 200});
  EXPECT_EQ(view.GetPixel(56, 117), kBlack);
  EXPECT_EQ(view.GetPixel(56 + 255, 117 + 7), kBlack);
  EXPECT_EQ(view.GetPixel(57, 118), gdi::Color(0xC0DCC0));
  EXPECT_EQ(view.GetPixel(56 + 256, 117), kWhite);
}

// «A|B» becomes two lines, shown back as «A|B»; an empty answer and Cancel
// keep the text.
TEST_F(Gadgets, TextTakesBarsAsLineBreaks) {
  Show("Labels > GadLabel3");
  EXPECT_EQ(RightClick(g.GadLabel3), "Labelpop");
  host.answers = {"A|B"};
  ASSERT_TRUE(app.Run("Labelpop > &Text..."));
  ASSERT_EQ(host.asked.size(), 1u);
  EXPECT_EQ(host.asked[0].title, "Kolvi Gadgets");
  EXPECT_EQ(host.asked[0].prompt, "Enter Text");
  EXPECT_EQ(host.asked[0].defaultText, "Text C");
  EXPECT_EQ(g.GadLabel3.Text(), "A\r\nB");
  EXPECT_EQ(g.GadLabel3.Lines(), (std::vector<std::string>{"A", "B"}));
  const gdi::TextSize a = gdi::TextExtent(g.GadLabel3.Font(), "A"), b = gdi::TextExtent(g.GadLabel3.Font(), "B");
  EXPECT_EQ(g.GadLabel3.Width(), std::max(a.cx, b.cx));
  EXPECT_EQ(g.GadLabel3.Height(), 2 * a.cy);
  host.answers = {"", std::nullopt};
  ASSERT_TRUE(app.Run("Labelpop > &Text..."));
  ASSERT_TRUE(app.Run("Labelpop > &Text..."));
  EXPECT_EQ(host.asked[1].defaultText, "A|B");
  EXPECT_EQ(g.GadLabel3.Text(), "A\r\nB");
  // The two lines paint one line height ("Xj") apart.
  ASSERT_TRUE(app.Run("Labelpop > &Paint"));
  Expected e(480, 400, g.GadLabel3.Font());
  const int h = gdi::TextHeight(e.dc, "Xj");
  e.Text(312, 136, kBlack, "A");
  e.Text(312, 136 + h, kBlack, "B");
  EXPECT_EQ(k.canvas, e.b) << FirstDifference(k.canvas, e.b);
}

TEST_F(Gadgets, LinesEndAtEachBreakButTheLast) {
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"abc", {"abc"}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\n", {"a"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\nb\rc", {"a", "b", "c"}},
      {"\r\n", {""}},
  };
  for (const auto& c : cases) {
    g.GadLabel1.SetText(c.text);
    EXPECT_EQ(g.GadLabel1.Lines(), c.lines) << c.text;
  }
  EXPECT_EQ(LabelTextShown("a\r\nb\nc|"), "a|b\nc|");
  EXPECT_EQ(LabelTextTaken("|a||"), "\r\na\r\n\r\n");
}

// Each text style, painted through the pop-up, against the same string
// drawn directly as the style's steps say.
TEST_F(Gadgets, EachTextStylePaintsItsSteps) {
  LabelGadget& l = g.GadLabel1;
  Show("Labels > GadLabel1");
  l.MoveTo(60, 40);
  l.SetFont(l.Font(), kBlue);
  g.labelStyle.LabelHighlight = kGreen;
  g.labelStyle.LabelShadow = kRed;
  const std::string s = "Text A";
  const int x = 60, y = 40;
  const struct {
    const char* item;
    int offset;
    std::vector<std::pair<gdi::Point, gdi::Color>> steps;  // offsets and colours, in order
  } styles[] = {
      {"Normal", 1, {{{0, 0}, kBlue}}},
      {"Raised Light", 1, {{{-1, -1}, kGreen}, {{0, 0}, kBlue}}},
      {"Raised Heavy", 1, {{{-1, -1}, kGreen}, {{1, 1}, kRed}, {{0, 0}, kBlue}}},
      {"Inset Light", 1, {{{1, 1}, kGreen}, {{0, 0}, kBlue}}},
      {"Inset Heavy", 1, {{{1, 1}, kGreen}, {{-1, -1}, kRed}, {{0, 0}, kBlue}}},
      {"Drop Shadow", 1, {{{1, 1}, kRed}, {{0, 0}, kBlue}}},
      // Style 6 with an offset of 3: the shadow 3 right and 3 down.
      {"Drop Shadow", 3, {{{3, 3}, kRed}, {{0, 0}, kBlue}}},
      {"Drop Shadow", -2, {{{-2, -2}, kRed}, {{0, 0}, kBlue}}},
      {"Heavy", 1, {{{1, 1}, kBlue}, {{0, 0}, kBlue}}},
  };
  for (const auto& st : styles) {
    k.canvas.Fill(kWhite);
    g.labelStyle.LabelShadowOffset = st.offset;
    RightClick(l);
    ASSERT_TRUE(app.Run(std::string("Labelpop > Text Style > ") + st.item));
    EXPECT_TRUE(app.Commands().Find(std::string("Labelpop > Text Style > ") + st.item)->IsChecked());
    ASSERT_TRUE(app.Run("Labelpop > &Paint"));
    Expected e(480, 400, l.Font());
    for (const auto& [d, c] : st.steps) e.Text(x + d.x, y + d.y, c, s);
    EXPECT_EQ(k.canvas, e.b) << st.item << " " << st.offset << ": " << FirstDifference(k.canvas, e.b);
    // The canvas font is the label's, in its own colour, over a clear brush.
    EXPECT_EQ(k.dc.font, l.Font());
    EXPECT_EQ(k.dc.textColor, kBlue);
    EXPECT_NE(k.dc.brush.style, gdi::BrushStyle::Solid);
  }
  EXPECT_EQ(InkCount(k.canvas, kGreen), 0);  // Heavy draws no highlight
}

// Backdrop: the highlight copy at p x 1.3 points, centred on the normal
// text, then the text at p points.
TEST_F(Gadgets, BackdropDrawsTheCopyCentredAtOnePointThreeTimesTheSize) {
  EXPECT_EQ(BackdropPoints(20), 26);
  EXPECT_EQ(BackdropPoints(17), 22);   // 22.1
  EXPECT_EQ(BackdropPoints(5), 6);     // 6.5: the even neighbour
  EXPECT_EQ(BackdropPoints(15), 20);   // 19.5: the even neighbour
  EXPECT_EQ(BackdropPoints(25), 32);   // 32.5
  EXPECT_EQ(BackdropPoints(35), 46);   // 45.5
  LabelGadget& l = g.GadLabel2;
  gdi::LogFont f = l.Font();
  f.height = gdi::HeightFromPoints(20);
  l.SetFont(f, kBlue);
  l.SetText("Wide\r\nMj");
  l.MoveTo(50, 60);
  Show("Labels > GadLabel2");
  g.labelStyle.LabelStyle = tsBackdrop;
  g.labelStyle.LabelHighlight = kGreen;
  RightClick(l);
  ASSERT_TRUE(app.Run("Labelpop > &Paint"));
  Expected e(480, 400, f);
  const int h = gdi::TextHeight(e.dc, "Xj");
  int y = 60;
  for (const char* s : {"Wide", "Mj"}) {
    const gdi::TextSize normal = gdi::TextExtent(f, s);
    gdi::LogFont big = f;
    big.height = gdi::HeightFromPoints(26);
    const gdi::TextSize b = gdi::TextExtent(big, s);
    EXPECT_GT(b.cx, normal.cx);
    e.dc.font = big;
    e.Text(50 + normal.cx / 2 - b.cx / 2, y + normal.cy / 2 - b.cy / 2, kGreen, s);
    e.dc.font = f;
    e.Text(50, y, kBlue, s);
    y += h;
  }
  EXPECT_EQ(k.canvas, e.b) << FirstDifference(k.canvas, e.b);
  EXPECT_EQ(k.dc.font.height, gdi::HeightFromPoints(20));
  EXPECT_EQ(k.dc.textColor, kBlue);
}

TEST_F(Gadgets, ShadowOffsetReadsAnIntegerOrGivesOne) {
  RightClick(g.GadLabel1);
  host.answers = {"7", std::nullopt, "abc", " -4 "};
  ASSERT_TRUE(app.Run("Labelpop > Text Style > Shadow Offset..."));
  ASSERT_EQ(host.asked.size(), 1u);
  EXPECT_EQ(host.asked[0].title, "Label Gadget Shadow");
  EXPECT_EQ(host.asked[0].prompt, "Enter Offset:");
  EXPECT_EQ(host.asked[0].defaultText, "1");
  EXPECT_EQ(g.labelStyle.LabelShadowOffset, 7);
  ASSERT_TRUE(app.Run("Labelpop > Text Style > Shadow Offset..."));  // Cancel
  EXPECT_EQ(host.asked[1].defaultText, "7");
  EXPECT_EQ(g.labelStyle.LabelShadowOffset, 7);
  ASSERT_TRUE(app.Run("Labelpop > Text Style > Shadow Offset..."));  // "abc"
  EXPECT_EQ(g.labelStyle.LabelShadowOffset, 1);
  ASSERT_TRUE(app.Run("Labelpop > Text Style > Shadow Offset..."));
  EXPECT_EQ(g.labelStyle.LabelShadowOffset, -4);
}

TEST_F(Gadgets, HighlightAndShadowColoursKeepTheirValueOnCancel) {
  host.colors = {kRed, std::nullopt, kGreen};
  ASSERT_TRUE(app.Run("Labelpop > Text Style > Highligh Color..."));
  ASSERT_TRUE(app.Run("Labelpop > Text Style > Highligh Color..."));
  ASSERT_TRUE(app.Run("Labelpop > Text Style > Shadow Color..."));
  EXPECT_EQ(host.colorsAsked, (std::vector<gdi::Color>{kWhite, kRed, gdi::RGB(128, 128, 128)}));
  EXPECT_EQ(g.labelStyle.LabelHighlight, kRed);
  EXPECT_EQ(g.labelStyle.LabelShadow, kGreen);
}

TEST_F(Gadgets, FontTakesTheDialogsFontAndColour) {
  Show("Labels > GadLabel1");
  RightClick(g.GadLabel1);
  gdi::LogFont f;
  f.face = "DejaVu Sans";
  f.height = -40;
  f.weight = 700;
  host.fonts = {f, std::nullopt};
  host.fontColors = {kRed};
  ASSERT_TRUE(app.Run("Labelpop > &Font..."));
  ASSERT_EQ(host.fontsAsked.size(), 1u);
  EXPECT_EQ(host.fontsAsked[0].face, "Times New Roman");
  EXPECT_EQ(g.GadLabel1.Font(), f);
  EXPECT_EQ(g.GadLabel1.FontColor(), kRed);
  const gdi::TextSize t = gdi::TextExtent(f, "Text A");
  EXPECT_EQ(g.GadLabel1.Width(), t.cx);
  EXPECT_EQ(g.GadLabel1.Height(), t.cy);
  ASSERT_TRUE(app.Run("Labelpop > &Font..."));  // Cancel
  EXPECT_EQ(g.GadLabel1.Font(), f);
  EXPECT_EQ(g.GadLabel1.FontColor(), kRed);
}

// The pop-up's commands act on the label it was opened on.
TEST_F(Gadgets, ThePopupActsOnTheLabelItWasOpenedOn) {
  Show("Labels > GadLabel1");
  Show("Labels > GadLabel2");
  EXPECT_EQ(RightClick(g.GadLabel2), "Labelpop");
  EXPECT_EQ(g.labelPopup, &g.GadLabel2);
  host.answers = {"second"};
  ASSERT_TRUE(app.Run("Labelpop > &Text..."));
  EXPECT_EQ(g.GadLabel2.Text(), "second");
  EXPECT_EQ(g.GadLabel1.Text(), "Text A");
  ASSERT_TRUE(app.Run("Labelpop > &Paint"));
  Expected e(480, 400, g.GadLabel2.Font());
  e.Text(312, 105, kBlack, "second");
  EXPECT_EQ(k.canvas, e.b) << FirstDifference(k.canvas, e.b);
}

// The view shows a label as the Normal style paints it, cut to its bounds,
// over what lies beneath.
TEST_F(Gadgets, TheViewShowsWhatNormalPaints) {
  Show("Labels > GadLabel1");
  g.GadLabel1.SetText("Jolly\r\ngadgets");
  g.GadLabel1.SetFont(g.GadLabel1.Font(), kBlue);
  gdi::Bitmap view(200, 120, 24, kWhite);
  const gdi::Rect area{280, 50, 480, 170};
  app.overlays.Paint(view, area);
  EXPECT_GT(InkCount(view, kBlue), 50);
  ASSERT_TRUE(app.Run("Labelpop > &Paint"));
  gdi::Bitmap painted(200, 120, 24);
  gdi::DC dc(&painted);
  gdi::BitBlt(dc, 0, 0, 200, 120, k.canvas, area.left, area.top, gdi::SRCCOPY);
  EXPECT_EQ(view, painted) << FirstDifference(view, painted);
}

// Painting with Select sets the range to the bounds widened by one pixel
// right and down; without it the range stays.
TEST_F(Gadgets, SelectSetsTheRangeToTheBoundsAndOnePixel) {
  LabelGadget& l = g.GadLabel1;
  k.RangeRect = gdi::Rect{1, 2, 3, 4};
  ASSERT_TRUE(app.Run("Labelpop > &Paint"));
  EXPECT_EQ(k.RangeRect, (gdi::Rect{1, 2, 3, 4}));
  ASSERT_TRUE(app.Run("Labelpop > Paint Style > Select"));
  EXPECT_TRUE(app.Commands().Find("Labelpop > Paint Style > Select")->IsChecked());
  ASSERT_TRUE(app.Run("Labelpop > &Paint"));
  EXPECT_EQ(k.RangeRect, (gdi::Rect{313, 73, 313 + l.Width() + 1, 73 + l.Height() + 1}));
  ASSERT_TRUE(app.Run("Labelpop > Paint Style > Select"));
  EXPECT_FALSE(g.labelStyle.Select);
}

// A double click paints the label; the second press then drags it as any
// press does.  No undo image either way.
TEST_F(Gadgets, ADoubleClickPaintsTheLabel) {
  Show("Labels > GadLabel1");
  const int undo = k.UndoIndex;
  EXPECT_FALSE(k.ModifiedExact());
  app.MouseDown(MouseButton::Left, ssLeft, 320, 80);
  app.MouseUp(MouseButton::Left, 0, 320, 80);
  EXPECT_EQ(InkCount(k.canvas, kWhite), 480 * 400);
  app.MouseDoubleClick(MouseButton::Left, ssLeft, 320, 80);
  EXPECT_EQ(g.GadLabel1.tag, 1);
  app.MouseUp(MouseButton::Left, 0, 320, 80);
  Expected e(480, 400, g.GadLabel1.Font());
  e.Text(313, 73, kBlack, "Text A");
  EXPECT_EQ(k.canvas, e.b) << FirstDifference(k.canvas, e.b);
  EXPECT_EQ(k.UndoIndex, undo);
  EXPECT_TRUE(k.ModifiedExact());
  // A right double click paints nothing; beside the label the tools see a
  // press.
  k.canvas.Fill(kWhite);
  app.MouseDoubleClick(MouseButton::Right, ssRight, 320, 80);
  app.MouseUp(MouseButton::Right, 0, 320, 80);
  EXPECT_EQ(InkCount(k.canvas, kWhite), 480 * 400);
  app.MouseDoubleClick(MouseButton::Left, ssLeft, 100, 100);
  EXPECT_EQ(k.UndoIndex, undo % 10 + 1);
  app.MouseUp(MouseButton::Left, 0, 100, 100);
}

TEST_F(Gadgets, ExtrudeDrawsFiveSilverCopiesUpAndLeft) {
  LabelGadget& l = g.GadLabel3;
  l.SetText("Ex\r\ntra");
  l.SetFont(l.Font(), kBlue);
  l.MoveTo(100, 100);
  Show("Labels > GadLabel3");
  g.labelStyle.LabelStyle = tsBackdrop;  // not used
  g.labelStyle.Select = true;            // not used
  RightClick(l);
  ASSERT_TRUE(app.Run("Labelpop > Paint &Extrude"));
  Expected e(480, 400, l.Font());
  for (int n = 5; n >= 1; --n) e.Text(100 - n, 100 - n, kSilver, "Ex\r\ntra");
  e.Text(100, 100, kBlue, "Ex\r\ntra");
  EXPECT_EQ(k.canvas, e.b) << FirstDifference(k.canvas, e.b);
  EXPECT_EQ(k.RangeRect, (gdi::Rect{}));
  EXPECT_EQ(k.dc.textColor, kBlue);
}

class PatternBrush : public Gadgets {
 protected:
  // A tile no two neighbours of which are alike.
  void ChooseTile() {
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) app.colours.PatternLib.SetPixel(x, y, gdi::RGB(20 * x + 10, 20 * y + 10, 77));
    PatListClick(k, app.colours, 0);
  }
  static gdi::Color Tile(int x, int y) { return gdi::RGB(20 * (x & 7) + 10, 20 * (y & 7) + 10, 77); }
};

TEST_F(PatternBrush, WithoutAPatternSaysSoAndPaintsNothing) {
  Show("Labels > GadLabel1");
  const gdi::Bitmap before = k.canvas;
  ASSERT_TRUE(app.Run("Labelpop > Paint Pattern Brush"));
  EXPECT_EQ(host.messages, (std::vector<std::string>{"no pattern selected"}));
  EXPECT_EQ(k.canvas, before);
}

// The text's pixels take the pattern laid from the label's top-left
// corner; the rest of the canvas stays.  Half the label beyond the canvas
// changes nothing of the part on it.
TEST_F(PatternBrush, FillsTheTextWithThePattern) {
  ChooseTile();
  LabelGadget& l = g.GadLabel1;
  l.SetText("Pattern\r\ntext");
  gdi::LogFont f = l.Font();
  f.height = -40;
  f.weight = 700;
  l.SetFont(f, kBlack);
  for (const int left : {37, 480 - 50}) {
    k.canvas.Fill(kWhite);
    // Something beneath the label that is not white.
    k.canvas.SetPixel(left + 3, 78, kRed);
    l.MoveTo(left, 75);
    Show("Labels > GadLabel1");
    RightClick(l);
    const int undo = k.UndoIndex;
    ASSERT_TRUE(app.Run("Labelpop > Paint Pattern Brush"));
    Show("Labels > GadLabel1");
    EXPECT_EQ(k.UndoIndex, undo);
    // The label's text as the view shows it.
    gdi::Bitmap text(l.Width(), l.Height(), 24, kWhite);
    l.Paint(text, l.Bounds());
    int inked = 0;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 480; ++x) {
        const bool in = l.Bounds().Contains(x, y) && text.GetPixel(x - l.Left(), y - l.Top()) == kBlack;
        const gdi::Color want = in ? Tile(x - l.Left(), y - l.Top()) : (x == left + 3 && y == 78 ? kRed : kWhite);
        ASSERT_EQ(k.canvas.GetPixel(x, y), want) << x << ", " << y << " left " << left;
        inked += in;
      }
    EXPECT_GT(inked, 100);
    // The canvas brush keeps its pattern.
    EXPECT_TRUE(k.dc.brush.pattern);
  }
  EXPECT_TRUE(host.messages.empty());
}

// The steps as the original takes them, on whole bitmaps of the label's
// size, give the same canvas as the painting that makes only the part on
// the canvas.
TEST_F(PatternBrush, MatchesTheStepsOnWholeBitmaps) {
  ChooseTile();
  LabelGadget& l = g.GadLabel2;
  l.SetText("Over the edge");
  l.SetFont(l.Font(), kBlue);
  // Colours beneath: some equal to the font's colour, which also lets the
  // pattern through.
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 480; ++x) k.canvas.SetPixel(x, y, (x / 3 + y / 5) % 7 == 0 ? kBlue : gdi::RGB(x % 256, y % 256, 9));
  for (const gdi::Point at : {gdi::Point{420, 390}, gdi::Point{-20, -8}, gdi::Point{100, 100}}) {
    l.MoveTo(at.x, at.y);
    const gdi::Bitmap beneath = g.Shown(l.Bounds());  // the label hidden
    Show("Labels > GadLabel2");
    const int w = l.Width(), h = l.Height();
    gdi::Bitmap a(w, h, 24), b(w, h, 24, kWhite);
    {
      gdi::DC dc(&a);
      dc.brush = k.dc.brush;
      gdi::FillRect(dc, gdi::Rect{0, 0, w, h});
      gdi::DC db(&b);
      gdi::BitBlt(db, 0, 0, w, h, beneath, 0, 0, gdi::SRCCOPY);
      l.Paint(b, l.Bounds());
      gdi::TransparentDraw(dc, 0, 0, w, h, b, 0, 0, w, h, kBlue);
    }
    gdi::Bitmap want = k.canvas;
    {
      gdi::DC dc(&want);
      gdi::TransparentDraw(dc, at.x, at.y, w, h, a, 0, 0, w, h, a.GetPixel(0, h - 1));
    }
    RightClick(l);
    ASSERT_TRUE(app.Run("Labelpop > Paint Pattern Brush"));
    EXPECT_EQ(k.canvas, want) << at.x << ", " << at.y << ": " << FirstDifference(k.canvas, want);
    Show("Labels > GadLabel2");
  }
}

// Wild values draw what they can and never fail.
TEST_F(Gadgets, WildOffsetsAndFontsPaintSafely) {
  LabelGadget& l = g.GadLabel1;
  for (const int d : {INT32_MAX, INT32_MIN, 100000}) {
    g.labelStyle.LabelStyle = tsDropShadow;
    g.labelStyle.LabelShadowOffset = d;
    ASSERT_TRUE(app.Run("Labelpop > &Paint"));
  }
  gdi::LogFont f = l.Font();
  f.height = -20000;
  l.SetFont(f, kBlack);
  g.labelStyle.LabelStyle = tsBackdrop;
  ASSERT_TRUE(app.Run("Labelpop > &Paint"));
  l.MoveTo(-1000000, 1000000);
  ASSERT_TRUE(app.Run("Labelpop > Paint &Extrude"));
  ASSERT_TRUE(app.Run("Labelpop > Paint Pattern Brush"));
  ASSERT_TRUE(app.Run("Labelpop > &Paint"));
}

}  // namespace
}  // namespace kolvi
