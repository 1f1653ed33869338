// The colour list, the picker and the pattern library, on real pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/app.h"
#include "fake_host.h"
#include "formats/bmpfile.h"
#include "formats/fileio.h"
#include "formats/imagefile.h"
#include "shell/colours.h"

namespace kolvi {
namespace {

namespace fs = std::filesystem;

constexpr gdi::Color kWhite = gdi::RGB(255, 255, 255);
constexpr gdi::Color kBlack = gdi::RGB(0, 0, 0);

int ItemOf(std::string_view name) {
  const auto items = ColorListItems();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (ColorItemName(items[i]) == name) return int(i);
  return -1;
}

// A core with its own data folders: the shipped one and the user's.
class Colours : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() /
                 ("kolvi_colours_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  fs::path shipped = dir / "shipped", user = dir / "user";
  test::FakeHost host;
  std::unique_ptr<App> app;
  Kolvi* k = nullptr;

  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(shipped);
    fs::create_directories(user);
    WriteShipped(Library());
    StartApp();
    ASSERT_TRUE(host.messages.empty()) << host.messages[0];
  }
  void TearDown() override { fs::remove_all(dir); }

  void StartApp() {
    DataPaths p;
    p.shipped = shipped.string() + "/";
    p.userData = p.userConfig = user.string() + "/";
    app = std::make_unique<App>(host, p);
    k = &app->doc;
    app->FormCreate();
    app->FormShow();
  }
  std::string Path(const fs::path& folder, const char* name) const { return (folder / name).string(); }

  // A library whose tile i is filled with Tile(i) and has a dot of
  // Dot(i) at its (i % 8, 7 - i % 8).
  static gdi::Color Tile(int i) { return gdi::RGB(8 * i, 255 - 8 * i, 100); }
  static gdi::Color Dot(int i) { return gdi::RGB(200, 8 * i, 255 - 8 * i); }
  static gdi::Bitmap Library(int w = 256, int h = 8) {
    gdi::Bitmap lib(w, h, 24, kWhite);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) lib.SetPixel(x, y, Tile(x / 8));
    for (int i = 0; i < w / 8; ++i) lib.SetPixel(8 * i + i % 8, 7 - i % 8, Dot(i));
    return lib;
  }
  void WriteShipped(const gdi::Bitmap& lib) {
    formats::ReplaceFile(Path(shipped, "patterns.bmp"), formats::WriteBmp(lib));
  }

  void DrawRectangle(int x0, int y0, int x1, int y1) {
    ASSERT_TRUE(app->Run("Shape > 2D Shapes > Rectangle"));
    app->MouseDown(MouseButton::Left, ssLeft, x0, y0);
    app->MouseMove(ssLeft, x1, y1);
    app->MouseUp(MouseButton::Left, 0, x1, y1);
  }
};

TEST_F(Colours, TheListHoldsTheNamedColoursInOrder) {
  const auto items = ColorListItems();
  ASSERT_EQ(items.size(), 139u);
  EXPECT_EQ(items.front(), "azure=F0FFFF");
  EXPECT_EQ(items[17], "darkslateblue=483DB8");
  EXPECT_EQ(items.back(), "black=000000");
  struct Case {
    const char* item;
    const char* name;
    gdi::Color color;
  } cases[] = {
      {"red=FF0000", "red", gdi::RGB(255, 0, 0)},
      {"darkslateblue=483DB8", "darkslateblue", gdi::RGB(0x48, 0x3D, 0xB8)},
      {"navy=000080", "navy", gdi::RGB(0, 0, 0x80)},
      {"lighcyan=E0FFFF", "lighcyan", gdi::RGB(0xE0, 0xFF, 0xFF)},
      {"black=000000", "black", kBlack},
      {"odd=12ab9F", "odd", gdi::RGB(0x12, 0xAB, 0x9F)},
      {"a=b=C0FFEE", "a", 0},  // the digits after the first "=" are no number
      {"noequals", "noequals", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColorItemName(c.item), c.name) << c.item;
    EXPECT_EQ(ColorItemColor(c.item), c.color) << c.item;
  }
  // Every item of the list is a real colour and a name.
  for (std::string_view item : items) {
    EXPECT_FALSE(ColorItemName(item).empty());
    EXPECT_EQ(item.size(), ColorItemName(item).size() + 7) << item;
  }
}

