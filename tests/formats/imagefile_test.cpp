/*
 * Checks saving and opening of picture files through the public calls, with real files on disk.
 * The file tests write into a TempDir, open the result into a canvas that differs from the saved
 * picture, and compare pixels, error text and the flag that tells whether drawing state starts
 * afresh. Two rules run through them: a refused open leaves the canvas as it was, and a failed
 * save leaves the old file and no leftovers. The dialog filter strings are tested apart, without
 * files.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "format_test_util.h"
#include "formats/fileio.h"
#include "formats/imagefile.h"
#include "formats/metafile.h"

using namespace formats;
using namespace formats_test;

namespace {

// A fresh folder for one test, removed afterwards.
class TempDir {
 public:
  // mkdtemp overwrites the six X characters in place and creates the folder, so the template has
  // to be a writable array and not a string literal.
  TempDir() {
    char tmpl[] = "/tmp/kolvi-formats-XXXXXX";
    path_ = ::mkdtemp(tmpl);
  }
  // Runs on an early return too, so a failed ASSERT or a skipped test leaves no folder behind.
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // Names of the files in the folder.
  std::vector<std::string> Files() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(path_)) out.push_back(e.path().filename().string());
    // A directory iterator gives its entries in no fixed order; sorting lets tests compare with a
    // written list.
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  std::string path_;
};

TEST(ImageFile, ExtensionIsComparedInUpperCase) {
  EXPECT_EQ(UpperExtension("a/b.c/picture.Jpeg"), ".JPEG");
  // The dot in "b.c" belongs to a folder and gives the file no extension.
  EXPECT_EQ(UpperExtension("a/b.c/picture"), "");
  EXPECT_EQ(UpperExtension("x.tar.gz"), ".GZ");
  TempDir dir;
  gdi::Bitmap pic(16, 16, 24, RGB(200, 30, 90));
  struct Case { const char* name; int tolerance; };
  // BMP and PNG must come back exactly; JPEG is lossy, so its pixels may differ by up to 8.
  for (Case c : {Case{"a.bmp", 0}, {"b.BMP", 0}, {"c.bMp", 0}, {"d.Png", 0}, {"e.Jpeg", 8}, {"f.JPG", 8}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(SaveImageFile(dir / c.name, pic).ok);
    // The canvas starts with another size, depth and transparency than the picture, so the checks
    // below fail if opening leaves any of these behind.
    gdi::Bitmap canvas(3, 3, 8);
    canvas.transparent = true;
    OpenResult r = OpenImageFile(dir / c.name, canvas);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.freshDrawingState);
    EXPECT_FALSE(canvas.transparent);
    EXPECT_TRUE(SamePixels(pic, canvas, c.tolerance));
  }
  // TIFF is written, not read.
  EXPECT_TRUE(SaveImageFile(dir / "g.Tif", pic).ok);
  EXPECT_TRUE(CanSave("x.TIF"));
  EXPECT_FALSE(CanOpen("x.tif"));
  gdi::Bitmap canvas;
  // The message quotes the extension as typed, although the lookup ignores case.
  EXPECT_EQ(OpenImageFile(dir / "g.Tif", canvas).error, "Unsupported file type: .Tif");
}

TEST(ImageFile, UnknownExtensionsChangeNothing) {
  TempDir dir;
  struct Case { const char* name; const char* message; };
  const Case cases[] = {
      {"x.tiff", "Unsupported file type: .tiff"},
      {"x.xyz", "Unsupported file type: .xyz"},
      {"noext", "Unsupported file type: the name \"noext\" has no extension"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The declarators are initialised from left to right, so before is a copy of the finished
    // pattern.
    gdi::Bitmap canvas = Pattern(5, 5, 24), before = canvas;
    SaveResult s = SaveImageFile(dir / c.name, canvas);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.error, c.message);
    EXPECT_TRUE(dir.Files().empty()) << "no file is written";
    // A file of that name exists but is not opened.
    std::FILE* f = std::fopen((dir / c.name).c_str(), "wb");
    // "BM" is how a BMP file begins. The same message as for saving shows that the name alone
    // decides, not the content.
    std::fputs("BM", f);
    std::fclose(f);
    OpenResult o = OpenImageFile(dir / c.name, canvas);
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.error, c.message);
    EXPECT_TRUE(canvas == before);
    // The next pass expects an empty folder again before it creates its own file.
    std::remove((dir / c.name).c_str());
  }
}

TEST(ImageFile, DamagedOrMissingFileNamesTheFileAndKeepsTheCanvas) {
  TempDir dir;
  ASSERT_TRUE(SaveImageFile(dir / "good.bmp", Pattern(8, 8, 24)).ok);
  Bytes good = ReadWholeFile(dir / "good.bmp");
  // The whole file has 54 bytes of headers and 8 rows of 24 bytes, 246 in all. Sixty bytes keep
  // the headers and only 6 bytes of pixels, so the damage shows up only when the pixels are read.
  ReplaceFile(dir / "cut.bmp", ByteView(good).first(60));
  ReplaceFile(dir / "zero.bmp", {});
  for (const char* name : {"cut.bmp", "zero.bmp", "missing.bmp"}) {
    SCOPED_TRACE(name);
    gdi::Bitmap canvas = Pattern(5, 5, 8), before = canvas;
    OpenResult r = OpenImageFile(dir / name, canvas);
    EXPECT_FALSE(r.ok);
    // The opening quote stands directly before the name, so the message has to give the bare file
    // name without its folder.
    EXPECT_NE(r.error.find(std::string("\"") + name + "\""), std::string::npos) << r.error;
    EXPECT_TRUE(canvas == before);
  }
}

TEST(ImageFile, PicturesBeyondTheCanvasLimitsAreRefused) {
  TempDir dir;
  ASSERT_TRUE(SaveImageFile(dir / "wide.bmp", Pattern(40, 10, 24)).ok);
  // A 60-byte metafile that claims 20000 x 20000 pixels is refused before
  // its picture is made.
  Bytes wmf = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0x20, 0x4E, 0x20, 0x4E, 96, 0, 0, 0, 0, 0, 0, 0,
               1, 0, 9, 0, 0, 3, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0,
               3, 0, 0, 0, 0, 0};
  ReplaceFile(dir / "huge.wmf", wmf);
  // The bytes 0x20, 0x4E are 0x4E20 = 20000 in little-endian order, and 96 units per inch make one
  // unit a pixel. Checking this first shows that the header is readable, so the refusal below
  // comes from the limits.
  ASSERT_EQ(WmfSize(wmf).width, 20000);
  struct Case { const char* name; int maxSide; long long maxPixels; bool ok; };
  // The wide picture has 40 x 10 = 400 pixels: limits of 40 and 400 still admit it, and one less
  // of either refuses it. The huge one passes the side limit of 30000 but has 400 million pixels,
  // so the pixel limit must stop it.
  const Case cases[] = {
      {"wide.bmp", 40, 400, true},  {"wide.bmp", 39, 0, false}, {"wide.bmp", 0, 399, false},
      {"huge.wmf", 30000, 36'000'000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " " << c.maxSide << " " << c.maxPixels);
    gdi::Bitmap canvas = Pattern(5, 5, 24), before = canvas;
    OpenOptions o;
    o.maxSide = c.maxSide;
    o.maxPixels = c.maxPixels;
    OpenResult r = OpenImageFile(dir / c.name, canvas, o);
    EXPECT_EQ(r.ok, c.ok) << r.error;
    if (!c.ok) {
      EXPECT_NE(r.error.find("Invalid image size"), std::string::npos) << r.error;
      EXPECT_TRUE(canvas == before);
    }
  }
}

TEST(ImageFile, FailedSaveKeepsTheOldFile) {
  TempDir dir;
  const std::string target = dir / "keep.bmp";
  ASSERT_TRUE(SaveImageFile(target, Pattern(4, 4, 24)).ok);
  Bytes old = ReadWholeFile(target);
  // An empty picture cannot be encoded; a folder that does not exist
  // cannot take the temporary file.
  SaveResult r = SaveImageFile(target, gdi::Bitmap());
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("\"keep.bmp\""), std::string::npos) << r.error;
  // Missing parent folders are not created either: the listing below would show "no" beside the
  // file.
  EXPECT_FALSE(SaveImageFile(dir / "no/such/folder.bmp", Pattern(4, 4, 24)).ok);
  EXPECT_EQ(ReadWholeFile(target), old);
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"keep.bmp"}) << "no temporary file is left";
}

TEST(ImageFile, FileWeMayNotWriteIsNotReplaced) {
  // Permission bits do not bind the superuser, so the read-only mode set below would refuse
  // nothing.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write every file";
  TempDir dir;
  const std::string target = dir / "ro.bmp";
  ASSERT_TRUE(SaveImageFile(target, Pattern(4, 4, 24)).ok);
  Bytes old = ReadWholeFile(target);
  ::chmod(target.c_str(), 0444);
  // Renaming a new file over an old one needs write access to the folder only, which this test
  // has. The refusal must therefore depend on the mode of the target itself. The second picture
  // differs from the first, so a replacement would change the bytes.
  SaveResult r = SaveImageFile(target, Pattern(7, 2, 8));
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("\"ro.bmp\""), std::string::npos) << r.error;
  EXPECT_EQ(ReadWholeFile(target), old);
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"ro.bmp"});
}

TEST(ImageFile, SaveReplacesAndKeepsPermissions) {
  TempDir dir;
  const std::string target = dir / "p.bmp";
  ASSERT_TRUE(SaveImageFile(target, Pattern(4, 4, 24)).ok);
  ::chmod(target.c_str(), 0640);
  ASSERT_TRUE(SaveImageFile(target, Pattern(7, 2, 8)).ok);
  struct stat st;
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // The mask drops the file type bits, which st_mode also holds.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  gdi::Bitmap canvas;
  ASSERT_TRUE(OpenImageFile(target, canvas).ok);
  // Size and depth belong to the second picture, so the mode was kept on a file that really
  // changed.
  EXPECT_EQ(canvas.Width(), 7);
  EXPECT_EQ(canvas.Bpp(), 8);
}

TEST(ImageFile, DialogFiltersSplitIntoEntries) {
  std::vector<FilterEntry> open = ParseFilter(kOpenFilter);
  ASSERT_EQ(open.size(), 9u);
  EXPECT_EQ(open[0].description, "All (*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)");
  // PNG is not among these seven patterns; it has an entry of its own at the end.
  EXPECT_EQ(open[0].patterns.size(), 7u);
  EXPECT_EQ(open[7].description, "Metafiles (*.wmf)");
  EXPECT_EQ(open[7].patterns, std::vector<std::string>{"*.wmf"});
  EXPECT_EQ(open[8].patterns, std::vector<std::string>{"*.png"});
  std::vector<FilterEntry> save = ParseFilter(kSaveFilter);
  ASSERT_EQ(save.size(), 3u);
  EXPECT_EQ(save[0].patterns, (std::vector<std::string>{"*.bmp", "*.gif", "*.ico", "*tif", "*.jpg"}));
  EXPECT_EQ(save[1].description, "BMP Files");
  EXPECT_EQ(save[2].patterns, std::vector<std::string>{"*.png"});
}

}  // namespace

namespace {

TEST(ImageFile, IconsAreDrawnIntoTheCanvasAndOptionallyStretched) {
  TempDir dir;
  gdi::Bitmap pic(32, 32, 24, RGB(0, 0, 255));
  for (int y = 4; y < 12; ++y)
    for (int x = 4; x < 12; ++x) pic.SetPixel(x, y, RGB(255, 0, 0));
  ASSERT_TRUE(SaveImageFile(dir / "i.ico", pic).ok);
  for (bool stretch : {true, false}) {
    SCOPED_TRACE(stretch);
    // Smaller than the icon both ways, so the canvas has to grow and the test sees old and new
    // area.
    gdi::Bitmap canvas(20, 10, 24, RGB(0, 255, 0));
    OpenResult r = OpenImageFile(dir / "i.ico", canvas, OpenOptions{stretch});
    ASSERT_TRUE(r.ok) << r.error;
    // An icon is painted over the existing canvas and does not replace it, so the drawing state
    // carries on.
    EXPECT_FALSE(r.freshDrawingState);
    const int size = stretch ? 256 : 32, k = size / 32;
    ASSERT_EQ(canvas.Width(), size);
    ASSERT_EQ(canvas.Height(), size);
    // Blue, the bottom-left colour, was written transparent: the old green
    // canvas shows through; the red pixel is opaque.
    EXPECT_EQ(canvas.GetPixel(0, 0), RGB(0, 255, 0));
    // Stretching multiplies positions by k: with k = 8, pixel 64 comes from icon pixel 8, inside
    // the red square of 4 to 11.
    EXPECT_EQ(canvas.GetPixel(8 * k, 8 * k), RGB(255, 0, 0));
    EXPECT_EQ(canvas.GetPixel(31 * k, 31 * k), RGB(255, 255, 255)) << "beyond the old canvas: white";
  }
}

TEST(ImageFile, SavedIconOfAWideCanvasHoldsThePictureInItsTopRows) {
  TempDir dir;
  gdi::Bitmap canvas(200, 100, 24, RGB(200, 0, 0));
  ASSERT_TRUE(SaveImageFile(dir / "x.ico", canvas).ok);
  Bytes f = ReadWholeFile(dir / "x.ico");
  // One 32 x 32 icon with 8 bits per pixel: 6 + 16 bytes of directory, 40 of header, 1024 of
  // palette, 1024 of pixels and 128 of mask.
  EXPECT_EQ(f.size(), 2238u);
  gdi::Bitmap back(32, 32, 24, RGB(0, 0, 0));
  ASSERT_TRUE(OpenImageFile(dir / "x.ico", back, OpenOptions{false}).ok);
  for (int y = 0; y < 32; ++y) {
    // The top 16 rows: the picture in the nearest standard colour; below:
    // white padding, transparent, so the black canvas stays.
    Color got = back.GetPixel(10, y);
    // Fitting 200 x 100 into a width of 32 gives a height of 32 * 100 / 200 = 16.
    if (y < 16) {
      EXPECT_LE(ColorDistance(got, RGB(200, 0, 0)), 60) << y;
    } else {
      EXPECT_EQ(got, RGB(0, 0, 0)) << y;
    }
  }
}

TEST(ImageFile, GifTransparentOption) {
  TempDir dir;
  gdi::Bitmap canvas(8, 8, 24, RGB(255, 255, 255));
  // The bottom-left pixel chooses the transparent colour; the second pixel of that colour lies
  // inside the picture.
  canvas.SetPixel(0, 7, RGB(1, 2, 3));
  canvas.SetPixel(4, 4, RGB(1, 2, 3));
  for (bool on : {false, true}) {
    ASSERT_TRUE(SaveImageFile(dir / "x.gif", canvas, SaveOptions{on}).ok);
    gdi::Bitmap back;
    OpenResult r = OpenImageFile(dir / "x.gif", back);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.freshDrawingState);
    EXPECT_EQ(back.transparent, on);
    if (on) {
      EXPECT_EQ(back.transparentColor, RGB(1, 2, 3));
    }
    // Transparency is only a mark on the colour: the pixels keep their values in both passes, and
    // two colours fit a GIF palette without loss.
    EXPECT_TRUE(SamePixels(canvas, back));
  }
}

}  // namespace
