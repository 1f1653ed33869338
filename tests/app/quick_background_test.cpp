// The Quick Background: the formulas against values worked out by hand,
// the row code against the one-pixel reference, the window's model (list,
// slots, bars, presets with their file) and the script's "background"
// word.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/app.h"
#include "app/fake_host.h"
#include "effects/backdrop.h"
#include "effects/engine.h"
#include "gdi/pixel.h"
#include "quick/backdrop_presets.h"
#include "quick/quick_background.h"

namespace kolvi::test {
namespace {

namespace fs = std::filesystem;
using effects::BackdropSettings;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

BackdropSettings Settings(int f1, int f2, int f3, int l1, int l2, int l3, int factor) {
  BackdropSettings s;
  s.formula = {f1, f2, f3};
  s.level = {std::uint8_t(l1), std::uint8_t(l2), std::uint8_t(l3)};
  s.factor = std::uint8_t(factor);
  return s;
}

// Byte `slot` of pixel (x, y).
int Byte(const gdi::Bitmap& b, int x, int y, int slot) { return b.Row(y)[3 * x + slot]; }

// --- The formulas ------------------------------------------------------------

TEST(BackdropFormulas, NamesInListOrder) {
  EXPECT_EQ(effects::kBackdropFormulaNames[0], "Prod");
  EXPECT_EQ(effects::kBackdropFormulaNames[19], "OutRed");
  EXPECT_EQ(effects::kBackdropFormulaNames[23], "Outblue");
  EXPECT_EQ(effects::kBackdropFormulaNames[36], "XOr3Mod");
  EXPECT_EQ(effects::kBackdropFormulaNames[40], "DrawXor");
}

// Each formula in the first slot (byte 0, blue), the second slot's level
// as Lg and the third's as Lb where the formula reads them; the values
// worked out from the table by hand.
TEST(BackdropFormulas, SpotChecksByHand) {
  struct Case {
    int formula, x, y, factor, l1, l2, l3;
    int byte0;
    const char* why;
  };
  const Case cases[] = {
      {0, 100, 7, 255, 0, 0, 0, 190, "700 mod 255"},
      {1, 200, 100, 255, 0, 0, 0, 45, "300 mod 255"},
      {2, 0, 5, 16, 0, 0, 0, 251, "(0 - 5) mod 16 = -5"},
      {2, 5, 40, 16, 3, 0, 0, 0, "(5 - 40) mod 16 = -3, plus level 3"},
      {3, 300, 5, 255, 0, 0, 0, 42, "300 xor 5 = 297, mod 255"},
      {4, 12, 10, 16, 0, 0, 0, 8, "12 and 10"},
      {5, 300, 0, 100, 0, 0, 0, 36, "300 and 100"},
      {6, 0, 300, 100, 0, 0, 0, 36, "y and f"},
      {7, 10, 0, 255, 0, 0, 0, 245, "10 xor 255"},
      {8, 0, 10, 16, 0, 0, 0, 26, "10 xor 16"},
      {9, 100, 0, 30, 0, 0, 0, 10, "100 mod 30"},
      {10, 0, 100, 30, 0, 0, 0, 10, "100 mod 30"},
      {11, 20, 20, 255, 0, 0, 0, (400 ^ 255) & 255, "400 xor 255 = 367"},
      {12, 10, 20, 255, 0, 0, 0, 225, "30 xor 255"},
      {13, 3, 10, 16, 0, 0, 0, (-7 ^ 16) & 255, "-7 xor 16"},
      {14, 20, 20, 255, 0, 0, 0, 400 & 255, "400 and 255"},
      {15, 100, 28, 64, 0, 0, 0, 0, "128 and 64"},
      {16, 3, 10, 255, 0, 0, 0, 249, "-7 and 255"},
      {17, 99, 300, 16, 0, 0, 0, 44, "y = 300"},
      {18, 300, 99, 16, 0, 0, 0, 44, "x = 300"},
      {19, 10, 0, 255, 2, 0, 0, 22, "2 x 10, plus level 2"},
      {19, 200, 0, 255, 2, 0, 0, (402) & 255, "2 x 200 + 2"},
      {20, 0, 100, 255, 3, 0, 0, 47, "3 x 100 = 300 (44), plus 3"},
      {21, 10, 0, 255, 0, 5, 0, 50, "Lg x = 5 x 10"},
      {22, 0, 10, 255, 0, 5, 0, 50, "Lg y"},
      {23, 10, 0, 255, 0, 0, 7, 70, "Lb x = 7 x 10"},
      {24, 0, 10, 255, 0, 0, 7, 70, "Lb y"},
      {25, 40, 100, 16, 0, 0, 0, 20, "100 mod max(40, 16)"},
      {25, 5, 100, 16, 0, 0, 0, 4, "100 mod max(5, 16)"},
      {25, 150, 100, 16, 0, 0, 0, 100, "100 mod 150"},
      {26, 100, 30, 16, 0, 0, 0, 10, "100 mod max(30, 16)"},
      {26, 100, 3, 16, 0, 0, 0, 4, "100 mod max(3, 16)"},
      {27, 7, 3, 16, 0, 0, 0, 2, "(7 mod 5) mod 12"},
      {27, 10, 3, 16, 0, 0, 0, 0, "(10 mod 5) mod 15"},
      {28, 20, 21, 16, 0, 0, 0, 20, "4 x 5"},
      {29, 20, 21, 16, 0, 0, 0, 1, "4 xor 5"},
      {30, 20, 5, 16, 0, 0, 0, 4, "4 mod 6"},
      {30, 31, 3, 16, 0, 0, 0, 3, "15 mod 4"},
      {31, 3, 10, 16, 0, 0, 0, 249, "3 - 10 = -7"},
      {32, 15, 31, 16, 0, 0, 0, 30, "15 + 15"},
      {33, 13, 7, 16, 0, 0, 0, 5, "13 and 7"},
      {34, 9, 6, 16, 0, 0, 0, 15, "9 or 6"},
      {35, 3, 5, 16, 0, 0, 0, 22, "5 xor 3 xor 16"},
      {36, 300, 77, 16, 0, 0, 0, 44, "x itself"},
      {37, 3, 10, 16, 0, 0, 0, (-7 ^ 13) & 255, "-7 xor 13"},
      {38, 3, 10, 16, 0, 0, 0, 165, "-7 x 13 = -91"},
      {39, 1234, 987, 16, 0, 0, 0, 46, "1234 x 987 x 2221 wraps to -1589882578"},
      {39, 3001, 2999, 16, 0, 0, 0, 144, "3001 x 2999 x 6000 wraps to -1834580848"},
      {40, 5, 7, 16, 0, 0, 0, 226, "(5 - 16) xor (7 + 16) = -30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(effects::kBackdropFormulaNames[std::size_t(c.formula)]) + ": " + c.why);
    BackdropSettings s = Settings(c.formula, 0, 0, c.l1, c.l2, c.l3, c.factor);
    gdi::Bitmap b = effects::MakeBackdrop(c.x + 1, c.y + 1, s);
    EXPECT_EQ(Byte(b, c.x, c.y, 0), c.byte0);
    EXPECT_EQ(std::uint8_t(effects::BackdropValue(c.formula, c.y, c.x, s) + c.l1), c.byte0);
  }
  // The wrapped product itself.
  EXPECT_EQ(effects::BackdropValue(39, 987, 1234, Settings(39, 0, 0, 0, 0, 0, 16)), -1589882578);
}

TEST(BackdropFormulas, EdgeCasesOfTheWindow) {
  // "Prod" in every slot: all three bytes (x.y) mod 255.
  gdi::Bitmap prod = effects::MakeBackdrop(64, 48, Settings(0, 0, 0, 0, 0, 0, 255));
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      for (int slot = 0; slot < 3; ++slot) ASSERT_EQ(Byte(prod, x, y, slot), (x * y) % 255);
  // "XOr3Mod" is "Outer".
  EXPECT_TRUE(effects::MakeBackdrop(300, 40, Settings(36, 36, 36, 5, 6, 7, 33)) ==
              effects::MakeBackdrop(300, 40, Settings(18, 18, 18, 5, 6, 7, 33)));
  // The slots fill the bytes in storage order: the first (red) slot is
  // the blue byte.
  gdi::Bitmap b = effects::MakeBackdrop(4, 4, Settings(17, 18, 1, 100, 0, 0, 255));
  EXPECT_EQ(b.GetPixel(3, 2), gdi::RGB(3 + 2, 3, 102));
}

// The row code (fast remainders, row constants) gives the one-pixel
// reference's bytes everywhere, for every formula, small factors and
// large, and out at the far rows and columns of the largest canvas.
TEST(BackdropFormulas, RowsMatchTheReference) {
  const BackdropSettings settings[] = {Settings(0, 0, 0, 0, 0, 0, 255), Settings(0, 0, 0, 7, 200, 255, 16),
                                       Settings(0, 0, 0, 1, 2, 3, 97), Settings(0, 0, 0, 255, 0, 9, 0)};
  const std::pair<int, int> sizes[] = {{67, 45}, {30000, 2}, {2, 30000}};
  for (int f = 0; f < effects::kBackdropFormulas; ++f) {
    for (const BackdropSettings& base : settings) {
      for (auto [w, h] : sizes) {
        BackdropSettings s = base;
        s.formula = {f, (f + 13) % effects::kBackdropFormulas, (f + 29) % effects::kBackdropFormulas};
        const gdi::Bitmap b = effects::MakeBackdrop(w, h, s);
        bool same = true;
        for (int y = 0; y < h && same; ++y)
          for (int x = 0; x < w && same; ++x)
            for (int slot = 0; slot < 3 && same; ++slot) {
              const auto want = std::uint8_t(
                  std::uint32_t(effects::BackdropValue(s.formula[std::size_t(slot)], y, x, s)) + s.level[std::size_t(slot)]);
              same = Byte(b, x, y, slot) == want;
              if (!same) ADD_FAILURE() << "formula " << s.formula[std::size_t(slot)] << " factor " << int(s.factor)
                                       << " at " << x << "," << y;
            }
      }
    }
  }
}

TEST(BackdropFormulas, OneThreadGivesTheSameBytes) {
  for (int f : {0, 25, 30, 39}) {
    const BackdropSettings s = Settings(f, (f + 1) % 41, (f + 2) % 41, 10, 20, 30, 77);
    effects::SetThreads(1);
    const gdi::Bitmap one = effects::MakeBackdrop(1920, 1080, s);
    effects::SetThreads(0);
    const gdi::Bitmap all = effects::MakeBackdrop(1920, 1080, s);
    EXPECT_TRUE(one == all) << f;
  }
}

// --- Preset lines --------------------------------------------------------------

TEST(BackdropPresets, LinesAndTheirProblems) {
  struct Case {
    const char* line;
    const char* problem;  // "" when good
  };
  const Case cases[] = {
      {"Waves=0,2,38,0,128,64,255", ""},
      {"Spaced=0, 2 ,38 0,128,64,255", ""},
      {"Extra=0,2,38,0,128,64,255,9,9", ""},
      {"Index=41,2,-1,0,128,64,255", ""},  // reported when applied
      {"Wide=0,0,0,999,-1,256,5", ""},     // low 8 bits; factor mended
      {"Bad=1,1", "7 values needed, 2 found"},
      {"Empty=", "7 values needed, 0 found"},
      {"Text=a,b,c,1,2,3,4", "\"a\" is not a whole number"},
      {"Hex=$10,0,0,0,0,0,255", "\"$10\" is not a whole number"},
      {"Gap=1,,2,3,4,5,6", "value 2 is empty"},
      {"Huge=99999999999,0,0,0,0,0,255", "\"99999999999\" is too large"},
      {"Huge2=0,0,0,0,0,0,2147483648", "\"2147483648\" is too large"},
      {"no equals sign", "no \"=\""},
  };
  for (const Case& c : cases) EXPECT_EQ(BackdropLineProblem(c.line), c.problem) << c.line;
  EXPECT_EQ(BackdropItems("1 , 2,3  4,"), (std::vector<std::string>{"1", "2", "3", "4", ""}));
  EXPECT_EQ(BackdropItems("\"5\",6"), (std::vector<std::string>{"5", "6"}));
  EXPECT_EQ(ParseBackdropNumber("-2147483648"), std::optional<std::int32_t>(INT32_MIN));
  EXPECT_EQ(ParseBackdropNumber("+7"), std::optional<std::int32_t>(7));
  EXPECT_FALSE(ParseBackdropNumber("-"));
  EXPECT_FALSE(ParseBackdropNumber(" 7"));
}

TEST(BackdropPresets, SettingsWithTheMends) {
  const BackdropSettings previous = Settings(3, 4, 5, 0, 0, 0, 255);
  bool bad = true;
  EXPECT_EQ(BackdropLineSettings("W=0,2,38,0,128,64,255", previous, &bad), Settings(0, 2, 38, 0, 128, 64, 255));
  EXPECT_FALSE(bad);
  // Levels and factor keep their low 8 bits; a factor below 16 is 16.
  EXPECT_EQ(BackdropLineSettings("W=0,0,0,999,-1,256,5", previous), Settings(0, 0, 0, 999 & 255, 255, 0, 16));
  EXPECT_EQ(BackdropLineSettings("W=0,0,0,0,0,0,0", previous)->factor, 16);
  EXPECT_EQ(BackdropLineSettings("W=0,0,0,0,0,0,256", previous)->factor, 16);
  EXPECT_EQ(BackdropLineSettings("W=0,0,0,0,0,0,300", previous)->factor, 44);
  EXPECT_EQ(BackdropLineSettings("W=0,0,0,0,0,0,16", previous)->factor, 16);
  // An index outside 0 .. 40 keeps the slot's formula.
  EXPECT_EQ(BackdropLineSettings("W=41,7,-1,1,2,3,100", previous, &bad), Settings(3, 7, 5, 1, 2, 3, 100));
  EXPECT_TRUE(bad);
  EXPECT_FALSE(BackdropLineSettings("Bad=1,1", previous));
}

TEST(BackdropPresets, NamesAndLines) {
  EXPECT_EQ(MakeBackdropLine("Waves", Settings(0, 2, 38, 0, 128, 64, 255)), "Waves=0,2,38,0,128,64,255");
  // A typed "=" would end the name early; a line break would split the line.
  EXPECT_EQ(MakeBackdropLine("a=b\r\nc", Settings(1, 1, 1, 0, 0, 0, 255)), "abc=1,1,1,0,0,0,255");
  EXPECT_EQ(BackdropPresetName("Waves=0,2"), "Waves");
  EXPECT_EQ(BackdropPresetName("NoValues"), "NoValues");
  const std::vector<std::string> list = {"alpha=1,1,1,0,0,0,255", "Dawn=1,1,1,0,0,0,255", "dawn=2,2,2,0,0,0,255"};
  EXPECT_EQ(FindBackdropPreset(list, "DAWN"), 1);
  EXPECT_EQ(FindBackdropPreset(list, "Daw"), -1);
  EXPECT_TRUE(BackdropBefore("apple=1", "Banana=1"));
  EXPECT_TRUE(BackdropBefore("Dawn=1", "dawn=1"));  // equal but for case: a fixed order
}

TEST(BackdropPresets, FileKeepsWhatItCannotUse) {
  const std::string text =
      "Zeta=0,0,0,0,0,0,255\r\n"
      "Bad=1,1\r\n"
      "\r\n"
      "a comment\n"
      "alpha=1,2,3,4,5,6,7\r\n"
      "Huge=99999999999,0,0,0,0,0,255";
  const BackdropFile f = ParseBackdropFile(text);
  EXPECT_EQ(f.presets, (std::vector<std::string>{"alpha=1,2,3,4,5,6,7", "Zeta=0,0,0,0,0,0,255"}));
  EXPECT_EQ(f.kept, (std::vector<std::string>{"Bad=1,1", "a comment", "Huge=99999999999,0,0,0,0,0,255"}));
  ASSERT_EQ(f.damaged.size(), 2u);
  EXPECT_EQ(f.damaged[0], "line 2 \"Bad=1,1\": 7 values needed, 2 found");
  EXPECT_EQ(f.damaged[1], "line 6 \"Huge=99999999999,0,0,0,0,0,255\": \"99999999999\" is too large");
  EXPECT_EQ(BackdropFileText(f.presets, f.kept),
            "alpha=1,2,3,4,5,6,7\r\nZeta=0,0,0,0,0,0,255\r\nBad=1,1\r\na comment\r\nHuge=99999999999,0,0,0,0,0,255\r\n");
}

// --- The window's model --------------------------------------------------------

class QuickBackgroundTest : public ::testing::Test {
 protected:
  QuickBackgroundTest() {
    char tmpl[] = "/tmp/kolvi-qb-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    fs::create_directories(dir_ / "shipped");
    fs::create_directories(dir_ / "user");
    paths_ = DataPaths{(dir_ / "shipped").string() + "/", (dir_ / "user").string() + "/", (dir_ / "user").string() + "/"};
  }
  ~QuickBackgroundTest() override { fs::remove_all(dir_); }

  fs::path Shipped() const { return dir_ / "shipped" / kBackdropPresetFile; }
  fs::path User() const { return dir_ / "user" / kBackdropPresetFile; }

  fs::path dir_;
  DataPaths paths_;
  FakeHost host_;
};

TEST_F(QuickBackgroundTest, StartsAsTheProgramDoes) {
  App app(host_, paths_);
  QuickBackground& q = app.quickBackground;
  EXPECT_EQ(q.Settings(), Settings(0, 0, 0, 0, 0, 0, 255));
  EXPECT_EQ(q.CheckedRadio(), 0);
  for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(q.RadioCaption(slot), "Prod");
  const Command* c = app.Commands().Find("&Image > Quick > &Quick Background...");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->shortcut, "F2");
  // The command reads the presets and shows the window; nothing is
  // generated yet.
  EXPECT_TRUE(app.Run("Image > Quick > Quick Background..."));
  EXPECT_TRUE(q.Loaded());
  EXPECT_FALSE(app.preview.Shown());
  EXPECT_TRUE(host_.messages.empty());
}

TEST_F(QuickBackgroundTest, ListSlotsAndBarsGenerateIntoThePreview) {
  App app(host_, paths_);
  QuickBackground& q = app.quickBackground;
  app.doc.canvas = gdi::Bitmap(40, 30, 24, gdi::RGB(255, 255, 255));
  app.doc.CanvasReplaced();
  const gdi::Bitmap canvas = app.doc.canvas;

  q.RadioClick(1);  // greenradio: the list shows its formula
  EXPECT_EQ(q.ListIndex(), 0);
  q.QBListClick(18);  // "Outer" into the second slot (byte 1) only
  EXPECT_EQ(q.Settings(), Settings(0, 18, 0, 0, 0, 0, 255));
  EXPECT_EQ(q.RadioCaption(1), "Outer");
  ASSERT_TRUE(app.preview.Shown());
  EXPECT_EQ(app.preview.Picture().Width(), 40);
  EXPECT_EQ(app.preview.Picture().Height(), 30);
  EXPECT_TRUE(app.preview.Picture() == effects::MakeBackdrop(40, 30, q.Settings()));
  EXPECT_TRUE(app.doc.canvas == canvas);

  // Moving the first bar moves byte 0 (blue) of every pixel.
  const gdi::Bitmap before = app.preview.Picture();
  q.SetLevel(0, 10);
  const gdi::Bitmap& after = app.preview.Picture();
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      ASSERT_EQ(Byte(after, x, y, 0), (Byte(before, x, y, 0) + 10) & 255);
      ASSERT_EQ(Byte(after, x, y, 1), Byte(before, x, y, 1));
      ASSERT_EQ(Byte(after, x, y, 2), Byte(before, x, y, 2));
    }
  // Positions are kept in the bars' ranges; an unchanged position
  // generates nothing.
  q.SetFactor(3);
  EXPECT_EQ(q.Factor(), 16);
  q.SetLevel(2, 999);
  EXPECT_EQ(q.Level(2), 255);
  const auto version = app.preview.PictureVersion();
  q.SetLevel(2, 255);
  EXPECT_EQ(app.preview.PictureVersion(), version);
  q.RadioClick(0);
  EXPECT_EQ(q.ListIndex(), 0);
  EXPECT_EQ(app.preview.PictureVersion(), version);

