/*
 * Checks how a window's placement is read from and written to ini text, whether that text survives
 * a trip through disk, which folder a data file is read from or written to, and which strings
 * count as integers. Most tests walk a table and build a fresh object for each row, so no row sees
 * what another left behind. The row's name or input is streamed into the expectation to identify a
 * failure. The two tests that touch the disk work in their own folder under the system's temporary
 * directory and remove it as their last step.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "shell/ini_file.h"
#include "shell/data_paths.h"
#include "shell/prompt.h"
#include "shell/window_state.h"

namespace kolvi {
namespace {

struct ReadCase {
  const char* name;
  const char* ini;
  WindowShow show;
  int left, top, width, height;
};

TEST(WindowState, ReadsPlacementFromTheWindowSection) {
  // Two sets of fallbacks are at work. Without State=normal the bounds are 94, 130, 694, 492 and
  // the stored keys are ignored, as with Left=5 under maximized. With State=normal each key falls
  // back by itself to 0, 0, 500 or 400: Left=abc gives 0, an empty Width gives 500, while
  // Height=300 is kept. Section and key names match in either case.
  const ReadCase cases[] = {
      {"no file", "", WindowShow::Maximized, 94, 130, 694, 492},
      {"maximized", "[Window]\nState=maximized\nLeft=5\n", WindowShow::Maximized, 94, 130, 694, 492},
      {"normal without bounds", "[Window]\nState=normal\n", WindowShow::Normal, 0, 0, 500, 400},
      {"normal with bounds", "[window]\nstate=normal\nLeft=10\nTop=-20\nWidth=800\nHeight=600\n",
       WindowShow::Normal, 10, -20, 800, 600},
      {"bad integers fall back", "[Window]\nState=normal\nLeft=abc\nTop=12x\nWidth=\nHeight=300\n",
       WindowShow::Normal, 0, 0, 500, 300},
      {"other state keeps the design", "[Window]\nState=Minimized\nLeft=1\n", WindowShow::Normal, 94, 130, 694, 492},
      {"other section only", "[EWindow]\nState=normal\n", WindowShow::Maximized, 94, 130, 694, 492},
  };
  for (const ReadCase& c : cases) {
    IniFile ini;
    ini.Parse(c.ini);
    WindowPlacement p = ReadWindowState(ini);
    EXPECT_EQ(p.show, c.show) << c.name;
    EXPECT_EQ(p.left, c.left) << c.name;
    EXPECT_EQ(p.top, c.top) << c.name;
    EXPECT_EQ(p.width, c.width) << c.name;
    EXPECT_EQ(p.height, c.height) << c.name;
  }
}

TEST(WindowState, WritesOnlyWhatTheStateAtCloseAllows) {
  // The second section has a Left of its own, so a write that matched the key without its section
  // would change the 7.
  const char* before = "[EWindow]\nLeft=7\n\n[Window]\nState=normal\nLeft=1\nTop=2\nWidth=3\nHeight=4\n";
  struct Case {
    const char* name;
    WindowPlacement now;
    const char* after;
  } cases[] = {
      {"maximized keeps the bounds", {WindowShow::Maximized, 50, 60, 70, 80},
       "[EWindow]\nLeft=7\n\n[Window]\nState=maximized\nLeft=1\nTop=2\nWidth=3\nHeight=4\n"},
      {"minimized writes nothing", {WindowShow::Minimized, 50, 60, 70, 80}, before},
      {"normal writes all", {WindowShow::Normal, 50, 60, 70, 80},
       "[EWindow]\nLeft=7\n\n[Window]\nState=normal\nLeft=50\nTop=60\nWidth=70\nHeight=80\n"},
  };
  for (const Case& c : cases) {
    // WriteWindowState changes the ini in place, so each case parses the starting text again.
    IniFile ini;
    ini.Parse(before);
    WriteWindowState(ini, c.now);
    EXPECT_EQ(ini.Text(), c.after) << c.name;
  }
  // With nothing to update, the section and its keys are created in this order.
  IniFile fresh;
  WriteWindowState(fresh, {WindowShow::Normal, 1, 2, 3, 4});
  EXPECT_EQ(fresh.Text(), "[Window]\nState=normal\nLeft=1\nTop=2\nWidth=3\nHeight=4\n");
}

TEST(WindowState, IniFileRoundTripsThroughDisk) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("kolvi_ini_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::create_directories(dir);
  std::string path = (dir / kIniName).string();
  IniFile missing(path);
  // A file that does not exist still loads successfully and reads as empty, hence the maximized
  // default below.
  ASSERT_TRUE(missing.Load());
  EXPECT_EQ(ReadWindowState(missing).show, WindowShow::Maximized);
  WriteWindowState(missing, {WindowShow::Normal, 11, 22, 333, 444});
  std::string err;
  ASSERT_TRUE(missing.Save(&err)) << err;
  // A second object has to take the values from disk, not from the memory of the one that saved
  // them.
  IniFile again(path);
  ASSERT_TRUE(again.Load());
  WindowPlacement p = ReadWindowState(again);
  EXPECT_EQ(p.show, WindowShow::Normal);
  EXPECT_EQ(p.width, 333);
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  // Save does not create a missing parent folder; it returns false and puts the reason in err.
  IniFile nowhere((dir / "no-such-dir" / kIniName).string());
  EXPECT_FALSE(nowhere.Save(&err));
  EXPECT_NE(err.find("Cannot write"), std::string::npos);
  fs::remove_all(dir);
}

TEST(DataPaths, WrittenFilesGoToTheUsersFoldersShippedOnesStay) {
  const struct {
    const char *data, *config, *wantData, *wantIni;
  } cases[] = {
      {"/home/u/d", "/home/u/cfg", "/home/u/d/kolvi/", "/home/u/cfg/kolvi/Kolvi22h.ini"},
      {"", "", "/home/u/.local/share/kolvi/", "/home/u/.config/kolvi/Kolvi22h.ini"},
      // A relative XDG folder is invalid and ignored.
      {"rel", "relative/", "/home/u/.local/share/kolvi/", "/home/u/.config/kolvi/Kolvi22h.ini"},
  };
  for (const auto& c : cases) {
    const DataPaths p = DataPaths::For("/usr/share/kolvi22h", c.data, c.config, "/home/u");
    EXPECT_EQ(p.userData, c.wantData) << c.data;
    EXPECT_EQ(p.IniPath(), c.wantIni) << c.config;
    EXPECT_EQ(p.Shipped("Kolvi.html"), "/usr/share/kolvi22h/Kolvi.html");
  }
  // A file is read from the user's copy once there is one; it is always
  // written there, the folder made on the way.
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path home = fs::temp_directory_path() / ("kolvi_paths_" + std::to_string(::getpid()));
  fs::remove_all(home);
  fs::create_directories(home / "shipped");
  // The unnamed stream closes at the end of the statement, so the file is complete before the
  // paths are looked up.
  std::ofstream(home / "shipped" / "KolviLib.tip") << "a=b\r\n";
  const DataPaths p = DataPaths::For((home / "shipped").string(), "", "", home.string());
  EXPECT_EQ(p.ReadPath("KolviLib.tip"), (home / "shipped" / "KolviLib.tip").string());
  const std::string written = p.WritePath("KolviLib.tip");
  EXPECT_EQ(written, (home / ".local/share/kolvi/KolviLib.tip").string());
  EXPECT_TRUE(fs::is_directory(home / ".local/share/kolvi"));
  std::ofstream(written) << "c=d\r\n";
  EXPECT_EQ(p.ReadPath("KolviLib.tip"), written);
  fs::remove_all(home);
}

TEST(ParseInt, AcceptsWholeDecimalIntegersOnly) {
  // Blanks around the number and a plus sign are accepted; a lone sign, trailing characters, a hex
  // prefix and a value beyond 32 bits are refused.
  const struct {
    const char* text;
    bool ok;
    int value;
  } cases[] = {{"100", true, 100}, {" -7 ", true, -7}, {"+3", true, 3}, {"", false, 0}, {"12a", false, 0},
               {"1.5", false, 0}, {"99999999999", false, 0}, {"-", false, 0}, {"0x10", false, 0}};
  for (const auto& c : cases) {
    int v = 0;
    EXPECT_EQ(ParseInt(c.text, &v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

}  // namespace
}  // namespace kolvi