TEST_F(Colours, ClickGivesTheBrushShiftClickThePenThroughThePicker) {
  int changes = 0;
  k->picker.onChange = [&] { ++changes; };
  ASSERT_EQ(k->dc.brush.style, gdi::BrushStyle::Clear);
  colorlistMouseUp(*k, ItemOf("red"), false);
  EXPECT_EQ(k->dc.brush.color, gdi::RGB(255, 0, 0));
  EXPECT_EQ(k->dc.brush.style, gdi::BrushStyle::Solid);  // a colour makes a Clear brush Solid
  EXPECT_EQ(k->picker.SecondColor(), gdi::RGB(255, 0, 0));
  EXPECT_EQ(k->Status(3), "red");
  EXPECT_EQ(changes, 1);

  k->dc.pen.color = gdi::RGB(1, 2, 3);  // a pick or a script, say
  colorlistMouseUp(*k, ItemOf("navy"), true);
  EXPECT_EQ(k->dc.pen.color, gdi::RGB(0, 0, 128));
  EXPECT_EQ(k->picker.FirstColor(), gdi::RGB(0, 0, 128));
  EXPECT_EQ(k->dc.brush.color, gdi::RGB(255, 0, 0));  // the picker's pair again
  EXPECT_EQ(k->Status(3), "navy");
  EXPECT_EQ(changes, 2);

  // The same item again still counts; no item selected does nothing.
  colorlistMouseUp(*k, ItemOf("navy"), true);
  EXPECT_EQ(changes, 3);
  colorlistMouseUp(*k, -1, false);
  colorlistMouseUp(*k, 139, true);
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(k->Status(3), "navy");

  // The filled rectangle: navy outline, red inside.
  DrawRectangle(10, 10, 40, 30);
  EXPECT_EQ(k->canvas.GetPixel(10, 10), gdi::RGB(0, 0, 128));
  EXPECT_EQ(k->canvas.GetPixel(39, 29), gdi::RGB(0, 0, 128));
  EXPECT_EQ(k->canvas.GetPixel(25, 20), gdi::RGB(255, 0, 0));
  EXPECT_EQ(k->canvas.GetPixel(40, 30), kWhite);
}

TEST_F(Colours, HoverShowsTheNameOfAnExistingItemOnly) {
  colorlistMouseMove(*k, ItemOf("gold"));
  EXPECT_EQ(k->Status(3), "gold");
  colorlistMouseMove(*k, 139);  // the empty part of the list
  colorlistMouseMove(*k, -1);
  EXPECT_EQ(k->Status(3), "gold");
  EXPECT_EQ(k->dc.brush.style, gdi::BrushStyle::Clear);  // hovering sets no colour
}

TEST_F(Colours, EveryPickerChangeSetsPenAndBrushAndTellsTheView) {
  int changes = 0;
  k->picker.onChange = [&] { ++changes; };
  EXPECT_EQ(k->picker.FirstColor(), kBlack);
  EXPECT_EQ(k->picker.SecondColor(), kWhite);

  k->picker.SetFirstColor(gdi::RGB(10, 20, 30));
  EXPECT_EQ(k->dc.pen.color, gdi::RGB(10, 20, 30));
  EXPECT_EQ(k->dc.brush.color, kWhite);
  EXPECT_EQ(k->dc.brush.style, gdi::BrushStyle::Solid);  // the brush colour was set too
  k->dc.brush.style = gdi::BrushStyle::Cross;
  k->picker.SetSecondColor(gdi::RGB(40, 50, 60));
  EXPECT_EQ(k->dc.brush.color, gdi::RGB(40, 50, 60));
  EXPECT_EQ(k->dc.brush.style, gdi::BrushStyle::Cross);  // only Clear turns Solid

  EXPECT_TRUE(app->Run("Swap Colors"));
  EXPECT_EQ(k->picker.FirstColor(), gdi::RGB(40, 50, 60));
  EXPECT_EQ(k->picker.SecondColor(), gdi::RGB(10, 20, 30));
  EXPECT_EQ(k->dc.pen.color, gdi::RGB(40, 50, 60));
  EXPECT_EQ(k->dc.brush.color, gdi::RGB(10, 20, 30));
  EXPECT_EQ(app->Commands().Find("Swap Colors")->shortcut, "X");
  EXPECT_EQ(changes, 3);

  // The program's own changes notify too: Clear Image sets the second
  // colour white, and the pen takes the first colour again.
  k->dc.pen.color = gdi::RGB(7, 7, 7);
  EXPECT_TRUE(app->Run("Clear Image"));
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(k->picker.SecondColor(), kWhite);
  EXPECT_EQ(k->dc.pen.color, gdi::RGB(40, 50, 60));
  EXPECT_EQ(k->dc.brush.style, gdi::BrushStyle::Clear);
}