  // "Use" draws it onto the canvas.
  app.preview.Use(app.doc);
  EXPECT_TRUE(app.doc.canvas == effects::MakeBackdrop(40, 30, q.Settings()));
}

TEST_F(QuickBackgroundTest, ApplyPreset) {
  App app(host_, paths_);
  QuickBackground& q = app.quickBackground;
  app.doc.canvas = gdi::Bitmap(50, 20, 24, gdi::RGB(255, 255, 255));
  app.doc.CanvasReplaced();

  // A grey diagonal ramp.
  EXPECT_TRUE(q.ApplyPreset("Dawn=1,1,1,0,0,0,255"));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 50; ++x) ASSERT_EQ(app.preview.Picture().GetPixel(x, y), gdi::RGB((x + y) % 255, (x + y) % 255, (x + y) % 255));
  EXPECT_EQ(q.RadioCaption(2), "Sum");
  EXPECT_EQ(q.ListIndex(), 1);  // the checked (red) slot's formula

  // A missing value: the first two indices are stored, then the message.
  auto version = app.preview.PictureVersion();
  q.SetLevel(2, 9);
  version = app.preview.PictureVersion();
  EXPECT_FALSE(q.ApplyPreset("Bad=2,3"));
  EXPECT_EQ(host_.messages, std::vector<std::string>{"Error in Presets"});
  EXPECT_EQ(q.Settings(), Settings(2, 3, 1, 0, 0, 9, 255));
  EXPECT_EQ(app.preview.PictureVersion(), version);

