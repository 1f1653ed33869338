// The script host: binds the turtle interpreter to the canvas of the main
// window, runs the editor's text or a library entry (Script > "&Run" F9 and
// "Run Item" Shift+F9), shows a failing run's message with the editor's
// caret at the failing word, opens and saves "*.kvs" script files, keeps
// the script library "KolviLib.tip" ("&Add", "&Delete", "&Update") and
// records figures drawn on the canvas as script text.  The editor window is
// reached through ScriptEditor, so all of this runs without Qt.
//
// The work is split by job: script_binding.cpp (the interpreter on the
// canvas, runs), script_files.cpp (script files), library_commands.cpp
// (the library), recording.cpp (figures and coordinates as text),
// editor_offsets.cpp (the editor's text against the interpreter's) and
// script_commands.cpp (the Script menu).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "script/canvas.h"
#include "script/library.h"
#include "script/turtle.h"
#include "shell/command.h"
#include "shell/data_paths.h"
#include "shell/user_file.h"

namespace kolvi {

class Kolvi;
struct ToolsState;

// What the host needs of the editor window.  Texts are UTF-8 with "\n"
// line breaks; offsets count UTF-16 units, as the text control does.
class ScriptEditor {
 public:
  virtual ~ScriptEditor() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual std::string SelectedText() const = 0;
  // Inserts at the caret, replacing the selection, like typing.
  virtual void InsertAtCaret(const std::string& text) = 0;
  // The editor window is on screen.
  virtual bool WindowShown() const = 0;
  // Shows the window in front (Script > "&View Editor").
  virtual void ShowWindow() = 0;
  // Gives the text control the keyboard focus; offset >= 0 also puts the
  // caret there.
  virtual void FocusText(int offset) = 0;
  // The selected library entry, -1 when none.
  virtual int SelectedEntry() const = 0;
  // The library list changed; select this entry (-1: none).
  virtual void LibraryChanged(int select) = 0;
  // The editing commands of the Script menu on the text.
  virtual void SelectAll() = 0;
  virtual void Cut() = 0;
  virtual void Copy() = 0;
  virtual void Paste() = 0;
};

// The canvas of the main window as the interpreter sees it: its device
// context and copy mode, and the canvas font's colour.
class KolviCanvas : public script::TurtleCanvas {
 public:
  explicit KolviCanvas(Kolvi& k) : k_(k) {}
  gdi::DC& Dc() override;
  std::uint32_t CopyMode() const override;
  void SetCopyMode(std::uint32_t rop) override;
  gdi::Color FontColor() const override { return fontColor_; }
  void SetFontColor(gdi::Color c) override { fontColor_ = c; }

 private:
  Kolvi& k_;
  gdi::Color fontColor_ = 0;
};

inline constexpr std::string_view kScriptFilter = "Kolvi Script Files|*.kvs";

class ScriptHost {
 public:
  // Binds the interpreter to the canvas and wires its events; registers the
  // recording branches and the coordinate insert with the tools.  The
  // library is read from and written to the files of `paths`.
  ScriptHost(Kolvi& k, ToolsState& tools, const DataPaths& paths);
  ScriptHost(const ScriptHost&) = delete;
  ScriptHost& operator=(const ScriptHost&) = delete;
  ~ScriptHost();

  void SetEditor(ScriptEditor* editor) { editor_ = editor; }
  ScriptEditor* Editor() const { return editor_; }

  // Script menu.  None of them does anything while a script runs (the
  // window handles events during a run).
  void RunClick();
  void RunItemClick();
  void OpenClick();
  void SaveAsClick();
  void AddClick();
  void DeleteClick();
  void UpdateClick();
  bool Running() const { return running_; }

  // Runs a script text (CR LF line breaks) on the canvas and shows what
  // changed; no message, no caret.
  script::RunResult Run(std::string_view text);

  // Reads the library (the user's copy, else the shipped one) when it
  // exists (the editor's creation).  A library that exists but cannot be
  // read (or is not text) is said once and kept: "&Add", "&Delete" and
  // "&Update" then change nothing and say why, for the rest of the session.
  void LoadLibrary();
  const script::ScriptLibrary& Library() const { return library_; }
  // Where the library is read from, and where it is written.
  std::string LibraryPath() const;
  std::string LibraryWritePath() const;

  // Options > "Record Figures": every figure is recorded, Alt held or not.
  bool recordFigures = false;
  // Puts recorded text at the editor's caret (when there is an editor).
  void Record(const std::string& text);

  // Polled during a run; true stops it, keeping what was drawn.  The window
  // sets it to pump its events and show the progress window.
  script::CancelCheck cancelCheck;
  // Told when a run from the Script menu starts and ends (the window shows
  // its progress window in between).
  std::function<void()> runStarted, runEnded;
  // The answers to "background" and "filter"; unset, the words do nothing.
  std::function<void(const std::string&)> onBackground, onFilter;

  script::TqzTurtle Turtle;

  // The interpreter's text for the editor's: every "\n" not after "\r"
  // becomes CR LF.
  static std::string ScriptText(std::string_view editorText);
  // The text of a script or library file: UTF-8 as it is, without a
  // leading byte order mark; a file that is not valid UTF-8 was written in
  // the Western code page of older versions and is converted.
  static std::string DecodeScriptFile(std::string_view bytes);
  // The editor offset of a 0-based offset into ScriptText(editorText); a
  // place inside a CR LF or a UTF-8 sequence goes after it.
  static int EditorOffset(std::string_view editorText, int scriptOffset);

 private:
  void BindInterpreter();
  void RegisterRecording();
  void WriteLibrary();
  bool RecordsNow(unsigned shift) const;
  // A run from the Script menu: the progress hooks, the message.
  script::RunResult MenuRun(std::string_view text);

  Kolvi& k_;
  ToolsState& tools_;
  DataPaths paths_;
  KolviCanvas canvas_;
  script::ScriptLibrary library_;
  // The library file: never written once it could not be read.
  UserFile libraryFile_{"script library", std::string(script::kLibraryFileName)};
  ScriptEditor* editor_ = nullptr;
  bool running_ = false;
  std::shared_ptr<ScriptHost*> self_;  // what the tool branches reach us by
};

// The Script menu and Options > "Record Figures".
std::vector<CommandRow<ScriptHost>> ScriptCommands();

}  // namespace kolvi
