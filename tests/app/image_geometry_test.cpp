// The Image menu's geometric commands and the tool bar's Turn, run by their
// paths on real pixels: sizes, the undo images, the range, the status
// panel, the pixel formats they keep, and the sizes they refuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "fake_host.h"
#include "formats/limits.h"

namespace kolvi {
namespace {

// Runs the geometry commands by their paths and compares the canvas with a picture whose colours
// tell where each pixel came from. Picture makes it through New with answers queued in the fake
// host, and Run then fires the command under test. Besides the pixels, the tests follow the undo
// images, the paint control's size and the selected range. Commands differ in one lasting way:
// Reduce and Clear resize the undo images with the canvas, while Turn and Crop leave them at the
// old size, which decides what Undo brings back.
constexpr gdi::Color kWhite = gdi::RGB(255, 255, 255);

// 7 and 5 are odd, so red tells x and green tells y modulo 256; Colour(40, 3) is (24, 15, 43).
// Columns 256 apart look the same. White never occurs: red and green of 255 need x = 73 and y =
// 51, where blue is 122. The checks for white padding rely on this.
gdi::Color Colour(int x, int y) { return gdi::RGB((x * 7) & 255, (y * 5) & 255, (x ^ y) & 255); }

class ImageMenu : public ::testing::Test {
 protected:
  test::FakeHost host;
  // The app is built on host, and k refers into the app, so the three must stay in this order.
  App app{host, DataPaths{}};
  Kolvi& k = app.doc;
  void SetUp() override { app.FormShow(); }

