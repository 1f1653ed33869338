// The script host: Run and Run Item with their messages and the caret,
// script files, the library commands and the interpreter's events.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "app/fake_host.h"
#include "app/script_fake_editor.h"
#include "app/app.h"
#include "script/script_host.h"

namespace kolvi::test {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

class ScriptHostTest : public ::testing::Test {
 protected:
  ScriptHostTest() { script_.SetEditor(&editor_); }
  ~ScriptHostTest() override { fs::remove_all(dir_); }

  static fs::path MakeDir() {
    fs::path d = fs::temp_directory_path() / ("kolvi-script-host-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(d);
    return d;
  }

  fs::path dir_ = MakeDir();
  FakeHost host_;
  App app_{host_, DataPaths::InOneFolder(dir_.string())};
  Kolvi& k_ = app_.doc;
  ScriptHost& script_ = app_.script;
  FakeScriptEditor editor_;
};

TEST(ScriptHostText, LineBreaksBecomeCrLf) {
  EXPECT_EQ(ScriptHost::ScriptText("a\nb\r\nc\n"), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(ScriptHost::ScriptText("\n"), "\r\n");
  EXPECT_EQ(ScriptHost::ScriptText(""), "");
}

// The interpreter counts a line break as two characters and bytes of
// UTF-8; the editor one character per line break and UTF-16 units.
TEST(ScriptHostText, EditorOffsetOfAnInterpreterOffset) {
  struct Case {
    const char* editor;
    int script, want;
  } cases[] = {
      {"go x", 3, 3},
      {"go x", 5, 4},          // past the end: the end
      {"go 10\ngo x", 11, 10},  // "go 10" CR LF "go x": x ends at 11
      {"go 10\ngo x", 7, 6},    // the start of the second line
      {"go 10\ngo x", 6, 6},    // between CR and LF: after the line break
      {"a\r\nb", 3, 3},         // CR LF kept by the editor counts as two
      {"\xC3\xA9 x", 2, 1},     // a two-byte letter is one unit
      {"\xC3\xA9 x", 1, 1},     // inside it: after it
      {"\xF0\x9F\x98\x80x", 5, 3},  // four bytes are two UTF-16 units
      {"a\xF0\x9F", 3, 3},          // a cut sequence: a byte each
      {"\xE9t\xC3", 3, 3},           // stray bytes: a byte each
      {"", 5, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ScriptHost::EditorOffset(c.editor, c.script), c.want) << c.editor << " @" << c.script;
}

TEST_F(ScriptHostTest, RunShowsAnErrorWithTheCaretPastTheFailingWord) {
  struct Case {
    const char* text;
    bool shown;
    const char* message;  // nullptr: none
    int caret;            // where the caret ends (it starts at 0)
  } cases[] = {
      {"1 2 +\n3 0 / 4", true, "division by zero", 12},
      {"1 2 +\n3 0 /", true, "division by zero", 11},  // the last word: the end of the text
      {"{ open\n", true, "missing } after comment", 7},
      {"3 0 / 4", false, "division by zero", 0},        // editor not shown: the caret stays
      {"", true, "empty script", 0},                      // nothing ran: the caret stays
      {"1 drop { ok }\n", true, nullptr, 0},
  };
  for (const Case& c : cases) {
    host_.messages.clear();
    editor_.SetText(c.text);
    editor_.shown = c.shown;
    script_.RunClick();
    if (c.message) {
      EXPECT_EQ(host_.messages, std::vector<std::string>{c.message}) << c.text;
    } else {
      EXPECT_TRUE(host_.messages.empty()) << c.text;
    }
    EXPECT_EQ(editor_.caret, c.caret) << c.text;
  }
}

TEST_F(ScriptHostTest, RunItemRunsTheSelectedEntry) {
  WriteFile(dir_ / "KolviLib.tip", "bad=1~~0 /\r\ngood=5 in v~~v drop\r\n");
  script_.LoadLibrary();
  ASSERT_EQ(script_.Library().Count(), 2);
  editor_.text = "9 0 /";

  editor_.entry = -1;
  script_.RunItemClick();  // nothing selected: nothing happens
  EXPECT_TRUE(host_.messages.empty());
  EXPECT_EQ(script_.Turtle.NumberStack.Count(), 0);

  editor_.entry = 1;
  script_.RunItemClick();
  EXPECT_TRUE(host_.messages.empty());

  editor_.entry = 0;
  script_.RunItemClick();
  EXPECT_EQ(host_.messages, std::vector<std::string>{"division by zero"});
  EXPECT_EQ(editor_.caret, 0) << "Run Item leaves the caret";
  EXPECT_EQ(editor_.focusCount, 0);
}

TEST_F(ScriptHostTest, ScriptFilesOpenAndSave) {
  fs::path saved = dir_ / "shape";
  editor_.SetText("pos 1 2\ngo 10");
  host_.fileNames = {saved.string()};
  script_.SaveAsClick();
  EXPECT_EQ(host_.filters.back(), "Kolvi Script Files|*.kvs");
  EXPECT_EQ(ReadFile(dir_ / "shape.kvs"), "pos 1 2\r\ngo 10\r\n") << "the default extension and CR LF lines";

  host_.fileNames = {(dir_ / "shape.kvs").string()};
  editor_.SetText("other");
  script_.OpenClick();
  EXPECT_EQ(editor_.text, "pos 1 2\ngo 10");

  // A file of LF or CR lines, and one without a last line break.
  WriteFile(dir_ / "unix.kvs", "a\nb\rc");
  host_.fileNames = {(dir_ / "unix.kvs").string()};
  script_.OpenClick();
  EXPECT_EQ(editor_.text, "a\nb\nc");

  // Text in the Western code page of older files comes in as UTF-8.
  WriteFile(dir_ / "old.kvs", "text \"caf\xE9\"\r\n");
  host_.fileNames = {(dir_ / "old.kvs").string()};
  script_.OpenClick();
  EXPECT_EQ(editor_.text, "text \"caf\xC3\xA9\"");
  EXPECT_EQ(ScriptHost::DecodeScriptFile("caf\xC3\xA9"), "caf\xC3\xA9");
  // A UTF-8 byte order mark is no part of the first word.
  WriteFile(dir_ / "bom.kvs", "\xEF\xBB\xBFgo 10\r\n");
  host_.fileNames = {(dir_ / "bom.kvs").string()};
  script_.OpenClick();
  EXPECT_EQ(editor_.text, "go 10");
  EXPECT_EQ(ScriptHost::DecodeScriptFile("\xEF\xBB\xBF" "caf\xE9"), "caf\xC3\xA9");

  // Cancelled dialogs and a missing file change nothing.
  WriteFile(dir_ / "unix.kvs", "a\nb\rc");
  host_.fileNames = {(dir_ / "unix.kvs").string()};
  script_.OpenClick();
  script_.OpenClick();
  script_.SaveAsClick();
  EXPECT_EQ(editor_.text, "a\nb\nc");
  host_.fileNames = {(dir_ / "missing.kvs").string()};
  script_.OpenClick();
  EXPECT_EQ(editor_.text, "a\nb\nc");
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_NE(host_.messages[0].find("missing.kvs"), std::string::npos);

  host_.messages.clear();
  host_.fileNames = {(dir_ / "no-such-folder" / "x.kvs").string()};
  script_.SaveAsClick();
  EXPECT_EQ(host_.messages.size(), 1u) << "a failed save says so";
}

TEST_F(ScriptHostTest, LibraryCommandsWriteTheFile) {
  fs::path lib = dir_ / "KolviLib.tip";
  script_.LoadLibrary();  // no file yet: an empty list
  EXPECT_EQ(script_.Library().Count(), 0);

  // Add: needs a selection; an empty answer or Cancel stops.
  editor_.SetText("go 10\nturn 90");
  script_.AddClick();
  EXPECT_TRUE(host_.asked.empty());
  editor_.Select(0, int(editor_.text.size()));
  host_.answers = {std::nullopt, std::string(""), std::string("="), std::string("sq")};
  script_.AddClick();
  script_.AddClick();
  script_.AddClick();  // a name of nothing but "=" is no name
  EXPECT_FALSE(fs::exists(lib));
  script_.AddClick();
  ASSERT_EQ(host_.asked.size(), 4u);
  EXPECT_EQ(host_.asked[3].title, "Kolvi Script");
  EXPECT_EQ(host_.asked[3].prompt, "Enter Tag Name");
  EXPECT_EQ(host_.asked[3].defaultText, "");
  EXPECT_EQ(ReadFile(lib), "sq=go 10~~turn 90\r\n");
  EXPECT_EQ(editor_.entry, 0);

  editor_.Select(0, 5);
  host_.answers = {std::string("b"), std::string("a")};
  script_.AddClick();
  script_.AddClick();
  EXPECT_EQ(ReadFile(lib), "a=go 10\r\nb=go 10\r\nsq=go 10~~turn 90\r\n");

  // Update: in place, the old name offered; Cancel keeps the entry.
  editor_.entry = 0;
  editor_.Select(6, 7);
  host_.answers = {std::nullopt, std::string("zz")};
  script_.UpdateClick();
  EXPECT_EQ(ReadFile(lib), "a=go 10\r\nb=go 10\r\nsq=go 10~~turn 90\r\n");
  script_.UpdateClick();
  EXPECT_EQ(host_.asked.back().defaultText, "a");
  EXPECT_EQ(ReadFile(lib), "zz=turn 90\r\nb=go 10\r\nsq=go 10~~turn 90\r\n");
  editor_.entry = -1;
  script_.UpdateClick();  // no entry selected: nothing
  EXPECT_EQ(host_.asked.size(), 8u);

  // Delete: the selected entry, without asking.
  editor_.entry = 1;
  script_.DeleteClick();
  EXPECT_EQ(ReadFile(lib), "zz=turn 90\r\nsq=go 10~~turn 90\r\n");
  script_.DeleteClick();  // the list lost its selection: nothing
  EXPECT_EQ(script_.Library().Count(), 2);

  // The next start sorts again.
  script_.LoadLibrary();
  EXPECT_EQ(script_.Library().Name(0), "sq");
}

TEST_F(ScriptHostTest, LibraryWriteErrorKeepsTheChange) {
  fs::create_directories(dir_ / "KolviLib.tip");  // a folder where the file should be
  editor_.SetText("go 1");
  editor_.Select(0, 4);
  host_.answers = {std::string("one")};
  script_.AddClick();
  EXPECT_EQ(script_.Library().Count(), 1);
  EXPECT_EQ(host_.messages.size(), 1u);
}

TEST_F(ScriptHostTest, EventsAnsweredByTheWindow) {
  k_.canvas = gdi::Bitmap(640, 480, 24, gdi::RGB(255, 255, 255));
  ASSERT_TRUE(script_.Turtle.DoRequestImageSize());
  EXPECT_EQ(script_.Turtle.ImageRect, (gdi::Rect{0, 0, 639, 479}));

  // Background and filter requests do nothing until answered.
  script_.Turtle.BackgroundName = "Sky";
  script_.Turtle.DoRequestBackGround();
  std::vector<std::string> asked;
  script_.onBackground = [&](const std::string& s) { asked.push_back("bg:" + s); };
  script_.onFilter = [&](const std::string& s) { asked.push_back("fl:" + s); };
  script_.Turtle.DoRequestBackGround();
  script_.Turtle.FilterName = "trace";
  script_.Turtle.DoRequestFilter();
  EXPECT_EQ(asked, (std::vector<std::string>{"bg:Sky", "fl:trace"}));

  // The interpreter draws with the canvas's own state.
  k_.copyMode = gdi::SRCPAINT;
  EXPECT_EQ(script_.Turtle.Canvas()->CopyMode(), gdi::SRCPAINT);
  EXPECT_EQ(&script_.Turtle.Canvas()->Dc(), &k_.dc);
}

TEST_F(ScriptHostTest, CancelStopsTheRunQuietly) {
  int polls = 0;
  script_.cancelCheck = [&] { return ++polls >= 2; };
  editor_.SetText("do 1000000 1 drop loop");
  script_.RunClick();
  EXPECT_EQ(polls, 2);
  EXPECT_TRUE(host_.messages.empty());
}

}  // namespace
}  // namespace kolvi::test
