// The user's files are never lost: a library that cannot be read is said
// once and never rewritten; the ini file is read only when it is small and
// a regular file, and the window it places fits the screen.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/app.h"
#include "app/fake_host.h"
#include "app/script_fake_editor.h"
#include "script/script_host.h"
#include "shell/ini_file.h"
#include "shell/user_file.h"
#include "shell/window_state.h"

namespace kolvi::test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps "\r\n" and zero bytes as they are on disk, so results compare byte for byte. A
// file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class UserFiles : public ::testing::Test {
 protected:
  // mkdtemp writes the unique name over the XXXXXX in place, so the template has to be a writable
  // array and not a pointer to a literal. dir_ copies the text before the array goes out of scope.
  UserFiles() {
    char tmpl[] = "/tmp/kolvi-user-files-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
  }
  // Removes the whole tree, including the folders and pipes that the cases put where a file is
  // expected.
  ~UserFiles() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// A library of 16 entries, and the ways it can be unreadable.
std::string SixteenEntries() {
  // Gives "entry10=go 0" to "entry25=go 15"; counting from 10 keeps the names equally long.
  std::string text;
  for (int i = 0; i < 16; ++i) text += "entry" + std::to_string(10 + i) + "=go " + std::to_string(i) + "\r\n";
  return text;
}

TEST_F(UserFiles, LibraryThatCannotBeReadIsNeverRewritten) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* why;
  };
  // The first case streams '\0' as a char, which puts a real zero byte into otherwise good text.
  // The last one grows a valid library to 65 MB with resize_file, so its beginning is still
  // readable entries and the expected reason is the size.
  const Case cases[] = {
      {"not text", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << SixteenEntries() << '\0' << "x=1\r\n"; },
       "it is not a text file"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "it is a folder"},
      {"a named pipe", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); }, "it is not a regular file"},
      {"larger than 64 MB", [](const fs::path& p) { std::ofstream(p) << SixteenEntries(); fs::resize_file(p, 65 << 20); },
       "it is larger than 64 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = dir_ / c.name;
    fs::create_directories(folder);
    const fs::path lib = folder / "KolviLib.tip";
    c.make(lib);
    // Only a regular file is read here: opening a pipe that has no writer would block the test.
    const auto before = fs::is_regular_file(lib) ? ReadFile(lib) : std::string();
    FakeHost host;
    App app(host, DataPaths::InOneFolder(folder.string()));
    FakeScriptEditor editor;
    app.script.SetEditor(&editor);
    app.script.LoadLibrary();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find(c.why), std::string::npos) << host.messages[0];
    EXPECT_NE(host.messages[0].find(lib.string()), std::string::npos) << host.messages[0];
    EXPECT_EQ(app.script.Library().Count(), 0);

    // Add writes nothing, asks nothing and says why (Delete and Update
    // have no entry to work on).
    editor.SetText("go 10");
    // Covers the five characters of "go 10", so Add has a selected text to work on and is not
    // stopped for lack of one.
    editor.Select(0, 5);
    host.answers = {std::string("sq"), std::string("sq")};
    app.script.AddClick();
    editor.entry = 0;
    app.script.DeleteClick();
    app.script.UpdateClick();
    EXPECT_TRUE(host.asked.empty());
    // One message from loading and one from Add; Delete and Update have added none.
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_NE(host.messages[1].find("was not changed"), std::string::npos) << host.messages[1];
    EXPECT_NE(host.messages[1].find(c.why), std::string::npos) << host.messages[1];
    // Reading it again in the same session neither says it again nor
    // lifts the rule.
    app.script.LoadLibrary();
    app.script.AddClick();
    // The third message is the second Add's. The repeated load contributed nothing, yet Add is
    // still refused.
    EXPECT_EQ(host.messages.size(), 3u);
    if (fs::is_regular_file(lib)) {
      EXPECT_EQ(fs::file_size(lib) >= before.size(), true);
      EXPECT_EQ(ReadFile(lib).substr(0, before.size()), before);
    }
    // The path must still be the same kind of thing: a folder or pipe replaced by a new file would
    // fail here.
    EXPECT_EQ(fs::is_directory(lib), std::string(c.name) == "a folder");
    EXPECT_EQ(fs::is_fifo(lib), std::string(c.name) == "a named pipe");
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"KolviLib.tip"}) << "no temporary file, no other copy";
  }
}