  // The canvas becomes w x h, every pixel its own colour.
  void Picture(int w, int h) {
    // New takes the height first and then the width; swapped answers would give a turned picture.
    host.answers = {std::to_string(h), std::to_string(w)};
    ASSERT_TRUE(app.Run("&File > &New"));
    ASSERT_EQ(k.canvas.Width(), w);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) k.canvas.SetPixel(x, y, Colour(x, y));
  }
  // A failed ASSERT leaves only this helper, not the test that called it, so the test runs on
  // after the failure is recorded.
  void Run(const std::string& path) { ASSERT_TRUE(app.Run(path)) << path; }
  // Lists the direct children of a menu. A submenu has no command, so its name is cut from its
  // path: for "&Image > Move" under "&Image", 6 + 3 characters are skipped, the 3 being " > ",
  // which leaves "Move".
  std::vector<std::string> Items(const std::string& menu) const {
    std::vector<std::string> out;
    for (const CommandRegistry::Entry& e : app.Commands().Children(menu))
      out.push_back(e.command ? std::string(e.command->Caption()) : e.path.substr(menu.size() + 3) + " >");
    return out;
  }
};

TEST_F(ImageMenu, TheMenusInTheOriginalsOrder) {
  // Whole lists are compared, so a missing, extra or moved entry fails as well as a renamed one.
  EXPECT_EQ(Items("&Image"), (std::vector<std::string>{"Move >", "Flip >", "Mirror >", "Pixelize >", "Resize >",
                                                        "Pixel Format >", "Whirl >", "Projection >", "&Invert", "Effects >",
                                                        "Colors >", "Shadow >", "&Trace >", "Blur >", "Clip >",
                                                        "Frames >", "Zoom >", "Mask >", "Quick >"}));
  EXPECT_EQ(Items("&Image > Move"), (std::vector<std::string>{"Left", "Right", "Up", "Down"}));
  EXPECT_EQ(Items("&Image > Flip"), (std::vector<std::string>{"Right", "Down"}));
  EXPECT_EQ(Items("&Image > Mirror"),
            (std::vector<std::string>{"&Down", "&Up", "&Left", "&Right", "Quad Top Left", "&Wedge"}));
  EXPECT_EQ(Items("&Image > Pixelize"), (std::vector<std::string>{"2", "3", "4", "5", "10", "15", "20"}));
  EXPECT_EQ(Items("&Image > Resize"), (std::vector<std::string>{"Crop", "Canvas...", "Default >", "&Magnify >",
                                                                 "&Reduce >", "Smart >", "Stretch..."}));
  EXPECT_EQ(Items("&Image > Resize > Default"), (std::vector<std::string>{"Clear", "Smooth Resize", "Stretch"}));
  EXPECT_EQ(Items("&Image > Resize > &Magnify"), (std::vector<std::string>{"x2", "x4", "x8"}));
  EXPECT_EQ(Items("&Image > Resize > &Reduce"), (std::vector<std::string>{"x2", "x4", "x8"}));
  EXPECT_EQ(Items("&Image > Resize > Smart"),
            (std::vector<std::string>{"Smart 32x32", "Height...", "Width...", "Square..."}));
  const char* keys[][2] = {{"Left", "Ctrl+L"}, {"Right", "Ctrl+R"}, {"Up", "Ctrl+U"}, {"Down", "Ctrl+D"}};
  for (const auto& key : keys)
    EXPECT_EQ(app.Commands().Find(std::string("&Image > Move > ") + key[0])->shortcut, key[1]);
  // The tool bar's Turn sits right of the size spin.
  std::string bar;
  // Joins the names with spaces and writes separators as "|", so one text search checks both the
  // neighbours of Turn and the end of its group.
  for (const ToolBarItem& i : app.ToolBar()) bar += (i.kind == ToolBarItem::Kind::Separator ? "|" : i.name) + " ";
  EXPECT_NE(bar.find("SizeSpinUp SizeSpinDown Turn |"), std::string::npos) << bar;
  EXPECT_EQ(app.Commands().Find("Turn")->icon, "turn");
}

TEST_F(ImageMenu, TurnGivesTheOldTopRowAsTheRightColumn) {
  Picture(300, 200);
  k.RangeRect = gdi::Rect{1, 2, 3, 4};
  Run("Turn");
  ASSERT_EQ(k.canvas.Width(), 200);
  ASSERT_EQ(k.canvas.Height(), 300);
  EXPECT_EQ(k.canvas.Bpp(), 24);
  for (int x = 0; x < 300; ++x) ASSERT_EQ(k.canvas.GetPixel(199, x), Colour(x, 0)) << x;
  // A clockwise quarter turn takes (x, y) to (height - 1 - y, x), here (199 - y, x). The odd steps
  // sample the picture without visiting all 60000 pixels.
  for (int y = 0; y < 200; y += 17)
    for (int x = 0; x < 300; x += 13) ASSERT_EQ(k.canvas.GetPixel(199 - y, x), Colour(x, y));
  EXPECT_EQ(k.mypaint.width, 200);
  EXPECT_EQ(k.mypaint.height, 300);
  EXPECT_EQ(k.UndoImages[0].Width(), 300);  // not resized
  EXPECT_EQ(k.RangeRect, (gdi::Rect{1, 2, 3, 4}));
  // Four turns give the picture back; the control follows even when it
  // does not size itself.
  k.mypaint.autoSize = false;
  Run("Turn");
  EXPECT_EQ(k.mypaint.width, 300);
  Run("Turn");
  Run("Turn");
  for (int y = 0; y < 200; y += 7)
    for (int x = 0; x < 300; x += 11) ASSERT_EQ(k.canvas.GetPixel(x, y), Colour(x, y));
  // A palette picture is turned as 24 bits.
  Run("&Image > Pixel Format > 8 bit");
  Run("Turn");
  EXPECT_EQ(k.canvas.Bpp(), 24);
}

TEST_F(ImageMenu, MovesRestoreThePicture) {
  Picture(37, 23);
  const gdi::Bitmap start = k.canvas;
  Run("&Image > Move > Left");
  // Moves wrap around: the column pushed out on the left comes back at the right edge.
  EXPECT_EQ(k.canvas.GetPixel(36, 5), Colour(0, 5));
  EXPECT_EQ(k.canvas.GetPixel(0, 5), Colour(1, 5));
  Run("&Image > Move > Right");
  EXPECT_EQ(k.canvas, start);
  Run("&Image > Move > Up");
  EXPECT_EQ(k.canvas.GetPixel(4, 22), Colour(4, 0));
  // With the move above this makes 23, the height, so the rows have gone round once.
  for (int i = 1; i < 23; ++i) Run("&Image > Move > Up");
  EXPECT_EQ(k.canvas, start);
  Run("&Image > Move > Down");
  EXPECT_EQ(k.canvas.GetPixel(4, 0), Colour(4, 22));

  // Up and Down move whole rows of a palette picture in its own format;
  // Left and Right make it 24 bits.
  Picture(37, 23);
  Run("&Image > Pixel Format > 4 bit");
  const gdi::Bitmap four = k.canvas;
  for (int i = 0; i < 23; ++i) Run("&Image > Move > Down");
  EXPECT_EQ(k.canvas, four);
  Run("&Image > Move > Up");
  EXPECT_EQ(k.canvas.Bpp(), 4);
  // Indices are compared, not colours, so this also catches rows that were matched to the palette
  // again instead of being moved as they are.
  for (int x = 0; x < 37; ++x) ASSERT_EQ(k.canvas.GetIndex(x, 22), four.GetIndex(x, 0));
  Run("&Image > Move > Left");
  EXPECT_EQ(k.canvas.Bpp(), 24);
}

TEST_F(ImageMenu, FlipsKeepThePicturesOwnFormat) {
  Picture(300, 100);
  Run("&Image > Flip > Right");
  EXPECT_EQ(k.canvas.Bpp(), 24);  // not reduced to 8 bits: every colour stays
  for (int y = 0; y < 100; y += 9) {
    ASSERT_EQ(k.canvas.GetPixel(0, y), Colour(299, y));
    ASSERT_EQ(k.canvas.GetPixel(299, y), Colour(0, y));
    // An inner column, x to 299 - x, shows that the row is reversed and not just its ends swapped.
    ASSERT_EQ(k.canvas.GetPixel(100, y), Colour(199, y));
  }
  EXPECT_EQ(k.canvas.GetPixel(5, 99), Colour(294, 99));  // all 100 rows
  Run("&Image > Flip > Down");
  // After both flips the picture stands turned by 180 degrees, so opposite corners have changed
  // places.
  EXPECT_EQ(k.canvas.GetPixel(0, 0), Colour(299, 99));
  EXPECT_EQ(k.canvas.GetPixel(299, 99), Colour(0, 0));

  for (const char* format : {"4 bit", "8 bit"}) {
    // 31 pixels at 4 bits leave half of the last byte unused, so reversing a row byte by byte
    // would put the pixels in the wrong place.
    Picture(31, 9);
    Run(std::string("&Image > Pixel Format > ") + format);
    const gdi::Bitmap before = k.canvas;
    Run("&Image > Flip > Right");
    ASSERT_EQ(k.canvas.Bpp(), before.Bpp()) << format;
    EXPECT_EQ(k.canvas.GetPalette(), before.GetPalette());
    for (int x = 0; x < 31; ++x) ASSERT_EQ(k.canvas.GetIndex(x, 4), before.GetIndex(30 - x, 4)) << format;
    Run("&Image > Flip > Down");
    // Both flips are in effect now: row 0 holds old row 8, still reversed from left to right.
    for (int x = 0; x < 31; ++x) ASSERT_EQ(k.canvas.GetIndex(x, 0), before.GetIndex(30 - x, 8)) << format;
  }
}

TEST_F(ImageMenu, MirrorsAndTheWedge) {
  Picture(5, 5);
  const gdi::Bitmap start = k.canvas;
  Run("&Image > Mirror > &Wedge");
  // How many pixels at the right end of each row are taken from the left. In row 2 the last three,
  // x = 2, 3, 4, show columns 2, 1, 0; in row 0 only x = 4 changes and shows column 0.
  const int copied[5] = {1, 2, 3, 2, 1};
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(k.canvas.GetPixel(x, y), Colour(x >= 5 - copied[y] ? 4 - x : x, y));

  Picture(6, 4);
  const gdi::Bitmap wide = k.canvas;
  Run("&Image > Mirror > &Wedge");
  EXPECT_EQ(host.messages, std::vector<std::string>{"image must be square"});
  EXPECT_EQ(k.canvas, wide);

  Run("Image > Mirror > Down");
  // Down writes the lower half: row 3 takes row 0 and row 2 takes row 1.
  EXPECT_EQ(k.canvas.GetPixel(2, 3), Colour(2, 0));
  EXPECT_EQ(k.canvas.GetPixel(2, 2), Colour(2, 1));
  Picture(6, 4);
  Run("Image > Mirror > Left");
  // Left writes the left half from the right one, so column 5 stays and column 0 copies it.
  EXPECT_EQ(k.canvas.GetPixel(0, 1), Colour(5, 1));
  EXPECT_EQ(k.canvas.GetPixel(5, 1), Colour(5, 1));
  Picture(7, 5);
  Run("&Image > Mirror > Quad Top Left");
  // Here the name gives the source: the top-left quarter fills the others, (x, y) taking (6 - x, 4
  // - y) in the opposite one. So (4, 3) shows (2, 1).
  EXPECT_EQ(k.canvas.GetPixel(6, 4), Colour(0, 0));
  EXPECT_EQ(k.canvas.GetPixel(4, 3), Colour(2, 1));
  EXPECT_EQ(k.canvas.GetPixel(3, 2), Colour(3, 2));  // the middle stays
  // A palette picture is mirrored as 24 bits.
  Run("&Image > Pixel Format > 8 bit");
  Run("Image > Mirror > Up");
  EXPECT_EQ(k.canvas.Bpp(), 24);
}

TEST_F(ImageMenu, PixelizeWorksThroughSmallCells) {
  // 256 / 10: 25 cells, blocks of about 10.24 pixels.
  Picture(256, 256);
  Run("&Image > Pixelize > 10");
  int runs = 1;
  // Counts the colour changes along one row; 25 cells have 24 borders, and the count starts at 1.
  for (int x = 1; x < 256; ++x) runs += k.canvas.GetPixel(x, 100) != k.canvas.GetPixel(x - 1, 100);
  EXPECT_EQ(runs, 25);
  for (int x = 1; x < 10; ++x) EXPECT_EQ(k.canvas.GetPixel(x, 3), k.canvas.GetPixel(0, 0));
  EXPECT_EQ(k.canvas.Width(), 256);

  // n larger than a side: one cell, the whole picture one colour.
  Picture(12, 15);
  // In whole numbers 12 / 20 and 15 / 20 are 0, so the cell counts must be held at 1 or there
  // would be nothing to draw back.
  Run("&Image > Pixelize > 20");
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 12; ++x) ASSERT_EQ(k.canvas.GetPixel(x, y), k.canvas.GetPixel(0, 0));
  EXPECT_TRUE(host.messages.empty());

