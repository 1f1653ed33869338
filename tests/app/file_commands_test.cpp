/*
 * Runs File > Open and File > Save As through their menu commands and checks what they do to the
 * document. A test queues the dialog's answer in `host.fileNames`, runs the command, then reads
 * the canvas, drawing state, range, status panels and undo images from `k`, and any error text
 * from `host.messages`. Input pictures are written with the same formats library that the commands
 * are checked against, into a temporary directory that each test has to itself.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "fake_host.h"
#include "formats/imagefile.h"
#include "formats/limits.h"
#include "app/app.h"

namespace kolvi {
namespace {

namespace fs = std::filesystem;

// The member order matters: `app` is built from `host` and `k` refers into `app`, so `host` must
// be declared first and is destroyed last.
class FileCommands : public ::testing::Test {
 protected:
  test::FakeHost host;
  App app{host, DataPaths{}};
  Kolvi& k = app.doc;
  fs::path dir;
  void SetUp() override {
    app.FormShow();
    // The running test's name is part of the path, so tests of this fixture running at the same
    // time do not delete each other's files in TearDown.
    dir = fs::temp_directory_path() /
          ("kolvi_files_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Path(const char* name) const { return (dir / name).string(); }
};

TEST_F(FileCommands, OpenBmpGivesAFreshDrawingStateAndResetsRangeAndColours) {
  gdi::Bitmap pic(40, 30, 24, gdi::RGB(10, 200, 30));
  ASSERT_TRUE(formats::SaveImageFile(Path("pic.bmp"), pic).ok);
  k.picker.SetColors(gdi::RGB(1, 2, 3), gdi::RGB(4, 5, 6));
  // These differ from the picker's colours, so the checks below can tell that an open takes pen
  // and brush colours from the picker and not from the old drawing state.
  k.dc.pen.color = k.dc.brush.color = gdi::RGB(7, 8, 9);  // set elsewhere since
  k.dc.pen.width = 10;
  k.dc.brush.style = gdi::BrushStyle::Clear;
  k.dc.rop2 = gdi::R2_XORPEN;
  k.SetStatus(1, "Pen=Xor");
  k.mypaint.autoSize = false;
  host.fileNames = {Path("pic.bmp")};
  app.Run("&File > &Open...");
  ASSERT_TRUE(host.messages.empty()) << host.messages[0];
  EXPECT_EQ(host.filters.at(0), std::string(formats::kOpenFilter));
  EXPECT_EQ(k.canvas.Width(), 40);
  // The last pixel of a 40 x 30 picture, as coordinates start at 0.
  EXPECT_EQ(k.canvas.GetPixel(39, 29), gdi::RGB(10, 200, 30));
  EXPECT_EQ(k.dc.pen.width, 1);
  EXPECT_EQ(k.dc.rop2, gdi::R2_COPYPEN);
  EXPECT_EQ(k.dc.brush.style, gdi::BrushStyle::Solid);
  EXPECT_EQ(k.dc.pen.color, gdi::RGB(1, 2, 3));
  EXPECT_EQ(k.dc.brush.color, gdi::RGB(4, 5, 6));
  EXPECT_EQ(k.Status(0), "pic.bmp");
  EXPECT_EQ(k.Status(1), "Pen=Xor");  // not updated
  EXPECT_EQ(k.RangeRect, (gdi::Rect{0, 0, 40, 30}));
  EXPECT_TRUE(k.mypaint.autoSize);
  EXPECT_EQ(k.mypaint.width, 40);
  for (const auto& u : k.UndoImages) EXPECT_EQ(u.Height(), 30);
  // No undo image was stored: Undo gives the push before the open.
  EXPECT_EQ(k.UndoIndex, 2);
}

TEST_F(FileCommands, OnlyFilesThatReplaceTheBitmapResetTheDrawingState) {
  gdi::Bitmap pic(32, 32, 24, gdi::RGB(10, 200, 30));
  struct Case { const char* name; bool fresh; int w, h; };
  // `fresh` says whether the open resets the drawing state. The icon keeps it, and its 32 x 32
  // picture arrives as 256 x 256 because icons are stretched here.
  const Case cases[] = {{"p.gif", true, 32, 32}, {"p.JPG", true, 32, 32},  {"p.jpeg", true, 32, 32},
                        {"p.bmp", true, 32, 32}, {"p.png", true, 32, 32},  {"p.ico", false, 256, 256}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(formats::SaveImageFile(Path(c.name), pic).ok);
    // Set again in each round, since an open with `fresh` true has put these back to their
    // defaults.
    k.dc.pen.width = 10;
    k.dc.pen.style = gdi::PenStyle::Dash;
    k.dc.rop2 = gdi::R2_XORPEN;
    k.dc.brush.style = gdi::BrushStyle::Clear;
    k.copyMode = gdi::SRCINVERT;
    k.dc.font.face = "Courier New";
    host.fileNames = {Path(c.name)};
    app.Run("&File > &Open...");
    ASSERT_TRUE(host.messages.empty()) << host.messages[0];
    EXPECT_EQ(k.canvas.Width(), c.w);
    EXPECT_EQ(k.canvas.Height(), c.h);
    EXPECT_EQ(k.dc.pen.width, c.fresh ? 1 : 10);
    EXPECT_EQ(k.dc.pen.style, c.fresh ? gdi::PenStyle::Solid : gdi::PenStyle::Dash);
    EXPECT_EQ(k.dc.rop2, c.fresh ? gdi::R2_COPYPEN : gdi::R2_XORPEN);
    EXPECT_EQ(k.copyMode, c.fresh ? gdi::SRCCOPY : gdi::SRCINVERT);
    EXPECT_EQ(k.dc.font.face, c.fresh ? gdi::LogFont{}.face : "Courier New");
    // The brush colour comes from the picker, which makes a Clear brush
    // Solid in every case.
    EXPECT_EQ(k.dc.brush.style, gdi::BrushStyle::Solid);
    EXPECT_EQ(k.RangeRect, (gdi::Rect{0, 0, c.w, c.h}));
    for (const auto& u : k.UndoImages) EXPECT_EQ(u.Width(), c.w);
  }
}

TEST_F(FileCommands, IconStretchOptionAndIconSaveGrabsTheCanvas) {
  gdi::Bitmap pic(32, 32, 24, gdi::RGB(10, 200, 30));
  ASSERT_TRUE(formats::SaveImageFile(Path("i.ico"), pic).ok);
  // The order counts: the last round opens the icon unstretched, which leaves the 32 x 32 canvas
  // that the save below relies on.
  for (bool stretch : {true, false}) {
    app.shell.stretchIcons = stretch;
    host.fileNames = {Path("i.ico")};
    app.Run("&File > &Open...");
    EXPECT_EQ(k.canvas.Width(), stretch ? 256 : 32);
  }
  // Save As ".ICO" takes the whole canvas into the clip image first, which
  // leaves the range covering the canvas.
  k.RangeRect = gdi::Rect{1, 2, 3, 4};
  host.fileNames = {Path("out.Ico")};
  app.Run("&File > Save &As...");
  EXPECT_TRUE(host.messages.empty());
  // Grabbing the canvas ends the range at the last pixel, 31, whereas opening a picture ends it at
  // the full width and height.
  EXPECT_EQ(k.RangeRect, (gdi::Rect{0, 0, 31, 31}));
  EXPECT_EQ(k.ClipImage.Width(), 32);
  EXPECT_EQ(fs::file_size(Path("out.Ico")), 2238u);

  // A wide canvas: the grabbed picture is fitted to 32 pixels across and
  // padded to a square, and the clip image keeps that square.
  k.canvas = gdi::Bitmap(64, 16, 8, gdi::RGB(200, 10, 10));
  host.fileNames = {Path("wide.ico")};
  app.Run("&File > Save &As...");
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(k.ClipImage.Width(), 32);
  EXPECT_EQ(k.ClipImage.Height(), 32);
  // Compared with what the canvas reports, not with the RGB value given, so the check does not
  // depend on how an 8-bit bitmap stores that colour.
  EXPECT_EQ(k.ClipImage.GetPixel(0, 0), k.canvas.GetPixel(0, 0));
  // 64 x 16 fitted to 32 across is 32 x 8, so row 31 lies in the white padding.
  EXPECT_EQ(k.ClipImage.GetPixel(0, 31), gdi::RGB(255, 255, 255));
  gdi::Bitmap back;
  formats::OpenOptions plain;
  // With stretching on, the icon's own width of 32 could not be seen.
  plain.stretchIcons = false;
  EXPECT_TRUE(formats::OpenImageFile(Path("wide.ico"), back, plain).ok);
  EXPECT_EQ(back.Width(), 32);
  EXPECT_EQ(back.GetPixel(0, 0), k.canvas.GetPixel(0, 0));
}

TEST_F(FileCommands, PictureLargerThanTheCanvasLimitIsRefused) {
  const gdi::Bitmap before = k.canvas;
  // Only the width is over the limit, by one pixel. Saving must succeed, so that the refusal comes
  // from the open.
  ASSERT_TRUE(formats::SaveImageFile(Path("wide.png"), gdi::Bitmap(formats::kMaxSide + 1, 2, 24)).ok);
  host.fileNames = {Path("wide.png")};
  app.Run("&File > &Open...");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("\"wide.png\""), std::string::npos) << host.messages[0];
  EXPECT_TRUE(k.canvas == before);
}

TEST_F(FileCommands, FailedOrCancelledOpenChangesNothing) {
  const gdi::Bitmap before = k.canvas;
  const struct {
    const char* name;
    std::optional<std::string> file;
    bool message;
  } cases[] = {{"cancelled", std::nullopt, false},
               {"missing file", Path("none.bmp"), true},
               {"unknown extension", Path("x.xyz"), true}};
  for (const auto& c : cases) {
    host.messages.clear();
    host.fileNames = {c.file};
    // An open that went through would set the range to the whole canvas, so this odd rectangle
    // surviving shows that nothing was touched.
    k.RangeRect = gdi::Rect{1, 2, 3, 4};
    app.Run("&File > &Open...");
    EXPECT_EQ(!host.messages.empty(), c.message) << c.name;
    EXPECT_TRUE(k.canvas == before) << c.name;
    EXPECT_EQ(k.RangeRect, (gdi::Rect{1, 2, 3, 4})) << c.name;
    EXPECT_EQ(k.UndoImages[3].Width(), 250) << c.name;
  }
}

TEST_F(FileCommands, SaveAsWritesByExtensionAndNamesTheFile) {
  // One pixel of its own colour gives the comparison after reading back some content to check.
  k.canvas.SetPixel(3, 4, gdi::RGB(9, 8, 7));
  host.fileNames = {Path("out.bmp")};
  app.Run("&File > Save &As...");
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(host.filters.at(0), std::string(formats::kSaveFilter));
  EXPECT_EQ(k.Status(0), "out.bmp");
  gdi::Bitmap back;
  ASSERT_TRUE(formats::OpenImageFile(Path("out.bmp"), back).ok);
  EXPECT_TRUE(back == k.canvas);
  // An extension that is not written: a message, the name still shown.
  host.fileNames = {Path("out.xyz")};
  app.Run("&File > Save &As...");
  EXPECT_EQ(host.messages.size(), 1u);
  // The status panel takes the chosen name even though nothing was written; only a cancelled
  // dialog leaves the earlier name, as the last check shows.
  EXPECT_EQ(k.Status(0), "out.xyz");
  EXPECT_FALSE(fs::exists(Path("out.xyz")));
  // Cancelled: nothing.
  host.fileNames = {std::nullopt};
  app.Run("&File > Save &As...");
  EXPECT_EQ(k.Status(0), "out.xyz");
}

}  // namespace
}  // namespace kolvi
