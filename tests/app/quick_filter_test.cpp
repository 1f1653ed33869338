// The Quick Filter's model: list clicks per channel (the filter chosen with
// the red button acts on blue), the value bar, the grid with "Show" and its
// messages, the previews on a copy of the canvas, and the presets file read
// at creation and written after every change.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/app.h"
#include "fake_host.h"

namespace kolvi {
namespace {

namespace fs = std::filesystem;
constexpr gdi::Color kWhite = gdi::RGB(255, 255, 255);

std::string ReadText(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}
void WriteText(const fs::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary);
  f << text;
}

class QuickFilterTest : public ::testing::Test {
 protected:
  fs::path root = fs::temp_directory_path() / ("kolvi-qf-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path user = root / "user", shipped = root / "shipped";
  DataPaths paths = [this] {
    fs::remove_all(root);
    fs::create_directories(user);
    fs::create_directories(shipped);
    DataPaths p;
    p.shipped = shipped.string() + "/";
    p.userData = user.string() + "/";
    p.userConfig = user.string() + "/";
    return p;
  }();
  test::FakeHost host;
  App app{host, paths};
  Kolvi& k = app.doc;
  QuickFilter& q = app.quickFilter;

  void TearDown() override {
    ::chmod(user.c_str(), 0755);
    fs::remove_all(root);
  }
  // A picture whose pixels differ in every channel.
  void Picture(int w, int h) {
    k.canvas = gdi::Bitmap(w, h, 24);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) k.canvas.SetPixel(x, y, gdi::RGB((x * 37 + y) & 255, (x * 11 + 3 * y) & 255, (x + 7 * y) & 255));
    k.CanvasReplaced();
  }
  const gdi::Bitmap& Shown() const { return app.preview.Picture(); }
  std::string Grid() const {
    std::string s;
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) s += (s.empty() ? "" : ",") + q.Cell(c, r);
    return s;
  }
};

TEST_F(QuickFilterTest, StartsOnReduceWithAGridOfOnes) {
  q.FormCreate();
  EXPECT_EQ(q.ListIndex(), 7);
  for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(q.RadioCaption(ch), "Reduce");
  EXPECT_EQ(q.CheckedRadio(), 0);
  EXPECT_EQ(q.TrackPosition(), 16);
  EXPECT_EQ(Grid(), "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");
  EXPECT_EQ(q.PresetCount(), 0);  // no file yet
  EXPECT_TRUE(host.messages.empty());
  // F4 shows the window.
  ASSERT_TRUE(app.Run("&Image > Quick > Quick &Filter..."));
  EXPECT_TRUE(q.Shown());
  EXPECT_EQ(app.Commands().Find("&Image > Quick > Quick &Filter...")->shortcut, "F4");
}

TEST_F(QuickFilterTest, OrWithTheRedButtonActsOnBlueAndReduceOnTheOthers) {
  q.FormCreate();
  Picture(40, 6);
  const gdi::Bitmap start = k.canvas;
  q.QFListClick(1);  // "Or", redradio checked
  EXPECT_EQ(q.RadioCaption(0), "Or");
  EXPECT_EQ(q.RadioCaption(1), "Reduce");
  ASSERT_TRUE(app.preview.Shown());
  const gdi::Bitmap& out = Shown();
  for (int y = 1; y <= 4; ++y)
    for (int x = 0; x < 40; ++x) {
      const std::uint8_t* s = start.Row(y) + 3 * x;
      const std::uint8_t* d = out.Row(y) + 3 * x;
      ASSERT_EQ(d[0], s[0] | 16) << x << "," << y;      // blue byte: Or 16
      ASSERT_EQ(d[1], 16 * (s[1] / 16)) << x << "," << y;  // green: Reduce 16
      ASSERT_EQ(d[2], 16 * (s[2] / 16)) << x << "," << y;  // red: Reduce 16
    }
  // Rows 0 and H - 1 stay; the canvas itself is not touched; GrabCanvas
  // leaves the range on the canvas.
  for (int x = 0; x < 40; ++x) EXPECT_EQ(out.GetPixel(x, 0), start.GetPixel(x, 0));
  EXPECT_EQ(k.canvas, start);
  EXPECT_EQ(k.RangeRect, (gdi::Rect{0, 0, 39, 5}));
  // "Use" draws the preview onto the canvas.
  app.preview.Use(k);
  EXPECT_EQ(k.canvas.GetPixel(5, 2), out.GetPixel(5, 2));
}

