// The Script menu and Options > "Record Figures".  While a script runs
// (the window handles events meanwhile) the Script menu does nothing.
#include "script/script_host.h"

namespace kolvi {
namespace {

using Row = CommandRow<ScriptHost>;

// A Script menu row whose command needs the host idle.
Row Idle(std::string path, std::string shortcut, void (*run)(ScriptHost&),
         ShortcutScope scope = ShortcutScope::Application) {
  Row r{std::move(path), std::move(shortcut)};
  r.run = [run](Kolvi&, ScriptHost& h) {
    if (!h.Running()) run(h);
  };
  r.scope = scope;
  return r;
}

// An editing command on the editor's text.
Row Edit(std::string path, std::string shortcut, void (ScriptEditor::*op)(), ShortcutScope scope) {
  Row r{std::move(path), std::move(shortcut)};
  r.run = [op](Kolvi&, ScriptHost& h) {
    if (!h.Running() && h.Editor()) (h.Editor()->*op)();
  };
  r.scope = scope;
  return r;
}

}  // namespace

std::vector<CommandRow<ScriptHost>> ScriptCommands() {
  std::vector<Row> rows = {
      Idle("&Script > &View Editor", "", [](ScriptHost& h) {
        if (h.Editor()) h.Editor()->ShowWindow();
      }),
      Idle("&Script > &Open...", "", [](ScriptHost& h) { h.OpenClick(); }),
      Idle("&Script > Save &As", "", [](ScriptHost& h) { h.SaveAsClick(); }),
      {"&Script > -"},
      Idle("&Script > &Run", "F9", [](ScriptHost& h) { h.RunClick(); }),
      Idle("&Script > Run Item", "Shift+F9", [](ScriptHost& h) { h.RunItemClick(); }),
      {"&Script > -"},
      Idle("&Script > &Add", "", [](ScriptHost& h) { h.AddClick(); }),
      Idle("&Script > &Delete", "", [](ScriptHost& h) { h.DeleteClick(); }),
      Idle("&Script > &Update", "", [](ScriptHost& h) { h.UpdateClick(); }),
      {"&Script > -"},
      // The text control handles these keys itself when it has the focus.
      // In the main window Ctrl+X, Ctrl+C and Ctrl+V work on the editor's
      // text; Ctrl+A there belongs to Range > "&Select All" and is only
      // shown here.
      Edit("&Script > &Select All", "Ctrl+A", &ScriptEditor::SelectAll, ShortcutScope::ShownOnly),
      Edit("&Script > Cu&t", "Ctrl+X", &ScriptEditor::Cut, ShortcutScope::Window),
      Edit("&Script > &Copy", "Ctrl+C", &ScriptEditor::Copy, ShortcutScope::Window),
      Edit("&Script > &Paste", "Ctrl+V", &ScriptEditor::Paste, ShortcutScope::Window),
  };
  // Record every figure, not only those drawn with Alt held (which many
  // window managers keep for themselves).  The check mark is the setting,
  // also when it changes during a run.
  Row record{"&Options > Record Figures"};
  record.run = [](Kolvi&, ScriptHost& h) { h.recordFigures = !h.recordFigures; };
  record.checked = [](const Kolvi&, const ScriptHost& h) { return h.recordFigures; };
  rows.push_back(record);
  return rows;
}

}  // namespace kolvi