  // No "=": nothing, and no word.
  host_.messages.clear();
  EXPECT_FALSE(q.ApplyPreset("Nothing"));
  EXPECT_TRUE(host_.messages.empty());

  // A factor below 16 is raised to 16.
  EXPECT_TRUE(q.ApplyPreset("Low=9,9,9,0,0,0,5"));
  EXPECT_EQ(q.Factor(), 16);
  EXPECT_TRUE(app.preview.Picture() == effects::MakeBackdrop(50, 20, Settings(9, 9, 9, 0, 0, 0, 16)));

  // An index outside 0 .. 40: said, the slot keeps its formula, nothing is
  // generated, and the next generation uses the kept formula.
  version = app.preview.PictureVersion();
  EXPECT_FALSE(q.ApplyPreset("Index=41,7,-1,1,2,3,100"));
  EXPECT_EQ(host_.messages, std::vector<std::string>{"Error in Presets"});
  EXPECT_EQ(q.Settings(), Settings(9, 7, 9, 1, 2, 3, 100));
  EXPECT_EQ(q.RadioCaption(0), "OutMod");
  EXPECT_EQ(app.preview.PictureVersion(), version);
  q.SetLevel(0, 4);
  EXPECT_TRUE(app.preview.Picture() == effects::MakeBackdrop(50, 20, Settings(9, 7, 9, 4, 2, 3, 100)));
}