TEST_F(QuickFilterTest, RadioButtonsChooseTheChannelAListClickSets) {
  q.FormCreate();
  Picture(20, 5);
  q.RadioClick(1);
  EXPECT_FALSE(app.preview.Shown());  // a radio click applies nothing
  EXPECT_EQ(q.ListIndex(), 7);
  q.QFListClick(5);  // FastSweep on green
  q.RadioClick(2);
  EXPECT_EQ(q.ListIndex(), 7);
  q.RadioClick(1);
  EXPECT_EQ(q.ListIndex(), 5);
  EXPECT_EQ(q.RadioCaption(1), "FastSweep");
  // FastSweep 16 on the green bytes: +16, +239, +16, ...
  const gdi::Bitmap& out = Shown();
  for (int x = 0; x < 20; ++x)
    EXPECT_EQ(out.Row(2)[3 * x + 1], std::uint8_t(k.canvas.Row(2)[3 * x + 1] + (x % 2 ? 239 : 16))) << x;
  // The bar applies when it moves, and only then.
  const std::uint64_t before = app.preview.Picture().Row(2)[1];
  q.trkredChange(16);
  q.trkredChange(300);  // kept inside 16 .. 255
  EXPECT_EQ(q.TrackPosition(), 255);
  EXPECT_EQ(q.FilterValue(), 255);
  EXPECT_NE(app.preview.Picture().Row(2)[1], before);
}