  // The cells are drawn back with the canvas copy mode: Source Invert of
  // a one-colour picture over itself leaves black.
  Picture(30, 30);
  k.canvas.Fill(gdi::RGB(200, 100, 50));
  k.copyMode = gdi::SRCINVERT;
  Run("&Image > Pixelize > 3");
  EXPECT_EQ(k.canvas.GetPixel(17, 5), gdi::RGB(0, 0, 0));
  // Back to plain copying, or the next Pixelize would combine its cells with the picture too.
  k.copyMode = gdi::SRCCOPY;

  // The picture keeps its format.
  Picture(40, 40);
  Run("&Image > Pixel Format > 8 bit");
  Run("&Image > Pixelize > 4");
  EXPECT_EQ(k.canvas.Bpp(), 8);
  EXPECT_EQ(k.canvas.GetPixel(1, 1), k.canvas.GetPixel(0, 0));
}

// The range includes both of its corners, so 10 to 60 is 51 pixels wide and an all-zero range is
// one pixel. It is put in order and cut to the canvas first: on 256 x 200, 200 to 900 leaves
// columns 200 to 255, which is 56, and -30 to 19 leaves 20.
TEST_F(ImageMenu, CropTakesTheOrderedRangeOnTheCanvas) {
  const struct {
    const char* name;
    gdi::Rect range;
    int left, top, w, h;
  } cases[] = {
      {"inside", {10, 10, 60, 40}, 10, 10, 51, 31},
      {"reversed", {60, 40, 10, 10}, 10, 10, 51, 31},
      {"past the right and bottom", {200, 150, 900, 700}, 200, 150, 56, 50},
      {"before the top-left", {-30, -5, 19, 9}, 0, 0, 20, 10},
      {"the start range", {0, 0, 0, 0}, 0, 0, 1, 1},
  };
  for (const auto& c : cases) {
    Picture(256, 200);
    // Brush and second colour start off white, so the checks below show that Crop sets both to
    // white.
    k.dc.brush.color = gdi::RGB(1, 2, 3);
    k.picker.SetSecondColor(gdi::RGB(1, 2, 3));
    k.RangeRect = c.range;
    Run("&Image > Resize > Crop");
    ASSERT_EQ(k.canvas.Width(), c.w) << c.name;
    ASSERT_EQ(k.canvas.Height(), c.h) << c.name;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) ASSERT_EQ(k.canvas.GetPixel(x, y), Colour(c.left + x, c.top + y)) << c.name;
    // The new range ends at the width and height themselves, one past the last pixel, unlike the
    // inclusive ranges in the table.
    EXPECT_EQ(k.RangeRect, (gdi::Rect{0, 0, c.w, c.h})) << c.name;
    EXPECT_EQ(k.dc.brush.color, kWhite);
    EXPECT_EQ(k.picker.SecondColor(), kWhite);
    EXPECT_EQ(k.UndoImages[0].Width(), 256) << c.name;  // not resized
    EXPECT_EQ(k.mypaint.width, c.w);
  }
  EXPECT_TRUE(host.messages.empty());
  // A range wholly off the canvas crops nothing.
  Picture(50, 50);
  const gdi::Bitmap before = k.canvas;
  // Rows 10 to 30 lie on the canvas, but columns 60 to 90 do not; missing it in one direction is
  // enough.
  k.RangeRect = gdi::Rect{60, 10, 90, 30};
  Run("&Image > Resize > Crop");
  EXPECT_EQ(host.messages, std::vector<std::string>{"no selection"});
  EXPECT_EQ(k.canvas, before);
  EXPECT_EQ(k.RangeRect, (gdi::Rect{60, 10, 90, 30}));
}

