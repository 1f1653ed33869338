#include <gtest/gtest.h>

#include <filesystem>

#include "fake_host.h"
#include "formats/imagefile.h"
#include "shell/kolvi.h"

namespace kolvi {
namespace {

namespace fs = std::filesystem;

class FileCommands : public ::testing::Test {
 protected:
  test::FakeHost host;
  Kolvi k{host};
  fs::path dir;
  void SetUp() override {
    k.FormShow();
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
  k.dc.pen.width = 10;
  k.dc.brush.style = gdi::BrushStyle::Clear;
  k.dc.rop2 = gdi::R2_XORPEN;
  k.SetStatus(1, "Pen=Xor");
  k.st.pickerColor1 = gdi::RGB(1, 2, 3);
  k.st.pickerColor2 = gdi::RGB(4, 5, 6);
  k.mypaint.autoSize = false;
  host.fileNames = {Path("pic.bmp")};
  k.OpenClick();
  ASSERT_TRUE(host.messages.empty()) << host.messages[0];
  EXPECT_EQ(host.filters.at(0), std::string(formats::kOpenFilter));
  EXPECT_EQ(k.canvas.Width(), 40);
  EXPECT_EQ(k.canvas.GetPixel(39, 29), gdi::RGB(10, 200, 30));
  EXPECT_EQ(k.dc.pen.width, 1);
  EXPECT_EQ(k.dc.rop2, gdi::R2_COPYPEN);
  EXPECT_EQ(k.dc.brush.style, gdi::BrushStyle::Solid);
  EXPECT_EQ(k.dc.pen.color, gdi::RGB(1, 2, 3));
  EXPECT_EQ(k.dc.brush.color, gdi::RGB(4, 5, 6));
  EXPECT_EQ(k.Status(0), "pic.bmp");
  EXPECT_EQ(k.Status(1), "Pen=Xor");  // not updated
  EXPECT_EQ(k.st.RangeRect, (gdi::Rect{0, 0, 40, 30}));
  EXPECT_TRUE(k.mypaint.autoSize);
  EXPECT_EQ(k.mypaint.width, 40);
  for (const gdi::Bitmap& u : k.UndoImages) EXPECT_EQ(u.Height(), 30);
  // No undo image was stored: Undo gives the push before the open.
  EXPECT_EQ(k.st.UndoIndex, 2);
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
    k.st.RangeRect = gdi::Rect{1, 2, 3, 4};
    k.OpenClick();
    EXPECT_EQ(!host.messages.empty(), c.message) << c.name;
    EXPECT_TRUE(k.canvas == before) << c.name;
    EXPECT_EQ(k.st.RangeRect, (gdi::Rect{1, 2, 3, 4})) << c.name;
    EXPECT_EQ(k.UndoImages[3].Width(), 250) << c.name;
  }
}

TEST_F(FileCommands, SaveAsWritesByExtensionAndNamesTheFile) {
  k.canvas.SetPixel(3, 4, gdi::RGB(9, 8, 7));
  host.fileNames = {Path("out.bmp")};
  k.SaveAsClick();
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(host.filters.at(0), std::string(formats::kSaveFilter));
  EXPECT_EQ(k.Status(0), "out.bmp");
  gdi::Bitmap back;
  ASSERT_TRUE(formats::OpenImageFile(Path("out.bmp"), back).ok);
  EXPECT_TRUE(back == k.canvas);
  // An extension that is not written: a message, the name still shown.
  host.fileNames = {Path("out.xyz")};
  k.SaveAsClick();
  EXPECT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(k.Status(0), "out.xyz");
  EXPECT_FALSE(fs::exists(Path("out.xyz")));
  // Cancelled: nothing.
  host.fileNames = {std::nullopt};
  k.SaveAsClick();
  EXPECT_EQ(k.Status(0), "out.xyz");
}

}  // namespace
}  // namespace kolvi