TEST_F(QuickBackgroundTest, PresetsFileRoundTrip) {
  WriteFile(Shipped(), "Waves=0,2,38,0,128,64,255\r\nDawn=1,1,1,0,0,0,255\r\n");
  App app(host_, paths_);
  QuickBackground& q = app.quickBackground;
  q.FormCreate();
  ASSERT_EQ(q.PresetCount(), 2);
  EXPECT_EQ(q.PresetName(0), "Dawn");  // sorted
  EXPECT_EQ(q.PresetName(1), "Waves");

  // Picking one applies it.
  q.qbpresetsClick(1);
  EXPECT_EQ(q.SelectedPreset(), 1);
  EXPECT_EQ(q.Settings(), Settings(0, 2, 38, 0, 128, 64, 255));

  // Add: the current settings under the typed name, in sorted place; the
  // user's copy is written, the shipped one stays.
  q.SetLevel(0, 7);
  host_.answers = {"Mine=x"};
  q.AddBackdrop1Click();
  EXPECT_EQ(host_.asked.back().title, "Kolvi Quick Backdrops");
  EXPECT_EQ(host_.asked.back().prompt, "Enter Name:");
  EXPECT_EQ(host_.asked.back().defaultText, "");
  ASSERT_EQ(q.PresetCount(), 3);
  EXPECT_EQ(q.PresetLine(1), "Minex=0,2,38,7,128,64,255");
  EXPECT_EQ(q.SelectedPreset(), 2);  // still "Waves"
  EXPECT_EQ(ReadFile(User()), "Dawn=1,1,1,0,0,0,255\r\nMinex=0,2,38,7,128,64,255\r\nWaves=0,2,38,0,128,64,255\r\n");
  EXPECT_EQ(ReadFile(Shipped()), "Waves=0,2,38,0,128,64,255\r\nDawn=1,1,1,0,0,0,255\r\n");

  // An empty answer (or a cancel of the empty box) adds nothing.
  host_.answers = {""};
  q.AddBackdrop1Click();
  EXPECT_EQ(q.PresetCount(), 3);

  // Update: the box shows the name; the line is replaced in place.
  q.SetFactor(100);
  host_.answers = {"Zebra"};
  q.UpdateBackdrop1Click();
  EXPECT_EQ(host_.asked.back().defaultText, "Waves");
  EXPECT_EQ(q.PresetLine(2), "Zebra=0,2,38,7,128,64,100");
  // Cancel answers the old name: the settings are still stored.
  q.SetFactor(200);
  host_.answers = {std::nullopt};
  q.UpdateBackdrop1Click();
  EXPECT_EQ(q.PresetLine(2), "Zebra=0,2,38,7,128,64,200");

  // Delete: no question.
  q.DeleteBackdrop1Click();
  EXPECT_EQ(q.PresetCount(), 2);
  EXPECT_EQ(q.SelectedPreset(), -1);
  EXPECT_EQ(ReadFile(User()), "Dawn=1,1,1,0,0,0,255\r\nMinex=0,2,38,7,128,64,255\r\n");
  // Without a selection: delete does nothing, update says so.
  q.DeleteBackdrop1Click();
  EXPECT_EQ(q.PresetCount(), 2);
  q.UpdateBackdrop1Click();
  EXPECT_EQ(host_.messages, std::vector<std::string>{"No item selected!"});

  // The next start reads the user's copy.
  FakeHost host2;
  App again(host2, paths_);
  again.quickBackground.FormCreate();
  ASSERT_EQ(again.quickBackground.PresetCount(), 2);
  EXPECT_EQ(again.quickBackground.PresetLine(1), "Minex=0,2,38,7,128,64,255");
}