TEST_F(ImageMenu, MagnifyAndReduceWithinTheirLimits) {
  // The start canvas is too wide for x2.
  const gdi::Bitmap start = k.canvas;
  // A step outside the command's own limits is refused silently, which the check for empty
  // messages further down confirms. Only the canvas limits bring a message.
  Run("&Image > Resize > &Magnify > x2");
  EXPECT_EQ(k.canvas.Width(), 256);
  Run("&Image > Resize > &Reduce > x8");
  EXPECT_EQ(k.canvas.Width(), 32);
  EXPECT_EQ(k.canvas.Height(), 32);
  for (const auto& u : k.UndoImages) EXPECT_EQ(u.Width(), 32);
  Run("&Image > Resize > &Reduce > x8");  // 32 / 8 = 4 < 16
  EXPECT_EQ(k.canvas.Width(), 32);

  Picture(32, 20);
  Run("&Image > Resize > &Magnify > x8");
  ASSERT_EQ(k.canvas.Width(), 256);
  ASSERT_EQ(k.canvas.Height(), 160);
  for (int y = 0; y < 160; y += 3)
    for (int x = 0; x < 256; x += 5) ASSERT_EQ(k.canvas.GetPixel(x, y), Colour(x / 8, y / 8));
  EXPECT_EQ(k.UndoImages[4].Height(), 160);
  Run("&Image > Resize > &Reduce > x4");
  ASSERT_EQ(k.canvas.Width(), 64);
  // Reduced by 4, pixel 9 covers source pixels 36 to 39, and all of these lie in magnified block
  // 36 / 8 = 39 / 8 = 4. The check holds whichever of them is taken.
  EXPECT_EQ(k.canvas.GetPixel(9, 9), Colour(4, 4));
  EXPECT_TRUE(host.messages.empty());

  // Past the canvas limits: the message of New, nothing changed.
  Picture(30, formats::kMaxSide / 2);
  const gdi::Bitmap tall = k.canvas;
  Run("&Image > Resize > &Magnify > x8");
  ASSERT_EQ(host.messages.size(), 1u);
  // The width of 240 is fine and only the height is too large. 8LL matches the 64-bit size that
  // the message is made from.
  EXPECT_EQ(host.messages[0], formats::CanvasSizeError(240, 8LL * (formats::kMaxSide / 2)));
  EXPECT_EQ(k.canvas, tall);
  EXPECT_EQ(k.UndoImages[0].Height(), formats::kMaxSide / 2);
  // A reduction to no rows at all.
  host.messages.clear();
  Picture(256, 3);
  // 3 / 4 is 0 in whole numbers, while the width of 64 is allowed, so the height alone causes the
  // refusal.
  Run("&Image > Resize > &Reduce > x4");
  EXPECT_EQ(host.messages, std::vector<std::string>{formats::CanvasSizeError(64, 0)});
  EXPECT_EQ(k.canvas.Height(), 3);
}

