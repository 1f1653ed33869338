// The interpreter on the canvas: its drawing surface, its four events and
// the runs of the Script menu.
#include <memory>

#include "script/script_host.h"
#include "shell/kolvi.h"
#include "shell/range.h"
#include "tools/tools_state.h"

namespace kolvi {

gdi::DC& KolviCanvas::Dc() { return k_.dc; }
std::uint32_t KolviCanvas::CopyMode() const { return k_.copyMode; }
void KolviCanvas::SetCopyMode(std::uint32_t rop) { k_.copyMode = rop; }

ScriptHost::ScriptHost(Kolvi& k, ToolsState& tools, const DataPaths& paths)
    : k_(k), tools_(tools), paths_(paths), canvas_(k) {
  BindInterpreter();
  RegisterRecording();
}

// Touches nothing of the core, which may be gone already when the window
// that owns us goes.
ScriptHost::~ScriptHost() { *self_ = nullptr; }

void ScriptHost::BindInterpreter() {
  Turtle.SetCanvas(&canvas_);
  Turtle.OnRepaintRequest = [this](script::TqzTurtle&) {
    k_.InvalidateAll();
    k_.FlushRepaint();
  };
  Turtle.OnRequestImageSize = [this](script::TqzTurtle&, gdi::Rect& r) {
    r = WholeCanvasInclusive(k_.canvas);
  };
  Turtle.OnRequestBackGround = [this](script::TqzTurtle&, const std::string& name) {
    if (onBackground) onBackground(name);
  };
  Turtle.OnRequestFilter = [this](script::TqzTurtle&, const std::string& name) {
    if (onFilter) onFilter(name);
  };
}

script::RunResult ScriptHost::Run(std::string_view text) {
  script::CancelCheck cancel;
  if (cancelCheck) {
    // Show what is drawn so far whenever the window gets a moment.
    cancel = [this] {
      k_.InvalidateAll();
      k_.FlushRepaint();
      return cancelCheck();
    };
  }
  script::RunResult r = Turtle.RunScript(text, cancel);
  k_.InvalidateAll();
  k_.FlushRepaint();
  return r;
}

script::RunResult ScriptHost::MenuRun(std::string_view text) {
  running_ = true;
  if (runStarted) runStarted();
  script::RunResult r = Run(text);
  if (runEnded) runEnded();
  running_ = false;
  return r;
}

void ScriptHost::RunClick() {
  if (!editor_ || running_) return;
  std::string text = editor_->Text();
  script::RunResult r = MenuRun(ScriptText(text));
  if (r.Outcome.empty() || r.Outcome == "ready" || r.Outcome == "stopped") return;
  k_.host().ShowMessage(r.Outcome);
  // StopPos, the 1-based place of the next unread character, is the
  // 0-based caret offset one past the failing word.
  if (r.StopPos > 0 && editor_->WindowShown()) editor_->FocusText(EditorOffset(text, r.StopPos));
}

void ScriptHost::RunItemClick() {
  if (!editor_ || running_) return;
  int i = editor_->SelectedEntry();
  if (i < 0 || i >= library_.Count()) return;
  script::RunResult r = MenuRun(library_.Script(i));
  if (!r.Outcome.empty() && r.Outcome != "ready" && r.Outcome != "stopped") k_.host().ShowMessage(r.Outcome);
}

}  // namespace kolvi