TEST_F(QuickBackgroundTest, DamagedLinesAreLeftOutWithOneMessage) {
  WriteFile(User(),
            "Good=1,1,1,0,0,0,255\r\n"
            "Bad=1,1\r\n"
            "Text=a,b,c,1,2,3,4\r\n"
            "note without an equals sign\r\n"
            "Huge=99999999999,0,0,0,0,0,255\r\n"
            "Index=77,0,0,0,0,0,255\r\n"
            "Low=0,0,0,0,0,0,3\r\n");
  App app(host_, paths_);
  QuickBackground& q = app.quickBackground;
  q.FormCreate();
  ASSERT_EQ(host_.messages.size(), 1u);
  const std::string& m = host_.messages[0];
  EXPECT_NE(m.find("Error in Presets"), std::string::npos) << m;
  EXPECT_NE(m.find(User().string()), std::string::npos) << m;
  EXPECT_NE(m.find("line 2 \"Bad=1,1\": 7 values needed, 2 found"), std::string::npos) << m;
  EXPECT_NE(m.find("line 3 \"Text=a,b,c,1,2,3,4\": \"a\" is not a whole number"), std::string::npos) << m;
  EXPECT_NE(m.find("line 5 \"Huge=99999999999,0,0,0,0,0,255\": \"99999999999\" is too large"), std::string::npos) << m;
  EXPECT_EQ(m.find("note without"), std::string::npos) << m;
  // The rest loads; the index and the factor are mended when applied.
  ASSERT_EQ(q.PresetCount(), 3);
  EXPECT_EQ(q.PresetName(0), "Good");
  EXPECT_EQ(q.PresetName(1), "Index");
  EXPECT_EQ(q.PresetName(2), "Low");
  q.qbpresetsClick(2);
  EXPECT_EQ(q.Factor(), 16);

  // A later write keeps the lines it could not use.
  host_.answers = {"New"};
  q.AddBackdrop1Click();
  const std::string file = ReadFile(User());
  EXPECT_EQ(file,
            "Good=1,1,1,0,0,0,255\r\nIndex=77,0,0,0,0,0,255\r\nLow=0,0,0,0,0,0,3\r\nNew=0,0,0,0,0,0,16\r\n"
            "Bad=1,1\r\nText=a,b,c,1,2,3,4\r\nnote without an equals sign\r\nHuge=99999999999,0,0,0,0,0,255\r\n");
}