TEST_F(ImageMenu, TheDefaultSizes) {
  Picture(100, 300);
  k.RangeRect = gdi::Rect{5, 5, 6, 6};
  // Switched off first, so that the check below shows Clear switching it on again.
  k.mypaint.autoSize = false;
  Run("&Image > Resize > Default > Clear");
  EXPECT_EQ(k.canvas.Width(), 256);
  EXPECT_EQ(k.canvas.Height(), 256);
  // Clear does not scale: the part common to both sizes stays, rows 256 to 299 are cut off and
  // columns from 100 on become white.
  EXPECT_EQ(k.canvas.GetPixel(99, 255), Colour(99, 255));
  EXPECT_EQ(k.canvas.GetPixel(100, 0), kWhite);
  EXPECT_TRUE(k.mypaint.autoSize);
  EXPECT_EQ(k.mypaint.width, 256);
  EXPECT_EQ(k.RangeRect, (gdi::Rect{0, 0, 256, 256}));
  EXPECT_EQ(k.UndoImages[9].Width(), 256);

  Picture(64, 32);
  Run("&Image > Resize > Default > Smooth Resize");
  EXPECT_EQ(k.canvas.Width(), 256);
  EXPECT_EQ(k.canvas.Height(), 256);
  // Smooth Resize leaves the control stretching at a fixed size, the opposite of what Clear sets.
  EXPECT_FALSE(k.mypaint.autoSize);
  EXPECT_TRUE(k.mypaint.stretch);
  EXPECT_EQ(k.mypaint.width, 256);
  EXPECT_EQ(k.Status(3), "W=256  H=256");
  EXPECT_EQ(k.ClipImage.Width(), 64);  // the source copy
  EXPECT_EQ(k.UndoImages[0].Width(), 64);

  Picture(64, 32);
  Run("&Image > Pixel Format > 8 bit");
  const gdi::Bitmap eight = k.canvas;
  Run("&Image > Resize > Default > Stretch");
  ASSERT_EQ(k.canvas.Width(), 256);
  ASSERT_EQ(k.canvas.Height(), 256);
  EXPECT_EQ(k.canvas.Bpp(), 24);
  EXPECT_EQ(k.canvas.GetPixel(255, 255), eight.GetPixel(63, 31));  // each pixel a 4 x 8 block
  // 7 / 4 = 1 and 15 / 8 = 1, so this is the last pixel of the block that shows source pixel (1,
  // 1).
  EXPECT_EQ(k.canvas.GetPixel(7, 15), eight.GetPixel(1, 1));
  EXPECT_EQ(k.UndoImages[0].Width(), 64);
}