TEST_F(Colours, ATileStaysTheBrushWhateverStyleAndColourComeLater) {
  PatListClick(*k, app->colours, 5);
  EXPECT_EQ(app->colours.patternItem, 5);
  ASSERT_TRUE(k->dc.brush.pattern);
  EXPECT_EQ(*k->dc.brush.pattern, PatternLibTile(app->colours, 5));
  EXPECT_EQ(app->colours.PatternTile.GetPixel(5, 2), Dot(5));

  ASSERT_TRUE(app->Run("Solid/Clear > Clear"));
  colorlistMouseUp(*k, ItemOf("red"), false);
  ASSERT_TRUE(app->Run("Clear Image"));  // sets the brush style Clear itself
  k->dc.pen.style = gdi::PenStyle::Clear;
  DrawRectangle(0, 0, 64, 32);
  // Tile 5 repeated from the canvas origin, dot and all.
  for (int y = 0; y < 31; ++y)
    for (int x = 0; x < 63; ++x) {
      const gdi::Color want = (x % 8 == 5 && y % 8 == 2) ? Dot(5) : Tile(5);
      ASSERT_EQ(k->canvas.GetPixel(x, y), want) << x << "," << y;
    }

  // Opening a picture file gives a fresh drawing state: no tile.
  gdi::Bitmap pic(20, 20, 24, kWhite);
  ASSERT_TRUE(formats::SaveImageFile(Path(dir, "pic.bmp"), pic).ok);
  host.fileNames = {Path(dir, "pic.bmp")};
  ASSERT_TRUE(app->Run("&File > &Open..."));
  EXPECT_FALSE(k->dc.brush.pattern);
  EXPECT_NE(k->dc.brush.style, gdi::BrushStyle::Pattern);
}

TEST_F(Colours, EditEnlargesTheChosenTileOnlyOnceOneIsTheBrush) {
  k->canvas.Fill(gdi::RGB(9, 9, 9));
  const gdi::Bitmap before = k->canvas;
  ASSERT_TRUE(app->Run("Patterns > Edit"));
  EXPECT_EQ(k->canvas, before);  // no tile chosen yet: nothing

  PatListClick(*k, app->colours, 3);
  ASSERT_TRUE(app->Run("Patterns > Edit"));
  EXPECT_EQ(k->canvas.Width(), 256);
  // Each tile pixel is a 32 x 32 block; the dot of tile 3 is at (3, 4).
  EXPECT_EQ(k->canvas.GetPixel(0, 0), Tile(3));
  EXPECT_EQ(k->canvas.GetPixel(255, 255), Tile(3));
  EXPECT_EQ(k->canvas.GetPixel(3 * 32, 4 * 32), Dot(3));
  EXPECT_EQ(k->canvas.GetPixel(3 * 32 + 31, 4 * 32 + 31), Dot(3));
  EXPECT_EQ(k->canvas.GetPixel(3 * 32 + 32, 4 * 32), Tile(3));
}

