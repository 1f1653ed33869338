// The shared preview (Show, "Use", the GIF frame series) and the overlays
// above the canvas (painting over a view, pointer routing before the
// tools).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

#include "app/app.h"
#include "fake_host.h"
#include "formats/imagefile.h"
#include "gdi/draw.h"

namespace kolvi {
namespace {

namespace fs = std::filesystem;
constexpr gdi::Color kWhite = gdi::RGB(255, 255, 255);
constexpr gdi::Color kRed = gdi::RGB(255, 0, 0);
constexpr gdi::Color kBlue = gdi::RGB(0, 0, 255);

struct Watcher : Preview::Observer {
  int changes = 0;
  void PreviewChanged() override { ++changes; }
};

class PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kolvi-preview-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    app.FormShow();
    app.preview.SetObserver(&watcher);
  }
  void TearDown() override { fs::remove_all(dir); }
  gdi::Bitmap Picture() {
    gdi::Bitmap b(40, 30, 24, kRed);
    b.SetPixel(0, 29, kBlue);  // the bottom-left pixel
    return b;
  }

  fs::path dir;
  test::FakeHost host;
  App app{host, DataPaths{}};
  Watcher watcher;
};

TEST_F(PreviewTest, UseDrawsAtTheOriginAndStoresNoUndoImage) {
  gdi::Bitmap pic = Picture();
  app.preview.Show(pic);
  pic.Fill(kWhite);  // the preview keeps its own copy
  EXPECT_TRUE(app.preview.Shown());
  EXPECT_EQ(watcher.changes, 1);
  const int undo = app.doc.UndoIndex;
  app.preview.Use(app.doc);
  EXPECT_EQ(app.doc.canvas.GetPixel(0, 0), kRed);
  EXPECT_EQ(app.doc.canvas.GetPixel(39, 28), kRed);
  EXPECT_EQ(app.doc.canvas.GetPixel(0, 29), kBlue);
  EXPECT_EQ(app.doc.canvas.GetPixel(40, 0), kWhite);
  EXPECT_EQ(app.doc.UndoIndex, undo);
  EXPECT_FALSE(app.preview.Shown());
}

TEST_F(PreviewTest, FramesAreNumberedFromTheChosenName) {
  app.preview.Show(Picture());
  app.preview.transparent = true;
  host.fileNames = {(dir / "walk.gif").string()};
  app.preview.NextClick(app.doc);  // no series yet: acts as "Save..."
  app.preview.NextClick(app.doc);
  app.preview.NextClick(app.doc);
  EXPECT_EQ(host.filters.back(), "GIF Images|*.gif");
  EXPECT_EQ(app.preview.FrameNumber(), 4);
  for (const char* f : {"walk1.gif", "walk2.gif", "walk3.gif"}) {
    gdi::Bitmap back;
    ASSERT_TRUE(formats::OpenImageFile((dir / f).string(), back).ok) << f;
    EXPECT_EQ(back.GetPixel(5, 5), kRed) << f;
    EXPECT_TRUE(back.transparent) << f;
    EXPECT_EQ(back.transparentColor, kBlue) << f;  // the bottom-left pixel's colour
  }
  EXPECT_FALSE(fs::exists(dir / "walk4.gif"));
  // Closing ends the series: the counter asks for a name again.
  app.preview.Close();
  EXPECT_EQ(app.preview.FrameNumber(), 0);
  host.fileNames = {(dir / "run.x.gif").string()};
  app.preview.NextClick(app.doc);
  EXPECT_TRUE(fs::exists(dir / "run.x1.gif"));
  // A frame that cannot be written says so and keeps the counter.
  host.fileNames = {(dir / "none" / "a.gif").string()};
  app.preview.SaveClick(app.doc);
  EXPECT_EQ(app.preview.FrameNumber(), 1);
  ASSERT_FALSE(host.messages.empty());
  EXPECT_NE(host.messages.back().find("a1.gif"), std::string::npos) << host.messages.back();
}

// A square that paints itself blue and counts the pointer events it gets.
struct Square : Overlay {
  gdi::Rect box{50, 50, 70, 70};
  bool shown = true;
  int downs = 0, moves = 0, ups = 0;
  bool Visible() const override { return shown; }
  gdi::Rect Bounds() const override { return box; }
  void Paint(gdi::Bitmap& view, const gdi::Rect& area) const override {
    gdi::DC dc(&view);
    dc.brush = gdi::Brush{gdi::BrushStyle::Solid, kBlue, nullptr};
    dc.pen.style = gdi::PenStyle::Clear;
    gdi::Rectangle(dc, box.left - area.left, box.top - area.top, box.right - area.left + 1, box.bottom - area.top + 1);
  }
  void PointerDown(const PointerEvent&) override { ++downs; }
  void PointerMove(const PointerEvent&) override { ++moves; }
  void PointerUp(const PointerEvent&) override { ++ups; }
};

TEST(Overlays, PaintOverTheViewAndTakeThePointerFirst) {
  test::FakeHost host;
  App app{host, DataPaths{}};
  app.FormShow();
  Square sq;
  app.overlays.Add(&sq);
  gdi::Bitmap view(30, 30, 24, kWhite);  // canvas pixels 40..70
  app.overlays.Paint(view, gdi::Rect{40, 40, 70, 70});
  EXPECT_EQ(view.GetPixel(9, 9), kWhite);
  EXPECT_EQ(view.GetPixel(10, 10), kBlue);
  EXPECT_EQ(view.GetPixel(29, 29), kBlue);

  // A drag that starts on the square is the square's, to its release, even
  // when the pointer leaves it; the canvas is untouched and no undo image
  // is stored.
  const int undo = app.doc.UndoIndex;
  app.MouseDown(MouseButton::Left, ssLeft, 55, 55);
  app.MouseMove(ssLeft, 150, 150);
  app.MouseUp(MouseButton::Left, 0, 150, 150);
  EXPECT_EQ(sq.downs, 1);
  EXPECT_EQ(sq.moves, 1);
  EXPECT_EQ(sq.ups, 1);
  EXPECT_EQ(app.doc.UndoIndex, undo);
  EXPECT_EQ(app.doc.canvas.GetPixel(100, 100), kWhite);
  // Beside it, or hidden, the tools draw.
  sq.shown = false;
  app.MouseDown(MouseButton::Left, ssLeft, 55, 55);
  app.MouseMove(ssLeft, 100, 55);
  app.MouseUp(MouseButton::Left, 0, 100, 55);
  EXPECT_EQ(sq.downs, 1);
  EXPECT_EQ(app.doc.canvas.GetPixel(80, 55), gdi::RGB(0, 0, 0));
  app.overlays.Remove(&sq);
  const std::vector<Overlay*>& left = app.overlays.Items();
  EXPECT_EQ(std::find(left.begin(), left.end(), &sq), left.end());
}

}  // namespace
}  // namespace kolvi