TEST_F(ImageMenu, StretchAsksHeightThenWidth) {
  Picture(80, 60);
  // Picture has just asked two questions through New, and they must not count here.
  host.asked.clear();
  host.answers = {std::string("30"), std::string("abc")};
  Run("&Image > Resize > Stretch...");
  ASSERT_EQ(host.asked.size(), 2u);
  EXPECT_EQ(host.asked[0].title, "Kolvi");
  EXPECT_EQ(host.asked[0].prompt, "Enter height:");
  EXPECT_EQ(host.asked[0].defaultText, "60");
  EXPECT_EQ(host.asked[1].prompt, "Enter width:");
  EXPECT_EQ(host.asked[1].defaultText, "80");
  EXPECT_EQ(k.canvas.Width(), 80);  // not a number: the width stays
  EXPECT_EQ(k.canvas.Height(), 30);
  EXPECT_EQ(k.mypaint.height, 30);
  EXPECT_EQ(k.Status(3), "W=80  H=30");

  // Sizes outside the limits change nothing, not even the control.
  for (const char* bad : {"0", "-4", "40000"}) {
    host.messages.clear();
    const gdi::Bitmap before = k.canvas;
    host.answers = {std::string(bad), std::string("50")};
    Run("&Image > Resize > Stretch...");
    EXPECT_EQ(host.messages.size(), 1u) << bad;
    EXPECT_EQ(k.canvas, before) << bad;
    // Still 30 from the stretch above, so the control was not touched before the size was checked.
    EXPECT_EQ(k.mypaint.height, 30) << bad;
  }
}