TEST_F(UserFiles, UserCopyThatCannotBeReadIsNotPassedOverForTheShippedOne) {
  DataPaths paths;
  paths.shipped = (dir_ / "shipped/").string();
  paths.userData = (dir_ / "user/").string();
  fs::create_directories(dir_ / "shipped");
  // Creates the user folder and, inside it, a folder with the library's name, while a readable
  // library lies in the shipped folder.
  fs::create_directories(dir_ / "user/KolviLib.tip");  // the user's copy, unreadable
  std::ofstream(dir_ / "shipped/KolviLib.tip") << SixteenEntries();
  FakeHost host;
  UserFile file("script library", "KolviLib.tip");
  // nullopt means the file is there but unreadable. It differs from the empty string that a file
  // found nowhere gives at the end of this test, which leaves writing allowed.
  EXPECT_FALSE(file.Read(paths, host).has_value());
  EXPECT_FALSE(file.Writable());
  EXPECT_FALSE(file.Write(paths, host, "x=1\r\n"));
  EXPECT_TRUE(fs::is_directory(dir_ / "user/KolviLib.tip"));
  // A readable library reads and writes as before.
  fs::remove(dir_ / "user/KolviLib.tip");
  FakeHost ok;
  UserFile good("script library", "KolviLib.tip");
  // With the user's copy gone, the text comes from the shipped folder, but the write that follows
  // lands in the user folder.
  EXPECT_EQ(good.Read(paths, ok), SixteenEntries());
  EXPECT_TRUE(good.Write(paths, ok, "x=1\r\n"));
  EXPECT_EQ(ReadFile(dir_ / "user/KolviLib.tip"), "x=1\r\n");
  EXPECT_TRUE(ok.messages.empty());
  // No file anywhere: empty, and writable.
  FakeHost none;
  UserFile missing("presets", "Nothing.txt");
  EXPECT_EQ(missing.Read(paths, none), std::string());
  EXPECT_TRUE(missing.Writable());
}

TEST_F(UserFiles, IniFileIsReadOnlyWhenSmallAndRegular) {
  const fs::path ini = dir_ / "Kolvi22h.ini";
  struct Case {
    const char* name;
    std::function<void()> make;
    bool ok;
    const char* message;
  };
  // The two lines before the filler take 9 + 13 = 22 bytes. Filling with 2^20 - 22 semicolons
  // therefore gives exactly 1048576 bytes, and with 2^20 - 21 one byte more.
  const Case cases[] = {
      {"missing", [] {}, true, ""},
      {"1 MB exactly",
       [&] { std::ofstream(ini) << "[Window]\nState=normal\n" << std::string((1 << 20) - 22, ';'); }, true, ""},
      {"one byte past 1 MB",
       [&] { std::ofstream(ini) << "[Window]\nState=normal\n" << std::string((1 << 20) - 21, ';'); }, false,
       "is larger than 1 MB; it was ignored"},
      {"a named pipe", [&] { ::mkfifo(ini.c_str(), 0644); }, false, "not a regular file"},
      {"a folder", [&] { fs::create_directory(ini); }, false, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // remove_all clears a file, pipe or folder left by the previous case and accepts a path that
    // doesn't exist.
    fs::remove_all(ini);
    c.make();
    IniFile file(ini.string());
    std::string error;
    EXPECT_EQ(file.Load(&error), c.ok) << error;
    // An empty expected message is found in any string, so the cases that load put no condition on
    // the error text.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // A missing file loads successfully but holds no value, so it gives the default "none", as the
    // refused files do.
    EXPECT_EQ(file.ReadString("Window", "State", "none"), c.ok && fs::exists(ini) ? "normal" : "none");
  }
}

TEST(WindowPlacement, FitsTheScreen) {
  const gdi::Rect screen{0, 24, 1920, 1080};  // a panel along the top
  struct Case {
    WindowPlacement in, out;
  };
  // Fields are show, left, top, width, height. The usable height is 1080 - 24 = 1056. A 500 x 400
  // window too far right and down moves to 1920 - 500 = 1420 and 1080 - 400 = 680. Sizes of -5 and
  // 0 become the minimum 200 x 150. The extreme int values would overflow if a position and a size
  // were simply added as ints.
  const Case cases[] = {
      {{WindowShow::Normal, 94, 130, 694, 492}, {WindowShow::Normal, 94, 130, 694, 492}},
      {{WindowShow::Normal, 0, 0, 2147483647, 2147483647}, {WindowShow::Normal, 0, 24, 1920, 1056}},
      {{WindowShow::Normal, 100, 100, 30000, 30000}, {WindowShow::Normal, 0, 24, 1920, 1056}},
      {{WindowShow::Normal, -2147483647 - 1, 2147483647, 500, 400}, {WindowShow::Normal, 0, 680, 500, 400}},
      {{WindowShow::Normal, 1800, 1000, 500, 400}, {WindowShow::Normal, 1420, 680, 500, 400}},
      {{WindowShow::Maximized, 10, 10, -5, 0}, {WindowShow::Maximized, 10, 24, 200, 150}},
  };
  for (const Case& c : cases) {
    const WindowPlacement p = FitToScreen(c.in, screen);
    EXPECT_EQ(p.left, c.out.left);
    EXPECT_EQ(p.top, c.out.top);
    EXPECT_EQ(p.width, c.out.width);
    EXPECT_EQ(p.height, c.out.height);
    EXPECT_EQ(p.show, c.out.show);
  }
  // A screen smaller than the smallest window: the whole screen.
  const WindowPlacement tiny = FitToScreen({WindowShow::Normal, 5, 5, 500, 400}, gdi::Rect{0, 0, 120, 90});
  EXPECT_EQ(tiny.width, 120);
  EXPECT_EQ(tiny.height, 90);
  EXPECT_EQ(tiny.left, 0);
}

}  // namespace
}  // namespace kolvi::test
