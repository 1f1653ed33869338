// The GIF optimizer: nothing converted before "Convert", the size label
// from the encoded file, the settings becoming the program's for later GIF
// files, "GIFSave" with its transparency, the halftone note and the
// message without a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <unistd.h>

#include "app/app.h"
#include "fake_host.h"
#include "formats/fileio.h"
#include "formats/giffile.h"

namespace kolvi {
namespace {

namespace fs = std::filesystem;

// Drives the GIF optimizer inside a complete program object, with a fake host that answers file
// dialogs from a queue and collects messages. Opening it by its menu path hands it the canvas
// picture, the option clicks change the optimizer's own settings, and the Convert click makes the
// shown GIF and passes those settings on to the program. Saving encodes separately and leaves the
// shown GIF alone. This window counts openings and records progress, so the tests can check the
// reports in order.
struct Window : GifOptimizer::Window {
  int shown = 0;
  std::vector<int> progress;
  void ShowOptimizer() override { ++shown; }
  void OptimizerChanged() override {}
  void Progress(int p) override { progress.push_back(p); }
};

// Decodes through the program's own reader, so the tests compare what a later load of the file
// would give.
gdi::Bitmap ReadGifFile(const fs::path& p) {
  const formats::Bytes b = formats::ReadWholeFile(p.string());
  return formats::ReadGif(formats::ByteView(b.data(), b.size()));
}

class GifOptimizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's directory,
    // which TearDown removes whole.
    dir = fs::temp_directory_path() / ("kolvi-gifopt-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    app.FormShow();
    k.SetCanvasSize(80, 50);
    // Red fixes x and green fixes y without passing 255 (79 * 3 = 237, 49 * 5 = 245), which gives
    // 4000 different colours, far more than a GIF palette holds.
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 80; ++x) k.canvas.SetPixel(x, y, gdi::RGB(x * 3, y * 5, 255 - x * 3));
    // The bottom-left pixel gets a colour of its own, because the transparency test looks at this
    // corner.
    k.canvas.SetPixel(0, 49, gdi::RGB(1, 2, 3));
    opt.SetWindow(&window);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
  test::FakeHost host;
  // The app is built on host, and k and opt refer into the app, so this order of declaration must
  // stay.
  App app{host, DataPaths{}};
  Kolvi& k = app.doc;
  GifOptimizer& opt = app.gifOptimizer;
  Window window;
};

TEST_F(GifOptimizerTest, NoBitmapToConvert) {
  // The canvas has a picture, but the optimizer was not opened from the menu and so holds none.
  opt.ButtonConvertClick();
  ASSERT_EQ(host.messages, std::vector<std::string>{"No bitmap to convert!"});
  EXPECT_TRUE(opt.ConvertEnabled());
}

TEST_F(GifOptimizerTest, ConvertShowsTheGifAndItsSize) {
  // Starting from 8 bits makes the 24 bits checked below the work of the command.
  k.canvas.Convert(8);
  ASSERT_TRUE(app.Run("&Image > Quick > Quick GIF..."));
  EXPECT_EQ(window.shown, 1);
  EXPECT_EQ(k.canvas.Bpp(), 24);  // the canvas went to 24 bits
  EXPECT_EQ(opt.Bitmap().Width(), 80);
  EXPECT_TRUE(opt.Gif().Empty());  // nothing converted yet
  EXPECT_EQ(opt.SizeCaption(), "size=");

  opt.MenuPaletteClick(formats::kReduceMonochrome);
  opt.ButtonConvertClick();
  EXPECT_TRUE(opt.ConvertEnabled());
  std::set<gdi::Color> colours;
  for (int y = 0; y < opt.Gif().Height(); ++y)
    for (int x = 0; x < opt.Gif().Width(); ++x) colours.insert(opt.Gif().GetPixel(x, y));
  EXPECT_EQ(colours, (std::set<gdi::Color>{gdi::RGB(0, 0, 0), gdi::RGB(255, 255, 255)}));
  const formats::Bytes file =
      formats::WriteGif(formats::ConvertForGif(opt.Bitmap(), {formats::kReduceMonochrome, 8, 1}));
  EXPECT_EQ(opt.SizeCaption(), "Size= " + std::to_string(file.size()) + " bytes");
  ASSERT_GE(window.progress.size(), 3u);
  // Progress reaches 100 and must then end at 0, which leaves the bar empty.
  EXPECT_EQ(window.progress.back(), 0);
  EXPECT_TRUE(std::find(window.progress.begin(), window.progress.end(), 100) != window.progress.end());
}

TEST_F(GifOptimizerTest, TheLastConversionsSettingsStayForLaterGifFiles) {
  app.Run("&Image > Quick > Quick GIF...");
  opt.MenuPaletteOptimizedBitsClick(4);  // "&Optimized (256 colors)" > "16 colors"
  opt.MenuDitheringClick(formats::kDitherNearest);
  EXPECT_EQ(opt.palette, formats::kReduceQuantize);
  EXPECT_EQ(app.shell.gifConversion.reduction, formats::kReduceQuantizeWindows);  // not before "Convert"
  opt.ButtonConvertClick();
  EXPECT_EQ(app.shell.gifConversion.reduction, formats::kReduceQuantize);
  EXPECT_EQ(app.shell.gifConversion.bits, 4);
  EXPECT_EQ(app.shell.gifConversion.dither, formats::kDitherNearest);

  // File > Save As, and the preview's frames, under them.
  host.fileNames.push_back((dir / "saved.gif").string());
  ASSERT_TRUE(app.Run("&File > Save &As..."));
  std::set<gdi::Color> colours;
  const gdi::Bitmap back = ReadGifFile(dir / "saved.gif");
  for (int y = 0; y < back.Height(); ++y)
    for (int x = 0; x < back.Width(); ++x) colours.insert(back.GetPixel(x, y));
  // 4 bits allow 2^4 = 16 colours.
  EXPECT_LE(colours.size(), 16u);
  app.preview.Show(k.canvas);
  host.fileNames.push_back((dir / "f.gif").string());
  app.preview.SaveClick(k);
  std::set<gdi::Color> frame;
  // The preview numbers its frames before the extension: f.gif becomes f1.gif.
  const gdi::Bitmap f = ReadGifFile(dir / "f1.gif");
  for (int y = 0; y < f.Height(); ++y)
    for (int x = 0; x < f.Width(); ++x) frame.insert(f.GetPixel(x, y));
  EXPECT_LE(frame.size(), 16u);
}

TEST_F(GifOptimizerTest, GifSaveConvertsAgainWithTheTransparentCorner) {
  app.Run("&Image > Quick > Quick GIF...");
  host.fileNames.push_back(std::nullopt);  // cancelled: nothing
  opt.btnsaveClick();
  EXPECT_TRUE(fs::is_empty(dir));
  opt.transparent = true;
  host.fileNames.push_back((dir / "t.bmp").string());  // still a GIF
  opt.btnsaveClick();
  const gdi::Bitmap back = ReadGifFile(dir / "t.bmp");
  EXPECT_TRUE(back.transparent);
  // Compared with the decoded corner and not with RGB(1, 2, 3), since the colour reduction may
  // have shifted it.
  EXPECT_EQ(back.transparentColor, back.GetPixel(0, 49));
  opt.transparent = false;
  host.fileNames.push_back((dir / "plain").string());  // the default extension
  opt.btnsaveClick();
  EXPECT_FALSE(ReadGifFile(dir / "plain.gif").transparent);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(opt.Gif().Empty());  // the shown GIF is not made by saving
}

TEST_F(GifOptimizerTest, TheHalftoneNoteNamesTheScreensColours) {
  opt.MenuPaletteHalftoneClick(8);
  EXPECT_TRUE(host.infos.empty());
  EXPECT_EQ(opt.palette, formats::kReduceHalftone);
  // Moves the palette away from halftone, so the last check on it depends on the 24 bit click.
  opt.MenuPaletteClick(formats::kReduceNone);
  opt.MenuPaletteHalftoneClick(24);
  ASSERT_EQ(host.infos.size(), 1u);
  EXPECT_EQ(host.infos[0],
            "Please note that the Windows Halftone color reduction method\n"
            "only works properly in 256 color display mode.\n\n"
            "Since your display adapter is currently in 16777216 color mode,\n"
            "the Windows Halftone Palette method will produce the same\n"
            "result as the Windows System Palette method.");
  EXPECT_EQ(opt.palette, formats::kReduceHalftone);
  // 2^32 does not fit in 32 bits, so the colour count needs a wider type.
  EXPECT_NE(GifOptimizer::HalftoneNote(32).find(" 4294967296 color mode"), std::string::npos);
}

}  // namespace
}  // namespace kolvi