TEST_F(ImageMenu, SmartResizeFitsAndPads) {
  // Height and Width keep the proportions: 200 * 100 / 300 = 66.7 is rounded to 67. Square and
  // 32x32 fit the picture inside and pad the rest, so 40 x 100 in a square of 50 fills 20 x 50 of
  // it.
  const struct {
    const char* path;
    std::optional<std::string> answer;
    const char* prompt;
    int w, h, wantW, wantH;
  } cases[] = {
      {"&Image > Resize > Smart > Smart 32x32", std::nullopt, nullptr, 64, 32, 32, 32},
      {"&Image > Resize > Smart > Height...", "100", "Enter height:", 300, 200, 150, 100},
      {"&Image > Resize > Smart > Width...", "100", "Enter width:", 300, 200, 100, 67},
      {"&Image > Resize > Smart > Square...", "50", "Enter Square Size:", 40, 100, 50, 50},
      {"&Image > Resize > Smart > Width...", "x", "Enter width:", 30, 20, 30, 20},  // keeps the width
  };
  for (const auto& c : cases) {
    Picture(c.w, c.h);
    host.asked.clear();
    if (c.answer) host.answers = {c.answer};
    Run(c.path);
    if (c.prompt) {
      ASSERT_EQ(host.asked.size(), 1u) << c.path;
      EXPECT_EQ(host.asked[0].prompt, c.prompt);
      // The text offered is the side being asked for; Square offers the width.
      EXPECT_EQ(host.asked[0].defaultText, std::to_string(std::string(c.prompt) == "Enter height:" ? c.h : c.w));
    }
    EXPECT_EQ(k.canvas.Width(), c.wantW) << c.path;
    EXPECT_EQ(k.canvas.Height(), c.wantH) << c.path;
    EXPECT_EQ(k.RangeRect, (gdi::Rect{0, 0, c.wantW, c.wantH}));
    for (const auto& u : k.UndoImages) EXPECT_EQ(u.Height(), c.wantH);
  }
  // Smart 32x32 of a wide picture: white rows at the bottom.
  Picture(64, 32);
  Run("&Image > Resize > Smart > Smart 32x32");
  // 64 x 32 shrinks to 32 x 16 at the top, so row 3 is picture and row 20 is padding.
  EXPECT_EQ(k.canvas.GetPixel(3, 20), kWhite);
  EXPECT_NE(k.canvas.GetPixel(3, 3), kWhite);
  EXPECT_TRUE(host.messages.empty());

  // Outside the limits: the message, nothing changed.
  for (const char* bad : {"0", "40000"}) {
    host.messages.clear();
    Picture(300, 200);
    const gdi::Bitmap before = k.canvas;
    const gdi::Rect range = k.RangeRect;
    host.answers = {std::string(bad)};
    Run("&Image > Resize > Smart > Square...");
    EXPECT_EQ(host.messages.size(), 1u) << bad;
    EXPECT_EQ(k.canvas, before) << bad;
    EXPECT_EQ(k.RangeRect, range);
    EXPECT_EQ(k.UndoImages[0].Width(), 300);
  }
  // A side within the limits whose other side is not.
  host.messages.clear();
  Picture(10, 2000);
  host.answers = {std::string("25000")};
  // The width follows from the ratio, 10 * 25000 / 2000 = 125, so both sides are allowed and no
  // message comes.
  Run("&Image > Resize > Smart > Height...");  // 125 x 25000
  EXPECT_TRUE(host.messages.empty());
  Picture(3000, 10);
  host.answers = {std::string("29000")};
  Run("&Image > Resize > Smart > Height...");  // 8700000 wide
  // The height typed is within the limits, but the width worked out from it is not, so the check
  // has to come after the proportions are applied.
  EXPECT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(k.canvas.Width(), 3000);
}

