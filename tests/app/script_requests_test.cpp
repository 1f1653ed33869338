// The script's "filter" and "background" words as the main window answers
// them: "trace" and "invert" run the Image commands on the canvas, other
// names a Quick Filter kernel or preset into the preview, backgrounds a
// Quick Background preset into the preview; unknown names do nothing and
// the run goes on.  Each is compared with the command it borrows, run
// directly on a second program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/app.h"
#include "app/fake_host.h"

namespace kolvi::test {
namespace {

namespace fs = std::filesystem;

// A picture with edges and colours in every channel.
void Picture(App& app) {
  gdi::Bitmap& b = app.doc.canvas;
  b = gdi::Bitmap(48, 36, 24);
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 48; ++x)
      b.SetPixel(x, y, (x / 8 + y / 6) % 2 ? gdi::RGB(x * 5, 255 - y * 7, (x * y) % 251) : gdi::RGB(20, 40, 60));
  app.doc.CanvasReplaced();
}

class ScriptRequests : public ::testing::Test {
 protected:
  ScriptRequests() {
    char tmpl[] = "/tmp/kolvi-requests-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    std::ofstream(dir_ / "KolviQB.txt", std::ios::binary) << "Quilt=3,3,3,0,85,170,255\r\n";
    std::ofstream(dir_ / "KolviFL.txt", std::ios::binary)
        << "Sharpen=0,0,0,0,0,0,0,-1,0,0,0,-1,5,-1,0,0,0,-1,0,0,0,0,0,0,0\r\n";
    paths_ = DataPaths::InOneFolder(dir_.string() + "/");
  }
  ~ScriptRequests() override { fs::remove_all(dir_); }

  // Two programs on the same picture, their tool windows made.
  struct Pair {
    FakeHost hostA, hostB;
    App a, b;
    explicit Pair(const DataPaths& p) : a(hostA, p), b(hostB, p) {
      for (App* app : {&a, &b}) {
        Picture(*app);
        app->quickFilter.FormCreate();
        app->quickBackground.FormCreate();
      }
    }
  };

  fs::path dir_;
  DataPaths paths_;
};

TEST_F(ScriptRequests, TraceAndInvertRunTheCommandsOnTheCanvas) {
  Pair p(paths_);
  EXPECT_EQ(p.a.script.Run("filter \"trace\" filter \"invert\" pos 3 3").Outcome, "ready");
  p.b.Run("&Image > &Trace > &Trace");
  p.b.Run("&Image > &Invert");
  EXPECT_TRUE(p.a.doc.canvas == p.b.doc.canvas);
  EXPECT_FALSE(p.a.preview.Shown());
}

TEST_F(ScriptRequests, OtherNamesChooseAQuickFilterForTheRedButton) {
  // "Trace" (capital T) is the kernel of the list, not the command.
  Pair p(paths_);
  const gdi::Bitmap canvas = p.a.doc.canvas;
  p.a.quickFilter.RadioClick(2);  // the window was left on the blue button
  EXPECT_EQ(p.a.script.Run("filter \"Trace\"").Outcome, "ready");
  EXPECT_TRUE(p.a.doc.canvas == canvas);
  ASSERT_TRUE(p.a.preview.Shown());
  EXPECT_EQ(p.a.quickFilter.CheckedRadio(), 0);
  EXPECT_EQ(p.a.quickFilter.RadioCaption(0), "Trace");
  p.b.quickFilter.RadioClick(0);
  p.b.quickFilter.QFListClick(14);
  EXPECT_TRUE(p.a.preview.Picture() == p.b.preview.Picture());

  // Kernel names without regard to case.
  EXPECT_EQ(p.a.script.Run("filter \"glas\"").Outcome, "ready");
  p.b.quickFilter.QFListClick(22);
  EXPECT_TRUE(p.a.preview.Picture() == p.b.preview.Picture());

  // A preset of the grid, picked as in its combo box.
  EXPECT_EQ(p.a.script.Run("filter \"SHARPEN\"").Outcome, "ready");
  p.b.quickFilter.FilterPresetsClick(0);
  EXPECT_TRUE(p.a.preview.Picture() == p.b.preview.Picture());
  EXPECT_TRUE(p.a.doc.canvas == canvas);
  EXPECT_TRUE(p.hostA.messages.empty());
}

TEST_F(ScriptRequests, UnknownNamesDoNothingAndTheRunGoesOn) {
  Pair p(paths_);
  const gdi::Bitmap canvas = p.a.doc.canvas;
  // "Invert" and "TRACE" are no commands (those are lower case) and no
  // kernels or presets.
  const script::RunResult r =
      p.a.script.Run("filter \"Invert\" filter \"TRACE \" filter \"nothing\" background \"none\" pos 1 1");
  EXPECT_EQ(r.Outcome, "ready");
  EXPECT_TRUE(p.a.doc.canvas == canvas);
  EXPECT_FALSE(p.a.preview.Shown());
  EXPECT_TRUE(p.hostA.messages.empty());
}

TEST_F(ScriptRequests, BackgroundThenFilter) {
  // The backdrop waits in the preview; a later filter starts again from
  // the canvas and takes the preview's place.
  Pair p(paths_);
  EXPECT_EQ(p.a.script.Run("background \"quilt\"").Outcome, "ready");
  p.b.quickBackground.qbpresetsClick(0);
  EXPECT_TRUE(p.a.preview.Picture() == p.b.preview.Picture());
  EXPECT_EQ(p.a.script.Run("filter \"Reduce\"").Outcome, "ready");
  p.b.quickFilter.QFListClick(7);
  EXPECT_TRUE(p.a.preview.Picture() == p.b.preview.Picture());
  EXPECT_EQ(p.a.preview.Picture().Width(), 48);
}

}  // namespace
}  // namespace kolvi::test