TEST_F(Colours, UpdateWritesTheShrunkCanvasIntoTheSelectedTile) {
  // Nothing selected: nothing happens.
  ASSERT_TRUE(app->Run("Patterns > Update"));
  EXPECT_EQ(app->colours.PatternLib, Library());
  EXPECT_FALSE(app->colours.libraryChanged);

  PatListClick(*k, app->colours, 5);
  // A canvas of 8 x 8 blocks of 32 pixels, each block its own colour.
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) k->canvas.SetPixel(x, y, gdi::RGB(x / 32 * 30, y / 32 * 30, 7));
  ASSERT_TRUE(app->Run("Patterns > Update"));
  const gdi::Bitmap& lib = app->colours.PatternLib;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(lib.GetPixel(40 + x, y), gdi::RGB(x * 30, y * 30, 7)) << x << "," << y;
  // The tiles beside it are untouched.
  const gdi::Bitmap old = Library();
  for (int y = 0; y < 8; ++y) {
    EXPECT_EQ(lib.GetPixel(39, y), old.GetPixel(39, y));
    EXPECT_EQ(lib.GetPixel(48, y), old.GetPixel(48, y));
  }
  ASSERT_TRUE(k->dc.brush.pattern);
  EXPECT_EQ(k->dc.brush.pattern->GetPixel(7, 7), gdi::RGB(210, 210, 7));
  EXPECT_EQ(k->dc.brush.style, gdi::BrushStyle::Pattern);
  EXPECT_TRUE(app->colours.libraryChanged);

  // Written back at close to the user's folder; the shipped file stays.
  app->FormClose();
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(formats::ReadBmp(formats::ReadWholeFile(Path(user, "patterns.bmp"))), lib);
  EXPECT_EQ(formats::ReadBmp(formats::ReadWholeFile(Path(shipped, "patterns.bmp"))), old);
  // The next start reads the user's copy.
  const gdi::Bitmap updated = lib;
  StartApp();
  EXPECT_EQ(app->colours.PatternLib, updated);
}

TEST_F(Colours, AnUnchangedLibraryIsNotWrittenAtClose) {
  PatListClick(*k, app->colours, 2);
  app->FormClose();
  EXPECT_FALSE(fs::exists(user / "patterns.bmp"));
}

TEST_F(Colours, AMissingOrDamagedLibraryStartsBlankAndIsSaidOnce) {
  struct Case {
    const char* name;
    std::string bytes;  // "" : no file
  } cases[] = {
      {"missing", ""},
      {"not a bitmap", "GIF89a and then some"},
      {"cut short", std::string("BM\x36\x03\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0", 18)},
  };
  for (const Case& c : cases) {
    fs::remove(shipped / "patterns.bmp");
    if (!c.bytes.empty()) std::ofstream(shipped / "patterns.bmp", std::ios::binary) << c.bytes;
    host.messages.clear();
    StartApp();
    ASSERT_EQ(host.messages.size(), 1u) << c.name;
    EXPECT_NE(host.messages[0].find("patterns.bmp"), std::string::npos) << host.messages[0];
    EXPECT_EQ(app->colours.PatternLib, gdi::Bitmap(256, 8, 24, kWhite)) << c.name;
    // Its tiles still work, blank.
    PatListClick(*k, app->colours, 31);
    EXPECT_EQ(*k->dc.brush.pattern, gdi::Bitmap(8, 8, 24, kWhite)) << c.name;
    app->FormClose();
    EXPECT_FALSE(fs::exists(user / "patterns.bmp")) << c.name;
    EXPECT_EQ(host.messages.size(), 1u) << c.name;
  }
}