TEST_F(ImageMenu, UndoAfterASizeChange) {
  // A drag stores the picture; Reduce then resizes every undo image to the
  // new size, keeping its top-left; Undo gives that part back.
  Picture(256, 256);
  app.MouseDown(MouseButton::Left, ShiftState{}, 10, 10);
  app.MouseUp(MouseButton::Left, ShiftState{}, 10, 10);
  Run("&Image > Resize > &Reduce > x2");
  ASSERT_EQ(k.canvas.Width(), 128);
  k.goUndoClick();
  ASSERT_EQ(k.canvas.Width(), 128);
  ASSERT_EQ(k.canvas.Height(), 128);
  for (int y = 0; y < 128; y += 9)
    for (int x = 0; x < 128; x += 7) {
      if (x == 10 && y == 10) continue;
      // The undo image was cut and not scaled, so (x, y) keeps its own colour; a picture reduced
      // by 2 would show pixels from around (2x, 2y).
      ASSERT_EQ(k.canvas.GetPixel(x, y), Colour(x, y));
    }

  // Turn does not resize them: Undo brings the old shape back.
  Picture(300, 200);
  app.MouseDown(MouseButton::Left, ShiftState{}, 250, 20);
  app.MouseUp(MouseButton::Left, ShiftState{}, 250, 20);
  Run("Turn");
  ASSERT_EQ(k.canvas.Width(), 200);
  k.goUndoClick();
  EXPECT_EQ(k.canvas.Width(), 300);
  EXPECT_EQ(k.canvas.Height(), 200);
  // The far corner proves that the whole 300 x 200 picture came back and not just the part that
  // fits in 200 x 300.
  EXPECT_EQ(k.canvas.GetPixel(299, 199), Colour(299, 199));
  EXPECT_EQ(k.mypaint.width, 300);
}

}  // namespace
}  // namespace kolvi