TEST_F(QuickBackgroundTest, ManyDamagedLinesGiveOneShortMessage) {
  std::string text = "Good=1,1,1,0,0,0,255\r\n";
  for (int i = 0; i < 20000; ++i) text += "Bad" + std::to_string(i) + "=1,2,x\r\n";
  WriteFile(User(), text);
  App app(host_, paths_);
  app.quickBackground.FormCreate();
  ASSERT_EQ(host_.messages.size(), 1u);
  const std::string& m = host_.messages[0];
  EXPECT_NE(m.find("20000 lines"), std::string::npos) << m.substr(0, 200);
  EXPECT_NE(m.find("line 11 \"Bad9=1,2,x\""), std::string::npos);
  EXPECT_EQ(m.find("Bad10="), std::string::npos);
  EXPECT_NE(m.find("and 19990 more"), std::string::npos);
  EXPECT_LT(m.size(), 2000u);
  EXPECT_EQ(app.quickBackground.PresetCount(), 1);
}

TEST_F(QuickBackgroundTest, FileThatIsNoTextIsNeverWritten) {
  const std::string bytes = std::string("Good=1,1,1,0,0,0,255\r\n") + '\0' + "x";
  WriteFile(User(), bytes);
  App app(host_, paths_);
  QuickBackground& q = app.quickBackground;
  q.FormCreate();
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_NE(host_.messages[0].find("it is not a text file"), std::string::npos);
  EXPECT_EQ(q.PresetCount(), 0);
  host_.answers = {"New"};
  q.AddBackdrop1Click();
  EXPECT_EQ(q.PresetCount(), 0);
  ASSERT_EQ(host_.messages.size(), 2u);
  EXPECT_NE(host_.messages[1].find("was not changed"), std::string::npos);
  EXPECT_EQ(ReadFile(User()), bytes);
}