TEST_F(Colours, AUserLibraryThatCannotBeUsedIsNeverWrittenOver) {
  // A bitmap header claiming 40000 x 8: past the canvas limits.
  const formats::Bytes bmp = formats::WriteBmp(Library());
  std::string huge(bmp.begin(), bmp.end());
  huge[18] = char(0x40), huge[19] = char(0x9C);
  struct Case {
    const char* name;
    std::string bytes;  // "" : a folder of that name
    const char* why;
  } cases[] = {
      {"not a bitmap", "GIF89a and then some", "not a bitmap file"},
      {"cut short", std::string("BM\x36\x03\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0", 18), ""},
      {"past the limits", huge, "Invalid image size 40000 x 8"},
      {"a folder", "", "it is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = user / "patterns.bmp";
    fs::remove_all(file);
    if (c.bytes.empty())
      fs::create_directories(file / "inside");
    else
      std::ofstream(file, std::ios::binary) << c.bytes;
    host.messages.clear();
    StartApp();
    // Said once, naming the user's copy; the shipped library is not used
    // in its place, or the next save would replace the user's file.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find(file.string()), std::string::npos) << host.messages[0];
    EXPECT_NE(host.messages[0].find(c.why), std::string::npos) << host.messages[0];
    EXPECT_EQ(app->colours.PatternLib, gdi::Bitmap(256, 8, 24, kWhite));
    // Update still sets the tile and the brush for this session ...
    PatListClick(*k, app->colours, 3);
    for (int y = 0; y < k->canvas.Height(); ++y)
      for (int x = 0; x < k->canvas.Width(); ++x) k->canvas.SetPixel(x, y, gdi::RGB(1, 2, 3));
    ASSERT_TRUE(app->Run("Patterns > Update"));
    EXPECT_EQ(k->dc.brush.pattern->GetPixel(4, 4), gdi::RGB(1, 2, 3));
    // ... but the close writes nothing and says why.
    app->FormClose();
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_NE(host.messages[1].find("was not changed"), std::string::npos) << host.messages[1];
    if (c.bytes.empty()) {
      EXPECT_TRUE(fs::is_directory(file / "inside"));
    } else {
      std::ifstream in(file, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), c.bytes);
    }
  }
}

TEST_F(Colours, ASmallLibraryGivesBlankTilesBeyondItAndKeepsExtraPixels) {
  // 100 x 5, 4 bits: tiles 0..11 partly there, the rest blank.
  gdi::Bitmap small = Library(100, 5);
  small.Convert(4);
  WriteShipped(small);
  StartApp();
  ASSERT_TRUE(host.messages.empty()) << host.messages[0];
  const gdi::Bitmap& lib = app->colours.PatternLib;
  EXPECT_EQ(lib.Width(), 256);
  EXPECT_EQ(lib.Height(), 8);
  EXPECT_EQ(lib.Bpp(), 24);
  EXPECT_EQ(PatternLibTile(app->colours, 20), gdi::Bitmap(8, 8, 24, kWhite));
  EXPECT_EQ(lib.GetPixel(96, 5), kWhite);  // below the file's rows
  small.Convert(24);
  EXPECT_EQ(lib.GetPixel(99, 4), small.GetPixel(99, 4));

  // A wider, taller library keeps its pixels outside the tiles.
  gdi::Bitmap big = Library(300, 12);
  big.SetPixel(290, 11, gdi::RGB(1, 2, 3));
  WriteShipped(big);
  StartApp();
  PatListClick(*k, app->colours, 0);
  ASSERT_TRUE(app->Run("Patterns > Update"));
  app->FormClose();
  const gdi::Bitmap back = formats::ReadBmp(formats::ReadWholeFile(Path(user, "patterns.bmp")));
  EXPECT_EQ(back.Width(), 300);
  EXPECT_EQ(back.Height(), 12);
  EXPECT_EQ(back.GetPixel(290, 11), gdi::RGB(1, 2, 3));
  EXPECT_EQ(back.GetPixel(100, 10), big.GetPixel(100, 10));
}

