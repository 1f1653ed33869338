// The document's file: Save in place, the title, the question before a
// modified picture is replaced, the recent files, and what counts as a
// change of the picture.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include "app/app.h"
#include "fake_host.h"
#include "formats/imagefile.h"
#include "script_fake_editor.h"
#include "shell/ini_file.h"

namespace kolvi {
namespace {

namespace fs = std::filesystem;
using Answer = Host::SaveAnswer;

class DocumentFile : public ::testing::Test {
 protected:
  test::FakeHost host;
  App app{host, DataPaths{}};
  Kolvi& k = app.doc;
  fs::path dir;
  void SetUp() override {
    app.FormShow();
    // The process's own folder: other runs of the tests may be going on.
    dir = fs::temp_directory_path() / ("kolvi_doc_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir / "locked", fs::perms::owner_all, ec);
    fs::remove_all(dir);
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  // A drag with the line tool, as the user draws.
  void Draw(int x = 10, int y = 10) {
    app.tools.DrawMode = "line";
    app.MouseDown(MouseButton::Left, ssLeft, x, y);
    app.MouseMove(ssLeft, x + 50, y + 30);
    app.MouseUp(MouseButton::Left, 0, x + 50, y + 30);
  }
  std::string Title() { return WindowTitle(k, app.shell); }
  void SaveBmp(const std::string& name, gdi::Color c = gdi::RGB(10, 200, 30)) {
    ASSERT_TRUE(formats::SaveImageFile(Path(name), gdi::Bitmap(40, 30, 24, c)).ok);
  }
};

TEST_F(DocumentFile, TitleShowsTheNameAndAStarWhenModified) {
  EXPECT_EQ(Title(), "Untitled - Kolvi 22h");
  Draw();
  EXPECT_EQ(Title(), "Untitled* - Kolvi 22h");
  host.fileNames = {Path("pic.bmp")};
  app.Run("&File > Save &As...");
  EXPECT_EQ(Title(), "pic.bmp - Kolvi 22h");
  Draw(100, 100);
  EXPECT_EQ(Title(), "pic.bmp* - Kolvi 22h");
  // Undo back to the saved picture: no longer modified.
  app.Run("Undo");
  EXPECT_EQ(Title(), "pic.bmp - Kolvi 22h");
  // New makes an untitled, unmodified picture.
  host.answers = {"50", "60"};
  app.Run("&File > &New");
  EXPECT_EQ(Title(), "Untitled - Kolvi 22h");
  SaveBmp("other.bmp");
  host.fileNames = {Path("other.bmp")};
  app.Run("&File > &Open...");
  EXPECT_EQ(Title(), "other.bmp - Kolvi 22h");
  app.Run("&File > New &Banner");
  EXPECT_EQ(Title(), "Untitled - Kolvi 22h");
}

// Every road that changes the picture makes it modified; roads that leave
// the pixels as they were do not.
TEST_F(DocumentFile, WhatMakesThePictureModified) {
  test::FakeScriptEditor editor;
  app.script.SetEditor(&editor);
  struct Case {
    const char* name;
    std::function<void()> act;
    bool modified;
  };
  const Case cases[] = {
      {"a line drawn", [&] { Draw(); }, true},
      {"a press and a release in place", [&] {
         app.MouseDown(MouseButton::Left, ssLeft, 5, 5);
         app.MouseUp(MouseButton::Left, 0, 5, 5);
       }, false},
      {"a rubber band moved and taken back", [&] {
         app.tools.DrawMode = "snapshot";
         app.MouseDown(MouseButton::Left, ssLeft, 5, 5);
         app.MouseMove(ssLeft, 100, 80);
         app.MouseUp(MouseButton::Left, 0, 100, 80);
       }, false},
      {"pointer moves without a button", [&] { app.MouseMove(0, 30, 30); }, false},
      {"a script run that draws", [&] {
         editor.text = "pos 20 20\ndown\ngo 100";
         app.Run("&Script > &Run");
       }, true},
      {"a pixel format", [&] { app.Run("&Image > Pixel Format > 8 bit"); }, true},
      {"the canvas size", [&] {
         host.answers = {"300", "256"};
         app.Run("&Image > Resize > Canvas...");
       }, true},
      {"the size spin", [&] { app.Run("Size Spin > Up"); }, true},
      {"Clear Image on a picture that is white", [&] { app.Run("Clear Image"); }, false},
      {"a change no one reported", [&] { k.canvas.SetPixel(3, 3, gdi::RGB(1, 2, 3)); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    k.canvas.Convert(24);
    host.answers = {"256", "256"};
    app.Run("&File > &New");  // unmodified: no question
    ASSERT_FALSE(k.Modified());
    c.act();
    // The exact look sees every change; the cheap one (the title's) sees
    // the reported ones.
    EXPECT_EQ(k.ModifiedExact(), c.modified);
    if (std::string(c.name) != "a change no one reported") { EXPECT_EQ(k.Modified(), c.modified); }
  }
  EXPECT_TRUE(host.saveQuestions.size() >= 1);
}

// The question before New, New Banner, Open and closing the window.
TEST_F(DocumentFile, SaveChangesQuestionTable) {
  struct Case {
    const char* name;
    bool modified;
    Answer answer;
    const char* saveAs;  // the Save As dialog's answer for an untitled picture ("" cancels)
    bool goesOn;
    bool written;
  };
  const Case cases[] = {
      {"not modified", false, Answer::Cancel, "", true, false},
      {"Cancel", true, Answer::Cancel, "", false, false},
      {"Discard", true, Answer::Discard, "", true, false},
      {"Save", true, Answer::Save, "saved.bmp", true, true},
      {"Save, dialog cancelled", true, Answer::Save, "", false, false},
      {"Save that fails", true, Answer::Save, "missing/folder/x.bmp", false, false},
      {"Save in a format not written", true, Answer::Save, "x.wmf", false, false},
  };
  const char* roads[] = {"&File > &New", "&File > New &Banner", "&File > &Open...", "close"};
  SaveBmp("in.bmp", gdi::RGB(1, 2, 3));
  for (const char* road : roads) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(road) + ": " + c.name);
      host.answers = {"256", "256"};
      app.Run("&File > &New");
      fs::remove(Path("saved.bmp"));
      if (c.modified) Draw();
      const gdi::Bitmap before = k.canvas;
      host.saveQuestions.clear();
      host.messages.clear();
      host.saveAnswers = {c.answer};
      host.fileNames.clear();
      if (c.answer == Answer::Save) host.fileNames.push_back(*c.saveAs ? std::optional(Path(c.saveAs)) : std::nullopt);
      bool wentOn;
      if (std::string(road) == "close") {
        wentOn = SaveChangesFirst(k, app.shell);
      } else {
        host.answers = {"70", "80"};
        if (std::string(road) == "&File > &Open...") host.fileNames.push_back(Path("in.bmp"));
        app.Run(road);
        wentOn = !(k.canvas == before);
      }
      EXPECT_EQ(host.saveQuestions.size(), c.modified ? 1u : 0u);
      if (c.modified) { EXPECT_EQ(host.saveQuestions[0], "Save changes to Untitled?"); }
      EXPECT_EQ(wentOn, c.goesOn);
      EXPECT_EQ(fs::exists(Path("saved.bmp")), c.written);
      if (!c.goesOn) {
        EXPECT_TRUE(k.canvas == before);
        EXPECT_TRUE(k.ModifiedExact());  // still the user's unsaved picture
      }
      const bool failed = std::string(c.name).find("fails") != std::string::npos ||
                          std::string(c.name).find("not written") != std::string::npos;
      EXPECT_EQ(host.messages.size(), failed ? 1u : 0u);
    }
  }
  // The question names the file.
  host.fileNames = {Path("in.bmp")};
  app.Run("&File > &Open...");
  Draw();
  host.saveQuestions.clear();
  host.saveAnswers = {Answer::Cancel};
  app.Run("&File > &New");
  EXPECT_EQ(host.saveQuestions, std::vector<std::string>{"Save changes to in.bmp?"});
}

// Ctrl+S writes the file the picture came from, in its own format, with no
// dialog; a name without one, or a format Kolvi does not write, asks as
// Save As does.
TEST_F(DocumentFile, SaveInPlaceKeepsTheFilesFormat) {
  const gdi::Bitmap pic(32, 32, 24, gdi::RGB(10, 200, 30));
  struct Case {
    std::string name, magic;
  };
  const Case cases[] = {{"a.bmp", "BM"},          {"a.gif", "GIF8"},      {"a.jpg", "\xFF\xD8"},
                        {"a.JPEG", "\xFF\xD8"},   {"a.png", "\x89PNG"}, {"a.ico", std::string("\0\0\1\0", 4)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(formats::SaveImageFile(Path(c.name), pic).ok);
    app.shell.stretchIcons = false;
    host.fileNames = {Path(c.name)};
    app.Run("&File > &Open...");
    ASSERT_EQ(app.shell.fileName, Path(c.name));
    Draw(0, 0);
    const auto before = fs::last_write_time(Path(c.name));
    fs::last_write_time(Path(c.name), before - std::chrono::hours(1));
    host.dialogStarts.clear();
    app.Run("&File > &Save");
    EXPECT_TRUE(host.dialogStarts.empty()) << "no dialog";
    EXPECT_TRUE(host.messages.empty());
    EXPECT_GT(fs::last_write_time(Path(c.name)), before - std::chrono::hours(1));
    std::ifstream in(Path(c.name), std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head.substr(0, c.magic.size()), c.magic);
    EXPECT_FALSE(k.Modified());
    // Read back, the picture has the stroke (lossy formats roughly).
    gdi::Bitmap back;
    ASSERT_TRUE(formats::OpenImageFile(Path(c.name), back).ok);
    if (c.name == "a.bmp" || c.name == "a.png") { EXPECT_TRUE(back == k.canvas); }
  }

  // A metafile is read, never written: Save asks for a name, starting in
  // the metafile's folder with its name.
  app.shell.fileName = Path("drawing.wmf");
  host.dialogStarts.clear();
  host.fileNames = {std::nullopt};
  app.Run("&File > &Save");
  EXPECT_EQ(host.dialogStarts, std::vector<std::string>{Path("drawing.wmf")});
  EXPECT_EQ(app.shell.fileName, Path("drawing.wmf"));

  // Untitled: Save is Save As, starting in the folder last used.
  host.answers = {"20", "20"};
  app.Run("&File > &New");
  host.dialogStarts.clear();
  host.fileNames = {Path("new.png")};
  app.Run("&File > &Save");
  EXPECT_EQ(host.dialogStarts, std::vector<std::string>{dir.string()});
  EXPECT_TRUE(fs::exists(Path("new.png")));
  EXPECT_EQ(app.shell.fileName, Path("new.png"));
  // Open starts in the folder last used too.
  host.dialogStarts.clear();
  app.Run("&File > &Open...");
  EXPECT_EQ(host.dialogStarts, std::vector<std::string>{dir.string()});

  // A save that fails keeps the name and the modified state.
  fs::create_directories(dir / "locked");
  const std::string locked = (dir / "locked" / "x.bmp").string();
  ASSERT_TRUE(formats::SaveImageFile(locked, pic).ok);
  host.fileNames = {locked};
  app.Run("&File > &Open...");
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  fs::permissions(locked, fs::perms::owner_read);
  Draw();
  host.messages.clear();
  app.Run("&File > &Save");
  if (::geteuid() != 0) {  // root writes anyway
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(k.Modified());
  }
  EXPECT_EQ(app.shell.fileName, locked);
}

TEST_F(DocumentFile, RecentFilesKeepTheLastEightNewestFirst) {
  ShellState& s = app.shell;
  for (int i = 0; i < 10; ++i) AddRecentFile(s, "/p/" + std::to_string(i) + ".bmp");
  AddRecentFile(s, "/p/5.bmp");  // again: to the front, once
  ASSERT_EQ(s.recentFiles.size(), kRecentFiles);
  EXPECT_EQ(s.recentFiles[0], "/p/5.bmp");
  EXPECT_EQ(s.recentFiles[1], "/p/9.bmp");
  EXPECT_EQ(s.recentFiles[7], "/p/2.bmp");
  AddRecentFile(s, "/p/bad\nname.bmp");  // cannot be kept in the ini file
  EXPECT_EQ(s.recentFiles[0], "/p/5.bmp");
  AddRecentFile(s, "/p/R&D.png");
  EXPECT_EQ(RecentFileLabel(s, 0), "&1 /p/R&&D.png");
  EXPECT_EQ(app.Commands().Find("&File > Recent &Files > 1")->label(), "&1 /p/R&&D.png");
  EXPECT_TRUE(app.Commands().Find("&File > Recent &Files > 8")->IsVisible());

  // Through the ini file and back.
  s.lastFolder = "/p";
  IniFile ini(Path("k.ini"));
  WriteRecentFiles(ini, s);
  ASSERT_TRUE(ini.Save());
  ShellState read;
  IniFile again(Path("k.ini"));
  ASSERT_TRUE(again.Load());
  ReadRecentFiles(again, read);
  EXPECT_EQ(read.recentFiles, s.recentFiles);
  EXPECT_EQ(read.lastFolder, "/p");

  // Opening and saving put files in front; one that is gone is dropped
  // when it fails to open.
  s.recentFiles.clear();
  SaveBmp("one.bmp");
  host.fileNames = {Path("one.bmp")};
  app.Run("&File > &Open...");
  host.fileNames = {Path("two.png")};
  app.Run("&File > Save &As...");
  EXPECT_EQ(s.recentFiles, (std::vector<std::string>{Path("two.png"), Path("one.bmp")}));
  EXPECT_FALSE(app.Commands().Find("&File > Recent &Files > 3")->IsVisible());
  app.Run("&File > Recent &Files > 2");
  EXPECT_EQ(s.fileName, Path("one.bmp"));
  EXPECT_EQ(s.recentFiles[0], Path("one.bmp"));
  fs::remove(Path("two.png"));
  app.Run("&File > Recent &Files > 2");
  EXPECT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(s.recentFiles, std::vector<std::string>{Path("one.bmp")});
  EXPECT_EQ(s.fileName, Path("one.bmp"));
  app.Run("&File > Recent &Files > &Clear List");
  EXPECT_TRUE(s.recentFiles.empty());
  EXPECT_FALSE(app.Commands().Find("&File > Recent &Files > &Clear List")->IsEnabled());
}

}  // namespace
}  // namespace kolvi