TEST_F(QuickBackgroundTest, AFailedWriteIsSaid) {
  // The user's data folder cannot be made: a file stands where it goes.
  WriteFile(Shipped(), "Dawn=1,1,1,0,0,0,255\r\n");
  WriteFile(dir_ / "afile", "x");
  DataPaths blocked = paths_;
  blocked.userData = (dir_ / "afile" / "kolvi").string() + "/";
  App app(host_, blocked);
  QuickBackground& q = app.quickBackground;
  q.FormCreate();
  ASSERT_EQ(q.PresetCount(), 1);
  // Add, update and delete each say that the file could not be written;
  // the list holds what the user did, as the combo box does.
  host_.answers = {"Mine", "Other"};
  q.AddBackdrop1Click();
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_NE(host_.messages[0].find(kBackdropPresetFile), std::string::npos) << host_.messages[0];
  EXPECT_EQ(q.PresetCount(), 2);
  q.qbpresetsClick(1);
  q.UpdateBackdrop1Click();
  EXPECT_EQ(host_.messages.size(), 2u);
  EXPECT_EQ(q.PresetName(1), "Other");
  q.DeleteBackdrop1Click();
  EXPECT_EQ(host_.messages.size(), 3u);
  EXPECT_EQ(q.PresetCount(), 1);
  EXPECT_EQ(ReadFile(Shipped()), "Dawn=1,1,1,0,0,0,255\r\n");
}