TEST_F(Colours, OpenPatternStretchesABitmapOverTheCanvasAndRefusesAnythingElse) {
  gdi::Bitmap pic(2, 2, 24);
  pic.SetPixel(0, 0, gdi::RGB(255, 0, 0));
  pic.SetPixel(1, 0, gdi::RGB(0, 255, 0));
  pic.SetPixel(0, 1, gdi::RGB(0, 0, 255));
  pic.SetPixel(1, 1, gdi::RGB(9, 9, 9));
  // The name says nothing: the file is read as a bitmap file.
  formats::ReplaceFile(Path(dir, "pic.dat"), formats::WriteBmp(pic));
  host.fileNames = {Path(dir, "pic.dat")};
  ASSERT_TRUE(app->Run("&File > Open Pattern..."));
  ASSERT_TRUE(host.messages.empty()) << host.messages[0];
  EXPECT_EQ(host.filters.back(), std::string(formats::kOpenFilter));
  EXPECT_EQ(host.selectedFilters.back(), 4);  // "Bitmaps (*.bmp)"
  EXPECT_EQ(k->canvas.Width(), 256);  // the canvas keeps its size
  EXPECT_EQ(k->canvas.GetPixel(127, 127), gdi::RGB(255, 0, 0));
  EXPECT_EQ(k->canvas.GetPixel(128, 0), gdi::RGB(0, 255, 0));
  EXPECT_EQ(k->canvas.GetPixel(0, 255), gdi::RGB(0, 0, 255));
  EXPECT_EQ(k->canvas.GetPixel(255, 255), gdi::RGB(9, 9, 9));

  const gdi::Bitmap before = k->canvas;
  ASSERT_TRUE(formats::SaveImageFile(Path(dir, "pic.png"), pic).ok);
  std::ofstream(dir / "bad.bmp", std::ios::binary) << "BM and nothing of a header";
  // A whole header claiming 40000 x 40000 pixels, and no pixels.
  std::string huge(54, '\0');
  const unsigned char head[] = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0,
                                0x40, 0x9c, 0, 0, 0x40, 0x9c, 0, 0, 1, 0, 24, 0};
  for (std::size_t i = 0; i < sizeof head; ++i) huge[i] = char(head[i]);
  std::ofstream(dir / "huge.bmp", std::ios::binary) << huge;
  for (const char* name : {"pic.png", "bad.bmp", "huge.bmp", "nothing-here.bmp"}) {
    host.messages.clear();
    host.fileNames = {Path(dir, name)};
    ASSERT_TRUE(app->Run("&File > Open Pattern..."));
    ASSERT_EQ(host.messages.size(), 1u) << name;
    EXPECT_NE(host.messages[0].find(name), std::string::npos) << host.messages[0];
    if (std::string(name) == "huge.bmp") {
      EXPECT_NE(host.messages[0].find("40000"), std::string::npos) << host.messages[0];
    }
    EXPECT_EQ(k->canvas, before) << name;
  }
  host.messages.clear();
  host.fileNames = {std::nullopt};  // Cancel
  ASSERT_TRUE(app->Run("&File > Open Pattern..."));
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(k->canvas, before);
}

TEST_F(Colours, SavePatternWritesABlockSizeSquareOfSixteenColours) {
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) k->canvas.SetPixel(x, y, x < 128 ? gdi::RGB(255, 0, 0) : gdi::RGB(0, 0, 250));
  host.fileNames = {Path(dir, "tile")};
  ASSERT_TRUE(app->Run("&File > Save Pattern..."));
  ASSERT_TRUE(host.messages.empty()) << host.messages[0];
  EXPECT_EQ(host.filters.back(), std::string(formats::kSaveFilter));
  EXPECT_EQ(host.selectedFilters.back(), 1);  // "BMP Files"
  ASSERT_TRUE(fs::exists(dir / "tile"));  // no extension added
  const gdi::Bitmap saved = formats::ReadBmp(formats::ReadWholeFile(Path(dir, "tile")));
  EXPECT_EQ(saved.Width(), 32);
  EXPECT_EQ(saved.Height(), 32);
  EXPECT_EQ(saved.Bpp(), 4);
  EXPECT_EQ(saved.GetPalette(), gdi::StandardPalette16());
  EXPECT_EQ(saved.GetPixel(0, 0), gdi::RGB(255, 0, 0));
  EXPECT_EQ(saved.GetPixel(31, 31), gdi::RGB(0, 0, 255));  // the nearest of the sixteen

  host.fileNames = {Path(dir, "no/such/folder/tile.bmp")};
  ASSERT_TRUE(app->Run("&File > Save Pattern..."));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("tile.bmp"), std::string::npos) << host.messages[0];
}

}  // namespace
}  // namespace kolvi