TEST_F(QuickFilterTest, KernelUserMatrixLeavesItsChannelAlone) {
  q.FormCreate();
  Picture(20, 5);
  q.RadioClick(1);
  q.QFListClick(25);  // green keeps "UserMatrix": item 25 runs the grid
  q.RadioClick(0);
  q.QFListClick(1);  // another item: the kernels, green's with divisor 0
  for (int y = 1; y <= 3; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(Shown().Row(y)[3 * x + 1], k.canvas.Row(y)[3 * x + 1]);
}

TEST_F(QuickFilterTest, ShowConvolvesTheGridAndRefusesBadCells) {
  q.FormCreate();
  // A black line one pixel wide on white: the box blur spreads it over five
  // columns at one fifth.
  k.canvas = gdi::Bitmap(15, 9, 24, kWhite);
  for (int y = 0; y < 9; ++y) k.canvas.SetPixel(7, y, 0);
  q.btnshowClick();
  EXPECT_EQ(q.ListIndex(), 25);
  for (int x = 0; x < 15; ++x) EXPECT_EQ(Shown().GetPixel(x, 4), x >= 5 && x <= 9 ? gdi::RGB(204, 204, 204) : kWhite) << x;
  // A Laplacian sums to 0: divided by 1, clamped.
  for (int c = 0; c < 5; ++c)
    for (int r = 0; r < 5; ++r) q.SetCell(c, r, "0");
  q.SetCell(2, 2, "$4");  // hexadecimal
  q.SetCell(1, 2, "-1");
  q.SetCell(3, 2, " -1 ");
  q.SetCell(2, 1, "-1");
  q.SetCell(2, 3, "0x-1");
  EXPECT_FALSE(q.goFilterClick());
  EXPECT_EQ(host.messages.back(), "invalid integer in UserMatrix");
  q.SetCell(2, 3, "-1");
  q.btnshowClick();
  EXPECT_EQ(Shown().GetPixel(7, 4), 0u);                       // 4 * 0 - 2 * 255 - 2 * 0 < 0
  EXPECT_EQ(Shown().GetPixel(6, 4), gdi::RGB(255, 255, 255));  // 4 * 255 - 3 * 255 - 0 = 255
  EXPECT_EQ(Shown().GetPixel(2, 4), 0u);                       // flat: 0
  EXPECT_EQ(q.UserMatrix()[12], 4);
  // A cell is kept to its low 16 bits.
  q.SetCell(0, 0, "65537");
  q.btnshowClick();
  EXPECT_EQ(q.UserMatrix()[0], 1);
  // A bad cell: the message, no new preview.
  app.preview.Close();
  const std::uint64_t shown = app.preview.Picture().Width();
  q.SetCell(4, 4, "1.5");
  host.messages.clear();
  q.btnshowClick();
  EXPECT_EQ(host.messages, (std::vector<std::string>{"invalid integer in UserMatrix"}));
  EXPECT_FALSE(app.preview.Shown());
  EXPECT_EQ(app.preview.Picture().Width(), int(shown));
}

TEST_F(QuickFilterTest, PresetsRoundTripThroughTheUsersFile) {
  // The shipped file is read while the user has none.
  WriteText(shipped / "KolviFL.txt", "sharpen=0,0,0,0,0,0,0,-1,0,0,0,-1,5,-1,0,0,0,-1,0,0,0,0,0,0,0\r\nBlur=" +
                                         std::string("1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1") + "\n");
  q.FormCreate();
  ASSERT_EQ(q.PresetCount(), 2);
  EXPECT_EQ(q.PresetName(0), "Blur");  // sorted without regard to case
  EXPECT_EQ(q.PresetName(1), "sharpen");
  Picture(20, 20);
  q.FilterPresetsClick(1);
  EXPECT_EQ(q.Cell(2, 2), "5");
  EXPECT_EQ(q.Cell(1, 2), "-1");
  EXPECT_EQ(q.ListIndex(), 25);
  EXPECT_TRUE(app.preview.Shown());
  // "&Add": the name cleaned of "=" and line breaks; the user's copy is
  // written, the shipped one stays.
  host.answers = {std::string("my=edge\nfilter")};
  q.AddClick();
  EXPECT_EQ(host.asked.back().title, "Kolvi User Filter");
  EXPECT_EQ(host.asked.back().prompt, "Enter Filter Name:");
  EXPECT_EQ(host.asked.back().defaultText, "");
  ASSERT_EQ(q.PresetCount(), 3);
  EXPECT_EQ(q.PresetName(1), "myedgefilter");
  EXPECT_EQ(q.SelectedPreset(), 2);  // "sharpen" stays selected
  const std::string line = "myedgefilter=0,0,0,0,0,0,0,-1,0,0,0,-1,5,-1,0,0,0,-1,0,0,0,0,0,0,0";
  EXPECT_EQ(q.PresetLine(1), line);
  EXPECT_EQ(ReadText(user / "KolviFL.txt"),
            "Blur=1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\r\n" + line + "\r\n" + q.PresetLine(2) + "\r\n");
  EXPECT_NE(ReadText(shipped / "KolviFL.txt").find("sharpen"), std::string::npos);
  // An empty name adds nothing.
  host.answers = {std::string("")};
  q.AddClick();
  EXPECT_EQ(q.PresetCount(), 3);
  // "&Update" asks with the selected name and replaces the line in place.
  q.SetCell(0, 0, "9");
  host.answers = {std::string("zz")};
  q.UpdateClick();
  EXPECT_EQ(host.asked.back().defaultText, "sharpen");
  EXPECT_EQ(q.PresetName(2), "zz");
  EXPECT_EQ(q.PresetLine(2).substr(0, 5), "zz=9,");
  // "&Delete" removes the selected one; without a selection nothing.
  q.DeleteClick();
  EXPECT_EQ(q.PresetCount(), 2);
  q.DeleteClick();
  EXPECT_EQ(q.PresetCount(), 2);
  q.UpdateClick();
  EXPECT_EQ(q.PresetCount(), 2);

  // A new session reads the user's copy.
  test::FakeHost host2;
  App again(host2, paths);
  again.quickFilter.FormCreate();
  ASSERT_EQ(again.quickFilter.PresetCount(), 2);
  EXPECT_EQ(again.quickFilter.PresetLine(1), line);
  EXPECT_TRUE(host2.messages.empty());
}

TEST_F(QuickFilterTest, AShortPresetIsRefusedAndTheGridStays) {
  WriteText(user / "KolviFL.txt", "short=1,2,3\r\nempty\r\n");
  q.FormCreate();
  q.SetCell(0, 0, "7");
  q.FilterPresetsClick(1);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("\"short\""), std::string::npos) << host.messages[0];
  EXPECT_NE(host.messages[0].find("3 values"), std::string::npos) << host.messages[0];
  EXPECT_EQ(q.Cell(0, 0), "7");
  EXPECT_EQ(q.Cell(1, 0), "1");
  EXPECT_FALSE(app.preview.Shown());
  q.FilterPresetsClick(0);  // a line with no "=": no values
  EXPECT_EQ(host.messages.size(), 2u);
  EXPECT_NE(host.messages[1].find("\"empty\""), std::string::npos);
}