// --- The script's "background" word -------------------------------------------

TEST_F(QuickBackgroundTest, ScriptBackgroundWaitsInThePreview) {
  WriteFile(Shipped(), "Dawn=1,1,1,0,0,0,255\r\nWaves=0,2,38,0,128,64,255\r\n");
  App app(host_, paths_);
  app.doc.canvas = gdi::Bitmap(32, 24, 24, gdi::RGB(255, 255, 255));
  app.doc.CanvasReplaced();
  const gdi::Bitmap canvas = app.doc.canvas;

  // An unknown name does nothing, and the run goes on.
  script::RunResult r = app.script.Run("background \"No such\" pos 1 1");
  EXPECT_EQ(r.Outcome, "ready");
  EXPECT_FALSE(app.preview.Shown());
  EXPECT_TRUE(app.doc.canvas == canvas);

  // Names are compared without regard to case; the canvas stays.
  r = app.script.Run("background \"WAVES\"");
  EXPECT_EQ(r.Outcome, "ready");
  ASSERT_TRUE(app.preview.Shown());
  EXPECT_TRUE(app.preview.Picture() == effects::MakeBackdrop(32, 24, Settings(0, 2, 38, 0, 128, 64, 255)));
  EXPECT_TRUE(app.doc.canvas == canvas);
  EXPECT_EQ(app.quickBackground.Settings(), Settings(0, 2, 38, 0, 128, 64, 255));
  EXPECT_TRUE(host_.messages.empty());
}

}  // namespace
}  // namespace kolvi::test