TEST_F(QuickFilterTest, AnUnreadableFileIsNeverRewritten) {
  // Binary data where the presets should be: said once, kept as it is.
  const std::string binary("bad\0\x01\x02=1,2", 10);
  WriteText(user / "KolviFL.txt", binary);
  q.FormCreate();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("cannot be read"), std::string::npos);
  host.answers = {std::string("new")};
  q.AddClick();
  EXPECT_EQ(q.PresetCount(), 0);
  EXPECT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(ReadText(user / "KolviFL.txt"), binary);
  // A folder in the file's place.
  fs::remove(user / "KolviFL.txt");
  fs::create_directories(user / "KolviFL.txt");
  test::FakeHost host2;
  App again(host2, paths);
  again.quickFilter.FormCreate();
  host2.answers = {std::string("new")};
  again.quickFilter.AddClick();
  EXPECT_TRUE(fs::is_directory(user / "KolviFL.txt"));
  EXPECT_EQ(host2.messages.size(), 2u);
}

TEST_F(QuickFilterTest, AFailedWriteIsSaid) {
  // The user's data folder cannot be made: a file stands where it goes.
  WriteText(root / "afile", "x");
  DataPaths blocked = paths;
  blocked.userData = (root / "afile" / "kolvi").string() + "/";
  test::FakeHost host2;
  App again(host2, blocked);
  again.quickFilter.FormCreate();
  host2.answers = {std::string("x")};
  again.quickFilter.AddClick();
  ASSERT_EQ(host2.messages.size(), 1u);
  EXPECT_NE(host2.messages[0].find("KolviFL.txt"), std::string::npos) << host2.messages[0];
}

TEST_F(QuickFilterTest, TraceUsesTheTraceCommandsGrey) {
  q.FormCreate();
  k.canvas = gdi::Bitmap(10, 5, 24, kWhite);
  k.canvas.SetPixel(3, 2, 0);
  host.answers = {std::string("77")};
  ASSERT_TRUE(app.Run("&Image > &Trace > Color Byte"));
  for (int ch = 0; ch < 3; ++ch) {
    q.RadioClick(ch);
    q.QFListClick(14);
  }
  EXPECT_EQ(Shown().GetPixel(2, 2), gdi::RGB(77, 77, 77));  // differs from its right neighbour
  EXPECT_EQ(Shown().GetPixel(3, 1), gdi::RGB(77, 77, 77));  // differs from the pixel below
  EXPECT_EQ(Shown().GetPixel(6, 2), kWhite);
}

TEST_F(QuickFilterTest, CellsParseAsTheGridReadsThem) {
  int v = 0;
  const struct {
    const char* text;
    bool ok;
    int value;
  } cases[] = {{"12", true, 12},   {" -3 ", true, -3},        {"+4", true, 4},          {"$1F", true, 31},
               {"0x10", true, 16}, {"$FFFFFFFF", true, -1},   {"2147483648", false, 0}, {"", false, 0},
               {"1.0", false, 0},  {"--1", false, 0},         {"$", false, 0},          {"1e3", false, 0}};
  for (const auto& c : cases) {
    v = 12345;
    EXPECT_EQ(QuickFilter::ParseCell(c.text, &v), c.ok) << c.text;
    if (c.ok) { EXPECT_EQ(v, c.value) << c.text; }
  }
}

}  // namespace
}  // namespace kolvi
